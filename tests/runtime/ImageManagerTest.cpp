/*
 * Checks how images are loaded and then served by name: order, log messages, smoothing, the
 * fallback for unknown names, sharing between names on one file, and the pixel budget. Many tests
 * feed the manager from a map of images in memory that records each request, then compare pixels,
 * texture sizes and addresses. Others read the sizes of media from a real package or folder, and
 * the last one measures the memory taken in a child process. The fallback "vide.png" is requested
 * before the images of the game.
 */
#include "runtime/ImageManager.h"
#include "ZeroPng.h"
#include "check/MediaFiles.h"
#include "diagnostics/Latin1.h"
#include "e2e/Process.h"
#include "model/Game.h"
#include "package/RessourcesLoader.h"
#include "player/TestFiles.h"
#include "runtime/MediaLoaders.h"
#include "runtime/SoundFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Kept in order and with repeats, so a test can check both the order of loading and that a
    // file is asked for once.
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
    // The three images differ in size and colour, so one pixel or one size tells which file was
    // served.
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
        // Loading succeeds even when a file is missing: the tests with absent files go through
        // here too.
        EXPECT_TRUE(manager.LoadImagesFromFile(WithImages(images)));
        return GetCapturedStdout();
    }

    FakeImageFiles disk;
    // Built after the files its loader points into. The loader looks a file up at each call, so a
    // test can still add or erase files before it loads.
    ImageManager manager{disk.Loader()};
};
} // namespace

TEST_F(ImageManagerTest, GameWithoutImagesLoadsOnlyTheFallback)
{
    EXPECT_EQ(LoadQuietly({}), "Chargement : " + "Chargement terminé."_latin1 + "\n");
    // The fallback is requested even when the game has no image, since any name may be asked for
    // later.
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
    // The flag given with each image, true for Red and false for Blue, ends up on its texture.
    EXPECT_TRUE(manager.GetTexture("Red").isSmooth());
    EXPECT_FALSE(manager.GetTexture("Blue").isSmooth());
}

TEST_F(ImageManagerTest, LaterImageOfTheSameNameWinsWithItsSmoothing)
{
    // Both orders of the flags are tried, so neither a constant smoothing nor one kept from the
    // first image can pass.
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
    // Names differ by case, so "red" is unknown here and gets the fallback.
    EXPECT_FALSE(manager.HasImage("red"));
    // The last pixel of the fallback, which is 2 wide and 3 high.
    EXPECT_EQ(manager.GetImage("red").getPixel(1, 2), sf::Color::Magenta);
    EXPECT_EQ(manager.GetTexture("red").getSize(), sf::Vector2u(2, 3));
    // Two unknown names get the very same texture, not a copy each.
    EXPECT_EQ(&manager.GetTexture("Nothing"), &manager.GetTexture("Other"));
}

TEST_F(ImageManagerTest, MissingFilesLeaveEmptyImagesThatDrawNothing)
{
    // Without its file the fallback is itself empty, so unknown names give a texture of 0 x 0 as
    // well.
    disk.files.erase("vide.png");
    LoadQuietly({{"absent.png", "Ghost", true}});

    // The name stays known even though its file gave nothing.
    EXPECT_TRUE(manager.HasImage("Ghost"));
    EXPECT_EQ(manager.GetImage("Ghost").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(manager.GetTexture("Ghost").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(manager.GetTexture("Unknown").getSize(), sf::Vector2u(0, 0));
}

TEST_F(ImageManagerTest, OddSizesKeepTheirPixelsAndOnlyDrawWhenTheCardAllows)
{
    // One pixel wider than the largest texture the card accepts: the image can be held in memory,
    // but no texture can be made from it.
    const unsigned tooWide = sf::Texture::getMaximumSize() + 1;
    disk.files["dot.png"] = Filled(1, 1, sf::Color::Green);
    disk.files["wide.png"] = Filled(tooWide, 1, sf::Color::Yellow);
    disk.files["none.png"] = sf::Image();

    LoadQuietly({{"dot.png", "Dot", true}, {"wide.png", "Wide", true}, {"none.png", "None", true}});

    EXPECT_EQ(manager.GetTexture("Dot").getSize(), sf::Vector2u(1, 1));
    EXPECT_EQ(manager.GetImage("Wide").getSize(), sf::Vector2u(tooWide, 1));
    // Reading the last pixel shows that the image was not cut down to the size the card allows.
    EXPECT_EQ(manager.GetImage("Wide").getPixel(tooWide - 1, 0), sf::Color::Yellow);
    EXPECT_EQ(manager.GetTexture("Wide").getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(manager.GetTexture("None").getSize(), sf::Vector2u(0, 0));
}

TEST_F(ImageManagerTest, ReplacingAnImageByAnEmptyOneDropsTheOldTexture)
{
    // An empty image has nothing to fill a texture with, so the 4 x 4 red one loaded before under
    // the same name must be removed, not just left in place.
    disk.files["none.png"] = sf::Image();
    LoadQuietly({{"red.png", "Hero", true}, {"none.png", "Hero", true}});

    EXPECT_EQ(manager.GetTexture("Hero").getSize(), sf::Vector2u(0, 0));
}

TEST_F(ImageManagerTest, NamesOnOneFileShareItsPixelsDecodedOnce)
{
    LoadQuietly({{"red.png", "A", true}, {"red.png", "B", true}, {"red.png", "C", false}});

    EXPECT_EQ(disk.requests, (std::vector<std::string>{"vide.png", "red.png"}));
    EXPECT_EQ(&manager.GetImage("A"), &manager.GetImage("C"));
    // Smoothing belongs to the texture, not to the pixels. A and B, both smooth, can share one
    // texture; C is not smooth and needs its own, though its image is the same.
    EXPECT_EQ(&manager.GetTexture("A"), &manager.GetTexture("B"));
    EXPECT_NE(&manager.GetTexture("A"), &manager.GetTexture("C"));
    EXPECT_TRUE(manager.GetTexture("B").isSmooth());
    EXPECT_FALSE(manager.GetTexture("C").isSmooth());
}

// The fallback (6 pixels) and red and blue (16 each) fit in 40 pixels; a file of 3 more does not.
// Known by its size, it is not even decoded; otherwise it is dropped once decoded.
TEST_F(ImageManagerTest, FilesPastThePixelBudgetAreNotLoaded)
{
    disk.files["big.png"] = Filled(3, 1, sf::Color::Green);
    struct Case
    {
        const char* what;
        // May be null: the size of a file is then known only once it is decoded.
        ImageSizeReader readSize;
        // Whether the loader is expected to be called for "big.png".
        bool decoded;
    };
    // Only "big.png" has a size known in advance; for the others the reader gives none and they
    // are decoded to be counted.
    const std::map<std::string, sf::Vector2u> sizes = {{"big.png", {3, 1}}};
    // In the last case "big.png" claims 1 pixel: 6 + 16 + 16 + 1 = 39 fits in 40, so it is
    // decoded. Its real 3 pixels make 41, so it is then dropped.
    const Case cases[] = {
        {"sizes read first",
         [&sizes](const std::string& file) -> std::optional<sf::Vector2u>
         {
             const auto found = sizes.find(file);
             return found != sizes.end() ? std::optional(found->second) : std::nullopt;
         },
         false},
        {"no size reader", nullptr, true},
        {"size understated", [](const std::string&) { return std::optional(sf::Vector2u(1, 1)); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        disk.requests.clear();
        ImageManager budget(disk.Loader(), c.readSize, 40);
        CaptureStdout();
        budget.LoadImagesFromFile(WithImages({{"red.png", "Red", true},
                                              {"blue.png", "Blue", true},
                                              {"big.png", "Big", true},
                                              {"big.png", "Big again", true},
                                              {"red.png", "Red again", true}}));
        const std::string out = GetCapturedStdout();

        // The literal is cut after \xE9 because a hexadecimal escape takes in all the hexadecimal
        // digits that follow, and the next letter, e, is one.
        const std::string refusal = "Chargement : L'image \"big.png\" n'est pas charg\xE9"
                                    "e : les images du jeu d\xE9passeraient 40 pixels.\n";
        EXPECT_NE(out.find(refusal), std::string::npos) << out;
        // The first and the last place found are the same: the refusal is logged once, though two
        // names use the file.
        EXPECT_EQ(out.find(refusal), out.rfind(refusal));
        // A refused file is remembered as such: its second name does not decode it again.
        EXPECT_EQ(std::count(disk.requests.begin(), disk.requests.end(), "big.png"), c.decoded ? 1 : 0);
        EXPECT_TRUE(budget.HasImage("Big"));
        // A refused image is empty; it is not replaced by the fallback, which would be 2 x 3.
        EXPECT_EQ(budget.GetImage("Big").getSize(), sf::Vector2u(0, 0));
        EXPECT_EQ(budget.GetTexture("Big again").getSize(), sf::Vector2u(0, 0));
        // The refusal does not end the loading. The pixels of "red.png" are already counted, so
        // its second name costs nothing and still works.
        EXPECT_EQ(budget.GetImage("Red again").getPixel(3, 3), sf::Color::Red);
    }
}

namespace
{
// A package of those entries and a resource loader reading it.
class PackageInUse
{
public:
    explicit PackageInUse(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        std::vector<PackageSource> sources;
        for (const auto& [name, bytes] : entries)
            sources.push_back({name, "", bytes});
        EXPECT_TRUE(DatFile::Write(sources, folder / "gam.eov"));
        // The package is complete on disk before the loader is told to read it.
        loader.SetExeOV(folder / "gam.eov");
    }

    // Members are destroyed in reverse order, so the loader goes before the folder that holds its
    // package.
    TempDirectory folder;
    RessourcesLoader loader;
};
} // namespace

TEST(ImageSizes, AreReadFromTheHeaderInThePackageOrOnDisk)
{
    PackageInUse package({{"wide.png", ZeroPng(16000, 16000)}, {"text.png", "not an image"}});
    // This file lies beside the package, not in it, and is asked for by its full path.
    WriteFile(package.folder / "small.png", ZeroPng(7, 5));

    EXPECT_EQ(ReadImageSize(package.loader, "wide.png"), std::optional(sf::Vector2u(16000, 16000)));
    EXPECT_EQ(ReadImageSize(package.loader, package.folder / "small.png"), std::optional(sf::Vector2u(7, 5)));
    // Neither bytes that are not an image nor a missing file raise an error: both give no size.
    EXPECT_EQ(ReadImageSize(package.loader, "text.png"), std::nullopt);
    EXPECT_EQ(ReadImageSize(package.loader, package.folder / "absent.png"), std::nullopt);
}

// A file not in the package is found in the media folder a tool names, as the loaders find it: the
// sizes read first are those of the files then loaded.
TEST(MediaSizes, LooseFilesAreReadFromTheMediaFolder)
{
    // With nothing in the package, each name below has to be found in the media folder.
    PackageInUse package({});
    WriteFile(package.folder / "small.png", ZeroPng(7, 5));
    WriteFile(package.folder / "tone.wav", ToneWav(1, 22050));
    WriteFile(package.folder / "pixels.otb", media::BitmapFont({8, 16}));
    package.loader.SetMediaFolder(package.folder.Path().string());

    EXPECT_EQ(ReadImageSize(package.loader, "small.png"), std::optional(sf::Vector2u(7, 5)));
    EXPECT_EQ(ReadSoundSize(package.loader, "tone.wav"), std::optional<std::uint64_t>(22050));
    EXPECT_EQ(ReadFontSizes(package.loader, "pixels.otb"), std::optional(std::vector<unsigned>{8, 16}));
}

// Four names on one PNG of 16000 x 16000 pixels (a gigabyte decoded) once took 8 GB: past the
// budget, it is not decoded at all.
TEST(ImageSizes, AHugeImageUnderSeveralNamesIsNeitherDecodedNorKept)
{
    PackageInUse package({{"huge.png", ZeroPng(16000, 16000)}});
    Game game = WithImages({{"huge.png", "A", true}, {"huge.png", "B", true}, {"huge.png", "C", false}});
    // A child process lets the growth of memory be measured for this load alone.
    const ChildRun run = RunInChild(
        [&game, &package]
        {
            ImageManager images(package.loader);
            images.LoadImagesFromFile(game);
            // A failed expectation in the child would not reach the parent, so a wrong size aborts
            // the child instead, and the check that it finished fails.
            if (images.GetImage("C").getSize() != sf::Vector2u(0, 0))
                std::abort();
        });
    EXPECT_TRUE(run.finished);
    // The limit is 100 MB, counted in KB. Decoding the file once would take 16000 x 16000 x 4
    // bytes, about ten times as much.
    EXPECT_LT(run.peakGrowthKB, 100 * 1024);
    // The searched text stops before the accented letter, so the encoding of the log does not
    // matter.
    EXPECT_NE(run.out.find("L'image \"huge.png\" n'est pas charg"), std::string::npos) << run.out;
}
