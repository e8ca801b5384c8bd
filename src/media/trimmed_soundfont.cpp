#include "media/trimmed_soundfont.h"

#include "base/little_endian.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kordevan {
namespace {

// The chunks of the "pdta" list, in the only order the format allows, and
// the size of one record of each.
enum Chunk : std::size_t { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr, kChunks };
constexpr std::array<const char*, kChunks> kChunkIds = {"phdr", "pbag", "pmod", "pgen", "inst",
                                                        "ibag", "imod", "igen", "shdr"};
constexpr std::array<std::size_t, kChunks> kRecordSizes = {38, 4, 10, 4, 22, 4, 10, 4, 46};

constexpr unsigned kInstrumentGenerator = 41;
constexpr unsigned kSampleIdGenerator = 53;
constexpr std::size_t kPresetBagAt = 24;     // in a preset header
constexpr std::size_t kInstrumentBagAt = 20; // in an instrument header
constexpr std::size_t kSampleLinkAt = 42;    // in a sample header
constexpr std::size_t kSampleTypeAt = 44;
constexpr unsigned kLinkedSampleTypes = 0x0e; // right, left and linked samples name a partner

// One chunk's records.
struct Records {
    std::span<const unsigned char> bytes;
    std::size_t size = 0; // of one record

    std::size_t count() const { return bytes.size() / size; }
    const unsigned char* operator[](std::size_t i) const { return bytes.data() + i * size; }
    const unsigned char* last() const { return (*this)[count() - 1]; }
};

std::optional<std::array<Records, kChunks>> splitChunks(std::span<const unsigned char> data)
{
    std::array<Records, kChunks> chunks;
    std::size_t pos = 0;
    for (std::size_t k = 0; k < kChunks; ++k) {
        if (data.size() - pos < 8 || std::memcmp(data.data() + pos, kChunkIds[k], 4) != 0)
            return std::nullopt;
        const std::uint32_t size = readLe32(data.data() + pos + 4);
        // Every chunk holds at least its terminal record.
        if (size > data.size() - pos - 8 || size == 0 || size % kRecordSizes[k] != 0)
            return std::nullopt;
        chunks[k] = Records{data.subspan(pos + 8, size), kRecordSizes[k]};
        pos += 8 + size;
    }
    if (pos != data.size())
        return std::nullopt;
    return chunks;
}

// Whether the index at `at` in each record never goes back and the terminal
// record's points at the terminal record of `target`.
bool indexRuleHolds(const Records& records, std::size_t at, const Records& target)
{
    for (std::size_t i = 0; i + 1 < records.count(); ++i)
        if (readLe16(records[i] + at) > readLe16(records[i + 1] + at))
            return false;
    return readLe16(records.last() + at) == target.count() - 1;
}

// Headers (presets or instruments) with their zones: each header's bags,
// each bag's modulators and generators, and the generator that names what a
// zone plays (an instrument or a sample).
struct Level {
    Records headers;
    std::size_t bagAt;
    Records bags;
    Records mods;
    Records gens;
    unsigned referenceGenerator;

    bool holdsIndexRules() const
    {
        return indexRuleHolds(headers, bagAt, bags) && indexRuleHolds(bags, 0, gens) && indexRuleHolds(bags, 2, mods);
    }
    std::size_t firstBag(std::size_t header) const { return readLe16(headers[header] + bagAt); }
    std::size_t firstGen(std::size_t bag) const { return readLe16(bags[bag]); }
    std::size_t firstMod(std::size_t bag) const { return readLe16(bags[bag] + 2); }

    // Marks what the zones of the kept headers play; false when a zone names
    // something the font does not hold.
    bool markReferences(const std::vector<bool>& kept, std::vector<bool>& targets) const
    {
        for (std::size_t h = 0; h + 1 < headers.count(); ++h) {
            if (!kept[h])
                continue;
            for (std::size_t bag = firstBag(h); bag < firstBag(h + 1); ++bag)
                for (std::size_t gen = firstGen(bag); gen < firstGen(bag + 1); ++gen) {
                    if (readLe16(gens[gen]) != referenceGenerator)
                        continue;
                    const unsigned target = readLe16(gens[gen] + 2);
                    if (target >= targets.size())
                        return false;
                    targets[target] = true;
                }
        }
        return true;
    }
};

// The four chunks of one level, being written.
struct LevelOut {
    std::vector<unsigned char> headers, bags, mods, gens;
};

void append(std::vector<unsigned char>& out, const unsigned char* record, std::size_t size)
{
    out.insert(out.end(), record, record + size);
}

std::size_t countOf(const std::vector<unsigned char>& out, Chunk chunk) { return out.size() / kRecordSizes[chunk]; }

// Writes the kept headers with their zones, renumbered, and the terminal
// records. `renumbered` gives the new index of each referenced target.
LevelOut writeLevel(const Level& level, const std::vector<bool>& kept, const std::vector<std::size_t>& renumbered,
                    Chunk headerChunk, Chunk bagChunk, Chunk modChunk, Chunk genChunk)
{
    LevelOut out;
    const std::size_t headerSize = kRecordSizes[headerChunk];
    auto writeBag = [&](const unsigned char* record) {
        append(out.bags, record, kRecordSizes[bagChunk]);
        unsigned char* written = out.bags.data() + out.bags.size() - kRecordSizes[bagChunk];
        writeLe16(written, countOf(out.gens, genChunk));
        writeLe16(written + 2, countOf(out.mods, modChunk));
    };
    for (std::size_t h = 0; h + 1 < level.headers.count(); ++h) {
        if (!kept[h])
            continue;
        append(out.headers, level.headers[h], headerSize);
        writeLe16(out.headers.data() + out.headers.size() - headerSize + level.bagAt, countOf(out.bags, bagChunk));
        for (std::size_t bag = level.firstBag(h); bag < level.firstBag(h + 1); ++bag) {
            writeBag(level.bags[bag]);
            for (std::size_t mod = level.firstMod(bag); mod < level.firstMod(bag + 1); ++mod)
                append(out.mods, level.mods[mod], kRecordSizes[modChunk]);
            for (std::size_t gen = level.firstGen(bag); gen < level.firstGen(bag + 1); ++gen) {
                append(out.gens, level.gens[gen], kRecordSizes[genChunk]);
                if (readLe16(level.gens[gen]) == level.referenceGenerator)
                    writeLe16(out.gens.data() + out.gens.size() - 2, renumbered[readLe16(level.gens[gen] + 2)]);
            }
        }
    }
    append(out.headers, level.headers.last(), headerSize);
    writeLe16(out.headers.data() + out.headers.size() - headerSize + level.bagAt, countOf(out.bags, bagChunk));
    writeBag(level.bags.last());
    append(out.mods, level.mods.last(), kRecordSizes[modChunk]);
    append(out.gens, level.gens.last(), kRecordSizes[genChunk]);
    return out;
}

std::vector<std::size_t> renumber(const std::vector<bool>& kept)
{
    std::vector<std::size_t> numbers(kept.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
        numbers[i] = kept[i] ? next++ : 0;
    return numbers;
}

void writeChunk(std::vector<unsigned char>& out, Chunk chunk, const std::vector<unsigned char>& records)
{
    out.insert(out.end(), kChunkIds[chunk], kChunkIds[chunk] + 4);
    out.resize(out.size() + 4);
    writeLe32(out.data() + out.size() - 4, records.size());
    out.insert(out.end(), records.begin(), records.end());
}

// A trimmed font as the loader presents it: the real file up to its preset
// data (with the RIFF size of the whole changed), then the rebuilt "pdta" list.
struct VirtualFont {
    std::string path;
    std::int64_t realSize = 0;
    std::int64_t prefix = 0;
    std::array<unsigned char, 4> riffSize{};
    std::vector<unsigned char> tail;

    std::int64_t size() const { return prefix + std::int64_t(tail.size()); }
};

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

bool readAt(int fd, unsigned char* out, std::int64_t count, std::int64_t at)
{
    while (count > 0) {
        const ssize_t got = ::pread(fd, out, std::size_t(count), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        count -= got;
        at += got;
    }
    return true;
}

// A list chunk header at `at`: its size when it is a "LIST" of `type`.
std::optional<std::uint32_t> listAt(int fd, std::int64_t at, const char* type)
{
    unsigned char header[12];
    if (!readAt(fd, header, sizeof header, at) || std::memcmp(header, "LIST", 4) != 0
        || std::memcmp(header + 8, type, 4) != 0 || readLe32(header + 4) < 4)
        return std::nullopt;
    return readLe32(header + 4);
}

std::shared_ptr<VirtualFont> trimFile(const std::string& path, const PresetSet& keep)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    const FileCloser closer(fd);
    struct stat status {};
    unsigned char header[12];
    if (::fstat(fd, &status) != 0 || !readAt(fd, header, sizeof header, 0) || std::memcmp(header, "RIFF", 4) != 0
        || std::memcmp(header + 8, "sfbk", 4) != 0 || std::int64_t(readLe32(header + 4)) + 8 != status.st_size)
        return nullptr;
    // The synth reads the three lists in this order, each where the one
    // before ends; the preset data must end the file, where it is replaced.
    std::int64_t at = 12;
    for (const char* type : {"INFO", "sdta"}) {
        const auto size = listAt(fd, at, type);
        if (!size)
            return nullptr;
        at += 8 + std::int64_t(*size);
    }
    const auto presetSize = listAt(fd, at, "pdta");
    if (!presetSize || at + 8 + std::int64_t(*presetSize) != status.st_size)
        return nullptr;
    std::vector<unsigned char> presetData(*presetSize - 4);
    if (!readAt(fd, presetData.data(), std::int64_t(presetData.size()), at + 12))
        return nullptr;
    const auto trimmed = trimPresetData(presetData, keep);
    if (!trimmed)
        return nullptr;

    auto font = std::make_shared<VirtualFont>();
    font->path = path;
    font->realSize = status.st_size;
    font->prefix = at;
    font->tail.resize(12);
    std::memcpy(font->tail.data(), "LIST", 4);
    writeLe32(font->tail.data() + 4, trimmed->size() + 4);
    std::memcpy(font->tail.data() + 8, "pdta", 4);
    font->tail.insert(font->tail.end(), trimmed->begin(), trimmed->end());
    writeLe32(font->riffSize.data(), std::uint64_t(font->size() - 8));
    return font;
}

// The trimmed fonts alive, by name. The synths' loaders look their fonts up
// here, also on the audio thread as tunes choose instruments.
class Registry {
public:
    std::string add(std::shared_ptr<const VirtualFont> font)
    {
        std::lock_guard lock(mutex_);
        std::string name = font->path + " (trimmed " + std::to_string(++added_) + ")";
        fonts_[name] = std::move(font);
        return name;
    }
    void remove(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        fonts_.erase(name);
    }
    std::shared_ptr<const VirtualFont> find(const char* name)
    {
        std::lock_guard lock(mutex_);
        const auto it = fonts_.find(name);
        return it == fonts_.end() ? nullptr : it->second;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const VirtualFont>, std::less<>> fonts_;
    unsigned added_ = 0;
};

// Never destroyed: a synth may still open a font while the program ends.
Registry& registry()
{
    static auto* fonts = new Registry;
    return *fonts;
}

// The loader's file callbacks. FluidSynth is C: nothing may throw out of them.
// The real file is read through stdio's buffer: the synth reads a font's
// headers a few bytes at a time.
struct OpenFont {
    std::FILE* real = nullptr;
    std::int64_t realPos = 0;
    std::shared_ptr<const VirtualFont> font; // null: a real file, read as it is
    std::int64_t size = 0;
    std::int64_t pos = 0;
};

bool readReal(OpenFont& file, unsigned char* out, std::int64_t count, std::int64_t at)
{
    if (at != file.realPos && ::fseeko(file.real, off_t(at), SEEK_SET) != 0)
        return false;
    file.realPos = at;
    if (std::fread(out, std::size_t(count), 1, file.real) != 1) {
        file.realPos = -1; // unknown: seek again next time
        return false;
    }
    file.realPos += count;
    return true;
}

void* openFont(const char* name) noexcept
{
    try {
        auto file = std::make_unique<OpenFont>();
        file->font = registry().find(name);
        file->real = std::fopen(file->font ? file->font->path.c_str() : name, "rbe");
        if (!file->real)
            return nullptr;
        struct stat status {};
        // A font file changed since it was trimmed no longer fits its preset data.
        if (::fstat(::fileno(file->real), &status) != 0 || (file->font && status.st_size != file->font->realSize)) {
            std::fclose(file->real);
            return nullptr;
        }
        file->size = file->font ? file->font->size() : status.st_size;
        return file.release();
    } catch (...) {
        return nullptr;
    }
}

// Any other file is read as FluidSynth's own loader reads it.
int readFont(void* buffer, fluid_long_long_t count, void* handle) noexcept
{
    auto* file = static_cast<OpenFont*>(handle);
    if (!file->font)
        return count == 0 || (count > 0 && std::fread(buffer, std::size_t(count), 1, file->real) == 1) ? FLUID_OK
                                                                                                       : FLUID_FAILED;
    if (count < 0 || count > file->size - file->pos)
        return FLUID_FAILED;
    auto* out = static_cast<unsigned char*>(buffer);
    std::int64_t at = file->pos;
    std::int64_t left = count;
    const std::int64_t realEnd = file->font->prefix;
    if (left > 0 && at < realEnd) {
        const std::int64_t n = std::min(left, realEnd - at);
        if (!readReal(*file, out, n, at))
            return FLUID_FAILED;
        for (std::int64_t k = std::max<std::int64_t>(at, 4); k < std::min<std::int64_t>(at + n, 8); ++k)
            out[k - at] = file->font->riffSize[std::size_t(k - 4)];
        out += n;
        at += n;
        left -= n;
    }
    if (left > 0) {
        std::memcpy(out, file->font->tail.data() + (at - file->font->prefix), std::size_t(left));
        at += left;
    }
    file->pos = at;
    return FLUID_OK;
}

int seekFont(void* handle, fluid_long_long_t offset, int origin) noexcept
{
    auto* file = static_cast<OpenFont*>(handle);
    if (!file->font)
        return ::fseeko(file->real, off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
    std::int64_t base = 0;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = file->pos; break;
    case SEEK_END: base = file->size; break;
    default: return FLUID_FAILED;
    }
    if (offset < -base || offset > file->size - base)
        return FLUID_FAILED;
    file->pos = base + offset;
    return FLUID_OK;
}

fluid_long_long_t tellFont(void* handle) noexcept
{
    auto* file = static_cast<OpenFont*>(handle);
    return file->font ? file->pos : ::ftello(file->real);
}

int closeFont(void* handle) noexcept
{
    auto* file = static_cast<OpenFont*>(handle);
    std::fclose(file->real);
    delete file;
    return FLUID_OK;
}

} // namespace

std::optional<std::vector<unsigned char>> trimPresetData(std::span<const unsigned char> presetData,
                                                         const PresetSet& keep)
{
    const auto chunks = splitChunks(presetData);
    if (!chunks)
        return std::nullopt;
    const std::array<Records, kChunks>& c = *chunks;
    const Level presets{c[Phdr], kPresetBagAt, c[Pbag], c[Pmod], c[Pgen], kInstrumentGenerator};
    const Level instruments{c[Inst], kInstrumentBagAt, c[Ibag], c[Imod], c[Igen], kSampleIdGenerator};
    if (!presets.holdsIndexRules() || !instruments.holdsIndexRules())
        return std::nullopt;

    std::vector<bool> keptPresets(c[Phdr].count(), false);
    bool anyKept = false;
    for (std::size_t p = 0; p + 1 < c[Phdr].count(); ++p) {
        keptPresets[p] = keep.contains(int(readLe16(c[Phdr][p] + 22)), int(readLe16(c[Phdr][p] + 20)));
        anyKept = anyKept || keptPresets[p];
    }
    if (!anyKept)
        return std::nullopt;
    std::vector<bool> keptInstruments(c[Inst].count() - 1, false);
    std::vector<bool> keptSamples(c[Shdr].count() - 1, false);
    if (!presets.markReferences(keptPresets, keptInstruments))
        return std::nullopt;
    keptInstruments.push_back(false); // the terminal record, written apart
    if (!instruments.markReferences(keptInstruments, keptSamples))
        return std::nullopt;
    // A sample of a stereo pair keeps its partner.
    for (bool added = true; added;) {
        added = false;
        for (std::size_t s = 0; s < keptSamples.size(); ++s) {
            const unsigned link = readLe16(c[Shdr][s] + kSampleLinkAt);
            if (keptSamples[s] && (readLe16(c[Shdr][s] + kSampleTypeAt) & kLinkedSampleTypes)
                && link < keptSamples.size() && !keptSamples[link]) {
                keptSamples[link] = true;
                added = true;
            }
        }
    }

    const LevelOut presetOut = writeLevel(presets, keptPresets, renumber(keptInstruments), Phdr, Pbag, Pmod, Pgen);
    const LevelOut instrumentOut =
        writeLevel(instruments, keptInstruments, renumber(keptSamples), Inst, Ibag, Imod, Igen);
    const std::vector<std::size_t> sampleNumbers = renumber(keptSamples);
    std::vector<unsigned char> samples;
    for (std::size_t s = 0; s < keptSamples.size(); ++s) {
        if (!keptSamples[s])
            continue;
        append(samples, c[Shdr][s], kRecordSizes[Shdr]);
        const unsigned link = readLe16(c[Shdr][s] + kSampleLinkAt);
        if (link < keptSamples.size() && keptSamples[link])
            writeLe16(samples.data() + samples.size() - kRecordSizes[Shdr] + kSampleLinkAt, sampleNumbers[link]);
    }
    append(samples, c[Shdr].last(), kRecordSizes[Shdr]);

    std::vector<unsigned char> out;
    writeChunk(out, Phdr, presetOut.headers);
    writeChunk(out, Pbag, presetOut.bags);
    writeChunk(out, Pmod, presetOut.mods);
    writeChunk(out, Pgen, presetOut.gens);
    writeChunk(out, Inst, instrumentOut.headers);
    writeChunk(out, Ibag, instrumentOut.bags);
    writeChunk(out, Imod, instrumentOut.mods);
    writeChunk(out, Igen, instrumentOut.gens);
    writeChunk(out, Shdr, samples);
    return out;
}

TrimmedSoundfont::TrimmedSoundfont(const std::string& path, const PresetSet& keep)
{
    try {
        if (std::shared_ptr<VirtualFont> font = trimFile(path, keep))
            name_ = registry().add(std::move(font));
    } catch (const std::exception&) {
        name_.clear(); // a size the memory cannot hold: the whole font, then
    }
}

TrimmedSoundfont::~TrimmedSoundfont()
{
    if (valid())
        registry().remove(name_);
}

bool addSoundfontLoader(fluid_synth_t* synth, fluid_settings_t* settings)
{
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader)
        return false;
    if (fluid_sfloader_set_callbacks(loader, openFont, readFont, seekFont, tellFont, closeFont) != FLUID_OK) {
        delete_fluid_sfloader(loader);
        return false;
    }
    fluid_synth_add_sfloader(synth, loader); // the synth owns it now
    return true;
}

} // namespace kordevan
