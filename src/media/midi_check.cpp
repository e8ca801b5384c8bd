/*
 * Walks a MIDI file held in memory to learn whether it plays, how many ticks it lasts and which
 * programs, banks and channels it uses. FileReading checks the header, then takes the tracks in
 * file order, pulling bytes through Reader, a cursor over the file. What it finds goes straight
 * into the caller's MidiReading, so findings made before a refusal stay there. A Refusal thrown at
 * any depth ends the walk; readMidiFile() turns it into a stored problem, and checkMidiFile()
 * turns that into a PlatformError.
 */
#include "media/midi_check.h"

#include "base/platform_error.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kordevan {
namespace {

constexpr int kMaxTracks = 128; // the synthesizer keeps no more tracks
// Bounds both the size of the file and the position reached when the rest of a track is stepped
// over.
constexpr std::int64_t kMaxOffset = std::numeric_limits<std::int32_t>::max();

// Ends the reading: the synthesizer would not play the file.
struct Refusal {
    std::string problem;
    bool foreignChunk = false;
};

// The position may be moved past the end of the bytes. left() is then negative, and peek(), byte()
// and a skip() refuse.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::int64_t position() const { return pos_; }
    void moveTo(std::int64_t pos) { pos_ = pos; }
    std::int64_t left() const { return std::int64_t(bytes_.size()) - pos_; }
    // Checks nothing: the caller must first make sure that enough bytes are left.
    const unsigned char* here() const { return bytes_.data() + pos_; }

    void setTrack(int number) { track_ = number; }

    unsigned peek() const
    {
        if (left() <= 0)
            cutShort();
        return bytes_[std::size_t(pos_)];
    }
    unsigned byte()
    {
        const unsigned b = peek();
        ++pos_;
        return b;
    }
    // Compares in 64 bits before moving, so a large count can neither wrap nor carry the position
    // past the end.
    void skip(std::uint32_t count)
    {
        if (std::int64_t(count) > left())
            cutShort();
        pos_ += count;
    }
    // A variable-length quantity of at most four bytes.
    std::uint32_t quantity()
    {
        // Each byte gives seven bits, highest first, and a clear top bit marks the last one. For
        // 0x81 0x48 the first byte leaves 1 << 7 = 128, and the second returns 128 + 72 = 200. A
        // fourth byte with its top bit still set is refused.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned b = byte();
            if (!(b & 0x80))
                return value + b;
            value = (value | (b & 0x7f)) << 7;
        }
        throw Refusal{"za długa liczba zmiennej długości"};
    }

private:
    [[noreturn]] void cutShort() const
    {
        throw Refusal{"ścieżka " + std::to_string(track_) + " urywa się w środku zdarzenia"};
    }

    std::span<const unsigned char> bytes_;
    std::int64_t pos_ = 0;
    int track_ = 0;
};

// Needs four readable bytes at b. They are joined unsigned, and only the result becomes signed: 80
// 00 00 00 gives -2147483648.
std::int32_t be32(const unsigned char* b)
{
    return std::int32_t((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3]);
}

// Meta events whose data must have one exact length.
struct SizedMeta {
    unsigned type;
    std::uint32_t length;
    const char* what;
};
// A type that is not listed here may have data of any length.
constexpr SizedMeta kSizedMetas[] = {
    {0x2f, 0, "zdarzenie końca ścieżki z danymi"},
    {0x51, 3, "zmiana tempa o niepoprawnej długości"},
    {0x54, 5, "przesunięcie SMPTE o niepoprawnej długości"},
    {0x58, 4, "metrum o niepoprawnej długości"},
    {0x59, 2, "tonacja o niepoprawnej długości"},
};

// Meta events the player keeps as events of the track (and so carry time).
bool keptMeta(unsigned type) { return type == 0x01 || type == 0x05 || type == 0x2f || type == 0x51; }

// How many data bytes follow a channel message. Zero makes readTrack() refuse the status; it
// handles 0xF0 and 0xFF itself before asking.
unsigned dataBytes(unsigned status)
{
    switch (status & 0xf0) {
    case 0x80:
    case 0x90:
    case 0xa0:
    case 0xb0:
    case 0xe0: return 2;
    case 0xc0:
    case 0xd0: return 1;
    default: return 0; // 0xF1..0xFE and 0xF7: the reader gives up on them
    }
}

// Serves one pass over one file: the cursor and the running status move on with each track and are
// not reset.
class FileReading {
public:
    FileReading(std::span<const unsigned char> bytes, MidiReading& reading)
        : reading_(reading),
          in_(bytes),
          size_(bytes.size())
    {}

    std::int64_t run()
    {
        if (size_ > std::size_t(kMaxOffset))
            throw Refusal{"plik jest za duży"};
        // The size test must come first: it makes the comparison and the header bytes up to h[13]
        // readable.
        if (size_ < 14 || std::memcmp(in_.here(), "MThd", 4) != 0)
            throw Refusal{"brak nagłówka MThd"};
        const unsigned char* h = in_.here();
        if (h[7] != 6)
            throw Refusal{"niepoprawna długość nagłówka"};
        if (h[9] > 2 && h[9] < 0x80)
            throw Refusal{"nieznany format"};
        if (h[12] & 0x80)
            throw Refusal{"nieobsługiwany czas SMPTE"};
        // The count is read as two signed bytes: 128 and more reads as no
        // track at all, or as tens of thousands.
        const auto count = std::int32_t(std::uint32_t(std::int32_t(std::int8_t(h[11])))
                                        + (std::uint32_t(std::int32_t(std::int8_t(h[10]))) << 16));
        in_.moveTo(14);

        std::int64_t longest = 0;
        // A count of zero or less skips the loop and is refused below: header bytes 00 80 give
        // -128. Bytes 01 00 give 65536, so the loop goes on until track 129 is refused or an
        // earlier track fails.
        for (std::int32_t track = 1; track <= count; ++track) {
            in_.setTrack(track);
            longest = std::max(longest, readTrack(track));
            if (track > kMaxTracks) // the track is read before it is turned away
                throw Refusal{"za dużo ścieżek"};
        }
        if (count < 0)
            throw Refusal{"za dużo ścieżek"};
        if (count == 0)
            throw Refusal{"brak ścieżek"};
        // Tracks play side by side, so the longest one gives the tune's length. It is zero when no
        // track has a kept event after tick 0.
        if (longest == 0)
            throw Refusal{"utwór nie trwa ani chwili"};
        return longest;
    }

private:
    // Reads one chunk from the current position, returns its length in ticks and leaves the
    // position where the next chunk must start.
    std::int64_t readTrack(int number)
    {
        if (in_.left() < 4)
            throw Refusal{"brak ścieżki " + std::to_string(number)};
        const unsigned char* id = in_.here();
        if (std::memcmp(id, "MTrk", 4) != 0) {
            // The reader looks at the bytes up to the first zero only.
            const unsigned char* end = std::find(id, id + 4, 0);
            // A zero hides what follows it: 41 00 90 90 passes this test and is refused below as a
            // foreign chunk instead.
            if (std::any_of(id, end, [](unsigned char c) { return c >= 0x80; }))
                throw Refusal{"niepoprawny nagłówek ścieżki " + std::to_string(number)};
            const bool printable = std::all_of(id, id + 4, [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
            throw Refusal{
                "nieznany blok "
                    + (printable ? quoted(std::string_view(reinterpret_cast<const char*>(id), 4)) + " " : std::string())
                    + "zamiast ścieżki " + std::to_string(number),
                true};
        }
        in_.skip(4);
        if (in_.left() < 4)
            throw Refusal{"brak długości ścieżki " + std::to_string(number)};
        const std::int32_t length = be32(in_.here()); // a length of 2 GiB or more reads as negative: an empty track
        in_.skip(4);

        const std::int64_t start = in_.position();
        std::uint32_t duration = 0; // the sums wrap as the synthesizer's do
        std::uint32_t pending = 0;
        bool ended = false;
        // The length is looked at only between events, so an event that starts inside it is read
        // whole even if it ends outside. A negative length never enters the loop.
        while (!ended && in_.position() - start < length) {
            pending += in_.quantity();
            unsigned status = in_.peek();
            if (status < 0x80) {
                // Running status: this byte is already the first data byte.
                if (!running_)
                    throw Refusal{"dane bez bajtu statusu"};
                // The byte is left unread, so that the branches below take it as their first data
                // byte or meta type.
                status = running_;
            } else {
                in_.byte();
            }
            // Kept for meta and system exclusive events too: after FF 03 00, the bytes 00 2F 00
            // are a delta time of 0 and an end of track.
            running_ = status;

            bool kept = true;
            if (status == 0xf0) {
                reading_.systemExclusive = true;
                const std::uint32_t size = in_.quantity();
                in_.skip(size);
                kept = size > 0;
            } else if (status == 0xff) {
                const unsigned type = in_.byte();
                const std::uint32_t size = in_.quantity();
                // Skipped before the length is checked, so data that runs out is reported as a cut
                // track, not as a wrong length.
                in_.skip(size);
                for (const SizedMeta& meta : kSizedMetas)
                    if (meta.type == type && meta.length != size)
                        throw Refusal{meta.what};
                kept = keptMeta(type);
                ended = type == 0x2f;
            } else {
                const unsigned count = dataBytes(status);
                const unsigned first = in_.byte(); // read before the kind is looked at
                if (count == 0)
                    throw Refusal{"niedozwolony komunikat systemowy"};
                const unsigned second = count == 2 ? in_.byte() : 0;
                noteChoice(status, first, second);
            }
            // A name at delta 10 followed by a note at delta 5 adds nothing at first, then 15 at
            // the note.
            if (kept) {
                duration += pending;
                pending = 0;
            }
        }
        // Whatever is left of the declared length is stepped over, even past
        // the end of the file; only a position beyond 2 GiB stops the reader.
        const std::int64_t rest = std::int64_t(length) - (in_.position() - start);
        // A negative rest is ignored: if the last event ended two bytes past the declared length,
        // the next track is read from there, not from the declared end.
        if (rest > 0) {
            if (in_.position() + rest > kMaxOffset)
                throw Refusal{"ścieżka " + std::to_string(number) + " sięga poza plik"};
            // This may land past the end of the file. That is harmless after the last track;
            // before another one, readTrack() finds fewer than four bytes left and reports that
            // track missing.
            in_.moveTo(in_.position() + rest);
        }
        // A sum of 2^31 ticks or more reads as negative here and counts as an empty track.
        return std::max<std::int64_t>(0, std::int32_t(duration));
    }

    // Records what one channel message asks for; the low four bits of the status are the channel.
    void noteChoice(unsigned status, unsigned first, unsigned second)
    {
        ChannelChoices& channel = reading_.channels[status & 0x0f];
        if ((status & 0xf0) == 0x90 && second != 0) {
            reading_.soundingChannels.set(status & 0x0f);
        } else if ((status & 0xf0) == 0xb0 && first >= 124 && first <= 127) {
            reading_.channelModes = true;
            reading_.soundingChannels.set();
        } else if ((status & 0xf0) == 0xc0) {
            // Data bytes come unmasked from the file and can reach 255, while bitset::set() throws
            // for a position above 127.
            if (first < 128)
                channel.programs.set(first);
            else
                reading_.outOfRangeChoice = true;
        } else if ((status & 0xf0) == 0xb0 && first == 0) {
            if (second < 128)
                channel.banks.set(second);
            else
                reading_.outOfRangeChoice = true;
        }
    }

    // Belongs to the caller and must outlive this object.
    MidiReading& reading_;
    Reader in_;
    std::size_t size_;
    unsigned running_ = 0; // none yet; it carries over from track to track
};

} // namespace

MidiReading readMidiFile(std::span<const unsigned char> bytes)
{
    MidiReading reading;
    try {
        reading.ticks = FileReading(bytes, reading).run();
    } catch (Refusal& refusal) {
        reading.problem = std::move(refusal.problem);
        reading.foreignChunk = refusal.foreignChunk;
        // The ticks of the tracks read before the refusal do not count.
        reading.ticks = 0;
    }
    return reading;
}

std::int64_t checkMidiFile(std::span<const unsigned char> bytes, std::string_view name)
{
    return checkMidiFile(readMidiFile(bytes), name);
}

std::int64_t checkMidiFile(const MidiReading& reading, std::string_view name)
{
    if (!reading.plays())
        throw PlatformError("Plik " + quoted(name) + " nie jest odtwarzalnym plikiem MIDI (" + reading.problem + ").");
    return reading.ticks;
}

} // namespace kordevan
