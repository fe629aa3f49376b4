# Tests of the toolkit's X11 part and of the editor host. Included from this folder's
# CMakeLists.txt. The x11-labelled tests start their own Xvfb server (run_with_xvfb.sh) and are
# reported as skipped when Xvfb is not installed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(K39_X11_TEST REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-xtest xcb-keysyms cairo xkbcommon)
find_package(Threads REQUIRED)

# Without a display: key translation, run loop and timers, file selector.
add_executable(k39_toolkit_platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/platform_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_runloop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_fileselector_test.cpp
)
target_link_libraries(k39_toolkit_platform_tests PRIVATE k39_vstgui k39_editorhost
                      PkgConfig::K39_X11_TEST GTest::gtest_main)
k39_warnings(k39_toolkit_platform_tests)
gtest_discover_tests(k39_toolkit_platform_tests TEST_PREFIX "toolkit_platform." PROPERTIES LABELS toolkit)

# In a private X server.
add_executable(k39_toolkit_x11_tests
  ${CMAKE_CURRENT_LIST_DIR}/x11_frame_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_clipboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_editorhost_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_cframe_test.cpp
)
target_link_libraries(k39_toolkit_x11_tests PRIVATE k39_vstgui k39_editorhost
                      PkgConfig::K39_X11_TEST Threads::Threads GTest::gtest_main)
k39_warnings(k39_toolkit_x11_tests)
foreach(suite X11FrameTest X11FrameFactory X11ClipboardTest X11EditorHost X11CFrame)
  add_test(NAME toolkit_x11.${suite}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_with_xvfb.sh
                   $<TARGET_FILE:k39_toolkit_x11_tests> --gtest_filter=${suite}.*)
  set_tests_properties(toolkit_x11.${suite} PROPERTIES LABELS x11 SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/x11_lsan.supp")
endforeach()
