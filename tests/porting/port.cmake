# Ports a program written for std::stack to lifo::Stack by the edits that
# README.md lists under "Porting from std::stack", and by nothing else:
#   1. #include <stack> becomes #include <stack/Stack.hpp>;
#   2. std::stack becomes lifo::Stack, and so does stack under using namespace
#      std, and a container argument is dropped: std::stack<T, std::vector<T>>
#      and std::stack<T, std::deque<T>> become lifo::Stack<T>;
#   3. a std::deque given to a stack's constructor is given as its begin() and
#      end(): lifo::Stack<T> s(d) and s{d} become s(d.begin(), d.end());
#   4. pop(), which gives back nothing in std::stack, becomes drop() where it
#      is called on a stack, and only there (a std::queue's pop() stays);
#   5. braces around a container or two iterators, where a stack is declared,
#      become parentheses: std::stack<T> s{first, last} becomes
#      lifo::Stack<T> s(first, last).
# Step 6 of the README, checking what compiles and may still be wrong, is for
# the person who ports: these programs keep no reference across a push.
#
#   cmake -D SOURCE=program.cpp -D OUTPUT=ported.cpp -P port.cmake
#
# Fails if an edit finds nothing to do where the program has what it edits,
# or if anything of std::stack is left.
foreach(variable IN ITEMS SOURCE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "port.cmake: -D ${variable}=... is missing")
  endif()
endforeach()
file(READ ${SOURCE} program)

# Applies one edit, which must change the program.
function(edit what pattern replacement)
  string(REGEX REPLACE "${pattern}" "${replacement}" edited "${program}")
  if(edited STREQUAL program)
    message(FATAL_ERROR "port.cmake: ${SOURCE} has nothing for the edit: ${what}")
  endif()
  set(program "${edited}" PARENT_SCOPE)
endfunction()

# An element type: a name, perhaps qualified, perhaps with one template argument list.
set(type "[A-Za-z_][A-Za-z0-9_:]*(<[^<>;]*>)?")
set(name "[A-Za-z_][A-Za-z0-9_]*")
# 1. The include.
edit("the include" "#include <stack>" "#include <stack/Stack.hpp>")
# 2. The type. The container argument goes first, so that the rename below
# meets a bare std::stack; stack without std:: is the one of using namespace std.
if(program MATCHES "(std::)?stack<${type}, ")
  edit("the container argument" "((std::)?stack<${type}), (std::)?[a-z_]+<${type}>>" "\\1>")
endif()
edit("the type" "std::stack([^A-Za-z0-9_])" "lifo::Stack\\1")
if(program MATCHES "using namespace std;" AND program MATCHES "[^A-Za-z0-9_:.]stack<")
  edit("the type under using namespace std" "([^A-Za-z0-9_:.])stack<" "\\1lifo::Stack<")
endif()
# 3. A deque given to the constructor: its begin() and end().
string(REGEX MATCHALL "deque<${type}>&? ${name}" deques "${program}")
foreach(deque IN LISTS deques)
  string(REGEX REPLACE ".* " "" deque "${deque}")
  if(program MATCHES "lifo::Stack(<${type}>)? ${name}[({]${deque}[)}]")
    edit("the deque ${deque} given to a constructor"
         "(lifo::Stack(<${type}>)? ${name})[({]${deque}[)}]" "\\1(${deque}.begin(), ${deque}.end())")
  endif()
endforeach()
# 4. drop() for the pop() of each stack: the names declared as stacks.
string(REGEX MATCHALL "lifo::Stack(<${type}>)?&? ${name}" stacks "${program}")
list(TRANSFORM stacks REPLACE ".* " "")
list(REMOVE_DUPLICATES stacks)
set(popped "${program}")
foreach(stack IN LISTS stacks)
  string(REGEX REPLACE "([^A-Za-z0-9_.])${stack}\\.pop\\(\\)" "\\1${stack}.drop()" program "${program}")
endforeach()
if(program STREQUAL popped)
  message(FATAL_ERROR "port.cmake: ${SOURCE} has nothing for the edit: pop() to drop()")
endif()
# 5. Parentheses for braces.
edit("braces to parentheses"
     "(lifo::Stack(<${type}>)? ${name}){([^{};]+)}" "\\1(\\4)")

set(left "std::stack" "#include <stack>\n")
foreach(stack IN LISTS stacks)
  list(APPEND left "${stack}.pop()")
endforeach()
foreach(what IN LISTS left)
  string(FIND "${program}" "${what}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "port.cmake: '${what}' is left in the ported ${SOURCE}")
  endif()
endforeach()
if(program MATCHES "[^A-Za-z0-9_:.]stack<")
  message(FATAL_ERROR "port.cmake: stack<, of using namespace std, is left in the ported ${SOURCE}")
endif()
file(WRITE ${OUTPUT}.new "${program}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
