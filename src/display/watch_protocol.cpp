/*
 * Turns a DisplayWatch into one line of text and such a line back into a DisplayWatch. WatchReader
 * gathers bytes until a newline, so an order split over several reads is still taken whole, and
 * one cut off before its newline never takes effect. A finished line is split into words and its
 * numbers are checked; the held watch is replaced only when everything passes.
 */
#include "display/watch_protocol.h"

#include <algorithm>
#include <charconv>

namespace kordevan {

namespace {

// Far more than any order needs; a longer line is dropped whole.
constexpr std::size_t kMaxLine = 256;
// The game names at most the size it set and the one it is setting.
constexpr std::size_t kMaxSizes = 8;
constexpr int kMaxSide = 65535; // X11 sizes are 16-bit

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::size_t begin = 0;
    while ((begin = line.find_first_not_of(' ', begin)) != std::string::npos) {
        const std::size_t end = std::min(line.find(' ', begin), line.size());
        result.push_back(line.substr(begin, end - begin));
        begin = end;
    }
    return result;
}

std::optional<int> side(const std::string& word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: 800x stops the parse at the x and is refused, as are 0 and
    // 65536.
    if (error != std::errc{} || end != word.data() + word.size() || value < 1 || value > kMaxSide)
        return std::nullopt;
    return value;
}

} // namespace

std::string watchLine(const DisplayWatch& watch)
{
    if (!watch.active())
        return "release\n";
    std::string line = "watch " + std::to_string(watch.saved->width) + " " + std::to_string(watch.saved->height);
    for (const ScreenSize& size : watch.ours)
        line += " " + std::to_string(size.width) + " " + std::to_string(size.height);
    return line + "\n";
}

void WatchReader::feed(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            if (!overlong_)
                takeLine(partial_);
            partial_.clear();
            overlong_ = false;
        } else if (partial_.size() < kMaxLine) {
            partial_ += c;
        } else {
            // The flag holds until the newline, so the tail of a long line is never taken for an
            // order.
            overlong_ = true;
        }
    }
}

void WatchReader::takeLine(const std::string& line)
{
    const std::vector<std::string> w = words(line);
    if (w.size() == 1 && w[0] == "release") {
        watch_ = {};
        return;
    }
    // Five words carry four numbers: the saved size and (5 - 3) / 2 = 1 size of the game's.
    if (w.size() < 5 || w[0] != "watch" || (w.size() - 1) % 2 != 0 || (w.size() - 3) / 2 > kMaxSizes)
        return;
    std::vector<int> sides;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const std::optional<int> s = side(w[i]);
        if (!s)
            return;
        sides.push_back(*s);
    }
    DisplayWatch next;
    next.saved = ScreenSize{sides[0], sides[1]};
    for (std::size_t i = 2; i + 1 < sides.size(); i += 2)
        next.ours.push_back({sides[i], sides[i + 1]});
    watch_ = next;
}

} // namespace kordevan
