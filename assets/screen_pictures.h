#pragma once

// Registers the pictures the screens carry with them (board, title, exit,
// victory, about, options, START and the end-turn glyphs) under ":/pictures/".
// A static library's resources can be dropped by the linker unless something
// refers to them, so the screens call this once, before they read their first
// picture.
void kordevanInitScreenPictures();
