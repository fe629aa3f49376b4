# The Windows part of the editor toolkit, compiled into k39_vstgui: drawing on Direct2D,
# DirectWrite and WIC, the child window of the host's HWND, timers on WM_TIMER, the clipboard's
# text, the common item dialogs, XML on XmlLite and the module's location.
set(K39_VSTGUI_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/d2dbitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/d2dfactories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/d2dgraphicsdevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/d2doffscreenimage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32displayscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32dpi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32filedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32platformfactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32timerhost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32windowclass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmllitexml.cpp
)
set(K39_VSTGUI_PLATFORM_LIBS d2d1 dwrite windowscodecs ole32 uuid shell32 shlwapi)
set(K39_VSTGUI_PLATFORM_DEFINITIONS UNICODE _UNICODE)
