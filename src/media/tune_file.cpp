/*
 * Loads a tune: resolves its path, bounds its size, reads it whole and parses it once. The length,
 * the presets and the sounding channels all come from that one reading. Failures to open or read
 * are thrown as PlatformError, which presetsOfTunesIn catches to pass over a file.
 */
#include "media/tune_file.h"

#include "base/platform_error.h"
#include "media/asset_path.h"
#include "media/midi_check.h"

#include <fstream>

namespace kordevan {
namespace {

// Our tunes are tens of kilobytes; a "MIDI file" of megabytes is not one.
constexpr std::streamoff kMaxTuneBytes = 4 << 20;

} // namespace

TuneFile openTuneFile(const std::string& fileName)
{
    const std::string path = resolveAssetPath(fileName);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PlatformError("Nie można otworzyć pliku muzyki " + quoted(fileName)
                            + ": plik nie istnieje lub nie można go odczytać.");
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0);
    // tellg gives -1 when the stream has failed.
    if (size < 0)
        throw PlatformError("Nie można odczytać pliku muzyki " + quoted(fileName) + ".");
    // Checked before the buffer is sized, so an oversized file is never allocated for; exactly
    // 4194304 bytes still passes.
    if (size > kMaxTuneBytes)
        throw PlatformError("Plik " + quoted(fileName) + " nie jest odtwarzalnym plikiem MIDI (plik jest za duży).");
    TuneFile tune;
    tune.bytes.resize(static_cast<std::size_t>(size));
    // Reading zero bytes succeeds, so an empty file goes on to the MIDI check.
    if (!file.read(reinterpret_cast<char*>(tune.bytes.data()), size))
        throw PlatformError("Nie można odczytać pliku muzyki " + quoted(fileName) + ".");
    const MidiReading reading = readMidiFile(tune.bytes);
    tune.ticks = checkMidiFile(reading, fileName);
    tune.presets = presetsAskedBy(reading);
    tune.soundingChannels = reading.soundingChannels;
    return tune;
}

PlatformError noOpenTuneError() { return PlatformError("Odtwarzacz muzyki nie ma otwartego pliku."); }

} // namespace kordevan
