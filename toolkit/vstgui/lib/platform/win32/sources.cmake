# The Windows part of the editor toolkit, compiled into k39_vstgui: drawing on Direct2D,
# DirectWrite and WIC. Windows, timers, clipboard, dialogs and the module's location are still the
# window-less part's (frames open off-screen only).
set(K39_VSTGUI_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/d2dbitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/d2dfactories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/d2dgraphicsdevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/d2doffscreenimage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../cnoplatform.cpp
)
set(K39_VSTGUI_PLATFORM_LIBS d2d1 dwrite windowscodecs ole32 uuid)
set(K39_VSTGUI_PLATFORM_DEFINITIONS UNICODE _UNICODE)
