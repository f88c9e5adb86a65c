// A project header that gives its includers <stack>.
#pragma once
#include <stack/Stack.hpp>
