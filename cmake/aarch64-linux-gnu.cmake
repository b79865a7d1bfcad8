# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# test programs run under qemu-user with the arm64 libraries of Debian's
# multiarch packages.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#
# The libraries the project links (ncursesw, GoogleTest) are Debian's
# multiarch arm64 packages (libncurses-dev:arm64, libgtest-dev:arm64): their
# files live in /usr/lib/aarch64-linux-gnu, their headers in /usr/include,
# the arch-specific ones in /usr/include/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The cross toolchain's own C and C++ libraries, then the multiarch ones
# under /: CMake looks in lib/aarch64-linux-gnu of each root, never in the
# build machine's x86_64-linux-gnu. Programs (cmake's helpers, qemu) come
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config (FindCurses asks it) reads the arm64 packages' files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# The compiler searches /usr/include already; the arch-specific headers of
# the multiarch packages come after its own (those of the cross C library
# win over the copies libc6-dev:arm64 puts there).
set(CMAKE_C_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu")
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu")

# Test programs and anything else CMake runs from the build (GoogleTest's
# discovery, CTest) go through qemu. They run on the multiarch arm64 C and C++
# libraries (libc6:arm64, libstdc++6:arm64), dynamic loader included: with
# -L /usr/aarch64-linux-gnu qemu would take the loader from the cross
# toolchain's own glibc build but libc.so.6 from libc6:arm64, another build
# of the same version, and a child of fork() then hangs in glibc.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
