// Input instructions over a scene drawing in a real window of 800 x 600. Keys, buttons and
// joysticks arrive as window events through the input state the scene drains them into.
#include "instructions/WindowFixture.h"

#include "events/VariableChange.h"
#include "runtime/InputEvents.h"
#include "runtime/RuntimeFixtures.h"

#include <climits>
#include <map>
#include <set>

namespace
{
class InputTest : public WindowFixture
{
protected:
    void Press(sf::Keyboard::Key key) { scene.input->OnEvent(KeyEvent(key)); }
    void PressMouseButton(sf::Mouse::Button button) { scene.input->OnEvent(MouseButtonEvent(button)); }
    void PressJoystickButton(unsigned joystick, unsigned button)
    {
        scene.input->OnEvent(JoystickButtonEvent(joystick, button));
    }
    void MoveJoystick(unsigned joystick, sf::Joystick::Axis axis, float position)
    {
        scene.input->OnEvent(JoystickMoveEvent(joystick, axis, position));
    }

    // NewEvent has just replaced the object lists, so after the call objects.objectsPicked holds
    // what this one condition picked.
    bool Holds(const std::string& type, const std::vector<std::string>& parameters, bool inverted = false)
    {
        NewEvent();
        return RunCondition(MakeInstruction(type, parameters, true, inverted));
    }

    void Act(const std::string& type, const std::vector<std::string>& parameters = {})
    {
        RunAction(MakeInstruction(type, parameters));
    }

    // An image of w x h opaque white pixels, but for one transparent pixel.
    static sf::Image ImageWithAHole(unsigned width, unsigned height, unsigned holeX, unsigned holeY)
    {
        sf::Image image = Filled(width, height, sf::Color::White);
        image.setPixel(holeX, holeY, sf::Color::Transparent);
        return image;
    }
};

TEST_F(InputTest, EveryKeyNameNamesOneKeyOfItsOwn)
{
    // The names games use, as the key table of the tool spells them.
    std::vector<std::string> names = {"Escape", "LControl", "LShift", "LAlt", "RControl", "RShift",   "RAlt",
                                      "Space",  "Return",   "Back",   "Tab",  "PageUp",   "PageDown", "End",
                                      "Home",   "Insert",   "Delete", "Add",  "Subtract", "Multiply", "Divide",
                                      "Left",   "Right",    "Up",     "Down", "Pause"};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        names.push_back(std::string(1, letter));
    for (int i = 0; i < 10; ++i)
    {
        names.push_back("Num" + std::to_string(i));
        names.push_back("Numpad" + std::to_string(i));
    }
    for (int i = 1; i <= 15; ++i)
        names.push_back("F" + std::to_string(i));
    // The 26 names listed, 26 letters, 20 digit keys and 15 function keys make 87.
    ASSERT_EQ(names.size() + 1, 88u); // and "Count", which names no key

    // Each key alone down: the names that hold name that key.
    std::map<std::string, std::set<int>> keysOfName;
    // The loop covers the whole key range of SFML, including keys without a name here, so a name
    // answering to an extra key is caught too.
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
    {
        // Without this the keys of earlier rounds would still be down, and a name would collect
        // every key from its own onwards.
        scene.input->ReleaseAll();
        Press(static_cast<sf::Keyboard::Key>(key));
        for (const std::string& name : names)
            if (Holds("KeyPressed", {name}))
                keysOfName[name].insert(key);
        EXPECT_FALSE(Holds("KeyPressed", {"Count"}));
    }
    std::set<int> keysNamed;
    for (const std::string& name : names)
    {
        // One key per name here, and as many distinct keys as names below, together make the
        // mapping one to one. If two names shared a key, 87 names would give only 86 keys.
        EXPECT_EQ(keysOfName[name].size(), 1u) << name;
        keysNamed.insert(keysOfName[name].begin(), keysOfName[name].end());
    }
    EXPECT_EQ(keysNamed.size(), names.size());

    // The counts above would still hold if two names were swapped, so these pairs pin some names
    // to their key. "Return" and "Back" are the ones SFML calls Enter and Backspace.
    const std::pair<const char*, sf::Keyboard::Key> spelling[] = {
        {"a", sf::Keyboard::A},
        {"z", sf::Keyboard::Z},
        {"Num9", sf::Keyboard::Num9},
        {"Numpad0", sf::Keyboard::Numpad0},
        {"F15", sf::Keyboard::F15},
        {"Return", sf::Keyboard::Enter},
        {"Back", sf::Keyboard::Backspace},
        {"Add", sf::Keyboard::Add},
        {"Divide", sf::Keyboard::Divide},
        {"RAlt", sf::Keyboard::RAlt},
        {"Pause", sf::Keyboard::Pause},
        {"Down", sf::Keyboard::Down},
    };
    for (const auto& [name, key] : spelling)
        EXPECT_EQ(keysOfName[name], std::set<int>{key}) << name;
}

TEST_F(InputTest, KeyAndButtonNamesAreExactAndUnknownOnesAreFalse)
{
    Press(sf::Keyboard::A);
    PressMouseButton(sf::Mouse::XButton1);
    struct Case
    {
        const char* type;
        const char* name;
        bool inverted;
        bool held;
    };
    // An unknown name counts as something that is not down, and inversion applies after that:
    // "Nope" is false as it stands and true inverted. Case matters, so "A" does not find the key
    // "a".
    const Case cases[] = {
        {"KeyPressed", "a", false, true},          {"KeyPressed", "A", false, false},
        {"KeyPressed", "a", true, false},          {"KeyPressed", "b", true, true},
        {"KeyPressed", "Nope", false, false},      {"KeyPressed", "Nope", true, true},
        {"KeyPressed", "Count", false, false},     {"KeyPressed", "", false, false},
        {"SourisBouton", "XButton1", false, true}, {"SourisBouton", "xbutton1", false, false},
        {"SourisBouton", "Left", false, false},    {"SourisBouton", "Nope", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.type, {c.name}, c.inverted), c.held)
            << c.type << " " << c.name << (c.inverted ? " inverted" : "");

    const std::pair<const char*, sf::Mouse::Button> buttons[] = {{"Left", sf::Mouse::Left},
                                                                 {"Right", sf::Mouse::Right},
                                                                 {"Middle", sf::Mouse::Middle},
                                                                 {"XButton2", sf::Mouse::XButton2}};
    for (const auto& [name, button] : buttons)
    {
        PressMouseButton(button);
        EXPECT_TRUE(Holds("SourisBouton", {name})) << name;
    }
}

TEST_F(InputTest, KeysHeldCountUntilReleasedOrTheFocusIsLost)
{
    Press(sf::Keyboard::Left);
    EXPECT_TRUE(Holds("KeyPressed", {"Left"}));
    // A new frame must not clear what is held, since a key kept down need not send another event.
    scene.input->StartFrame();
    EXPECT_TRUE(Holds("KeyPressed", {"Left"})); // still down: no new event needed
    scene.input->OnEvent(KeyEvent(sf::Keyboard::Left, false));
    EXPECT_FALSE(Holds("KeyPressed", {"Left"}));

    Press(sf::Keyboard::Space);
    PressMouseButton(sf::Mouse::Left);
    // A key let go while another window has the focus sends no release here, so losing the focus
    // has to release everything or it would stay down.
    scene.input->OnEvent(PlainEvent(sf::Event::LostFocus));
    EXPECT_FALSE(Holds("KeyPressed", {"Space"}));
    EXPECT_FALSE(Holds("SourisBouton", {"Left"}));
}

TEST_F(InputTest, MousePositionIsTruncatedAndComparedAsAWholeNumber)
{
    // Only the mouse is truncated, not the number it is compared with. These positions become 10
    // or 11, so none equals 10.5 and "!=" holds for each.
    for (float x : {10.f, 10.5f, 10.99f, 11.f})
    {
        scene.mouseX = x;
        EXPECT_FALSE(Holds("SourisX", {"10.5", "="})) << x;
        EXPECT_TRUE(Holds("SourisX", {"10.5", "!="})) << x;
    }
    scene.mouseX = 10.99f;
    scene.mouseY = 7.5f;
    EXPECT_TRUE(Holds("SourisX", {"10", "="}));
    EXPECT_TRUE(Holds("SourisY", {"7", "="}));
    EXPECT_FALSE(Holds("SourisY", {"7", "="}, true));
    // "==" is not one of the operators, so the condition is false although 7 equals 7.
    EXPECT_FALSE(Holds("SourisY", {"7", "=="}));
}

// The point drawn under the cursor: "Hud" shows around (1000, 500) at twice the zoom, turned a
// quarter clockwise. Pixel (1, 1) is (-199.5, -149.5) from the middle of the window in that
// view, turned back: (1000 + 149.5, 500 - 199.5).
TEST_F(InputTest, TheMouseIsSeenThroughTheLayersCamera)
{
    sf::View& hud = Camera("Hud");
    hud.setCenter(1000, 500);
    hud.setSize(400, 300);
    hud.setRotation(90);
    Camera().move(30, 40);
    const sf::View hudBefore = hud;
    const sf::View baseBefore = Camera();
    // The fractions are dropped before the camera is applied, so both give pixel 1. If 1.9 were
    // kept, the y in "Hud" would be 500 - 200 + 0.95 = 300.95 instead of 300.5.
    scene.mouseX = 1.9f;
    scene.mouseY = 1.2f;

    EXPECT_TRUE(Holds("SourisX", {"1149", "=", "Hud"}));
    EXPECT_TRUE(Holds("SourisY", {"300", "=", "Hud"}));
    // The base camera was only moved, by (30, 40), so pixel (1, 1) is seen at (31, 41).
    EXPECT_TRUE(Holds("SourisX", {"31", "="}));
    EXPECT_TRUE(Holds("SourisY", {"41", "="}));
    // The expression functions see the same point, untruncated.
    EXPECT_DOUBLE_EQ(eval.EvalExp(CompiledExpression("VAL(SourisX[Hud])")), 1149.5);
    EXPECT_DOUBLE_EQ(eval.EvalExp(CompiledExpression("VAL(mouseY[Hud])")), 300.5);

    // Testing changes no camera.
    EXPECT_EQ(hud.getCenter(), hudBefore.getCenter());
    EXPECT_EQ(hud.getRotation(), hudBefore.getRotation());
    EXPECT_EQ(Camera().getCenter(), baseBefore.getCenter());

    // An unknown layer is seen through the fallback layer's camera, its default one: 1 x 1000 / 800.
    const std::string output = Output([&] { EXPECT_TRUE(Holds("SourisX", {"1", "=", "Nope"})); });
    EXPECT_EQ(output, "Impossible de trouver le calque \"Nope\".\n");
}

TEST_F(InputTest, MouseOverAnObjectByItsPixelsOrItsBox)
{
    // A 4 x 4 image at (10, 10) with its pixel (2, 2) transparent.
    const sf::Image image = ImageWithAHole(4, 4, 2, 2);
    AddModel("Button", 4, 4, &image);
    const auto button = AddInstance("Button", 10, 10);
    struct Case
    {
        float mouseX, mouseY;
        const char* test;
        bool under;
    };
    // An empty third parameter or "yes" tests pixels; "no" and "non" test the box. At 11.9 the
    // mouse is truncated to 11, which is pixel 11 - 10 = 1 and opaque, while 12 falls on the hole
    // at 2. The box leaves out its edges: 10 is outside, and so is 10 + 4 = 14.
    const Case cases[] = {
        {11, 11, "", true},    {11.9f, 11.9f, "", true}, {12, 12, "", false}, // the transparent pixel
        {12, 12, "no", true},  {12, 12, "non", true},    {12, 12, "yes", false},
        {10, 11, "no", false}, // on the edge of the box
        {14, 11, "no", false}, {13, 13, "", true},
    };
    for (const Case& c : cases)
    {
        scene.mouseX = c.mouseX;
        scene.mouseY = c.mouseY;
        EXPECT_EQ(Holds("SourisSurObjet", {"Button", c.test}), c.under)
            << c.mouseX << ", " << c.mouseY << " '" << c.test << "'";
    }

    // Its opacity is multiplied into the pixel: a see-through object is under the mouse only by box.
    button->SetOpacite(0);
    scene.mouseX = scene.mouseY = 11;
    EXPECT_FALSE(Holds("SourisSurObjet", {"Button"}));
    EXPECT_TRUE(Holds("SourisSurObjet", {"Button", "no"}));
}

TEST_F(InputTest, MouseOverObjectsPicksLayerByLayerAndInvertedPicksTheOthers)
{
    const auto left = AddInstance("Box", 0, 0);
    const auto right = AddInstance("Box", 100, 0);
    const auto onHud = AddInstance("Box", 500, 500);
    const auto nowhere = AddInstance("Box", 0, 0);
    onHud->SetLayer("Hud");
    // This object lies exactly where left does, so only its unknown layer can keep it from being
    // picked.
    nowhere->SetLayer("Nowhere");
    Camera("Hud").move(500, 500); // the Hud object is drawn from (0, 0) in the window, under the mouse
    scene.mouseX = scene.mouseY = 5;

    EXPECT_TRUE(Holds("SourisSurObjet", {"Box", "no"}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{left, onHud}));

    EXPECT_TRUE(Holds("SourisSurObjet", {"Box", "no"}, true));
    EXPECT_EQ(objects.objectsPicked, ObjList{right}); // never the object of no layer

    // With right under the mouse as well, the inverted test has nothing to pick: it is false and
    // leaves the picked list empty. The object of no layer does not make it true.
    right->SetX(0);
    EXPECT_FALSE(Holds("SourisSurObjet", {"Box", "no"}, true));
    EXPECT_TRUE(objects.objectsPicked.empty());
}

TEST_F(InputTest, JoysticksZeroAndOneOnly)
{
    // 31 is the last button SFML knows, as it counts 32 from 0; the cases below also try 32, just
    // past the end.
    PressJoystickButton(0, 31);
    PressJoystickButton(1, 0);
    MoveJoystick(0, sf::Joystick::X, 50);
    // The two POV axes are read together as one angle. These equal deflections make the 45
    // expected below.
    MoveJoystick(1, sf::Joystick::PovX, 100);
    MoveJoystick(1, sf::Joystick::PovY, -100);
    struct Case
    {
        const char* type;
        std::vector<std::string> parameters;
        bool inverted;
        bool held;
    };
    // Joystick 2 is answered as an idle one, with buttons up and axes at 0, so inverting its
    // button test gives true. A misspelt axis is different: the condition is false whatever the
    // operator and the inversion.
    const Case cases[] = {
        {"JoystickButtonDown", {"0", "31"}, false, true},
        {"JoystickButtonDown", {"0.9", "31.5"}, false, true}, // truncated
        {"JoystickButtonDown", {"1", "0"}, false, true},
        {"JoystickButtonDown", {"0", "0"}, false, false},
        {"JoystickButtonDown", {"2", "0"}, false, false},
        {"JoystickButtonDown", {"2", "0"}, true, true},
        {"JoystickButtonDown", {"0", "32"}, false, false},
        {"JoystickButtonDown", {"1e400-1e400", "0"}, false, false},
        {"JoystickAxis", {"0", "AxisX", "50", "="}, false, true},
        {"JoystickAxis", {"0", "AxisX", "50", "="}, true, false},
        {"JoystickAxis", {"0", "AxisY", "0", "="}, false, true},
        {"JoystickAxis", {"1", "AxisPOV", "45", "="}, false, true},
        {"JoystickAxis", {"0", "AxisPOV", "-1", "="}, false, true}, // centred
        {"JoystickAxis", {"2", "AxisX", "0", "="}, false, true},    // at rest
        {"JoystickAxis", {"0", "Axisx", "50", "!="}, false, false}, // no such axis: false
        {"JoystickAxis", {"0", "Axisx", "50", "="}, true, false},   // even inverted
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.type, c.parameters, c.inverted), c.held)
            << c.type << " " << testing::PrintToString(c.parameters) << (c.inverted ? " inverted" : "");
}

TEST_F(InputTest, GetJoystickAxisStoresIntoASceneVariable)
{
    MoveJoystick(1, sf::Joystick::V, -75);
    Act("GetJoystickAxis", {"1", "AxisV", "stick"});
    // A misspelt axis must not even create the variable, whereas joystick 7, outside the two that
    // are read, stores 0 like a stick at rest.
    Act("GetJoystickAxis", {"1", "AxisW", "misspelt"});
    Act("GetJoystickAxis", {"7", "AxisV", "absent"});
    // ASSERT ends the test on a null pointer, which the next line would otherwise dereference.
    ASSERT_NE(FindVariable(scene.variables, "stick"), nullptr);
    EXPECT_EQ(FindVariable(scene.variables, "stick")->Getvalue(), -75);
    EXPECT_EQ(FindVariable(scene.variables, "misspelt"), nullptr);
    ASSERT_NE(FindVariable(scene.variables, "absent"), nullptr);
    EXPECT_EQ(FindVariable(scene.variables, "absent")->Getvalue(), 0);
}

TEST_F(InputTest, HidingTheCursorLastsUntilShownOrANewScene)
{
    Act("CacheSouris");
    EXPECT_FALSE(scene.input->cursorVisible);
    Act("MontreSouris");
    EXPECT_TRUE(scene.input->cursorVisible);
    Act("CacheSouris");
    // The new scene shares the input state of the old one. Building it must be enough to show the
    // cursor again, as nothing is run in it.
    RuntimeScene next(&direct, &game, scene.input);
    EXPECT_TRUE(scene.input->cursorVisible);
}

// These move the display's one pointer: they take turns with the other tests that use it.
class DesktopMouse : public InputTest
{
protected:
    // The position is relative to the window and in whole pixels, so it can differ from
    // scene.mouseX and scene.mouseY by their fraction.
    sf::Vector2i Cursor() const { return sf::Mouse::getPosition(window); }
};

// Odd sizes put the centre between two pixels, 801 / 2 = 400.5 and 601 / 2 = 300.5, so the
// rounding shows.
class DesktopMouseOddWindow : public WindowFixture
{
protected:
    DesktopMouseOddWindow() : WindowFixture(801, 601) {}
};

TEST_F(DesktopMouseOddWindow, CentringRoundsTheHalvesDown)
{
    scene.mouseX = 20.7f;
    scene.mouseY = 37.8f;
    RunAction(MakeInstruction("CentreSourisX", {}));
    // Centring one axis still places the pointer on both, and the y it takes from the scene is cut
    // from 37.8 to 37. The scene itself keeps 37.8, as checked below.
    EXPECT_EQ(sf::Mouse::getPosition(window), sf::Vector2i(400, 37));
    EXPECT_EQ(scene.mouseX, 400);
    EXPECT_EQ(scene.mouseY, 37.8f);

    RunAction(MakeInstruction("CentreSourisY", {}));
    EXPECT_EQ(sf::Mouse::getPosition(window), sf::Vector2i(400, 300));

    // This changes the scene's values only; the pointer is still in the centre from the step
    // before. The last two checks are therefore what proves that the action wrote both axes.
    scene.mouseX = scene.mouseY = 3;
    RunAction(MakeInstruction("CentreSouris", {}));
    EXPECT_EQ(sf::Mouse::getPosition(window), sf::Vector2i(400, 300));
    EXPECT_EQ(scene.mouseX, 400);
    EXPECT_EQ(scene.mouseY, 300);
}

TEST_F(DesktopMouse, SetMouseXYMovesTheCursorAndTheLaterConditionsSeeIt)
{
    Act("SetMouseXY", {"12.7", "3.2"});
    EXPECT_EQ(Cursor(), sf::Vector2i(12, 3));
    // The pointer can only stand on a whole pixel, but the scene keeps the fraction. It is updated
    // by the action itself, so the conditions below see the move without a new window event.
    EXPECT_EQ(scene.mouseX, 12.7f);
    EXPECT_EQ(scene.mouseY, 3.2f);
    EXPECT_TRUE(Holds("SourisX", {"12", "="}));
    EXPECT_TRUE(Holds("SourisY", {"3", "="}));

    // Nothing that is not a number moves it; the far away is clamped.
    for (const char* bad : {"1e400", "1e400-1e400"})
    {
        // The first value is infinite and the second is not a number. Either one cancels the whole
        // move, so the valid y of 50 is not applied.
        Act("SetMouseXY", {bad, "50"});
        EXPECT_EQ(Cursor(), sf::Vector2i(12, 3)) << bad;
        EXPECT_EQ(scene.mouseX, 12.7f) << bad;
    }
    // 1e300 is a finite number, so unlike the values above it is accepted and limited to the range
    // of an int.
    Act("SetMouseXY", {"1e300", "-1e300"});
    EXPECT_EQ(scene.mouseX, static_cast<float>(INT_MAX));
    EXPECT_EQ(scene.mouseY, static_cast<float>(INT_MIN));
    // INT_MAX rounds up to 2147483648 as a float, one more than an int can hold, so the condition
    // is also tried on a position outside that range.
    EXPECT_FALSE(Holds("SourisX", {"12", "="}));
}
} // namespace
