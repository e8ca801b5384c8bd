# kordevan_toolkit: the Qt widgets of the platform layer (board view, pictures,
# labels, the real clock, message boxes). No Q_OBJECT here: callbacks are plain
# std::function members, so no moc step.
add_library(kordevan_toolkit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/startup_warm_up.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_transparency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_message_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/real_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_label.cpp
)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(kordevan_toolkit PUBLIC Qt6::Widgets kordevan_core PRIVATE PkgConfig::FONTCONFIG)
