#pragma once

// Numbers stored least significant byte first, as the RIFF files (WAVE
// cues, the SF2 soundfont) and BMP pictures keep them.

#include <cstdint>

namespace kordevan {

inline std::uint32_t readLe16(const unsigned char* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

inline std::uint32_t readLe32(const unsigned char* p) { return readLe16(p) | readLe16(p + 2) << 16; }

inline std::uint64_t readLe64(const unsigned char* p) { return readLe32(p) | std::uint64_t(readLe32(p + 4)) << 32; }

// Write the low two or four bytes of `value`.
inline void writeLe16(unsigned char* p, std::uint64_t value)
{
    p[0] = static_cast<unsigned char>(value & 0xff);
    p[1] = static_cast<unsigned char>((value >> 8) & 0xff);
}

inline void writeLe32(unsigned char* p, std::uint64_t value)
{
    writeLe16(p, value);
    writeLe16(p + 2, value >> 16);
}

} // namespace kordevan
