# Tests of the toolkit's X11 part and of the editor host. Included from this folder's
# CMakeLists.txt. The x11-labelled tests start their own Xvfb server (run_with_xvfb.sh) and are
# reported as skipped when Xvfb is not installed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(K39_X11_TEST REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-xtest xcb-keysyms cairo xkbcommon)
find_package(Threads REQUIRED)

# Without a display: key translation, run loop and timers, file selector.
k39_add_gtest(k39_toolkit_platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/platform_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_runloop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_fileselector_test.cpp
  LINK k39_vstgui k39_editorhost PkgConfig::K39_X11_TEST
  PREFIX "toolkit_platform."
  LABELS toolkit
)

# In a private X server.
k39_add_gtest(k39_toolkit_x11_tests
  ${CMAKE_CURRENT_LIST_DIR}/x11_frame_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_clipboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_editorhost_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_cframe_test.cpp
  LINK k39_vstgui k39_editorhost PkgConfig::K39_X11_TEST Threads::Threads
  NO_DISCOVERY
)
foreach(suite X11FrameTest X11FrameFactory X11ClipboardTest X11EditorHost X11CFrame)
  k39_add_xvfb_test(toolkit_x11.${suite} k39_toolkit_x11_tests ARGS --gtest_filter=${suite}.*
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/x11_lsan.supp")
endforeach()
