/*
 * Checks that a font manager loads each name once, hands out references that stay good, and
 * answers an empty name with the caller's default font. The fixture gives it a loader that counts
 * its calls by name, so the tests tell a kept font from a reloaded one by the counts and by
 * comparing addresses.
 */
#include "runtime/FontManager.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Any name ending in ".ttf" loads DejaVu Sans; others fail like an unreadable file. Counts the
// loads of each name.
struct FakeFontFiles
{
    std::map<std::string, int> loads;

    // The returned loader keeps a pointer to this object, which must therefore outlive the manager
    // using it.
    FontLoader Loader()
    {
        return [this](const std::string& name)
        {
            ++loads[name];
            sf::Font font;
            // The length test comes first so that the start offset cannot wrap below zero on short
            // names.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0)
                font.loadFromFile(dejaVu);
            return font;
        };
    }
};

class FontManagerTest : public testing::Test
{
protected:
    // Declared before the manager, whose two callbacks refer to these members.
    FakeFontFiles files;
    sf::Font defaultFont;
    FontManager manager{files.Loader(), [this]() -> const sf::Font& { return defaultFont; }};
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
    // Forty more entries make the cache grow, which would move the first font if entries were
    // stored where growth relocates them. With "a.ttf" that makes 41 names loaded.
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
