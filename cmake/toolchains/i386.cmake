# Builds for 32-bit x86 with the x87 floating-point unit, which computes in
# extended precision, and runs what it builds under qemu-i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32 -mfpmath=387")
set(CMAKE_CXX_FLAGS_INIT "-m32 -mfpmath=387")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
