# Cross-build for 64-bit Windows with Debian's mingw-w64: the compilers and search roots of the
# cross-built libraries (CF_WINDOWS_DEPS, a list of prefixes made by tools/windows/build-deps.sh),
# one .exe that runs on a bare Windows, and the tests run under wine.
include(${CMAKE_CURRENT_LIST_DIR}/../tools/windows/toolchain-deps.cmake)

# No libstdc++, libgcc or winpthread DLL beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
