# kordevan_platform: the real back-ends of the display and shell ports, and
# the signal handling that puts a changed screen size back.
add_library(kordevan_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/display_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_unsupported.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_x_error_trap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_xrandr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signal_exit.cpp
)
target_link_libraries(kordevan_platform
  PUBLIC kordevan_core Qt6::Gui X11::X11
  PRIVATE PkgConfig::XRANDR
)
