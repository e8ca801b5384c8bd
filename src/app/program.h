#pragma once

// The game with its real back-ends: what main() runs, and what the start-up
// benchmark measures.

#include <memory>

namespace kordevan {

class TitleScreen;

class Program {
public:
    // Needs the QApplication. Creates the nine screens; shows the error and
    // leaves started() false when the game cannot start.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const;
    // Shows the title screen, the program's main screen.
    TitleScreen& showTitle();

private:
    struct BackEnds;
    std::unique_ptr<BackEnds> backEnds_;
};

} // namespace kordevan
