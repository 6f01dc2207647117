#include "player/LoadingWindow.h"
#include "package/RessourcesLoader.h"
#include "player/TestFiles.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

namespace
{
const sf::Color background(100, 100, 100, 255);

// What the window shows after its one drawing.
sf::Image Shown(const sf::RenderWindow& window)
{
    sf::Texture texture;
    // The texture must be at least as large as the window, as update copies the window's whole
    // content into it.
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

bool OnlyBackground(const sf::Image& image)
{
    // Compares all four channels with no tolerance, and stops at the first pixel that differs.
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) != background)
                return false;
    return true;
}

TEST(LoadingWindow, DefaultsShowTheTextOnGrey)
{
    RessourcesLoader loader;
    sf::RenderWindow window;
    OpenLoadingWindow(window, LoadingScreen{}, loader);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.getSize(), sf::Vector2u(170, 50));
    const sf::Image shown = Shown(window);
    EXPECT_EQ(shown.getPixel(169, 0), background);
    EXPECT_FALSE(OnlyBackground(shown));

    CloseLoadingWindow(window);
    EXPECT_FALSE(window.isOpen());
}

TEST(LoadingWindow, NothingToDrawLeavesTheGrey)
{
    LoadingScreen settings;
    settings.texteAfficher = false;
    settings.imageAfficher = false;
    settings.border = false;
    RessourcesLoader loader;
    sf::RenderWindow window;
    OpenLoadingWindow(window, settings, loader);
    EXPECT_TRUE(OnlyBackground(Shown(window)));
}

TEST(LoadingWindow, ImageIsDrawnUnscaledAtTheTopLeft)
{
    TempDirectory folder;
    sf::Image red;
    red.create(10, 10, sf::Color::Red);
    ASSERT_TRUE(red.saveToFile(folder / "red.png"));
    RessourcesLoader loader; // no package: the file on disk

    LoadingScreen settings;
    settings.texteAfficher = false;
    settings.imageAfficher = true;
    settings.image = folder / "red.png";
    settings.smooth = false;
    sf::RenderWindow window;
    OpenLoadingWindow(window, settings, loader);
    const sf::Image shown = Shown(window);
    EXPECT_EQ(shown.getPixel(0, 0), sf::Color::Red);
    EXPECT_EQ(shown.getPixel(9, 9), sf::Color::Red);
    EXPECT_EQ(shown.getPixel(10, 10), background);
}

// Sizes from a damaged or hand-edited settings document must not reach the windowing system,
// which ends the program on a zero size.
TEST(LoadingWindow, SizesAreKeptWithinBounds)
{
    LoadingScreen settings;
    settings.width = 0;
    settings.height = -20;
    settings.texte = "Chargement \xE9t\xE9"; // Latin-1
    RessourcesLoader loader;
    sf::RenderWindow window;
    OpenLoadingWindow(window, settings, loader);
    EXPECT_EQ(window.getSize(), sf::Vector2u(1, 1));

    settings.width = 100000;
    settings.height = 40;
    OpenLoadingWindow(window, settings, loader);
    EXPECT_EQ(window.getSize(), sf::Vector2u(maxLoadingWindowSide, 40));
}
} // namespace
