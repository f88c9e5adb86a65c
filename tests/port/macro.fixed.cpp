// A std::stack or a pop() written by a macro is warned of and not rewritten,
// as the macro may serve other code; the same code outside a macro is ported.
#include <stack>
#include <stack/Stack.hpp>

#define STACK_OF(T) std::stack<T>
#define DISCARD(s) (s).pop()

int main()
{
    STACK_OF(int) numbers;
    // CHECK-MESSAGES: :[[@LINE-1]]:5: warning: std::stack inside a macro expansion is not rewritten: port the macro by hand [lifo-port-macro]
    numbers.push(1);
    DISCARD(numbers);
    // CHECK-MESSAGES: :[[@LINE-1]]:5: warning: pop() inside a macro expansion is not rewritten: port the macro by hand [lifo-port-macro]
    lifo::Stack<int> plain;
    plain.push(2);
    plain.drop();
    return static_cast<int>(numbers.size() + plain.size());
}
