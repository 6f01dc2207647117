/*
 * Checks how a scene's events are made ready to run: links give way to copies of the events they
 * name, comments are dropped, and instructions are bound to functions or flow kinds by name. The
 * fixture sets up a small game, puts a list into the scene, expands it in place and compares a
 * one-line text of the resulting tree. Errors gather in the scene's report, so a case that expects
 * exactly one message per round starts each round with a fresh report. The binding cases need no
 * scene: they pass events and an instruction table to the optimizer and look at the pointers and
 * flows that come back.
 */
#include "events/Preprocessing.h"
#include "diagnostics/Latin1.h"
#include "e2e/Process.h"
#include "events/ChercherScene.h"
#include "events/EventsOptimizer.h"
#include "instructions/AllInstructions.h"
#include "model/Event.h"
#include "model/Game.h"
#include "runtime/RuntimeScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The label goes into com1, the field Describe prints, so a copy made by a link can be recognised
// in the result.
Event Labelled(const std::string& label, const std::string& type = "AND", const std::vector<Event>& subEvents = {})
{
    Event event;
    event.type = type;
    event.com1 = label;
    event.events = subEvents;
    return event;
}

// Both ends are included and count from 1: 2 to 3 of "a b c d" is "b c". The pair -1, -1 stands
// for the whole list.
Event Link(const std::string& sceneName, int start, int end)
{
    Event link;
    link.type = "Link";
    link.sceneLinked = sceneName;
    link.startEvent = start;
    link.endEvent = end;
    return link;
}

std::vector<Event> LabelledList(const std::vector<std::string>& labels)
{
    std::vector<Event> events;
    for (const std::string& label : labels)
        events.push_back(Labelled(label));
    return events;
}

// "x b (s) link": labels, a link as "link", sub-events in parentheses.
std::string Describe(const std::vector<Event>& events)
{
    std::string text;
    for (const Event& event : events)
    {
        // The space is added only once there is text, so a nested list starts right after its
        // parenthesis: f holding c gives "f (c)".
        text += (text.empty() ? "" : " ") + (event.type == "Link" ? "link" : event.com1);
        if (!event.events.empty())
            text += " (" + Describe(event.events) + ")";
    }
    return text;
}

// An empty list has depth 0 and a flat one 1, so f holding c gives 2.
int Depth(const std::vector<Event>& events)
{
    int depth = 0;
    for (const Event& event : events)
        depth = std::max(depth, 1 + Depth(event.events));
    return depth;
}

// Counts the events of all levels, where size() sees the top one only: f holding c counts 2.
std::size_t Count(const std::vector<Event>& events)
{
    std::size_t count = events.size();
    for (const Event& event : events)
        count += Count(event.events);
    return count;
}

class Preprocessing : public testing::Test
{
protected:
    Preprocessing()
    {
        game.scenes.resize(4);
        game.scenes[0].name = "Main";
        game.scenes[1].name = "Other";
        game.scenes[1].events = LabelledList({"a", "b", "c", "d"});
        game.scenes[2].name = "Empty";
        game.scenes[3].name = "Other"; // a second scene of that name is never linked
        game.scenes[3].events = LabelledList({"wrong"});
    }

    // The scene gets a copy of the list and is expanded in place. Errors add up over several
    // calls, as nothing here clears them.
    std::string Expand(const std::vector<Event>& events)
    {
        scene.events = events;
        PreprocessEventList(game, scene.events, scene.errors);
        return Describe(scene.events);
    }

    // Declared before the scene, which is given its address: members are built in this order and
    // destroyed in reverse, so the game outlives the scene.
    Game game;
    RuntimeScene scene{nullptr, &game};
};

TEST_F(Preprocessing, LinkIsReplacedByCopiesOfItsRange)
{
    EXPECT_EQ(Expand({Labelled("x"), Link("Other", 2, 3), Labelled("y")}), "x b c y");
    EXPECT_EQ(Expand({Labelled("x"), Link("Other", -1, -1), Labelled("y")}), "x a b c d y");
    // Each link counts its range in the linked scene's list, whatever was inserted before it: 4 to
    // 4 gives d, then 1 to 1 gives a.
    EXPECT_EQ(Expand({Link("Other", 4, 4), Link("Other", 1, 1)}), "d a");
    EXPECT_TRUE(scene.errors.errorMessages.empty());
    // The linked scene keeps its own events, so further links to it find the same list.
    EXPECT_EQ(Describe(game.scenes[1].events), "a b c d");
}

TEST_F(Preprocessing, BadRangesAreReportedAndStopTheirList)
{
    const std::string outside = "Impossible d'insérer les évènements du lien"_latin1;
    const std::string inverted = "Impossible d'insérer les évènements du lien ( la fin est avant le départ )"_latin1;
    struct Case
    {
        Event link;
        std::string message;
    };
    // Empty has nothing to take even as a whole; 0 lies before the first event and 5 past the last
    // of four; a start of -1 with a real end does not mean the whole list; 3 to 2 has both ends in
    // the list but reversed.
    const std::vector<Case> cases = {{Link("Empty", -1, -1), outside}, {Link("Other", 0, 2), outside},
                                     {Link("Other", 2, 5), outside},   {Link("Other", 5, 5), outside},
                                     {Link("Other", -1, 2), outside},  {Link("Other", 3, 2), inverted}};
    for (const Case& c : cases)
    {
        // Without a fresh report the messages of earlier cases would still be there, and the check
        // for exactly one would fail from the second case on.
        scene.errors = ErrorReport();
        testing::internal::CaptureStdout();
        // The last link is valid, yet it stays a link, because the bad one before it ends the work
        // on this list. What came earlier is kept.
        EXPECT_EQ(Expand({Labelled("x"), c.link, Link("Other", 1, 1)}), "x link link");
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
        EXPECT_EQ(scene.errors.errorMessages[0], c.message) << c.link.startEvent << ".." << c.link.endEvent;
        // The position of the bad link in its list, counted from 0: x is 0, the link 1.
        EXPECT_EQ(scene.errors.errorEvents[0], 1);
        EXPECT_EQ(scene.errors.errorLevels[0], 2);
        EXPECT_EQ(scene.errors.errorImages[0], "");
        EXPECT_EQ(scene.errors.errorObjects[0], "");
    }
}

TEST_F(Preprocessing, LinkToMissingSceneSilentlyStopsItsListOnly)
{
    // The missing scene stops the inner list, so the valid link after it stays too. The outer list
    // goes on, and 2 to 2 gives b.
    EXPECT_EQ(Expand({Labelled("x", "AND", {Link("Nowhere", 1, 1), Link("Other", 1, 1)}), Link("Other", 2, 2)}),
              "x (link link) b");
    EXPECT_TRUE(scene.errors.errorMessages.empty());
}

TEST_F(Preprocessing, LinksInSubEventsAndAmongLinkedEventsAreExpanded)
{
    // The events brought in by a link hold links themselves, one at the top and one under e. Both
    // must be expanded after insertion, which gives "a e (d)".
    game.scenes[2].events = {Link("Other", 1, 1), Labelled("e", "AND", {Link("Other", 4, 4)})};
    EXPECT_EQ(Expand({Labelled("f", "Dossier", {Link("Other", 3, 3)}), Link("Empty", -1, -1)}), "f (c) a e (d)");
}

// A scene that links itself would grow without end.
TEST_F(Preprocessing, SelfLinkStopsAfterTheBoundOnLinkedEvents)
{
    // Each expansion adds one more x and the same link again, so only a bound can end it.
    game.scenes[0].events = {Labelled("x"), Link("Main", -1, -1)};
    scene.events = game.scenes[0].events;
    testing::internal::CaptureStdout();
    PreprocessEventList(game, scene.events, scene.errors);
    testing::internal::GetCapturedStdout();
    // The 100000 events that links may insert, plus the two the list began with. The lower limit
    // below shows that expansion does not give up early.
    EXPECT_LE(Count(scene.events), 100002u);
    EXPECT_GT(Count(scene.events), 1000u);
    ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
    EXPECT_EQ(scene.errors.errorMessages[0],
              "Impossible d'insérer les évènements du lien ( plus de 100000 évènements insérés par les liens )"_latin1);
}

TEST_F(Preprocessing, SelfLinkInSubEventsStopsAtTheNestingBound)
{
    // Each expansion puts another y and f one level deeper. That is two events a level, about 2000
    // at 1000 levels, so the nesting bound is met long before the one on inserted events.
    game.scenes[0].events = {Labelled("y"), Labelled("f", "Dossier", {Link("Main", -1, -1)})};
    scene.events = game.scenes[0].events;
    testing::internal::CaptureStdout();
    PreprocessEventList(game, scene.events, scene.errors);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Depth(scene.events), 1000);
    ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
    EXPECT_EQ(
        scene.errors.errorMessages[0],
        "Impossible d'insérer les évènements du lien ( sous-évènements imbriqués sur plus de 1000 niveaux )"_latin1);
}

// Links that insert few events but many instructions, or much text, are bounded by those too.
TEST_F(Preprocessing, SelfLinkStopsAtTheBoundsOnLinkedInstructionsAndBytes)
{
    Event manyActions = Labelled("x");
    manyActions.actions.assign(5000, Instruction("MettreX"));
    Event bigParameter = Labelled("x");
    bigParameter.actions = {Instruction("ModVarScene", {OVExpression(std::string(1000000, '1'))}, true)};
    struct Case
    {
        Event event;
        std::string bound;
        std::size_t inserted; // copies of the event the bound lets in
    };
    // 200000 / 5000 lets in exactly 40 copies, so reaching the bound is still allowed. 16777216 /
    // 1000000 lets in 16 whole copies, as a seventeenth would pass it. Both stay far below the
    // bound on events.
    const Case cases[] = {{manyActions, "200000 conditions et actions insérées"_latin1, 40},
                          {bigParameter, "16777216 octets de paramètres insérés"_latin1, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bound);
        scene.errors = ErrorReport();
        game.scenes[0].events = {c.event, Link("Main", -1, -1)};
        scene.events = game.scenes[0].events;
        testing::internal::CaptureStdout();
        PreprocessEventList(game, scene.events, scene.errors);
        testing::internal::GetCapturedStdout();
        // The event the list began with, the inserted copies, and the last link, which stays
        // unexpanded: 42 events in the first case, 18 in the second.
        EXPECT_EQ(scene.events.size(), 1 + c.inserted + 1);
        ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
        EXPECT_EQ(scene.errors.errorMessages[0],
                  "Impossible d'insérer les évènements du lien ( plus de "_latin1 + c.bound + " par les liens )");
    }
}

// Expanding used to erase and insert in place: a self link at the head of its list took minutes,
// and one beside a parameter of a megabyte gigabytes.
TEST_F(Preprocessing, HostileLinksExpandInLinearTimeAndBoundedMemory)
{
    Event bigParameter = Labelled("x");
    bigParameter.actions = {Instruction("ModVarScene", {OVExpression(std::string(1000000, '1'))}, true)};
    // In the first list each expansion puts the link at the head again, in front of all that was
    // inserted. The second has 20000 separate links, each giving one event. In the third each copy
    // carries a megabyte of text, so copies kept needlessly show up as memory.
    const std::vector<std::vector<Event>> lists = {
        {Link("Main", -1, -1), Labelled("x"), Labelled("y")},
        std::vector<Event>(20000, Link("Other", 1, 1)),
        {Link("Main", -1, -1), bigParameter},
    };
    for (const std::vector<Event>& list : lists)
    {
        game.scenes[0].events = list;
        // Expansion runs in a child process, so that whether it finishes and how far its memory
        // grows can be checked for each list.
        const ChildRun run = RunInChild(
            [this]
            {
                scene.events = game.scenes[0].events;
                PreprocessEventList(game, scene.events, scene.errors);
            },
            30);
        EXPECT_TRUE(run.finished);
        // 100 MB, well above the 16 MB or so of text that the bound on bytes lets the third list
        // insert.
        EXPECT_LT(run.peakGrowthKB, 100 * 1024);
    }
}

TEST_F(Preprocessing, CommentsAreRemovedAtEveryLevelAndOtherMarkersStay)
{
    // Comments stand at the head, in the middle, at the end and inside f, so removal must neither
    // skip a neighbour nor miss a sub-list. The end marker and the unexpanded link have other
    // types and stay.
    std::vector<Event> events = {
        Labelled("c1", "Commentaire"), Labelled("f", "Dossier", {Labelled("c2", "Commentaire"), Labelled("s")}),
        Labelled("c3", "Commentaire"), Labelled("end", "DossierFin"),
        Link("Nowhere", 1, 1),         Labelled("c4", "Commentaire")};
    EventsOptimizer::DeleteUselessEvents(events);
    EXPECT_EQ(Describe(events), "f (s) end link");
}

TEST_F(Preprocessing, SceneIsExpandedCleanedAndBound)
{
    // The second event turns into a comment that reaches the scene only through the link, so
    // comments must be removed after expansion: a, b and c come in, then b goes, along with the
    // scene's own comment.
    game.scenes[1].events[1].type = "Commentaire";
    game.scenes[1].events[2].conditions = {Instruction("Toujours")};
    scene.events = {Link("Other", 1, 3), Labelled("c", "Commentaire")};
    const std::vector<BoundEvent> bound = PreprocessScene(scene, game, GetInstructionTable());
    ASSERT_EQ(Describe(scene.events), "a c");
    ASSERT_EQ(bound.size(), 2u);
    // The bound list runs parallel to the cleaned events, so index 1 is c, whose condition must
    // have been found in the table.
    EXPECT_NE(bound[1].conditions.at(0).function, nullptr);
}

// ---- Binding ---------------------------------------------------------------------------------

bool ConditionOpacity(RuntimeScene&, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    return true;
}

// Has the same signature as ConditionOpacity, so the compiler would not notice one bound in place
// of the other. Only the addresses tell them apart.
bool ActionOpacity(RuntimeScene&, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    return false;
}

TEST(Binding, ConditionAndActionOfTheSameNameBindToTheirOwnFunctions)
{
    InstructionTable table;
    table.conditions["Opacity"] = ConditionOpacity;
    table.actions["Opacity"] = ActionOpacity;
    // Registered as an action only, so a condition of this name must find nothing.
    table.actions["MettreX"] = ActionOpacity;

    Event event;
    event.conditions = {Instruction("Opacity"), Instruction("MettreX"), Instruction("opacity")};
    event.actions = {Instruction("Opacity")};
    std::vector<Event> events = {event, event};
    events[1].events = {event};
    const std::vector<BoundEvent> all = EventsOptimizer::OptimizeFunctionsCalls(events, table);

    // The result has the shape of the event tree, so a sub-event is found under the same indexes.
    // One event at the top and one below are checked, as binding must reach both.
    for (const BoundEvent* bound : {&all[0], &all[1].events[0]})
    {
        EXPECT_EQ(bound->conditions[0].function, &ConditionOpacity);
        EXPECT_EQ(bound->actions[0].function, &ActionOpacity);
        EXPECT_EQ(bound->conditions[1].function, nullptr); // an action name is no condition
        EXPECT_EQ(bound->conditions[2].function, nullptr); // names are exact
        EXPECT_EQ(bound->conditions[1].flow, InstructionFlow::None);
    }
}

TEST(Binding, FlowNamesAreBoundForConditionsAndActionsApart)
{
    struct Case
    {
        std::string name;
        InstructionFlow asCondition;
        InstructionFlow asAction;
    };
    // Repeat and ForEach are flow on both sides, While only as a condition, Quit and Scene only as
    // actions. The last row shows that case counts.
    const std::vector<Case> cases = {
        {"Repeat", InstructionFlow::Repeat, InstructionFlow::Repeat},
        {"ForEach", InstructionFlow::ForEach, InstructionFlow::ForEach},
        {"While", InstructionFlow::While, InstructionFlow::None},
        {"Quit", InstructionFlow::None, InstructionFlow::Quit},
        {"Scene", InstructionFlow::None, InstructionFlow::Scene},
        {"repeat", InstructionFlow::None, InstructionFlow::None},
    };
    for (const Case& c : cases)
    {
        Event event;
        event.conditions = {Instruction(c.name)};
        event.actions = {Instruction(c.name)};
        // The table is empty, so the flow comes from the name alone and no function can be found.
        const std::vector<BoundEvent> events = EventsOptimizer::OptimizeFunctionsCalls({event}, InstructionTable());
        EXPECT_EQ(events[0].conditions[0].flow, c.asCondition) << c.name;
        EXPECT_EQ(events[0].actions[0].flow, c.asAction) << c.name;
        EXPECT_EQ(events[0].conditions[0].function, nullptr) << c.name;
    }
}

TEST(Binding, PlayerTableHoldsTheExecutorsOwnInstructions)
{
    const InstructionTable& table = GetInstructionTable();
    for (const char* name : {"Toujours", "DepartScene"})
        EXPECT_EQ(table.conditions.count(name), 1u) << name;
    for (const char* name : {"ModVarScene", "ModVarSceneTxt", "ModVarGlobal", "ModVarGlobalTxt"})
    {
        EXPECT_EQ(table.actions.count(name), 1u) << name;
        EXPECT_EQ(table.conditions.count(name), 0u) << name;
    }
    EXPECT_EQ(table.actions.count("Toujours"), 0u);
}

TEST(Binding, PlayerTableBindsOpacityConditionAndActionApart)
{
    Event event;
    event.conditions = {Instruction("Opacity")};
    event.actions = {Instruction("Opacity")};
    const std::vector<BoundEvent> events = EventsOptimizer::OptimizeFunctionsCalls({event}, GetInstructionTable());
    // Both must be found first: if just one were null, the two would differ and the last check
    // would pass without proving anything.
    ASSERT_NE(events[0].conditions[0].function, nullptr);
    ASSERT_NE(events[0].actions[0].function, nullptr);
    EXPECT_NE(events[0].conditions[0].function, events[0].actions[0].function);
}

TEST(ChercherScene, FindsTheFirstSceneOfExactlyThatName)
{
    std::vector<Scene> scenes(3);
    scenes[0].name = "Menu";
    scenes[1].name = "Level";
    scenes[2].name = "Level";
    // Two scenes have this name, and the lower index wins. When no name matches exactly, or the
    // list is empty, the answer is -1.
    EXPECT_EQ(ChercherScene(scenes, "Level"), 1);
    EXPECT_EQ(ChercherScene(scenes, "Menu"), 0);
    EXPECT_EQ(ChercherScene(scenes, "level"), -1);
    EXPECT_EQ(ChercherScene({}, "Menu"), -1);
}
} // namespace
