# kordevan_display_x: the screen size over XRandR and the guard that puts it
# back; no Qt, so the guard program stays small.
add_library(kordevan_display_x STATIC
  ${CMAKE_CURRENT_LIST_DIR}/display_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_x_error_trap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_xrandr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_xrandr_screen.cpp
)
target_include_directories(kordevan_display_x PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(kordevan_display_x PUBLIC X11::X11 PRIVATE PkgConfig::XRANDR)

# kordevan-display-guard: started by the game before its first change of
# size; installed beside the game.
add_executable(kordevan-display-guard ${CMAKE_CURRENT_LIST_DIR}/display_guard_main.cpp)
target_link_libraries(kordevan-display-guard PRIVATE kordevan_display_x)

# kordevan_platform: the real back-ends of the display and shell ports, and
# the signal handling that puts a changed screen size back.
add_library(kordevan_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/display_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_unsupported.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signal_exit.cpp
)
target_link_libraries(kordevan_platform
  PUBLIC kordevan_core kordevan_display_x Qt6::Gui X11::X11
)
