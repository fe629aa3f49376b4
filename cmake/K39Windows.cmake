# What the Windows x64 build (cross-built with mingw-w64, see toolchains/) does differently.
# Included by the top CMakeLists.txt when the target system is Windows.

# The independent host check needs the host's JUCE build, which exists for Linux only.
set(K39_BUILD_JUCE_HOST OFF)

# Programs built here run under wine: every test and custom command uses one prefix, inside the
# build tree (tools/wine-run.sh makes it on first use).
set(K39_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --default-prefix ${K39_WINEPREFIX})

# Listing a test program's cases means starting wine: do it when CTest runs, not in every build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# GoogleTest compiled for the target from Debian's sources (the googletest package).
set(K39_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources built for Windows")
function(k39_windows_gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${K39_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own CMake names them GTest::gtest and GTest::gtest_main, as the installed package does.
  foreach(lib gtest gtest_main)
    target_compile_options(${lib} PRIVATE -w)
  endforeach()
endfunction()

# nlohmann's JSON library is header-only; Debian installs it for the build machine, whose include
# folder must not reach a Windows compile. A package folder holding only that library stands in.
set(_json ${CMAKE_BINARY_DIR}/nlohmann_json)
file(MAKE_DIRECTORY ${_json}/include)
if(NOT EXISTS ${_json}/include/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_json}/include/nlohmann SYMBOLIC)
endif()
file(WRITE ${_json}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_json}/include)\n"
  "endif()\n")
file(WRITE ${_json}/nlohmann_jsonConfigVersion.cmake
  "set(PACKAGE_VERSION 3)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
  "if(PACKAGE_FIND_VERSION_MAJOR STREQUAL \"3\")\n  set(PACKAGE_VERSION_EXACT TRUE)\nendif()\n")
set(nlohmann_json_DIR ${_json} CACHE PATH "The header-only JSON library for the Windows build" FORCE)
