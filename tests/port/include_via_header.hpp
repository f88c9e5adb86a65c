// A project header that includes <stack> for the files that include it.
#pragma once
#include <stack>

using Numbers = std::stack<int>;
