/*
 * Runs raw bytes through the media readers and checks what comes back against rules that must hold
 * for any input, giving an empty string when they hold and a sentence naming the broken one
 * otherwise. Both picture entries go through one helper and differ only in the file name they
 * pass. The MIDI reading is checked once against itself and once against the synthesizer's verdict
 * on the same bytes.
 */
#include "fuzz_targets.h"

#include "../common/synth_verdict.h"
#include "media/midi_check.h"
#include "media/picture_loader.h"
#include "media/sdl_sound_cues.h"
#include "base/platform_error.h"

#include <QByteArray>

namespace kordevan::fuzz {
namespace {

std::string picture(Input bytes, const char* name)
{
    try {
        // fromRawData borrows the bytes without copying, so the caller's buffer must stay alive
        // and unchanged during the decode.
        const QImage image = decodePicture(
            QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), name);
        if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
            return "decoded without error into an empty or oversized picture";
    } catch (const PlatformError&) {
        // refused with a message: what a damaged picture should get
    }
    return {};
}

} // namespace

std::string bmp(Input bytes) { return picture(bytes, "fuzz.bmp"); }

std::string jpeg(Input bytes) { return picture(bytes, "fuzz.jpg"); }

std::string midiCheck(Input bytes)
{
    const MidiReading reading = readMidiFile(bytes);
    if (reading.plays() != (reading.ticks > 0))
        return "a tune that plays must last, one that does not must not";
    if (reading.foreignChunk && reading.plays())
        return "accepted with a foreign chunk";
    return {};
}

std::string midiPlayer(Input bytes)
{
    const MidiReading check = readMidiFile(bytes);
    // The synthesizer's reader may never come back from a foreign chunk
    // among the tracks; the check refuses those, so they never reach it.
    if (check.foreignChunk)
        return {};
    // Built by the first input that gets this far and reused for later ones.
    static testing::SynthJudge judge;
    const testing::SynthVerdict synth = judge.judge(bytes);
    if (check.plays() != synth.plays)
        return std::string("the check ") + (check.plays() ? "accepts" : "refuses (" + check.problem + ")")
               + ", the synthesizer "
               + (synth.plays  ? "plays it"
                  : synth.read ? "reads it but finds no length"
                               : "does not read it");
    // Both sides agree on playing by now, so the lengths are comparable.
    if (check.plays() && check.ticks != synth.ticks)
        return "lengths differ: check " + std::to_string(check.ticks) + ", synthesizer " + std::to_string(synth.ticks);
    return {};
}

std::string cue(Input bytes)
{
    const std::optional<CueSamples> samples = decodeCueSamples(bytes);
    // A frame is two samples: 0 or 3 samples are findings, 4 are two frames, and a refused cue
    // passes.
    if (samples && (samples->empty() || samples->size() % 2 != 0))
        return "a cue of no frames or of half a frame";
    return {};
}

} // namespace kordevan::fuzz
