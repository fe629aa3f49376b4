# Test executables and their registration with CTest, written once for every test folder.
if(NOT TARGET GTest::gtest_main)  # the Windows build compiles its own (K39Windows.cmake)
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Under wine every test program carries the start marker that tools/wine-run.sh looks for, so a
# program that wine failed to start is told apart from a test that failed.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  add_library(k39_wine_started_marker OBJECT ${PROJECT_SOURCE_DIR}/tests/windows/wine_started_marker.cpp)
  # Linked by the test programs that draw: after the last test the drawing factories are released
  # and the program waits until wine's Direct3D device has stopped, so that it ends with none.
  add_library(k39_win32_drawing_teardown OBJECT ${PROJECT_SOURCE_DIR}/tests/toolkit/win32/drawing_teardown.cpp)
  target_include_directories(k39_win32_drawing_teardown PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(k39_win32_drawing_teardown PRIVATE k39_vstgui GTest::gtest)
endif()

# How long listing a test executable's cases may take.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(K39_TEST_DISCOVERY_TIMEOUT 300)  # listed under emulation
else()
  set(K39_TEST_DISCOVERY_TIMEOUT 60)
endif()

# k39_add_gtest(<target> <source>...
#   [LINK <library>...]            besides GTest::gtest_main
#   [INCLUDE_DIRS <dir>...] [DEFINITIONS <name=value>...] [COMPILE_OPTIONS <flag>...]
#   [DEPENDS <target>...]          built before the tests run (e.g. the bundle they load)
#   [PREFIX <prefix>] [LABELS <label>...] [ENVIRONMENT <NAME=value>]
#   [NO_DISCOVERY])                build only; the caller registers its tests (k39_add_xvfb_test)
# Builds a GoogleTest executable with our warnings and registers each of its cases as a test.
function(k39_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_DISCOVERY" "PREFIX;ENVIRONMENT"
                        "LINK;INCLUDE_DIRS;DEFINITIONS;COMPILE_OPTIONS;DEPENDS;LABELS")
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${arg_LINK} GTest::gtest_main)
  if(APPLE)
    # The test programs are the Mac's own kind only (a package manager's GoogleTest is); they
    # load the universal bundle all the same.
    set_target_properties(${target} PROPERTIES OSX_ARCHITECTURES ${CMAKE_HOST_SYSTEM_PROCESSOR})
  endif()
  if(TARGET k39_wine_started_marker)
    target_link_libraries(${target} PRIVATE k39_wine_started_marker)
  endif()
  if(arg_INCLUDE_DIRS)
    target_include_directories(${target} PRIVATE ${arg_INCLUDE_DIRS})
  endif()
  if(arg_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_COMPILE_OPTIONS)
    target_compile_options(${target} PRIVATE ${arg_COMPILE_OPTIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${target} ${arg_DEPENDS})
  endif()
  k39_warnings(${target})
  k39_label_targets(${target} ${arg_LABELS})
  if(arg_NO_DISCOVERY)
    return()
  endif()

  set(properties)
  if(arg_LABELS)
    list(APPEND properties LABELS "${arg_LABELS}")
  endif()
  if(arg_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  set(prefix)
  if(arg_PREFIX)
    set(prefix TEST_PREFIX ${arg_PREFIX})
  endif()
  gtest_discover_tests(${target} ${prefix} DISCOVERY_TIMEOUT ${K39_TEST_DISCOVERY_TIMEOUT} PROPERTIES ${properties})
endfunction()

# k39_label_targets(<target> <label>...)
# Files <target> under each label, so that a build tree can build just the executables of the tests
# it runs by label: k39_tests_<label> (for example `cmake --build build-tsan --target
# k39_tests_concurrency` before `ctest -L concurrency`). Test executables registered with add_test
# instead of k39_add_gtest call it themselves.
function(k39_label_targets target)
  foreach(label ${ARGN})
    if(NOT TARGET k39_tests_${label})
      add_custom_target(k39_tests_${label})
    endif()
    add_dependencies(k39_tests_${label} ${target})
  endforeach()
endfunction()

# k39_add_xvfb_test(<name> <target> [ARGS <argument>...] [ENVIRONMENT <NAME=value>...])
# Runs a test executable against a private X server of its own (label x11); reported as skipped
# where Xvfb is not installed.
function(k39_add_xvfb_test name target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ARGS;ENVIRONMENT")
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tests/toolkit/run_with_xvfb.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:${target}> ${arg_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS x11 SKIP_RETURN_CODE 77 TIMEOUT 120 ENVIRONMENT "${arg_ENVIRONMENT}")
endfunction()

# k39_test_program(<variable> <target>)
# Sets <variable> to the path by which a test starts <target> as a child process. Under emulation
# (a cross-build) the system cannot start the target's executables itself, so the path is that of
# a small script of the same name that runs the executable in the emulator.
function(k39_test_program variable target)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/emulated/$<TARGET_FILE_NAME:${target}>)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
    file(GENERATE OUTPUT ${script}
         CONTENT "#!/bin/sh\nexec \"${emulator}\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(${variable} ${script} PARENT_SCOPE)
  else()
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()
