# Cross-build for Linux on aarch64 with Debian's cross compiler (g++-aarch64-linux-gnu) and the
# arm64 development packages installed through multiarch (libfoo-dev:arm64), tests run under
# qemu-user. tools/build-aarch64.sh installs all of it and uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries, pkg-config files and package configurations of the target come from the multiarch
# folders (/usr/lib/aarch64-linux-gnu); programs run during the build are the build machine's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The cross compiler searches /usr/include but not its multiarch folder, where packages keep
# their architecture-specific headers (expat_config.h, jconfig.h); searched last.
set(CMAKE_C_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu")
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu")

# The target's loader and libraries are installed at their own paths by multiarch, so the
# emulator needs no library prefix.
find_program(K39_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${K39_QEMU_AARCH64})

# JUCE's CMake support comes with the build machine's juce-modules-source: its helper programs
# run during the build, and its modules are sources compiled for the target.
file(GLOB _k39_juce_config_dirs /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-*)
if(_k39_juce_config_dirs AND NOT JUCE_DIR)
  list(GET _k39_juce_config_dirs 0 JUCE_DIR)
  set(JUCE_DIR ${JUCE_DIR} CACHE PATH "JUCE's CMake package configuration")
endif()
