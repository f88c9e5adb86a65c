# Cross-builds for Linux on another processor with one of Debian's cross
# compilers (package g++-TRIPLE), and runs what it builds under qemu-user.
# Two cache variables choose the processor:
#   STACK_CROSS_TRIPLE  the GNU triple, such as aarch64-linux-gnu
#   STACK_CROSS_QEMU    qemu-user's program for it, such as qemu-aarch64
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${STACK_CROSS_TRIPLE}")

set(CMAKE_C_COMPILER ${STACK_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${STACK_CROSS_TRIPLE}-g++)

# qemu-user loads the program's shared libraries from the cross compiler's
# own folder of them.
set(CMAKE_CROSSCOMPILING_EMULATOR ${STACK_CROSS_QEMU} -L /usr/${STACK_CROSS_TRIPLE})

# The checks that compile a test project read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STACK_CROSS_TRIPLE STACK_CROSS_QEMU)
