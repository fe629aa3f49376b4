# Cross-build for Windows x64 with Debian's mingw-w64 (posix thread model), tests run under wine.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(K39_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${K39_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${K39_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${K39_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw tree only; programs (python3, the code generators)
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${K39_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config answers with the target's libraries only, never with the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${K39_MINGW_TRIPLE}/lib/pkgconfig)

# The compiler's own runtime (libgcc, libstdc++, winpthread) goes into every binary: the module
# and the test programs then need nothing beyond the DLLs that Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Windows programs built here run under wine (tests, and the tool that writes moduleinfo.json).
# tools/wine-run.sh keeps wine's prefix inside the build tree and its messages quiet.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run.sh)
