#include "media/asset_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kordevan {
namespace {

namespace fs = std::filesystem;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

std::vector<std::string_view> splitComponents(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            if (i > start)
                parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The entry of `dir` whose name matches `name` without regard to case; the
// smallest such name when several differ only in case, so the choice does not
// depend on the order in which the directory lists them.
std::string findIgnoringCase(const std::string& dir, std::string_view name)
{
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    std::string best;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (equalsIgnoringCase(candidate, name) && (best.empty() || candidate < best))
            best = std::move(candidate);
    }
    return best;
}

} // namespace

std::string resolveAssetPath(std::string_view path)
{
    const bool absolute = !path.empty() && isSeparator(path.front());
    std::string normalised = absolute ? "/" : "";
    for (std::string_view part : splitComponents(path)) {
        if (!normalised.empty() && normalised.back() != '/')
            normalised += '/';
        normalised += part;
    }
    // Most names are spelled as stored: one look-up instead of one per folder.
    std::error_code exists;
    if (fs::exists(fs::path(normalised), exists))
        return normalised;

    std::string result = absolute ? "/" : "";
    bool matching = true;
    for (std::string_view part : splitComponents(path)) {
        if (!result.empty() && result.back() != '/')
            result += '/';
        if (matching && part != "." && part != "..") {
            std::error_code ec;
            const std::string exact = result + std::string(part);
            if (!fs::exists(fs::path(exact), ec)) {
                std::string found = findIgnoringCase(result, part);
                if (!found.empty()) {
                    result += found;
                    continue;
                }
                matching = false; // nothing below a missing folder can match
            }
        }
        result += part;
    }
    return result;
}

} // namespace kordevan
