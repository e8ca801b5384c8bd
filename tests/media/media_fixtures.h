#pragma once

// Small audio files written by the tests themselves.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kordevan::testing {

inline std::filesystem::path testData()
{
    const char* dir = std::getenv("KORDEVAN_TESTDATA");
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

inline void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A format-0 MIDI tune at 96 ticks per quarter (120 bpm: 0.5 s a quarter):
// `beats` loud chords of `notes` piano notes, one per quarter; with a
// `program`, played by that instrument instead.
inline std::vector<unsigned char> chordTune(int beats, int notes, int program = -1)
{
    std::vector<unsigned char> track;
    if (program >= 0)
        track.insert(track.end(), {0x00, 0xc0, static_cast<unsigned char>(program)});
    for (int beat = 0; beat < beats; ++beat) {
        for (int n = 0; n < notes; ++n)
            track.insert(track.end(), {0x00, 0x90, static_cast<unsigned char>(48 + 4 * n), 127});
        for (int n = 0; n < notes; ++n) {
            const unsigned char delta = n == 0 ? 0x60 : 0x00; // 96 ticks later
            track.insert(track.end(), {delta, 0x80, static_cast<unsigned char>(48 + 4 * n), 0});
        }
    }
    track.insert(track.end(), {0x00, 0xff, 0x2f, 0x00});
    std::vector<unsigned char> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    const auto length = static_cast<std::uint32_t>(track.size());
    file.insert(file.end(), {static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                             static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)});
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// A 16-bit mono PCM WAVE file at 22050 Hz holding a sine of `seconds`.
inline std::vector<unsigned char> sineWave(double seconds, double amplitude = 0.5)
{
    const int rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<unsigned char> b;
    auto u16 = [&](unsigned v) {
        b.push_back(v & 0xff);
        b.push_back((v >> 8) & 0xff);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    auto id = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(s[i]));
    };
    id("RIFF");
    u32(36 + frames * 2);
    id("WAVE");
    id("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    id("data");
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(amplitude * 32767 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
    return b;
}

} // namespace kordevan::testing
