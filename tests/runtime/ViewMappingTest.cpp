// Window pixels seen through a camera: the inverse of the way drawing maps the world to the window.
#include "runtime/ViewMapping.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <gtest/gtest.h>

#include <cmath>

TEST(ViewMapping, AnUnmovedCameraGivesEveryPixelOfARowAndAColumnBackExactly)
{
    for (const sf::Vector2u window : {sf::Vector2u(800, 600), sf::Vector2u(801, 601), sf::Vector2u(640, 480)})
    {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        const sf::View camera(sf::FloatRect(0, 0, static_cast<float>(window.x), static_cast<float>(window.y)));
        for (unsigned x = 0; x < window.x; ++x)
        {
            const WorldPoint point = PixelToWorld(camera, window, x, 123);
            ASSERT_EQ(point.x, x);
            ASSERT_EQ(point.y, 123);
        }
        for (unsigned y = 0; y < window.y; ++y)
        {
            const WorldPoint point = PixelToWorld(camera, window, 77, y);
            ASSERT_EQ(point.x, 77);
            ASSERT_EQ(point.y, y);
        }
    }
}

// Moved, zoomed, turned cameras and a viewport of part of the window: the point found under a pixel
// is where the graphics library maps that pixel, and what is drawn there lands on that pixel.
TEST(ViewMapping, AgreesWithDrawingThroughMovedZoomedAndTurnedCameras)
{
    const sf::Vector2u window(800, 600);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(window.x, window.y));

    std::vector<std::pair<const char*, sf::View>> cameras;
    sf::View camera(sf::FloatRect(0, 0, 800, 600));
    camera.move(250, -40);
    cameras.push_back({"moved", camera});
    camera.setSize(400, 300);
    cameras.push_back({"zoomed", camera});
    camera.setRotation(30);
    cameras.push_back({"turned", camera});
    camera.setRotation(270);
    camera.setViewport(sf::FloatRect(0.25f, 0.5f, 0.5f, 0.5f));
    cameras.push_back({"in a viewport", camera});
    camera.setSize(-400, 300);
    cameras.push_back({"flipped", camera});

    for (const auto& [what, view] : cameras)
        for (const sf::Vector2i pixel : {sf::Vector2i(0, 0), sf::Vector2i(90, 90), sf::Vector2i(401, 333),
                                         sf::Vector2i(799, 599), sf::Vector2i(820, 650)})
        {
            SCOPED_TRACE(testing::Message() << what << " at " << pixel.x << ", " << pixel.y);
            const WorldPoint point = PixelToWorld(view, window, pixel.x, pixel.y);
            const sf::Vector2f library = target.mapPixelToCoords(pixel, view);
            EXPECT_NEAR(point.x, library.x, 1e-3);
            EXPECT_NEAR(point.y, library.y, 1e-3);
            // What is drawn at the middle of the pixel lands on that pixel.
            const WorldPoint middle = PixelToWorld(view, window, pixel.x + 0.5, pixel.y + 0.5);
            const sf::Vector2i drawn =
                target.mapCoordsToPixel(sf::Vector2f(static_cast<float>(middle.x), static_cast<float>(middle.y)), view);
            EXPECT_EQ(drawn, pixel);
        }
}

TEST(ViewMapping, ViewportsAreRoundedAsForDrawing)
{
    sf::View camera;
    camera.setViewport(sf::FloatRect(0.3f, 0.1f, 0.5f, 0.25f));
    EXPECT_EQ(ViewportPixels(camera, sf::Vector2u(801, 601)), sf::IntRect(240, 60, 401, 150));
}

TEST(ViewMapping, ACameraOfNoSizeGivesNoNumberRatherThanFailing)
{
    sf::View camera(sf::FloatRect(0, 0, 800, 600));
    camera.setViewport(sf::FloatRect(0, 0, 0, 0));
    EXPECT_FALSE(std::isfinite(PixelToWorld(camera, sf::Vector2u(800, 600), 10, 10).x));
}
