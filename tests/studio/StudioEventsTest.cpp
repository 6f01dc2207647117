// The studio's event sheets on the server side: events and instructions added, moved, inverted
// and pasted as the reader reads them; an unknown event kept byte for byte; pasted XML refused
// whole with a message; the checker's verdict on one expression with where its mistake is.

#include "player/TestFiles.h"
#include "studio/Studio.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// Starfall's title scene ("Titre", scene 0) opens with a comment, then an event on the scene's
// start with one sub-event.
class StudioEvents : public testing::Test
{
protected:
    StudioEvents()
    {
        fs::copy(std::string(ORVANE_SOURCE_DIR) + "/examples/starfall", copy.Path() / "game",
                 fs::copy_options::recursive);
    }

    json Events(int scene = 0) { return studio().State()["document"]["scenes"][scene]["events"]; }
    // Opens the game at the first call rather than in the constructor, so a test can still change
    // game.xml beforehand. Text written to the file after that call would not be what the studio
    // read.
    Studio& studio()
    {
        if (!opened)
            opened.emplace(copy.Path() / "game");
        return *opened;
    }

    // Declared before the studio, so the folder object outlives it.
    TempDirectory copy;
    std::optional<Studio> opened;
};

TEST_F(StudioEvents, TheSheetShowsEveryKindOfEventAsWritten)
{
    const json events = Events();
    EXPECT_EQ(events[0]["kind"], "comment");
    EXPECT_EQ(events[0]["colour"], json::parse(R"({"r": 255, "v": 230, "b": 109})"));
    EXPECT_EQ(events[1]["kind"], "standard");
    EXPECT_EQ(events[1]["conditions"][0]["type"], "DepartScene");
    EXPECT_EQ(events[1]["events"][0]["actions"][0]["parameters"],
              json::parse(R"(["sauvegarde.xml", "Starfall/Meilleur", "best"])"));
    // The mouse leaving the button: an inverted condition.
    bool inverted = false;
    // Goes through the top-level events only. Kinds without conditions, such as comments, have no
    // such key and count as an empty list.
    for (const json& event : events)
        for (const json& condition : event.value("conditions", json::array()))
            inverted = inverted || condition["inverted"].get<bool>();
    EXPECT_TRUE(inverted);
}

TEST_F(StudioEvents, AnEventOfAnUnknownTypeIsShownAsSuchAndKeptAsRead)
{
    const fs::path file = copy.Path() / "game" / "game.xml";
    std::string text = ReadFile(file.string());
    // Ends with the indentation that the event after it needs, since the insertion takes over the
    // indentation already in front of the first event.
    const std::string odd = "<Event>\n                    <Type value=\"Futur\" />\n"
                            "                    <Truc a=\"1\">x</Truc>\n                </Event>\n                ";
    text.insert(text.find("<Event>"), odd);
    WriteFile(file.string(), text);
    // The first use of the studio, hence the first reading of the changed file.
    const json events = Events();
    EXPECT_EQ(events[0]["kind"], "unknown");
    EXPECT_EQ(events[0]["type"], "Futur");
    EXPECT_NE(events[0]["xml"].get<std::string>().find("<Truc a=\"1\">x</Truc>"), std::string::npos);
    // Edits around it leave it as it was.
    studio().Apply("events.add", {{"scene", 0}, {"parent", json::array()}, {"at", 0}, {"kind", "comment"}});
    // The comment was added at 0, which pushed the unknown event to 1; removing path [0] takes the
    // comment away again, and the text must then match the file byte for byte.
    studio().Apply("events.remove", {{"scene", 0}, {"events", {{0}}}});
    EXPECT_EQ(studio().Text(), text);
}

// An event is addressed by a path of indices from the top of the sheet: [1] is the second event
// and [1, 0] its first sub-event. A position of -1 means the end of the list.
TEST_F(StudioEvents, EventsMoveIntoAndOutOfSubEventsAndNeverIntoThemselves)
{
    const json before = Events();
    // The comment becomes the last sub-event of the start event, then comes back first.
    studio().Apply("events.move", {{"scene", 0}, {"events", {{0}}}, {"parent", {1}}, {"at", -1}});
    json events = Events();
    EXPECT_EQ(events[0]["conditions"][0]["type"], "DepartScene");
    EXPECT_EQ(events[0]["events"].back()["kind"], "comment");
    // The start event had one sub-event, so the comment is its second, at [0, 1].
    studio().Apply("events.move", {{"scene", 0}, {"events", {{0, 1}}}, {"parent", json::array()}, {"at", 0}});
    EXPECT_EQ(Events(), before);
    // [1, 0] lies inside [1]: moving the event there would cut it off from the sheet.
    EXPECT_THROW(studio().Apply("events.move", {{"scene", 0}, {"events", {{1}}}, {"parent", {1, 0}}, {"at", 0}}),
                 EditError);
    EXPECT_THROW(studio().Apply("events.add", {{"scene", 0}, {"parent", {0}}, {"at", 0}, {"kind", "standard"}}),
                 EditError)
        << "a comment holds no sub-events";
}

TEST_F(StudioEvents, InstructionsAreAddedWithTheirParametersMovedBetweenEventsAndInverted)
{
    studio().Apply("events.add", {{"scene", 0}, {"parent", json::array()}, {"at", -1}});
    // The event was added at the end, so its index is the new size less one. It stays valid below,
    // as no later step adds or removes events.
    const int last = static_cast<int>(Events().size()) - 1;
    const json at = {{"scene", 0}, {"event", {last}}};
    json add = at;
    add.update({{"list", "conditions"}, {"at", -1}, {"type", "PosX"}});
    studio().Apply("instructions.add", add);
    json set = at;
    set.update({{"list", "conditions"}, {"index", 0}, {"parameter", 1}, {"value", " 2 *  VAL(x[]) "}});
    studio().Apply("instruction.set", set);
    studio().Apply("instructions.invert",
                   {{"scene", 0}, {"items", {{{"event", {last}}, {"list", "conditions"}, {"index", 0}}}}});
    json condition = Events()[last]["conditions"][0];
    // The typed spaces are kept as they are. Only parameter 1 was set: the empty text and "=" are
    // what the new condition started with.
    EXPECT_EQ(condition["parameters"], json::parse(R"(["", " 2 *  VAL(x[]) ", "="])"));
    EXPECT_TRUE(condition["inverted"]);
    EXPECT_THROW(studio().Apply("instructions.add",
                                [&]
                                {
                                    // Works on a copy, so that only the type differs from the
                                    // request accepted above.
                                    json bad = add;
                                    bad["type"] = "NoSuchThing";
                                    return bad;
                                }()),
                 EditError);

    // The start event's first action moves before it; an action moved to the conditions is one.
    studio().Apply("instructions.move", {{"scene", 0},
                                         {"items", {{{"event", {1}}, {"list", "actions"}, {"index", 0}}}},
                                         {"event", {last}},
                                         {"list", "actions"},
                                         {"at", 0}});
    EXPECT_EQ(Events()[last]["actions"][0]["type"], "MontreSouris");
    EXPECT_EQ(Events()[1]["actions"].size(), 0u);
    // The condition goes to the end of the same event's actions. The action moved there before is
    // at 0, so this one is at 1.
    studio().Apply("instructions.move", {{"scene", 0},
                                         {"items", {{{"event", {last}}, {"list", "conditions"}, {"index", 0}}}},
                                         {"event", {last}},
                                         {"list", "actions"},
                                         {"at", -1}});
    EXPECT_EQ(Events()[last]["actions"][1]["type"], "PosX");
    // Copying gives the XML that would be written, which shows that the moved condition is now
    // written as an <Action>.
    const std::string moved =
        studio().Copy({{"scene", 0}, {"items", {{{"event", {last}}, {"list", "actions"}, {"index", 1}}}}});
    EXPECT_NE(moved.find("<Action>\n        <Type value=\"PosX\" loc=\"true\" />"), std::string::npos) << moved;
}

TEST_F(StudioEvents, CopiedEventsPasteBackAsTheSameXmlHereAndInAnotherGame)
{
    const std::string copied = studio().Copy({{"scene", 0}, {"events", {{1}, {2}}}});
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(copied.rfind("<Events>\n    <Event>", 0), 0u) << copied;
    studio().Apply("events.add", {{"scene", 1}, {"parent", json::array()}, {"at", 0}, {"xml", copied}});
    // Events 1 and 2 of the title scene were pasted at the top of the other one, so they are its
    // events 0 and 1.
    EXPECT_EQ(Events(1)[0], Events(0)[1]);
    EXPECT_EQ(Events(1)[1], Events(0)[2]);

    TempDirectory other;
    Studio elsewhere(other.Path() / "new");
    elsewhere.Apply("events.add", {{"scene", 0}, {"parent", json::array()}, {"at", 0}, {"xml", copied}});
    // Copying from the other game must give the very text that was pasted, so nothing is lost or
    // reformatted on the way.
    EXPECT_EQ(elsewhere.Copy({{"scene", 0}, {"events", {{0}, {1}}}}), copied);

    // Conditions pasted into an event go to its conditions, whatever list was chosen.
    const std::string condition =
        studio().Copy({{"scene", 0}, {"items", {{{"event", {1}}, {"list", "conditions"}, {"index", 0}}}}});
    EXPECT_EQ(condition.rfind("<Conditions>", 0), 0u) << condition;
    const json result =
        elsewhere.Apply("instructions.add",
                        {{"scene", 0}, {"event", {0}}, {"list", "actions"}, {"at", -1}, {"xml", condition}})["result"];
    EXPECT_EQ(result["list"], "conditions");
    // The pasted start event brought one condition of its own, and the paste adds the second.
    EXPECT_EQ(elsewhere.State()["document"]["scenes"][0]["events"][0]["conditions"].size(), 2u);
}

TEST_F(StudioEvents, PastedTextThatIsNotEventsIsRefusedWholeWithAMessage)
{
    const std::string before = studio().Text();
    // Each text comes with a part of the message expected for it. The mixed case holds an event
    // that could be pasted alone, so it shows that nothing is taken from a text refused in part.
    const std::pair<const char*, const char*> cases[] = {
        {"<Event><Type value=\"AND\" /><Conditions>", "is not XML the studio can read"},
        {"just words", "holds no XML element"},
        {"", "holds no XML element"},
        {"<Events />", "is empty"},
        {"<Scene nom=\"x\" />", "holds <Scene>"},
        {"<Event><Type value=\"AND\" /></Event><Action><Type value=\"Quit\" /></Action>", "one kind at a time"},
        {"<Conditions><Condition><Type value=\"Toujours\" /></Condition></Conditions>", "select an event"},
        {"<Event><Com1 value=\"€\" /></Event>", "only Latin-1"},
    };
    for (const auto& [text, message] : cases)
    {
        try
        {
            studio().Apply("events.add", {{"scene", 0}, {"parent", json::array()}, {"at", 0}, {"xml", text}});
            ADD_FAILURE() << text << " was pasted";
        }
        catch (const EditError& refused)
        {
            EXPECT_NE(std::string(refused.what()).find(message), std::string::npos) << text << ": " << refused.what();
        }
    }
    // Checked once after all the cases: any one of them leaving something behind would show here.
    EXPECT_EQ(studio().Text(), before);
}

TEST_F(StudioEvents, AnExpressionIsJudgedAsTypedWithThePlaceOfItsMistake)
{
    // Gives the first finding, or null when the expression has none. The scene is number 1, whose
    // objects decide which names are known; `number` tells whether a number or a text is expected.
    const auto first = [&](const std::string& text, bool number)
    {
        const json found = studio().CheckExpressionText(1, text, number)["findings"];
        return found.empty() ? json(nullptr) : found[0];
    };
    EXPECT_EQ(first("OBJ(Etoile[x]) + 2", true), nullptr);
    // Positions count from 0: in "1 + * 2" the misplaced "*" is character 4, and in the next case
    // character 4 is where OBJ begins.
    EXPECT_EQ(first("1 + * 2", true)["position"], 4);
    EXPECT_EQ(first("3 + OBJ(Nobody[x])", true)["position"], 4);
    EXPECT_NE(first("3 + OBJ(Nobody[x])", true)["message"].get<std::string>().find("Nobody"), std::string::npos);
    // Counted in the whole text, not within the quoted part: the closing quote, where an operand
    // is still missing, is character 15.
    EXPECT_EQ(first("Score : CAL\"2 +\"", false)["position"], 15);
    EXPECT_THROW(studio().CheckExpressionText(9, "1", true), EditError);
}

TEST_F(StudioEvents, AFindingOnAParameterNamesItsEventInstructionAndParameter)
{
    // The channel of the game scene's music.
    studio().Apply(
        "instruction.set",
        {{"scene", 1}, {"event", {1}}, {"list", "actions"}, {"index", 1}, {"parameter", 1}, {"value", "1 +"}});
    bool found = false;
    const json findings = studio().State()["findings"];
    // Findings without a parameter give -1 and are passed over, so the test does not depend on how
    // many others there are or on their order.
    for (const json& finding : findings)
        if (finding["target"].value("parameter", -1) == 1 && finding["target"]["panel"] == "events")
        {
            EXPECT_EQ(finding["target"]["scene"], 1);
            EXPECT_EQ(finding["target"]["event"], json::parse("[1]"));
            EXPECT_EQ(finding["target"]["list"], "actions");
            EXPECT_EQ(finding["target"]["index"], 1);
            // "1 +" is three characters long, so 3 points just past its end, where the missing
            // operand should begin.
            EXPECT_EQ(finding["position"], 3);
            found = true;
        }
    EXPECT_TRUE(found) << findings.dump(1);
}
} // namespace
