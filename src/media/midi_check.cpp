#include "media/midi_check.h"

#include "base/platform_error.h"

#include <algorithm>
#include <string>

namespace kordevan {
namespace {

[[noreturn]] void refuse(std::string_view name, std::string_view detail)
{
    throw PlatformError("Plik „" + std::string(name) + "” nie jest poprawnym plikiem MIDI ("
                        + std::string(detail) + ").");
}

class Reader {
public:
    Reader(const std::vector<unsigned char>& bytes, std::size_t begin, std::size_t end, std::string_view name)
        : bytes_(bytes), pos_(begin), end_(end), name_(name) {}

    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= end_; }

    unsigned byte()
    {
        if (pos_ >= end_)
            refuse(name_, "ścieżka urywa się w środku zdarzenia");
        return bytes_[pos_++];
    }
    std::uint32_t quantity() // variable-length, at most four bytes
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned b = byte();
            value = (value << 7) | (b & 0x7f);
            if (!(b & 0x80))
                return value;
        }
        refuse(name_, "za długa liczba zmiennej długości");
    }
    void skip(std::uint32_t count)
    {
        if (count > end_ - pos_)
            refuse(name_, "zdarzenie wychodzi poza ścieżkę");
        pos_ += count;
    }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t pos_;
    std::size_t end_;
    std::string_view name_;
};

std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

unsigned be16(const std::vector<unsigned char>& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

bool hasId(const std::vector<unsigned char>& b, std::size_t at, const char* id)
{
    return std::equal(id, id + 4, b.begin() + std::ptrdiff_t(at));
}

// Walks one track's events; returns its length in ticks.
std::int64_t checkTrack(Reader& in, std::string_view name)
{
    std::int64_t ticks = 0;
    unsigned running = 0;
    for (;;) {
        if (in.atEnd())
            refuse(name, "ścieżka bez zdarzenia końca");
        ticks += in.quantity();
        unsigned status = in.byte();
        if (status < 0x80) { // running status: this byte is already data
            if (!running)
                refuse(name, "dane bez bajtu statusu");
            in.skip((running & 0xf0) == 0xc0 || (running & 0xf0) == 0xd0 ? 0 : 1);
            continue;
        }
        if (status < 0xf0) {
            running = status;
            in.skip((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0 ? 1 : 2);
        } else if (status == 0xff) {
            const unsigned type = in.byte();
            const std::uint32_t length = in.quantity();
            in.skip(length);
            if (type == 0x2f)
                return ticks;
        } else if (status == 0xf0 || status == 0xf7) {
            in.skip(in.quantity());
        } else {
            // System common and real-time bytes have no place in a file; the
            // synthesizer's reader gives up on them.
            refuse(name, "niedozwolony komunikat systemowy");
        }
    }
}

} // namespace

std::int64_t checkMidiFile(const std::vector<unsigned char>& bytes, std::string_view name)
{
    if (bytes.size() < 14 || !hasId(bytes, 0, "MThd"))
        refuse(name, "brak nagłówka MThd");
    const std::uint32_t headerLength = be32(bytes, 4);
    if (headerLength < 6 || headerLength > bytes.size() - 8)
        refuse(name, "niepoprawna długość nagłówka");
    const unsigned format = be16(bytes, 8);
    const unsigned tracks = be16(bytes, 10);
    const unsigned division = be16(bytes, 12);
    if (format > 2)
        refuse(name, "nieznany format");
    if (tracks == 0 || (format == 0 && tracks != 1))
        refuse(name, "niepoprawna liczba ścieżek");
    if (division & 0x8000)
        refuse(name, "nieobsługiwany czas SMPTE");
    if (division == 0)
        refuse(name, "zerowa rozdzielczość czasu");

    std::size_t at = 8 + std::size_t(headerLength);
    std::int64_t longest = 0;
    for (unsigned found = 0; found < tracks;) {
        if (bytes.size() - at < 8)
            refuse(name, "brak ścieżki " + std::to_string(found + 1));
        const std::uint32_t length = be32(bytes, at + 4);
        if (length > bytes.size() - at - 8)
            refuse(name, "ścieżka wychodzi poza plik");
        const std::size_t begin = at + 8;
        if (hasId(bytes, at, "MTrk")) {
            Reader in(bytes, begin, begin + length, name);
            longest = std::max(longest, checkTrack(in, name));
            ++found;
        } else if (!std::all_of(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at) + 4,
                                [](unsigned char c) { return c >= 0x20 && c < 0x7f; })) {
            refuse(name, "niepoprawny nagłówek ścieżki");
        }
        at = begin + length;
    }
    return longest;
}

} // namespace kordevan
