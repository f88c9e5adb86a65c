# Ports a program written for std::stack to lifo::Stack by the edits that
# README.md lists under "Porting from std::stack", and by nothing else:
#   1. #include <stack> becomes #include <stack/Stack.hpp>;
#   2. std::stack becomes lifo::Stack, and a container argument is dropped:
#      std::stack<T, std::vector<T>> and std::stack<T, std::deque<T>> become
#      lifo::Stack<T>;
#   3. pop(), which gives back nothing in std::stack, becomes drop();
#   4. braces around a container or two iterators, where a stack is declared,
#      become parentheses: std::stack<T> s{first, last} becomes
#      lifo::Stack<T> s(first, last).
#
#   cmake -D SOURCE=program.cpp -D OUTPUT=ported.cpp -P port.cmake
#
# Fails if an edit finds nothing to do, or if anything of std::stack is left.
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
edit("the include" "#include <stack>" "#include <stack/Stack.hpp>")
# The container argument goes first, so that the rename below meets a bare std::stack.
if(program MATCHES "std::stack<${type}, ")
  edit("the container argument" "std::stack<(${type}), std::[a-z_]+<${type}>>" "std::stack<\\1>")
endif()
edit("the type" "std::stack([^A-Za-z0-9_])" "lifo::Stack\\1")
edit("pop() to drop()" "\\.pop\\(\\)" ".drop()")
edit("braces to parentheses"
     "(lifo::Stack(<${type}>)? [A-Za-z_][A-Za-z0-9_]*){([^{};]+)}" "\\1(\\4)")

foreach(left IN ITEMS "std::stack" "#include <stack>\n" ".pop()")
  string(FIND "${program}" "${left}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "port.cmake: '${left}' is left in the ported ${SOURCE}")
  endif()
endforeach()
file(WRITE ${OUTPUT}.new "${program}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
