/*
 * Turns each request the game makes of its back-ends into one line of standard output, all through
 * printLine(). Music, file and picture requests are printed before the step that can fail, so the
 * line is there even when an exception follows. Sound and display lines come after, because they
 * carry the outcome. Scripted answers are held in next_ and serve a single request.
 */
#include "recording.h"

#include "media/asset_path.h"
#include "media/picture_loader.h"
#include "media/sdl_sound_cues.h"
#include "media/tune_file.h"

#include <cstdio>

namespace kordevan::drive {

void printLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushing every line lets a reader on a pipe see it at once and keeps it if the process ends
    // abruptly.
    std::fflush(stdout);
}

void RecordingSounds::play(const std::string& storedName, CueMode mode)
{
    // The real cues read the file this way (SdlSoundCues::play).
    const bool readable = loadCueSamples(resolveAssetPath(storedName)).has_value();
    printLine(std::string("sound ") + (mode == CueMode::Sync ? "sync " : "async ") + storedName
              + (readable ? "" : " fallback"));
}

void RecordingMusic::setFileName(const std::string& name)
{
    fileName_ = name;
    printLine("music " + screen_ + " filename " + name);
}

void RecordingMusic::open()
{
    printLine("music " + screen_ + " open " + fileName_);
    open_ = false; // whatever was open is closed first, as in the real player
    // If this throws, open_ stays false, so a later play() or stop() throws too, even when an
    // earlier tune had opened.
    openTuneFile(fileName_);
    open_ = true;
}

void RecordingMusic::play()
{
    printLine("music " + screen_ + " play");
    if (!open_)
        throw noOpenTuneError();
}

void RecordingMusic::stop()
{
    printLine("music " + screen_ + " stop");
    if (!open_)
        throw noOpenTuneError();
}

int RecordingDisplay::request(const char* kind, int width, int height)
{
    // After answerNext(c) one request returns c and the next succeeds again. A real back-end's
    // answer replaces c, which is used up all the same.
    int code = next_;
    next_ = DISP_CHANGE_SUCCESSFUL;
    if (real_)
        code = std::string(kind) == "change" ? real_->change(width, height) : real_->restore(width, height);
    // A refused request leaves the reported size as it was.
    if (code == DISP_CHANGE_SUCCESSFUL)
        size_ = {width, height};
    printLine(std::string("display ") + kind + " " + std::to_string(width) + "x" + std::to_string(height) + " "
              + std::to_string(code));
    return code;
}

void RecordingShell::execute(const std::string& verb, const std::string& target)
{
    printLine("shell " + (verb.empty() ? std::string("-") : verb) + " " + target);
}

void RecordingMessages::message(const std::string& text) { printLine("message " + text); }
void RecordingMessages::error(const std::string& text) { printLine("error " + text); }

std::optional<std::string> RecordingFileDialogs::openFile(const std::string&)
{
    std::optional<std::string> answer = std::move(next_);
    // A moved-from optional still holds a value; without the reset the next dialog would get a
    // leftover string instead of a cancel.
    next_.reset();
    printLine("file-dialog " + answer.value_or("cancel"));
    return answer;
}

void RecordingApplication::requestQuit()
{
    quit_ = true;
    printLine("quit");
}

QImage RecordingPictures::load(const std::string& path)
{
    printLine("load " + path);
    return loadPicture(path);
}

} // namespace kordevan::drive
