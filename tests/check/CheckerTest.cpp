/*
 * Runs the game checker on variations of one good game and compares its findings, formatted as
 * text with file name and line, with the expected ones. Replaced makes a variation by changing the
 * first occurrence of a text, Check runs the checker with media looked up in a map instead of a
 * folder, and LineOf works out from the description itself which line a finding must name, so no
 * test depends on a fixed line number. Other tests go through a real folder, or build descriptions
 * that pass the limits of the player's reader.
 */
#include "check/Checker.h"
#include "check/GameSource.h"
#include "check/MediaFiles.h"
#include "check/SmallGame.h"
#include "e2e/Process.h"
#include "package/DatFile.h"
#include "package/GameDescriptionCodec.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{
// The files the small game finds beside it, with their bytes.
using Files = std::map<std::string, std::string>;
// The good game gives no finding only while all three are here: leaving out "vide.png" alone
// already brings a warning, and a test that needs other contents changes a copy of this map.
const Files presentFiles = {{"sprites/ball.png", media::PalettePng()},
                            {"sounds/hit.wav", media::Wav(media::WavFormat::WholeNumbers)},
                            {"vide.png", media::PalettePng()}};

// The player's table and one action reading a sound file, as the sound family's do.
const InstructionTable& TableWithSound()
{
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    static const InstructionTable table = []
    {
        InstructionTable built = GetInstructionTable();
        // The text in the middle is what the checker reads the parameters from: a file of kind
        // sound, then a yes-or-no named Loop, whose "?" marks it and is not part of the name shown
        // in findings. The null is enough because the descriptions are checked here and never
        // played.
        built.actions.insert({"TestPlaySound", {nullptr, "sound File, yesno Loop?", "Plays the sound."}});
        return built;
    }();
    return table;
}

// Findings are compared in their printed form, so one comparison covers the file name, the line,
// the severity and the wording, and a failing test shows readable text.
std::vector<std::string> Lines(const std::vector<Finding>& findings)
{
    std::vector<std::string> lines;
    for (const Finding& finding : findings)
        lines.push_back(FormatFinding(finding));
    return lines;
}

std::vector<std::string> Check(const std::string& xml, const Files& files = presentFiles)
{
    // Stands in for the game's folder or package: a name that is not a key of the map is a file
    // that does not exist. The map is held by reference, which is enough because the lookup is
    // used only during the call below.
    const auto find = [&files](const std::string& name) -> std::optional<std::string>
    {
        const auto found = files.find(name);
        return found != files.end() ? std::optional(found->second) : std::nullopt;
    };
    return Lines(CheckGameDescription(xml, "game.xml", find, TableWithSound()));
}

// The line number, counted from 1, of the first line holding the text.
int LineOf(const std::string& xml, const std::string& text)
{
    const std::size_t at = xml.find(text);
    // A text that is not there marks the test as failed and names the text, which tells a changed
    // small game from a wrong finding.
    EXPECT_NE(at, std::string::npos) << text;
    // The line breaks before the text are counted, so a text that itself spans several lines gives
    // the line it starts on. With two breaks before it, the answer is 3.
    return 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + static_cast<long>(at), '\n'));
}

// The line holding the text, without its indentation.
std::string LineHolding(const std::string& xml, const std::string& text)
{
    // The last line break before the text is searched backwards. On the first line there is none,
    // and npos + 1 wraps round to 0, the start of the description.
    const std::size_t start = xml.find_first_not_of(' ', xml.rfind('\n', xml.find(text)) + 1);
    // On a last line without a line break, find gives npos and the length runs past the end, which
    // substr cuts to the rest of the text.
    return xml.substr(start, xml.find('\n', start) - start);
}

// Changes the first occurrence only, so `from` has to be long enough to mean the right place when
// the game holds the same text more than once. Calling it again on the result reaches the next
// occurrence, provided `to` does not hold `from`.
std::string Replaced(std::string xml, const std::string& from, const std::string& to)
{
    const std::size_t at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A text that is not found leaves the game as it was, after the failure recorded above,
    // instead of letting replace throw for a position past the end.
    return at == std::string::npos ? xml : xml.replace(at, from.size(), to);
}

// The ground the other tests stand on: since the unchanged game gives nothing, whatever a
// variation reports comes from its change.
TEST(Checker, FindsNothingInAGoodGame)
{
    EXPECT_EQ(Check(SmallGame()), std::vector<std::string>{});
}

// One mistake each: the game with `from` replaced by `to` gives exactly one finding, on the line
// of `at` (of `to` when empty).
struct Mistake
{
    // The first occurrence is the one replaced, so some entries carry a neighbouring attribute or
    // the indentation of the next lines to reach the right place.
    std::string from;
    std::string to;
    std::string finding; // after "game.xml:LINE: "
    // Needed when the finding belongs to another line than the first occurrence of `to`. Turning
    // "ModVarGlobal" into "PosX" makes a second "PosX", and the first is the condition the game
    // already has; a missing parameter is reported on the line of its instruction.
    std::string at = "";
};

// The whole list of findings is compared, not just searched, so a mistake that also sets off a
// second, misleading finding fails as well. A new entry needs a change that breaks one thing and
// nothing that depends on it.
TEST(Checker, ReportsEachMistakeOnItsLine)
{
    // Some figures can be worked out from the entries. In "max(1,, VAL(random[3]))" the second
    // comma is character 7, counted from 1. In the last entry the expression has 26 characters
    // before its 80 digits, 106 in all; the finding quotes the first 80, hence 54 digits and
    // "...". The reference &#8364; reads as &#172; because 8364 = 32 * 256 + 172 and one byte is
    // kept. Entries about a second scene, object or group take the line of the first from the
    // unchanged game, which holds because the addition comes after it.
    const std::vector<Mistake> mistakes = {
        {"</Conditions>", "</Condition>",
         "error: malformed XML: Error reading end tag. (column 21); the player reads only what comes before",
         "</Condition>\n                    <Actions>"},
        {"\"PosX\"", "\"PosZ\"", "error: unknown condition \"PosZ\"; did you mean \"PosX\"?"},
        {"\"ChangeLayer\"", "\"ChangeLayr\"", "error: unknown action \"ChangeLayr\"; did you mean \"ChangeLayer\"?"},
        {"<Parametre value=\"&lt;\" />", "<!-- sign left out -->",
         "error: \"PosX\" reads 3 parameters (Object, X, Sign); it has 2", "\"PosX\""},
        {"\"&lt;\"", "\"greater\"",
         "error: Sign of \"PosX\": \"greater\" is not a comparison sign, so the comparison is always false: use =, <, "
         ">, <=, >= or !="},
        {"<Parametre value=\"+\" />", "<Parametre value=\"plus\" />",
         "error: Sign of \"ModVarScene\": \"plus\" is not a modification sign, so nothing changes: use =, +, -, * or "
         "/"},
        {"\"AND\"", "\"And\"",
         "error: unknown event type \"And\": its conditions cannot make it false; did you mean \"AND\"?"},
        {"OBJ(Score[x])", "OBJ(Score[x)",
         "error: the expression \"OBJ(Score[x) + VAL(timeDelta[])\" is malformed at character 1: An Object Expression "
         "has a parameter not terminated. The rest of it is dropped."},
        {"OBJ(Score[x])", "OBJ(Score[x]",
         "warning: OBJ(Score[x] + VAL(timeDelta[]) is read as OBJ(Score[x][]): the text between its brackets is "
         "ignored"},
        {"max(1, VAL(random[3]))", "max(1,, VAL(random[3]))",
         "error: the expression \"max(1,, VAL(random[3]))\" does not parse at character 7: Syntax error; it reads as "
         "0"},
        {"OBJ(Score[x])", "OBJ(Score[widht][0])",
         "error: OBJ(Score[widht][0]): unknown function \"widht\" (a variable takes no argument); did you mean "
         "\"width\"?"},
        {"VAL(random[3])", "VAL(randon[3])",
         "error: VAL(randon[3]): unknown function \"randon\" (a variable takes no argument); did you mean \"random\"?"},
        {"VAL(timeDelta[])", "VAL(timedelta[])",
         "warning: VAL(timedelta[]) reads the scene variable \"timedelta\", which no instruction of the game sets: it "
         "reads 0; did you mean \"timeDelta\"?"},
        {"GBL(bonus[])", "GBL(bonus)",
         "error: GBL(bonus) has no [] after its name: it reads the game variable \"bonus)\", closing parenthesis "
         "included; write GBL(bonus[])"},
        {"CAL&quot;VAL(score[]) * 2&quot;", "CAL&quot;VAL(score[]) * * 2&quot;",
         "error: the expression \"VAL(score[]) * * 2\" does not parse at character 16: Syntax error; it reads as 0"},
        {"<Parametre value=\"Menu\" />", "<Parametre value=\"Menus\" />",
         "error: Scene of \"Scene\": no scene is named \"Menus\", so nothing happens; did you mean \"Menu\"?"},
        {"<Scene value=\"Level\" />", "<Scene value=\"level\" />",
         "error: the link names no scene: \"level\"; neither its events nor the later events of this list are "
         "inserted; did you mean \"Level\"?"},
        {"<Limites start=\"1\" end=\"1\" />", "<Limites start=\"1\" end=\"3\" />",
         "error: the link's events 1 to 3 are not all among the 2 events of scene \"Level\" (counted from 1; -1 and -1 "
         "for all)"},
        {"<Parametre value=\"Things\" />", "<Parametre value=\"Thing\" />",
         "error: Object of \"Layer\": \"Thing\" is no object or group of scene \"Level\"; did you mean \"Things\"?"},
        {"OBJ(Ball[count][Ball])", "OBJ(Ball[count][Bal])",
         "error: OBJ(Ball[count][Bal]): \"Bal\" is no object or group of scene \"Level\"; did you mean \"Ball\"?"},
        {"layer=\"HUD\"", "layer=\"Hud\"",
         "error: \"Score\" is placed on the layer \"Hud\", which scene \"Level\" lacks: it is not drawn; did you mean "
         "\"HUD\"?"},
        {"<Parametre value=\"HUD\" />", "<Parametre value=\"Top\" />",
         "error: Layer of \"ChangeLayer\": no layer \"Top\" in scene \"Level\""},
        {"<Objet nom=\"Ball\" x=", "<Objet nom=\"Balls\" x=",
         "error: an initial position names \"Balls\", which is no object of scene \"Level\" or of the game; did you "
         "mean \"Ball\"?"},
        {"fichier=\"sprites/ball.png\"", "fichier=\"sprites/bal.png\"",
         "error: image \"ball\": the file \"sprites/bal.png\" is neither in the game's folder or package nor on disk"},
        {"\"sounds/hit.wav\"", "\"sounds/hit.ogg\"",
         "error: File of \"TestPlaySound\": the file \"sounds/hit.ogg\" is neither in the game's folder or package nor "
         "on disk"},
        {"<Sprite image=\"ball\"><Points /><PointOrigine nom=\"origine\" X=\"0\" Y=\"0\" /><PointCentre nom=\"centre\" "
         "X=\"8\"",
         "<Sprite image=\"balls\"><Points /><PointOrigine nom=\"origine\" X=\"0\" Y=\"0\" /><PointCentre "
         "nom=\"centre\" X=\"8\"",
         "error: the image \"balls\" of a sprite of object \"Ball\" is not among the game's images; did you mean "
         "\"ball\"?"},
        {LineHolding(SmallGame(), "<Objet nom=\"Score\">"), "<Objet nom=\"Score\"><Animations /></Objet>",
         "error: object \"Score\" has no animation: the player has nothing to draw for it"},
        {"<Parametre value=\"yes\" />", "<Parametre value=\"true\" />",
         "warning: Loop of \"TestPlaySound\": \"true\" reads as no: only \"yes\" or \"oui\" mean yes"},
        {"\"ModVarGlobal\"", "\"PosX\"", "error: \"PosX\" is a condition, not an action",
         "value=\"PosX\" loc=\"true\" />"},
        {"\"TestPlaySound\"", "\"Sounds:Play\"",
         "warning: the action \"Sounds:Play\" belongs to an extension: it does nothing in the player"},
        {"<Parametre value=\"Best/Score\" />", "<Parametre value=\"Best/Score\" /><Parametre value=\"x\" /><X />",
         "warning: \"EcrireFichierTxt\" reads 3 parameters (File, Path, Text); 2 more are ignored",
         "\"EcrireFichierTxt\""},
        {"\"Space\"", "\"space\"",
         "error: Key of \"KeyPressed\": \"space\" names no key, so it is never down; did you mean \"Space\"?"},
        {"\"Space\"", "\"Enter\"",
         "error: Key of \"KeyPressed\": \"Enter\" names no key, so it is never down; did you mean \"Return\"?"},
        {"\"Space\"", "\"3\"",
         "error: Key of \"KeyPressed\": \"3\" names no key, so it is never down; did you mean \"Num3\"?"},
        {"\"ChangeAnimation\" loc=\"true\" />\n                            <Parametre value=\"Ball\" />\n"
         "                            <Parametre value=\"0\" />",
         "\"ChangeDirection\" loc=\"true\" />\n                            <Parametre value=\"Ball\" />\n"
         "                            <Parametre value=\"4\" />",
         "error: Direction of \"ChangeDirection\": object \"Ball\" has no direction 4 (its animations have only the "
         "direction 0), so nothing changes",
         "<Parametre value=\"4\" />"},
        {"\"ChangeLayer\" loc=\"true\" />\n                            <Parametre value=\"Ball\" />\n"
         "                            <Parametre value=\"HUD\" />",
         "\"FixCamera\" loc=\"true\" />\n                            <Parametre value=\"Ball\" />\n"
         "                            <Parametre value=\"1000\" /><Parametre value=\"0\" /><Parametre value=\"10\" />"
         "<Parametre value=\"600\" />",
         "error: Minimum X of \"FixCamera\": 1000 is not below Maximum X, 10: no position lies between them",
         "<Parametre value=\"1000\" />"},
        {"\"Left\"", "\"Centre\"",
         "error: Button of \"SourisBouton\": \"Centre\" names no mouse button, so it is never down"},
        {"\"AxisX\"", "\"axisX\"",
         "error: Axis of \"JoystickAxis\": \"axisX\" names no joystick axis, so nothing is read from it; did you mean "
         "\"AxisX\"?"},
        {"Contraire=\"true\"", "Contraire=\"True\"",
         "error: Contraire \"True\" of \"JoystickAxis\" is neither \"true\" nor \"false\": it reads as false; did you "
         "mean \"true\"?"},
        {"\"PosX\" loc=\"true\"", "\"PosX\" loc=\"vrai\"",
         "error: loc \"vrai\" of \"PosX\" is neither \"true\" nor \"false\": it reads as true"},
        {"\"255;220;0\"", "\"255,220,0\"",
         "error: Colour of \"ChangeColor\": \"255,220,0\" is not three numbers separated by \";\" (red;green;blue), so "
         "no colour is set"},
        {"<Parametre value=\"0\" />", "<Parametre value=\"3\" />",
         "error: Animation of \"ChangeAnimation\": object \"Ball\" has no animation 3 (its animations are numbered 0 "
         "to 0)"},
        {"animation=\"0\" plan=\"0\" layer=\"\"", "animation=\"2\" plan=\"0\" layer=\"\"",
         "error: \"Ball\" starts in animation 2, which it lacks (its animations are numbered 0 to 0): it starts in "
         "animation 0"},
        {"</Scenes>", "<Scene nom=\"Menu\" /></Scenes>",
         "error: a second scene is named \"Menu\" (the first is at line " +
             std::to_string(LineOf(SmallGame(), "<Scene nom=\"Menu\"")) + "): the player only ever finds the first"},
        {"</Objects>", "<Objet nom=\"Score\"><Animations><Animation /></Animations></Objet></Objects>",
         "error: a second global object is named \"Score\" (the first is at line " +
             std::to_string(LineOf(SmallGame(), "<Objet nom=\"Score\">")) + "): the player only ever finds the first"},
        {"</Objets>", "<Objet nom=\"Ball\"><Animations><Animation /></Animations></Objet></Objets>",
         "error: a second object of scene \"Level\" is named \"Ball\" (the first is at line " +
             std::to_string(LineOf(SmallGame(), "<Objet nom=\"Ball\"><")) + "): the player only ever finds the first"},
        {"</GroupesObjets>", "<Groupe nom=\"Things\"><Objet nom=\"Score\" /></Groupe></GroupesObjets>",
         "error: a second group of scene \"Level\" is named \"Things\" (the first is at line " +
             std::to_string(LineOf(SmallGame(), "<Groupe nom=\"Things\">")) +
             "): the player picks the objects of both as those of one group"},
        {"\"Best/Score\"", "\"Best/1st\"",
         "error: Path of \"EcrireFichierTxt\": the group \"1st\" can be neither saved nor read: a group name starts "
         "with "
         "a letter or \"_\" and holds only letters, digits and \"_\", \"-\", \".\", \":\""},
        {"fichier=\"sprites/ball.png\"", "fichier=\"sounds/hit.wav\"",
         "error: image \"ball\": the file \"sounds/hit.wav\" holds no image the player reads (PNG, JPEG, BMP, TGA, "
         "GIF, "
         "PSD, HDR or PIC), so it loads nothing from it"},
        {"<Parametre value=\"sounds/hit.wav\" />", "<Parametre value=\"sprites/ball.png\" />",
         "error: File of \"TestPlaySound\": the file \"sprites/ball.png\" holds no sound the player reads (WAV of "
         "whole-number samples, Ogg Vorbis or FLAC), so it loads nothing from it"},
        {"<Parametre value=\"spawn\" />", "<Parametre value=\"spwan\" />",
         "warning: the timer \"spwan\" is tested but no action of scene \"Level\" resets, pauses or unpauses it: it "
         "never runs; did you mean \"spawn\"?"},
        {"\"UnPauseTimer\" loc=\"true\" />\n                            <Parametre value=\"spawn\"",
         "\"UnPauseTimer\" loc=\"true\" />\n                            <Parametre value=\"spawm\"",
         "warning: the timer \"spawm\" is named only once in scene \"Level\": no condition tests it; did you mean "
         "\"spawn\"?",
         "spawm"},
        {"<Auteur value=\"Tests\" />", "<Auteur value=\"Testé\" />",
         "warning: the text looks UTF-8-encoded (\"é\" written \"Ã©\"), but games are Latin-1: the player shows every "
         "byte as a character; save the file as ISO-8859-1 (the first such line)"},
        {"<Nom value=\"Small\" />", "<Nom value=\"Tom&Jerry\" />",
         "error: \"&Jerry\": the XML reader silently drops a \"&\" that starts no entity; write \"&amp;\" for \"&\""},
        {"<Auteur value=\"Tests\" />", "<Auteur value=\"5 &#8364;\" />",
         "error: \"&#8364;\" is no Latin-1 character: the XML reader silently reads it as &#172;"},
        {"max(1, VAL(random[3]))", "max(1,, VAL(random[3])) + " + std::string(80, '1'),
         "error: the expression \"max(1,, VAL(random[3])) + " + std::string(54, '1') +
             "...\" (106 characters) does not parse at character 7: Syntax error; it reads as 0"},
    };
    for (const Mistake& mistake : mistakes)
    {
        // Each entry starts again from the good game, so the mistakes never add up.
        const std::string xml = Replaced(SmallGame(), mistake.from, mistake.to);
        // Looked up in the changed text and not in the good game, as the replacement is what the
        // finding is about and may not exist before.
        const int line = LineOf(xml, mistake.at.empty() ? mistake.to : mistake.at);
        EXPECT_EQ(Check(xml), std::vector<std::string>{"game.xml:" + std::to_string(line) + ": " + mistake.finding})
            << mistake.to;
    }
}

// "FixCamera" reads its anticipation from its layer parameter: "no" there is no unknown layer.
TEST(Checker, TakesNoForTheLayerOfFixCamera)
{
    // Matches the small game to the letter, with its line breaks and indentation. If the layout of
    // that game changes, Replaced finds nothing and records a failure.
    const std::string changeLayer = "\"ChangeLayer\" loc=\"true\" />\n                            <Parametre "
                                    "value=\"Ball\" />\n                            <Parametre value=\"HUD\" />";
    const auto fixCamera = [&](const std::string& layer)
    {
        // The limits 0, 0, 10 and 10 keep each minimum below its maximum, so the check of the
        // camera's limits stays silent and the layer is all that can be reported.
        return Replaced(SmallGame(), changeLayer,
                        "\"FixCamera\" loc=\"true\" /><Parametre value=\"Ball\" /><Parametre value=\"0\" />"
                        "<Parametre value=\"0\" /><Parametre value=\"10\" /><Parametre value=\"10\" /><Parametre "
                        "value=\"" +
                            layer + "\" />");
    };
    EXPECT_EQ(Check(fixCamera("no")), std::vector<std::string>{});
    EXPECT_EQ(Check(fixCamera("HUD")), std::vector<std::string>{});
    // The exception is for "no" alone: a layer that differs from "HUD" by its case is still
    // reported.
    EXPECT_EQ(Check(fixCamera("Hud")).size(), 1u);
}

// The very files authors meet, judged as the player's decoders judge them.
TEST(Checker, ReportsMediaThePlayersDecodersRefuse)
{
    const std::string xml = SmallGame();
    // The description is the same in all the cases below, only the bytes of the files change, so
    // both line prefixes are worked out once.
    const std::string imageLine = "game.xml:" + std::to_string(LineOf(xml, "<Image nom=\"ball\"")) + ": ";
    const std::string soundLine = "game.xml:" + std::to_string(LineOf(xml, "sounds/hit.wav")) + ": ";
    const std::string unreadableSound =
        "error: File of \"TestPlaySound\": the file \"sounds/hit.wav\" holds no sound the player reads (WAV of "
        "whole-number samples, Ogg Vorbis or FLAC), so it loads nothing from it";
    // The name stays and the contents change, which shows that the bytes decide and not the
    // extension: a 24-bit BMP called "ball.png" gives no finding, while a 1-bit one under the same
    // name is refused. An empty list means that the file is accepted.
    const struct
    {
        const char* file;
        std::string bytes;
        std::vector<std::string> findings;
    } cases[] = {
        {"sounds/hit.wav", media::Wav(media::WavFormat::FloatingPoint), {soundLine + unreadableSound}},
        {"sounds/hit.wav", media::Wav(media::WavFormat::MsAdpcm), {soundLine + unreadableSound}},
        {"sprites/ball.png",
         media::Bmp(1),
         {imageLine + "error: image \"ball\": the file \"sprites/ball.png\" holds no image the player reads (PNG, "
                      "JPEG, BMP, TGA, GIF, PSD, HDR or PIC), so it loads nothing from it"}},
        {"sprites/ball.png", media::Bmp(24), {}},
        {"sprites/ball.png", media::PalettePng(6000), {}},
    };
    for (const auto& each : cases)
    {
        // A fresh copy for each case, so that a refused file does not stay behind for the next
        // one. Assigning through the name overwrites the good file.
        Files files = presentFiles;
        files[each.file] = each.bytes;
        EXPECT_EQ(Check(xml, files), each.findings) << each.file;
    }
}

// A font of bitmaps draws only at its own sizes: the size a text asks for is checked when it is
// written out.
TEST(Checker, WarnsOfTextSizesAFontOfBitmapsLacks)
{
    const auto withText = [](const std::string& size)
    {
        // Added before the first "</Actions>", with the size as the fifth parameter and the font
        // as the sixth. The action is written on one line, so the size changes no line number.
        return Replaced(SmallGame(), "</Actions>",
                        "<Action><Type value=\"EcrireTexte\" loc=\"true\" /><Parametre value=\"Hello\" />"
                        "<Parametre value=\"0\" /><Parametre value=\"0\" /><Parametre value=\"\" /><Parametre "
                        "value=\"" +
                            size + "\" /><Parametre value=\"fonts/block.otb\" /></Action></Actions>");
    };
    Files files = presentFiles;
    // The font is added to the files found, as otherwise the finding would be that it is missing
    // and its sizes would never be looked at.
    files["fonts/block.otb"] = media::BitmapFont({8, 16});
    // The common start of both warnings. Its line is taken from the variation of size 20 and holds
    // for the computed size too, since both put the action in the same place.
    const std::string finding = "game.xml:" + std::to_string(LineOf(withText("20"), "EcrireTexte")) +
                                ": warning: Font of \"EcrireTexte\": the font \"fonts/block.otb\" holds letters only "
                                "as bitmaps of the sizes 8 and 16: ";
    // 16 is one of the two sizes the font holds and 20 is neither, so only the second is reported.
    EXPECT_EQ(Check(withText("16"), files), std::vector<std::string>{});
    EXPECT_EQ(Check(withText("20"), files), std::vector<std::string>{finding + "a text of size 20 is not drawn"});
    // A computed size is unknown to the checker, so the warning speaks of any other size. Just the
    // last finding is compared, which leaves room for one about the variable itself.
    EXPECT_EQ(Check(withText("VAL(size[])"), files).back(), finding + "a text of any other size is not drawn");
}

// The checker of a folder finds the files the package made of it holds: those the ignore file
// leaves out are not there for the player.
TEST(Checker, ReportsMediaTheIgnoreFileLeavesOut)
{
    TempDirectory folder;
    WriteFile(folder / "game.xml", SmallGame());
    // The names of the media hold a folder, so both folders are made before the files are written
    // into them.
    std::filesystem::create_directories(folder / "sprites");
    std::filesystem::create_directories(folder / "sounds");
    for (const auto& [name, bytes] : presentFiles)
        WriteFile(folder / name, bytes);
    WriteFile(folder / ".orvaneignore", "# for CI\nci-*\n*.png\n!vide.png\n");
    GameSource source;
    std::string error;
    // Stops the test here on failure, since the source would hold no description to check.
    ASSERT_TRUE(OpenGameSource(folder.Path().string(), source, error)) << error;
    // The lookup made by OpenGameSource is passed on instead of the map, as it is the one that
    // knows the ignore file. The table with the sound action is still needed, or the game's
    // "TestPlaySound" would be an unknown action.
    EXPECT_EQ(Lines(CheckGameDescription(source.xml, "game.xml", source.find, TableWithSound())),
              std::vector<std::string>{"game.xml:" + std::to_string(LineOf(SmallGame(), "<Image nom=\"ball\"")) +
                                       ": error: image \"ball\": the file \"sprites/ball.png\" is left out of the "
                                       "package by line 3 of .orvaneignore (\"*.png\"), so the player does not find "
                                       "it"});
}

// A scene may hold only events other scenes link: a timer one of them makes run and the other
// tests is no mistake.
TEST(Checker, TakesTimersOfLinkedScenesTogether)
{
    // The first "spawn" is the one a condition tests, so scene "Level" now tests a timer that none
    // of its own actions touches. Alone, that would give the warning that the timer never runs.
    std::string xml = Replaced(SmallGame(), "<Parametre value=\"spawn\" />", "<Parametre value=\"shared\" />");
    const std::string resetShared = "<Action><Type value=\"ResetTimer\" /><Parametre value=\"shared\" /></Action>";
    // Closes the event of the link and opens a new one beside it; the closing tag that ended the
    // link's event now ends the new one. The timer is reset twice so that it is not a timer named
    // only once in its scene, which has a warning of its own.
    xml = Replaced(xml, "<Scene value=\"Level\" />",
                   "<Scene value=\"Level\" /></Event><Event><Type value=\"AND\" /><Conditions /><Actions>" +
                       resetShared + resetShared + "</Actions>");
    EXPECT_EQ(Check(xml), std::vector<std::string>{});
}

TEST(Checker, ReportsWhatIsMissingBesideTheGame)
{
    const std::string xml = SmallGame();
    // The map leaves out "vide.png" and nothing else. No element of the description names the file
    // at fault, so the warning is put on the line of the list of images.
    EXPECT_EQ(Check(xml, {{"sprites/ball.png", media::PalettePng()},
                          {"sounds/hit.wav", media::Wav(media::WavFormat::WholeNumbers)}}),
              std::vector<std::string>{"game.xml:" + std::to_string(LineOf(xml, "<Images>")) +
                                       ": warning: no \"vide.png\" beside the game: the player logs that it is "
                                       "missing, and a sprite whose image is missing draws nothing"});
}

// A game's texts in a finding cannot command the terminal it is printed on.
TEST(Checker, FindingsShowControlCharactersEscaped)
{
    // Holds real escape and bell bytes. In C++ a hexadecimal escape runs on as long as hexadecimal
    // digits follow, so the characters after these ones, "]", "\" and "[", are what ends them.
    const std::vector<std::string> lines =
        Check(Replaced(SmallGame(), "<Parametre value=\"Things\" />", "<Parametre value=\"\x1B]0;x\x07\x1B[2J\" />"));
    // The expected text has a doubled backslash: the finding must hold the four characters \x1B
    // and not the byte. The line comes from the unchanged game, as the replacement adds no line
    // break. The finding is searched for among the others, so more of them may stand beside it.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "game.xml:" + std::to_string(LineOf(SmallGame(), "<Parametre value=\"Things\" />")) +
                            ": error: Object of \"Layer\": \"\\x1B]0;x\\x07\\x1B[2J\" is no object or group of "
                            "scene \"Level\""),
              lines.end())
        << testing::PrintToString(lines);
}

// Messages are Latin-1 until they are printed: a reason in French reaches UTF-8 once.
TEST(Checker, ReportsADescriptionThatCannotBeDecoded)
{
    TempDirectory folder;
    const std::string encoded = EncodeGameDescription(SmallGame());
    // Half of the encoded text is still recognised as an encoded description but cannot be
    // unpacked to its end, which leads to the reason about truncated data. The file lies in the
    // folder under the name "src", and CheckGame finds it from the folder alone.
    WriteFile(folder / "src", encoded.substr(0, encoded.size() / 2));
    EXPECT_EQ(Lines(CheckGame(folder.Path().string())),
              std::vector<std::string>{
                  folder / "src" + ": error: the game description cannot be decoded: données compressées corrompues "
                                   "ou tronquées"});
}

TEST(Checker, ReportsTextsThePlayerCannotReadAsAGame)
{
    // Without any element there is no line to point to, so the finding carries the file name
    // alone.
    EXPECT_EQ(Check(""), std::vector<std::string>{"game.xml: error: no XML element: the player finds no game"});
    std::string deep;
    // 6000 opening tags pass the limit of 5000, and none is closed. The depth is the one thing
    // reported: reading stops there, before the missing end tags could matter.
    for (int i = 0; i < 6000; ++i)
        deep += "<a>";
    EXPECT_EQ(Check(deep),
              std::vector<std::string>{
                  "game.xml: error: the elements are nested more than 5000 deep: the player reads only what "
                  "comes before the first one too deep"});
    // The line is that of the opening tag of the game, although what is missing would stand
    // further down.
    EXPECT_EQ(Check("<Game>\n</Game>"),
              std::vector<std::string>{"game.xml:1: error: the game has no scene: the player stops at once"});
}
} // namespace

namespace
{
std::string Repeated(const std::string& text, std::size_t times)
{
    std::string repeated;
    // The size is known beforehand, and a million repetitions are asked for below, so the memory
    // is taken once instead of growing step by step.
    repeated.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Built from the inside out: each turn wraps what is there in one more event. A depth of 0 gives
// an empty text, and 2 gives an event whose sub-events hold one event with an empty list.
std::string NestedEvents(int depth)
{
    std::string events;
    for (int i = 0; i < depth; ++i)
        events = "<Event><Type value=\"AND\" /><Events>" + events + "</Events></Event>";
    return events;
}
} // namespace

// What the player refuses or cuts, reported with the figures the player's reader uses.
TEST(Checker, ReportsEveryLimitOfThePlayersReader)
{
    const std::string game = SmallGame();
    // Each case goes just past one limit and stays clear of the others. The 1000 nested events
    // make 2000 nested elements, well below the 5000 allowed. The million small elements pass
    // their limit only together with those of the game itself. The comment adds 7 characters of
    // its own, "<!--" and "-->", to its dashes, which is the 7 in the expected length.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Replaced(game, "</Scenes>", Repeated("<Scene />", 9999) + "</Scenes>"),
         "game.xml: error: the description holds more than 10000 scenes: the player refuses it whole"},
        {Replaced(game, "<Events>", "<Events>" + NestedEvents(1000)),
         "game.xml: error: sub-events are nested more than 1000 deep: the player drops the deeper ones"},
        {Replaced(game, "</Scenes>", "<Scene>" + Repeated("<a/>", 1000000) + "</Scene></Scenes>"),
         "game.xml: error: the description holds more than 1000000 XML elements: the player refuses it whole"},
        {Replaced(game, "<Scenes>", "<Scenes " + Repeated("a=\"\" ", 101) + ">"),
         "game.xml: error: an element has more than 100 attributes: the player reads only what comes before it"},
        {Replaced(game, "<Game>", "<Game><!--" + std::string(maxGameDescriptionBytes, '-') + "-->"),
         "game.xml: error: the description is " + std::to_string(game.size() + maxGameDescriptionBytes + 7) +
             " bytes long, more than the 33554432 the player reads: it refuses it whole"},
    };
    for (const auto& [xml, finding] : cases)
    {
        SCOPED_TRACE(finding);
        const std::vector<std::string> lines = Check(xml);
        // Searched for and not compared with the whole list, as such descriptions may bring other
        // findings too, for instance about the scenes added without a name.
        EXPECT_NE(std::find(lines.begin(), lines.end(), finding), lines.end()) << testing::PrintToString(lines);
    }
    // The other side of the limit: with one scene fewer than in the first case the description
    // holds exactly 10000 and must not be refused. Other findings are allowed, so the lines are
    // only searched for that word.
    for (const std::string& line : Check(Replaced(game, "</Scenes>", Repeated("<Scene />", 9998) + "</Scenes>")))
        EXPECT_EQ(line.find("refuses"), std::string::npos) << line;
}

// A media file named many times is read and decoded once, whatever names it again (each name once
// read a whole package entry again), and each naming is still reported.
TEST(Checker, ReadsEachMediaFileOnce)
{
    std::string xml = SmallGame();
    // Each turn puts one more image before the end of the list, under a name of its own, as a
    // repeated name could be a finding in itself. The file is then named 21 times, once by the
    // game and 20 times by the copies.
    for (int i = 0; i < 20; ++i)
        xml = Replaced(xml, "</Images>",
                       "<Image nom=\"copy" + std::to_string(i) +
                           "\" fichier=\"sprites/ball.png\" lissage=\"true\" /></Images>");
    std::map<std::string, int> reads;
    const auto find = [&reads](const std::string& name) -> FoundFile
    {
        // Counted before the lookup, so a request for a file that does not exist counts as well;
        // the second half of the test relies on this.
        ++reads[name];
        const auto found = presentFiles.find(name);
        return found != presentFiles.end() ? FoundFile(found->second) : FoundFile();
    };
    EXPECT_TRUE(CheckGameDescription(xml, "game.xml", find, TableWithSound()).empty());
    // Asking the map for a name it lacks gives 0, so this fails both when the file is read again
    // and when it is never read.
    EXPECT_EQ(reads["sprites/ball.png"], 1);

    // The counts start again from nothing, as the checker runs a second time with the same lookup.
    reads.clear();
    const std::string missing = Replaced(xml, "fichier=\"sprites/ball.png\"", "fichier=\"sprites/none.png\"");
    // Three replacements in all, each reaching the next occurrence, make three images name the
    // missing file while the others keep the good one.
    const std::vector<Finding> findings = CheckGameDescription(
        Replaced(Replaced(missing, "sprites/ball.png", "sprites/none.png"), "sprites/ball.png", "sprites/none.png"),
        "game.xml", find, TableWithSound());
    // That a file is missing is remembered like its contents: one request, yet a finding for each
    // of the three images that name it.
    EXPECT_EQ(reads["sprites/none.png"], 1);
    EXPECT_EQ(findings.size(), 3u) << testing::PrintToString(Lines(findings));
}
