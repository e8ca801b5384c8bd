/*
 * Checks how resolveAssetPath turns stored names, with either separator and any letter case, into
 * the spelling found on disk. Each test gets a freshly built tree of tiny files and runs with the
 * working folder inside it, because relative names are looked up from there. Teardown restores the
 * folder and deletes the tree.
 */
#include "media/asset_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using kordevan::resolveAssetPath;

namespace {

// A small asset tree, spelled the way the files are stored on disk, and the
// working folder moved into it for the test.
class AssetPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's tree.
        root_ = fs::temp_directory_path() / ("kordevan-assets-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "system" / "wav");
        fs::create_directories(root_ / "menu" / "start");
        for (const char* file : {"system/dumka.mid", "system/atak2.bmp", "system/wav/klik.wav", "menu/start/ok1.bmp"})
            std::ofstream(root_ / file) << "x";
        previous_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override
    {
        // Leave the tree before deleting it; otherwise the process would sit in a removed folder
        // and the next current_path() call would fail.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    std::string absolute(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
    fs::path previous_;
};

TEST_F(AssetPathTest, RelativeNamesFindTheirFileWhateverTheCaseAndSeparators)
{
    // A relative name stays relative in the result, and doubled separators of either kind collapse
    // into one.
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"system/dumka.mid", "system/dumka.mid"},           {"SYSTEM\\DUMKA.mid", "system/dumka.mid"},
        {"system\\Atak2.bmp", "system/atak2.bmp"},          {"system\\atak2.bmp", "system/atak2.bmp"},
        {"system\\wav\\klik.wav", "system/wav/klik.wav"},   {"Menu/Start\\OK1.BMP", "menu/start/ok1.bmp"},
        {"system//wav\\\\klik.wav", "system/wav/klik.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(resolveAssetPath(c.stored), c.expected);
    }
}

TEST_F(AssetPathTest, AbsolutePathWithBothSeparatorsResolves)
{
    // appDir ends with "/" and the stored name may use "\".
    const std::string appDir = root_.string() + "/";
    EXPECT_EQ(resolveAssetPath(appDir + "system/dumka.mid"), absolute("system/dumka.mid"));
    EXPECT_EQ(resolveAssetPath(appDir + "SYSTEM\\Atak2.BMP"), absolute("system/atak2.bmp"));
}

TEST_F(AssetPathTest, MissingFileKeepsItsNormalisedName)
{
    // With no match only the separators change: TAKIEGO keeps its capitals.
    EXPECT_EQ(resolveAssetPath("system\\wav\\brak.wav"), "system/wav/brak.wav");
    EXPECT_EQ(resolveAssetPath("nie\\ma\\TAKIEGO.bmp"), "nie/ma/TAKIEGO.bmp");
    EXPECT_FALSE(fs::exists(resolveAssetPath("system\\wav\\brak.wav")));
}

TEST_F(AssetPathTest, ExactSpellingWinsOverAnotherCase)
{
    // Needs a case-sensitive file system, where this is a second file beside atak2.bmp. For
    // ATAK2.bmp, which matches neither exactly, the expected pick is the name that sorts first by
    // byte value, 'A' (65) before 'a' (97).
    std::ofstream(root_ / "system" / "Atak2.bmp") << "y";
    EXPECT_EQ(resolveAssetPath("system\\Atak2.bmp"), "system/Atak2.bmp");
    EXPECT_EQ(resolveAssetPath("system\\atak2.bmp"), "system/atak2.bmp");
    // Neither spelling given: the choice is fixed, not left to directory order.
    EXPECT_EQ(resolveAssetPath("system\\ATAK2.bmp"), "system/Atak2.bmp");
}

} // namespace
