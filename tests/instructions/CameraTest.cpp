// Camera instructions over a scene drawing in a real window of 800 x 600.
#include "e2e/Process.h"
#include "instructions/WindowFixture.h"
#include "player/GameWindow.h"
#include "runtime/InputEvents.h"
#include "runtime/RuntimeFixtures.h"

#include <cmath>

namespace
{
class CameraTest : public WindowFixture
{
protected:
    // A Hero at (100, 50) pushed by (200, -100) pixels per second for one frame of 0.1 s of real
    // time at double speed: drawing moves it to (140, 30).
    std::shared_ptr<RuntimeObject> MovingHero()
    {
        const auto hero = AddInstance("Hero", 100, 50);
        hero->forces.push_back(ForceXY(200, -100, 0));
        scene.realElapsedTime = 0.1f;
        scene.timeScale = 2;
        return hero;
    }

    void ExpectCentre(const std::string& layer, float x, float y)
    {
        EXPECT_FLOAT_EQ(Camera(layer).getCenter().x, x);
        EXPECT_FLOAT_EQ(Camera(layer).getCenter().y, y);
    }

    bool Holds(const std::string& type, const std::vector<std::string>& parameters, bool inverted = false)
    {
        return RunCondition(MakeInstruction(type, parameters, true, inverted));
    }
};

TEST_F(CameraTest, CentreCameraAimsWhereTheForcesTakeTheObjectThisFrameUnlessTold)
{
    struct Case
    {
        std::vector<std::string> parameters;
        bool anticipated;
    };
    const Case cases[] = {
        {{"Hero"}, true},        {{"Hero", "yes"}, true},  {{"Hero", ""}, true},
        {{"Hero", "no"}, false}, {{"Hero", "non"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.parameters));
        const auto hero = MovingHero();
        RunAction(MakeInstruction("CentreCamera", c.parameters));
        scene.Render();
        // Anticipated, the camera is on the object as drawn; otherwise it lags one frame behind.
        ExpectCentre("", c.anticipated ? hero->GetX() : 100, c.anticipated ? hero->GetY() : 50);
        EXPECT_FLOAT_EQ(hero->GetX(), 140);
        scene.objects.clear();
        NewEvent();
    }
}

TEST_F(CameraTest, CentreCameraOnNobodyOrOnAnotherLayer)
{
    AddInstance("Hero", 10, 20);
    AddInstance("Hero", 30, 40);
    RunAction(MakeInstruction("CentreCamera", {"Nobody"}));
    ExpectCentre("", 400, 300);

    RunAction(MakeInstruction("CentreCamera", {"Hero", "no", "Hud"}));
    ExpectCentre("Hud", 10, 20); // the first Hero
    ExpectCentre("", 400, 300);
}

TEST_F(CameraTest, FixCameraFollowsEachAxisOnlyStrictlyInsideTheBounds)
{
    struct Case
    {
        float x, y;
        float centreX, centreY; // from (400, 300)
    };
    const Case cases[] = {
        {500, 250, 500, 250},  // inside: both axes follow
        {1200, 250, 400, 250}, // beyond maximum X: only y follows
        {-5, 250, 400, 250},   // before minimum X
        {900, 700, 900, 300},  // beyond maximum Y: only x follows
        {1200, 700, 400, 300}, // outside both
        {0, 250, 400, 300},    // exactly on minimum X: neither
        {500, 600, 400, 300},  // exactly on maximum Y: neither
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Camera().setCenter(400, 300);
        AddInstance("Hero", c.x, c.y);
        RunAction(MakeInstruction("FixCamera", {"Hero", "0", "0", "500*2", "600"}));
        ExpectCentre("", c.centreX, c.centreY);
        scene.objects.clear();
        NewEvent();
    }
}

TEST_F(CameraTest, FixCameraReadsItsLayerAndAnticipationFromTheSixthParameter)
{
    MovingHero();
    RunAction(MakeInstruction("FixCamera", {"Hero", "0", "0", "1000", "600"}));
    ExpectCentre("", 140, 30);

    RunAction(MakeInstruction("FixCamera", {"Hero", "0", "0", "1000", "600", "Hud"}));
    ExpectCentre("Hud", 140, 30);

    // "no" turns anticipation off and names a layer the scene does not have: no drawn camera moves.
    Camera().setCenter(400, 300);
    const std::string output = Output(
        [&] {
            RunAction(MakeInstruction("FixCamera", {"Hero", "0", "0", "1000", "600", "no"}));
        });
    EXPECT_EQ(output, "Impossible de trouver le calque \"no\".\n");
    ExpectCentre("", 400, 300);
}

TEST_F(CameraTest, ZoomCameraIsAbsoluteAndKeepsTheCentre)
{
    struct Case
    {
        const char* factor;
        float width, height;
    };
    const Case cases[] = {
        {"2", 400, 300},
        {"0.5", 1600, 1200},
        {"-1", -800, -600}, // a negative factor is applied as it is
        {"0", 800, 600},    // changes nothing, nor does a factor that is not a finite number
        {"1e400", 800, 600},
        {"1e400-1e400", 800, 600},
        {"1e-300", 3.4028235e38f, 3.4028235e38f}, // as large as a size can be
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        Camera() = sf::View(sf::Vector2f(50, 60), sf::Vector2f(800, 600));
        RunAction(MakeInstruction("ZoomCamera", {c.factor}));
        RunAction(MakeInstruction("ZoomCamera", {c.factor}));
        EXPECT_FLOAT_EQ(Camera().getSize().x, c.width);
        EXPECT_FLOAT_EQ(Camera().getSize().y, c.height);
        ExpectCentre("", 50, 60);
    }
    RunAction(MakeInstruction("ZoomCamera", {"4", "Hud"}));
    EXPECT_EQ(Camera("Hud").getSize(), sf::Vector2f(200, 150));
}

TEST_F(CameraTest, RotateCameraBySignKeepsTheAngleWithinATurn)
{
    struct Case
    {
        float start;
        const char* angle;
        const char* sign;
        float stored;
    };
    const Case cases[] = {
        {0, "30", "-", 330},  {0, "-10", "=", 350},     {0, "370", "=", 10}, {0, "45", "", 45},
        {350, "20", "+", 10}, {100, "3", "*", 300},     {100, "4", "/", 25}, {100, "5", "x", 100},
        {0, "-720", "=", 0},  {0, "-0.000001", "=", 0}, // a hair below 360 is a whole turn
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.sign << " " << c.angle);
        Camera().setRotation(c.start);
        RunAction(MakeInstruction("RotateCamera", {c.angle, c.sign}));
        EXPECT_FLOAT_EQ(Camera().getRotation(), c.stored);
    }
    Camera().setRotation(100);
    RunAction(MakeInstruction("RotateCamera", {"0", "/"}));
    EXPECT_TRUE(std::isnan(Camera().getRotation()));

    Camera().setRotation(0);
    RunAction(MakeInstruction("RotateCamera", {"30", "-", "Hud"}));
    EXPECT_FLOAT_EQ(Camera("Hud").getRotation(), 330);
    EXPECT_TRUE(Holds("CameraAngle", {"330", "=", "Hud"}));
    EXPECT_FALSE(Holds("CameraAngle", {"330", "="}));
}

TEST_F(CameraTest, CameraConditionsCompareTheEdgesAndTheAngle)
{
    struct Case
    {
        const char* type;
        std::vector<std::string> parameters;
        bool inverted;
        bool held;
    };
    // A fresh scene shows the window from (0, 0); "Hud" is moved to show it from (100, -50).
    Camera("Hud").move(100, -50);
    const Case cases[] = {
        {"CameraX", {"0", "="}, false, true},          {"CameraY", {"0", "="}, false, true},
        {"CameraAngle", {"0", "="}, false, true},      {"CameraX", {"0", "="}, true, false},
        {"CameraX", {"1", "<"}, false, true},          {"CameraX", {"0", "=="}, false, false},
        {"CameraX", {"0", "=="}, true, true},          {"CameraX", {"100", "=", "Hud"}, false, true},
        {"CameraY", {"-50", "=", "Hud"}, false, true}, {"CameraY", {"-50", "<=", ""}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.type, c.parameters, c.inverted), c.held)
            << c.type << " " << testing::PrintToString(c.parameters) << (c.inverted ? " inverted" : "");

    // Zooming keeps the centre, so the edges move.
    RunAction(MakeInstruction("ZoomCamera", {"2"}));
    EXPECT_TRUE(Holds("CameraX", {"200", "="}));
    EXPECT_TRUE(Holds("CameraY", {"150", "="}));
}

// Moving, zooming or turning the camera of a layer the scene does not have changes no camera at
// all: another missing layer's camera then reads as it always does.
TEST_F(CameraTest, AnUnknownLayerIsReportedAndNoCameraChanges)
{
    MovingHero();
    std::string output = Output(
        [&]
        {
            RunAction(MakeInstruction("ZoomCamera", {"2", "Nope"}));
            RunAction(MakeInstruction("RotateCamera", {"30", "=", "Nope"}));
            RunAction(MakeInstruction("CentreCamera", {"Hero", "", "Nope"}));
            RunAction(MakeInstruction("FixCamera", {"Hero", "0", "0", "1000", "600", "Nope"}));
        });
    const std::string message = "Impossible de trouver le calque \"Nope\".\n";
    EXPECT_EQ(output, message + message + message + message);
    for (const char* layer : {"", "Hud"})
    {
        EXPECT_EQ(Camera(layer).getSize(), sf::Vector2f(800, 600));
        ExpectCentre(layer, 400, 300);
        EXPECT_EQ(Camera(layer).getRotation(), 0);
    }

    // The conditions test the fallback layer's camera: the default one, showing 0 to 1000.
    output = Output(
        [&]
        {
            EXPECT_TRUE(Holds("CameraX", {"0", "=", "Other"}));
            EXPECT_TRUE(Holds("CameraY", {"0", "=", "Other"}));
            EXPECT_TRUE(Holds("CameraAngle", {"0", "=", "Other"}));
        });
    const std::string other = "Impossible de trouver le calque \"Other\".\n";
    EXPECT_EQ(output, other + other + other);
}
} // namespace

namespace
{
// Full screen takes the display: these take turns with the other tests that use its pointer and
// focus. A 320 x 240 game in the player's game window shows a red 10 x 10 Box at (100, 100)
// through a camera moved 50 to the right, and holds the Left key.
class DesktopFullScreen : public WindowFixture
{
protected:
    DesktopFullScreen() : WindowFixture(320, 240)
    {
        scene.renderWindow = &gameWindow;
        scene.title = "Orvane full screen test";
        texture.loadFromImage(Filled(10, 10, sf::Color::Red));
        AddModel("Box", 10, 10)
            ->GetAnimationToModify(0)
            ->GetDirectionToModify(0)
            ->ModSprite(0)
            ->SetSprite(sf::Sprite(texture));
        AddInstance("Box", 100, 100);
        Camera().move(50, 0);
        scene.input->OnEvent(KeyEvent(sf::Keyboard::Left));
    }

    void Ask(const char* answer) { RunAction(MakeInstruction("SetFullScreen", {answer})); }

    // The colour drawn at a world point, the game being stretched over the whole window.
    sf::Color DrawnAt(float x, float y)
    {
        scene.Render();
        sf::Texture copy;
        copy.create(window.getSize().x, window.getSize().y);
        copy.update(window);
        const sf::Vector2i pixel = window.mapCoordsToPixel(sf::Vector2f(x, y), Camera());
        return copy.copyToImage().getPixel(static_cast<unsigned>(pixel.x), static_cast<unsigned>(pixel.y));
    }

    static bool HasWindowTitled(const std::string& title)
    {
        return CommandOutput("xwininfo -root -tree").find("\"" + title + "\"") != std::string::npos;
    }

    GameWindow gameWindow{window, game};
    sf::Texture texture;
};

TEST_F(DesktopFullScreen, TheWindowIsMadeAnewOnlyWhenItsStateChangesAndTheGameGoesOn)
{
    const std::vector<sf::VideoMode> modes = sf::VideoMode::getFullscreenModes();
    const sf::WindowHandle windowed = window.getSystemHandle();
    Ask("Oui");
    Ask("no");
    EXPECT_FALSE(gameWindow.IsFullScreen());
    EXPECT_EQ(window.getSystemHandle(), windowed);

    Ask("yes");
    EXPECT_TRUE(gameWindow.IsFullScreen());
    const sf::WindowHandle full = window.getSystemHandle();
    // A screen without full-screen modes (a virtual display may have none) keeps the window.
    if (!modes.empty())
    {
        EXPECT_NE(full, windowed);
        EXPECT_TRUE(HasWindowTitled(scene.title));
        // The game's size is no mode of the screen: the library took the best one.
        EXPECT_EQ(window.getSize(), sf::Vector2u(modes.front().width, modes.front().height));
        // The key was let go in a window that is no more.
        EXPECT_FALSE(RunCondition(MakeInstruction("KeyPressed", {"Left"})));
    }
    Ask("oui"); // already full screen
    EXPECT_EQ(window.getSystemHandle(), full);

    // Textures and cameras outlive the window: the Box is still drawn where the camera shows it.
    EXPECT_EQ(DrawnAt(105, 105), sf::Color::Red);
    EXPECT_NE(DrawnAt(95, 105), sf::Color::Red);

    Ask("non");
    EXPECT_FALSE(gameWindow.IsFullScreen());
    EXPECT_EQ(window.getSize(), sf::Vector2u(320, 240));
    EXPECT_EQ(DrawnAt(105, 105), sf::Color::Red);
    EXPECT_EQ(Camera().getCenter(), sf::Vector2f(210, 120));
}
} // namespace
