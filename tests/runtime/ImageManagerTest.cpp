#include "runtime/ImageManager.h"
#include "diagnostics/Latin1.h"
#include "model/Game.h"

#include <gtest/gtest.h>

#include <map>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
sf::Image Filled(unsigned width, unsigned height, sf::Color color)
{
    sf::Image image;
    image.create(width, height, color);
    return image;
}

Game WithImages(const std::vector<Image>& images)
{
    Game game;
    game.images = images;
    return game;
}

// Serves images from memory and remembers which files were asked for; unknown files give an
// empty image, as the resource loader does.
struct FakeImageFiles
{
    std::map<std::string, sf::Image> files;
    std::vector<std::string> requests;

    ImageLoader Loader()
    {
        return [this](const std::string& file)
        {
            requests.push_back(file);
            const auto found = files.find(file);
            return found != files.end() ? found->second : sf::Image();
        };
    }
};

class ImageManagerTest : public testing::Test
{
protected:
    ImageManagerTest()
    {
        disk.files["vide.png"] = Filled(2, 3, sf::Color::Magenta);
        disk.files["red.png"] = Filled(4, 4, sf::Color::Red);
        disk.files["blue.png"] = Filled(8, 2, sf::Color::Blue);
    }

    // Loads the sources with stdout captured; returns what was written.
    std::string LoadQuietly(const std::vector<Image>& images)
    {
        CaptureStdout();
        EXPECT_TRUE(manager.LoadImagesFromFile(WithImages(images)));
        return GetCapturedStdout();
    }

    FakeImageFiles disk;
    ImageManager manager{disk.Loader()};
};
} // namespace

TEST_F(ImageManagerTest, GameWithoutImagesLoadsOnlyTheFallback)
{
    EXPECT_EQ(LoadQuietly({}), "Chargement : " + "Chargement terminé."_latin1 + "\n");
    EXPECT_EQ(disk.requests, std::vector<std::string>{"vide.png"});
}

TEST_F(ImageManagerTest, LoadsEveryImageInOrderAndAnnouncesIt)
{
    const std::string out = LoadQuietly({{"red.png", "Red", true}, {"blue.png", "Blue", false}});

    EXPECT_EQ(out, "Chargement : Chargement des images : Red\n"
                   "Chargement : Chargement des images : Blue\n"
                   "Chargement : " +
                       "Chargement terminé."_latin1 + "\n");
    EXPECT_EQ(disk.requests, (std::vector<std::string>{"vide.png", "red.png", "blue.png"}));
    EXPECT_EQ(manager.GetImage("Red").getPixel(0, 0), sf::Color::Red);
    EXPECT_EQ(manager.GetTexture("Blue").getSize(), sf::Vector2u(8, 2));
    EXPECT_TRUE(manager.GetTexture("Red").isSmooth());
    EXPECT_FALSE(manager.GetTexture("Blue").isSmooth());
}

TEST_F(ImageManagerTest, LaterImageOfTheSameNameWinsWithItsSmoothing)
{
    for (const bool laterSmooth : {false, true})
    {
        ImageManager twice(disk.Loader());
        CaptureStdout();
        twice.LoadImagesFromFile(WithImages({{"red.png", "Hero", !laterSmooth}, {"blue.png", "Hero", laterSmooth}}));
        GetCapturedStdout();

        EXPECT_EQ(twice.GetImage("Hero").getPixel(0, 0), sf::Color::Blue);
        EXPECT_EQ(twice.GetTexture("Hero").getSize(), sf::Vector2u(8, 2));
        EXPECT_EQ(twice.GetTexture("Hero").isSmooth(), laterSmooth);
    }
}

TEST_F(ImageManagerTest, UnknownNameGivesTheFallbackImage)
{
    LoadQuietly({{"red.png", "Red", true}});

    EXPECT_TRUE(manager.HasImage("Red"));
    EXPECT_FALSE(manager.HasImage("red"));
    EXPECT_EQ(manager.GetImage("red").getPixel(1, 2), sf::Color::Magenta);
    EXPECT_EQ(manager.GetTexture("red").getSize(), sf::Vector2u(2, 3));
    EXPECT_EQ(&manager.GetTexture("Nothing"), &manager.GetTexture("Other"));
}

TEST_F(ImageManagerTest, MissingFilesLeaveEmptyImagesThatDrawNothing)
{
    disk.files.erase("vide.png");
    LoadQuietly({{"absent.png", "Ghost", true}});

    EXPECT_TRUE(manager.HasImage("Ghost"));
    EXPECT_EQ(manager.GetImage("Ghost").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(manager.GetTexture("Ghost").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(manager.GetTexture("Unknown").getSize(), sf::Vector2u(0, 0));
}

TEST_F(ImageManagerTest, OddSizesKeepTheirPixelsAndOnlyDrawWhenTheCardAllows)
{
    const unsigned tooWide = sf::Texture::getMaximumSize() + 1;
    disk.files["dot.png"] = Filled(1, 1, sf::Color::Green);
    disk.files["wide.png"] = Filled(tooWide, 1, sf::Color::Yellow);
    disk.files["none.png"] = sf::Image();

    LoadQuietly({{"dot.png", "Dot", true}, {"wide.png", "Wide", true}, {"none.png", "None", true}});

    EXPECT_EQ(manager.GetTexture("Dot").getSize(), sf::Vector2u(1, 1));
    EXPECT_EQ(manager.GetImage("Wide").getSize(), sf::Vector2u(tooWide, 1));
    EXPECT_EQ(manager.GetImage("Wide").getPixel(tooWide - 1, 0), sf::Color::Yellow);
    EXPECT_EQ(manager.GetTexture("Wide").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(manager.GetTexture("None").getSize(), sf::Vector2u(0, 0));
}

TEST_F(ImageManagerTest, ReplacingAnImageByAnEmptyOneDropsTheOldTexture)
{
    disk.files["none.png"] = sf::Image();
    LoadQuietly({{"red.png", "Hero", true}, {"none.png", "Hero", true}});

    EXPECT_EQ(manager.GetTexture("Hero").getSize(), sf::Vector2u(0, 0));
}
