# Tests of the toolkit's Windows part, under wine. Included from this folder's CMakeLists.txt.
# Windows and Direct2D under wine need an X display: the program runs against a private Xvfb
# server, wine keeping $DISPLAY (K39_WINE_DISPLAY); reported as skipped without Xvfb. One test for
# all suites: wine's desktop process, started with the display, outlives each program by the
# wine server's minute, and the test lasts until it is gone.
k39_add_gtest(k39_toolkit_win32_tests
  scene_render_test.cpp
  template_render_test.cpp
  win32/clipboard_test.cpp
  win32/file_dialog_test.cpp
  win32/win32_cframe_test.cpp
  win32/win32_frame_test.cpp
  LINK k39_vstgui k39_win32host k39_win32_drawing_teardown
  DEFINITIONS K39_TOOLKIT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data" K39_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resource"
  NO_DISCOVERY
)
# A wine prefix of its own, whose server the test waits for: a desktop process that another test
# started without a display, or an earlier run with a display now gone, would refuse its windows.
add_test(NAME toolkit_win32
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_with_xvfb.sh ${CMAKE_CURRENT_SOURCE_DIR}/wait_for_wineserver.sh
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:k39_toolkit_win32_tests>)
set_tests_properties(toolkit_win32 PROPERTIES
  LABELS "toolkit;x11" SKIP_RETURN_CODE 77 TIMEOUT 300
  ENVIRONMENT "K39_WINE_DISPLAY=1;K39_WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-win32")

# The editor at the screen's DPI. Wine reads it from the prefix's registry when a program starts:
# one prefix per DPI, the value written before the program runs.
k39_add_gtest(k39_toolkit_win32_dpi_tests win32/dpi_test.cpp LINK k39_vstgui k39_win32host k39_win32_drawing_teardown
              NO_DISCOVERY)
foreach(dpi default 144)
  add_test(NAME toolkit_win32_dpi_${dpi}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_with_xvfb.sh ${CMAKE_CURRENT_SOURCE_DIR}/wait_for_wineserver.sh
                   ${CMAKE_CURRENT_SOURCE_DIR}/win32/run_at_dpi.sh ${dpi} ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:k39_toolkit_win32_dpi_tests>)
  set_tests_properties(toolkit_win32_dpi_${dpi} PROPERTIES
    LABELS "toolkit;x11" SKIP_RETURN_CODE 77 TIMEOUT 300
    ENVIRONMENT "K39_WINE_DISPLAY=1;K39_WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-dpi-${dpi}")
endforeach()
