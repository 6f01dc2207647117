// The input scripts of headless runs and recordings: every line a script may hold, read and written
// back the same, and every line it may not, refused with its file and line.
#include "replay/InputScript.h"

#include "player/TestFiles.h"
#include "runtime/InputState.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
bool Read(const std::string& text, InputScript& script, std::string& error)
{
    std::istringstream in(text);
    return ReadInputScript(in, "ci.txt", script, error);
}

// The script's events written back, one line each.
std::string Written(const InputScript& script)
{
    std::string lines;
    for (const ScriptEvent& event : script.events)
        lines += ScriptLine(event) + "\n";
    return lines;
}
} // namespace

TEST(InputScript, EveryEventReadsAndWritesBackTheSame)
{
    const std::string lines = "0 duration 0.016666668\n"
                              "0 key-down Left\n"
                              "0 key-up Num1\n"
                              "1 key-down a\n"
                              "1 mouse-move -3 480\n"
                              "2 mouse-down Left 10 20\n"
                              "2 mouse-up XButton2 10 20\n"
                              "3 wheel -1.5 4 5\n"
                              "3 joystick-down 1 31\n"
                              "3 joystick-up 0 0\n"
                              "4 joystick-axis 0 AxisX -100\n"
                              "4 joystick-axis 1 AxisV 37.5\n"
                              "4 joystick-axis 0 AxisPOV 90\n"
                              "4 joystick-axis 0 AxisPOV -1\n"
                              "5 text é\n"
                              "5 text U+0020\n"
                              "5 text U+000D\n"
                              "6 answer yes\n"
                              "6 answer  two  spaces kept \n"
                              "6 answer \n"
                              "7 close\n"
                              "18446744073709551615 duration 0\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(Read(lines, script, error)) << error;
    EXPECT_EQ(Written(script), lines);
    EXPECT_EQ(script.events[3].window.type, sf::Event::KeyPressed);
    EXPECT_EQ(script.events[3].window.key.code, sf::Keyboard::A);
    // A direction that rounds to 360 is up.
    ASSERT_TRUE(Read("0 joystick-axis 0 AxisPOV 359.999999\n", script, error)) << error;
    EXPECT_EQ(script.events[0].value, 0);
    // Answers are the game's Latin-1 in memory.
    ASSERT_TRUE(Read("0 answer Zoé\n", script, error)) << error;
    EXPECT_EQ(script.events[0].answer, "Zo\xe9");
}

TEST(InputScript, HeaderCommentsBlankLinesAndLineEnds)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(Read("# a CI run\r\n\n  \nseed 4294967295\r\nframe-time 0.02\nscene  Niveau é \r\n"
                     "  # indented\n3\tkey-down Space \r\n",
                     script, error))
        << error;
    EXPECT_EQ(script.seed, 4294967295u);
    EXPECT_EQ(script.frameTime, 0.02f);
    EXPECT_EQ(script.scene, " Niveau \xe9 ");
    EXPECT_EQ(HeaderLines(script),
              (std::vector<std::string>{"seed 4294967295", "frame-time 0.02", "scene  Niveau é "}));
    EXPECT_EQ(Written(script), "3 key-down Space\n");

    ASSERT_TRUE(Read("", script, error));
    EXPECT_FALSE(script.seed);
    EXPECT_FALSE(script.frameTime);
    EXPECT_FALSE(script.scene);
    EXPECT_TRUE(script.events.empty());
    EXPECT_TRUE(HeaderLines(script).empty());
}

TEST(InputScript, BadLinesAreRefusedWithTheirFileAndLine)
{
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"0 key-down A", "ci.txt:1: \"A\" is not a key's name (Left, Space, a, Num1...)"},
        {"0 key-down Count", "ci.txt:1: \"Count\" is not a key's name (Left, Space, a, Num1...)"},
        {"0 key-down", "ci.txt:1: expected a key's name (Left, Space, a, Num1...)"},
        {"0 key-down Left Right", "ci.txt:1: unexpected text at the end of the line"},
        {"0 mouse-down Centre 1 2", "ci.txt:1: \"Centre\" is not a mouse button's name (Left, Right, Middle...)"},
        {"0 mouse-move 1.5 2", "ci.txt:1: \"1.5\" is not an X in game pixels"},
        {"0 mouse-move 1", "ci.txt:1: expected a Y in game pixels"},
        {"0 mouse-move 1 99999999999", "ci.txt:1: \"99999999999\" is not a Y in game pixels"},
        {"0 joystick-down 2 0", "ci.txt:1: \"2\" is not a joystick (0 or 1)"},
        {"0 joystick-down 0 32", "ci.txt:1: \"32\" is not a joystick button (0 to 31)"},
        {"0 joystick-axis 0 AxisW 3", "ci.txt:1: \"AxisW\" is not a joystick axis's name (AxisX, AxisPOV...)"},
        {"0 joystick-axis 0 AxisX 100.5", "ci.txt:1: \"100.5\" is not a value from -100 to 100"},
        {"0 joystick-axis 0 AxisPOV 360", "ci.txt:1: \"360\" is not a direction (0 up to 360, or -1 centred)"},
        {"0 wheel nan 1 2", "ci.txt:1: \"nan\" is not a wheel delta"},
        {"0 text ab", "ci.txt:1: \"ab\" is not one character (itself, or U+hex)"},
        {"0 text U+110000", "ci.txt:1: \"U+110000\" is not one character (itself, or U+hex)"},
        {"0 text", "ci.txt:1: \"\" is not one character (itself, or U+hex)"},
        {"0 duration -0.1", "ci.txt:1: \"-0.1\" is not a duration in seconds (0 or more)"},
        {"0 duration inf", "ci.txt:1: \"inf\" is not a duration in seconds (0 or more)"},
        {"0 duration 0.1\n0 duration 0.2", "ci.txt:2: frame 0 has a duration already"},
        {"0 jump", "ci.txt:1: unknown event \"jump\""},
        {"0", "ci.txt:1: expected an event after the frame number"},
        {"-1 close", "ci.txt:1: \"-1\" is neither a frame number nor seed, start-time, frame-time, scene or file"},
        {"later close",
         "ci.txt:1: \"later\" is neither a frame number nor seed, start-time, frame-time, scene or file"},
        {"# ok\n5 close\n4 close", "ci.txt:3: frame 4 comes after frame 5: events go in frame order"},
        {"0 close\nseed 3", "ci.txt:2: seed must come before any event"},
        {"seed 1\nseed 2", "ci.txt:2: seed is given twice"},
        {"seed 4294967296", "ci.txt:1: \"4294967296\" is not a seed (a whole number from 0 to 4294967295)"},
        {"seed 1 2", "ci.txt:1: unexpected text at the end of the line"},
        {"frame-time", "ci.txt:1: expected a duration in seconds (0 or more)"},
        {"scene", "ci.txt:1: expected a scene's name"},
        {"scene A\nscene B", "ci.txt:2: scene is given twice"},
        {"0 close\nscene A", "ci.txt:2: scene must come before any event"},
        {"0 close\nfile a.txt 1", "ci.txt:2: file must come before any event"},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        EXPECT_FALSE(Read(c.text, script, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputScript, MissingFileOrAFolderIsNamed)
{
    InputScript script;
    std::string error;
    EXPECT_FALSE(ReadInputScriptFile("/nonexistent/ci.txt", script, error));
    EXPECT_EQ(error, "/nonexistent/ci.txt: cannot be read");
    TempDirectory folder;
    EXPECT_FALSE(ReadInputScriptFile(folder.Path().string(), script, error));
    EXPECT_EQ(error, folder.Path().string() + ": is a folder, not a script");
}

TEST(InputScript, WindowEventsGamesCannotTellAreNotWritten)
{
    ScriptEvent event;
    event.window.type = sf::Event::KeyPressed;
    event.window.key.code = sf::Keyboard::Semicolon;
    EXPECT_EQ(ScriptLine(event), "");
    event.window.type = sf::Event::Resized;
    EXPECT_EQ(ScriptLine(event), "");
    event.window.type = sf::Event::MouseWheelScrolled;
    event.window.mouseWheelScroll = {sf::Mouse::HorizontalWheel, 1, 0, 0};
    EXPECT_EQ(ScriptLine(event), "");
    // An answer is one line.
    event.kind = ScriptEvent::Kind::Answer;
    event.answer = "first\nsecond";
    EXPECT_EQ(ScriptLine(event), "0 answer first");
}

// What a replay starts from: the wall clock, the saves (any bytes, any path inside its folder), and
// where the run ended.
TEST(InputScript, StartTimeFilesAndTheEndAreReadAndWrittenBack)
{
    const std::string lines = "start-time 1700000000\n"
                              "file save.xml <a\\x0A\\x5C>\\x09 b\n"
                              "file Joueur/mon\\x20fichier x\n"
                              "12 end\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(Read(lines, script, error)) << error;
    EXPECT_EQ(script.startTime, 1700000000);
    ASSERT_EQ(script.files.size(), 2u);
    EXPECT_EQ(script.files[0].name, "save.xml");
    EXPECT_EQ(script.files[0].bytes, "<a\n\\>\t b");
    EXPECT_EQ(script.files[1].name, "Joueur/mon fichier");
    std::string written;
    for (const std::string& line : HeaderLines(script))
        written += line + "\n";
    EXPECT_EQ(written + Written(script), lines);
    EXPECT_EQ(script.events.at(0).kind, ScriptEvent::Kind::End);

    for (const std::string refused : {"file ../up x", "file /etc/x x", "file a/../../x x", "file a b\\q",
                                      "start-time -1", "start-time 253402300800"})
        EXPECT_FALSE(Read(refused + "\n", script, error)) << refused;
    const std::tm last = ScriptDate(defaultStartTime, 1e300);
    EXPECT_EQ(last.tm_year, 9999 - 1900);
    EXPECT_EQ(ScriptDate(1700000000, 61.5).tm_min, 1700000000 / 60 % 60 + 1);
}

TEST(InputScript, AnswersOfEachKindOfDialog)
{
    using Kind = SceneDialogs::Kind;
    const struct
    {
        Kind kind;
        std::string dialog; // what the dialog gave
        std::string script; // what the script writes
    } cases[] = {
        {Kind::Message, "", "ok"},
        {Kind::YesNo, "yes", "yes"},
        {Kind::YesNo, "no", "no"},
        {Kind::YesNo, "", "close"},
        {Kind::Text, "Zoé 2", "Zoé 2"},
        {Kind::Text, "", "close"},
        {Kind::File, "/tmp/a b", "/tmp/a b"},
        {Kind::File, "", "close"},
        // A text typed as the close box's word, or starting with the escape, stays the text.
        {Kind::Text, "close", "\\close"},
        {Kind::Text, "\\n", "\\\\n"},
        {Kind::File, "close", "\\close"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ScriptAnswer(c.kind, c.dialog), c.script) << c.dialog;
        EXPECT_EQ(DialogAnswer(c.kind, c.script), c.dialog) << c.script;
    }
    // An answer that does not fit closes the dialog.
    EXPECT_EQ(DialogAnswer(Kind::YesNo, "maybe"), "");
    EXPECT_EQ(DialogAnswer(Kind::Message, "yes"), "");
    EXPECT_EQ(DialogAnswer(Kind::Text, "ok"), "ok");
}

// The input state reads the hat's axes back as the direction the script gave.
TEST(InputScript, HatDirectionsReadBackAsWritten)
{
    for (const float direction : {0.f, 45.f, 90.f, 135.f, 180.f, 225.f, 270.f, 315.f, 12.5f, -1.f})
    {
        InputState input;
        const sf::Vector2f axes = HatAxes(direction);
        sf::Event move{};
        move.type = sf::Event::JoystickMoved;
        move.joystickMove = {1, sf::Joystick::PovX, axes.x};
        input.OnEvent(move);
        move.joystickMove = {1, sf::Joystick::PovY, axes.y};
        input.OnEvent(move);
        EXPECT_EQ(input.GetJoystickHatAngle(1), direction);
    }
}

// The guide lists the lines from the table the reader and the writer work from.
TEST(InputScript, TheGuideListsEveryKindOfLine)
{
    const std::string guide = ReadFile(std::string(ORVANE_SOURCE_DIR) + "/docs/tools.md");
    EXPECT_NE(guide.find("```\n" + ScriptFormat() + "```\n"), std::string::npos)
        << "docs/tools.md should list the input script's lines as\n"
        << ScriptFormat();
}
