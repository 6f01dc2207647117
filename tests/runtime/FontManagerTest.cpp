/*
 * Checks that the font manager loads each name once, keeps giving the same address for it and
 * knows at which sizes a font has letters. The fixture builds the manager on three callbacks: a
 * loader that counts its calls, a getter for the default font and a reader of bitmap sizes. The
 * tests then compare addresses and load counts, so a second load or a font that moved shows up.
 */
#include "runtime/FontManager.h"

#include "check/MediaFiles.h"
#include "diagnostics/Latin1.h"
#include "runtime/FontSizes.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool EndsWith(const std::string& name, const std::string& end)
{
    // The strict comparison keeps the subtraction from wrapping below zero. It also means a name
    // must be longer than the ending: "a.ttf" matches, ".ttf" alone does not.
    return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// Any name ending in ".ttf" loads DejaVu Sans, any ending in ".otb" a font of bitmaps of the sizes
// 8 and 16; others fail like an unreadable file. Counts the loads of each name.
struct FakeFontFiles
{
    std::map<std::string, int> loads;
    const std::string bitmaps = media::BitmapFont({8, 16}); // read by the fonts while they live

    FontLoader Loader()
    {
        return [this](const std::string& name)
        {
            ++loads[name];
            sf::Font font;
            if (EndsWith(name, ".ttf"))
                font.loadFromFile(dejaVu);
            else if (EndsWith(name, ".otb"))
                font.loadFromMemory(bitmaps.data(), bitmaps.size());
            return font;
        };
    }

    FontSizesReader SizesReader() const
    {
        return [this](const std::string& name)
        { return BitmapFontSizes(EndsWith(name, ".otb") ? bitmaps : ReadFile(dejaVu)); };
    }
};

class FontManagerTest : public testing::Test
{
protected:
    // Declared before the manager, so it is built first and destroyed last: the manager's
    // callbacks point into it.
    FakeFontFiles files;
    sf::Font defaultFont;
    FontManager manager{files.Loader(), [this]() -> const sf::Font& { return defaultFont; }, files.SizesReader()};
};
} // namespace

TEST_F(FontManagerTest, EmptyNameGivesTheDefaultFontWithoutLoading)
{
    EXPECT_EQ(&manager.GetFont(""), &defaultFont);
    EXPECT_EQ(&manager.GetFont(""), &defaultFont);
    EXPECT_TRUE(files.loads.empty());
}

TEST_F(FontManagerTest, EachNameLoadsOnceAndKeepsItsAddress)
{
    const sf::Font& first = manager.GetFont("a.ttf");
    // Forty more fonts make the manager's storage grow while the first reference is still held.
    // With "a.ttf" they give the 41 names counted below.
    for (int i = 0; i < 40; ++i)
        manager.GetFont("other" + std::to_string(i) + ".ttf");

    EXPECT_EQ(&manager.GetFont("a.ttf"), &first);
    EXPECT_EQ(files.loads["a.ttf"], 1);
    EXPECT_EQ(files.loads.size(), 41u);
    EXPECT_EQ(first.getInfo().family, "DejaVu Sans");
    EXPECT_GT(first.getGlyph('A', 30, false).advance, 0);
}

TEST_F(FontManagerTest, NamesAreCaseSensitive)
{
    EXPECT_NE(&manager.GetFont("a.ttf"), &manager.GetFont("A.ttf"));
    EXPECT_EQ(files.loads.size(), 2u);
}

TEST_F(FontManagerTest, FailedFontKeepsItsEntryAndIsNotRetried)
{
    const sf::Font& broken = manager.GetFont("broken.fnt");

    EXPECT_EQ(&manager.GetFont("broken.fnt"), &broken);
    EXPECT_EQ(files.loads["broken.fnt"], 1);
    EXPECT_TRUE(broken.getInfo().family.empty());
}

// A font of bitmaps has letters at its own sizes only; the log says so once, naming them.
TEST_F(FontManagerTest, FontsOfBitmapsHaveLettersAtTheirSizesOnly)
{
    EXPECT_TRUE(manager.HasLettersAt("", 20));
    EXPECT_TRUE(manager.HasLettersAt("a.ttf", 20));
    EXPECT_TRUE(manager.HasLettersAt("block.otb", 16));
    EXPECT_GT(manager.GetFont("block.otb").getGlyph('A', 16, false).bounds.width, 0);
    // Two sizes are refused below, 20 then 12, but one message is expected, naming the first one
    // refused.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(manager.HasLettersAt("block.otb", 20));
    EXPECT_FALSE(manager.HasLettersAt("block.otb", 12));
    EXPECT_TRUE(manager.HasLettersAt("block.otb", 8));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Chargement : La police \"block.otb\" n'a de lettres qu'aux tailles 8 et 16 : les textes d'une autre "
              "taille (ici 20) ne sont pas affichés.\n"_latin1);
    // Asking about sizes and taking the font cost one load between them.
    EXPECT_EQ(files.loads["block.otb"], 1);
}
