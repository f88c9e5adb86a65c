// A project header that includes <stack> for the files that include it.
#pragma once
#include <stack/Stack.hpp>

using Numbers = lifo::Stack<int>;
