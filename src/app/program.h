#pragma once

// The game with its real back-ends, started the way main() starts it: what
// main() runs, and what the start-up benchmark measures.

#include <memory>

namespace kordevan {

class TitleScreen;

class Program {
public:
    // Makes the QApplication (do not make one before) and the nine screens,
    // each part as early as it may start: the sound output before Qt, the
    // fonts and the title's pictures while Qt and the screens are made.
    // Shows the error and leaves started() false when the game cannot start.
    Program(int& argc, char** argv);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const;
    // Shows the title screen, the program's main screen.
    TitleScreen& showTitle();

private:
    struct Start;
    struct BackEnds;
    // Declared in the order they come to life; they end in reverse.
    std::unique_ptr<Start> start_;
    std::unique_ptr<BackEnds> backEnds_;
};

// The names the game gives its QApplication. Program does it; the start-up
// benchmark's bare window does it too.
void nameApplication();

} // namespace kordevan
