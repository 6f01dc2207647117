/*
 * Runs frames of hand-built events and checks what they did through the traces, counts and
 * variables they leave in the scene. Conditions decide whether an event's actions run and narrow
 * the instances they reach; sub-events follow and inherit those picks. Loops rerun the part of an
 * event after them, and a scene change or quit request cuts the frame short in ways that depend on
 * where it is made. The scene keeps its variables between frames, so a test that compares several
 * cases clears them first. The last tests read the profiler's samples.
 */
#include "ExecutorFixture.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Profiler.h"

#include <cstring>
#include <map>

namespace
{
using Executor = ExecutorFixture;

// ---- Conditions and event types ------------------------------------------------------------

TEST_F(Executor, EventTypesCombineConditionsTheirOwnWay)
{
    // One event type with its conditions and the labels expected in order. "Autre" runs its
    // actions even when both conditions are false.
    struct Case
    {
        std::string type;
        std::vector<Instruction> conditions;
        std::string trace; // conditions evaluated, then "act" when the actions ran
    };
    const std::vector<Case> cases = {
        {"AND", {}, "act "},
        {"AND", {Make("TestTrue", {"a"}), Make("TestTrue", {"b"})}, "a b act "},
        {"AND", {Make("TestFalse", {"a"}), Make("TestTrue", {"b"})}, "a "}, // stops at the first false one
        {"AND", {Make("TestTrue", {"a"}), Make("TestFalse", {"b"}), Make("TestTrue", {"c"})}, "a b "},
        {"OR", {}, "act "},
        {"OR", {Make("TestTrue", {"a"}), Make("TestFalse", {"b"})}, "a b act "}, // evaluates every one
        {"OR", {Make("TestFalse", {"a"}), Make("TestTrue", {"b"})}, "a b act "},
        {"OR", {Make("TestFalse", {"a"}), Make("TestFalse", {"b"})}, "a b "},
        {"Autre", {Make("TestFalse", {"a"}), Make("TestFalse", {"b"})}, "a b act "},
    };
    for (const Case& c : cases)
    {
        // The trace is itself a scene variable and grows from run to run, so it must be emptied
        // before the next case.
        scene.variables.variables.clear();
        scene.events = {MakeEvent(c.conditions, {Make("TestTrace", {"act"})}, {}, c.type)};
        EXPECT_EQ(Run(), FrameResult::GoOn());
        EXPECT_EQ(Trace(), c.trace) << c.type << " with " << c.conditions.size() << " conditions";
    }
}

// An event finishes its own actions before its sub-events start. When c2 fails, only that
// sub-event is skipped; when c3 fails, the sub-event below it never runs either.
TEST_F(Executor, ActionsThenSubEventsRunInOrder)
{
    scene.events = {MakeEvent({}, {Make("TestTrace", {"a"}), Make("TestTrace", {"b"})},
                              {MakeEvent({Make("TestTrue", {"c1"})}, {Make("TestTrace", {"s1"})}),
                               MakeEvent({Make("TestFalse", {"c2"})}, {Make("TestTrace", {"s2"})})}),
                    MakeEvent({Make("TestFalse", {"c3"})}, {Make("TestTrace", {"x"})},
                              {MakeEvent({}, {Make("TestTrace", {"never"})})}),
                    MakeEvent({}, {Make("TestTrace", {"z"})})};
    Run();
    EXPECT_EQ(Trace(), "a b c1 s1 c2 c3 z ");
}

// A folder runs what it contains, while its end marker and a link left in the list do nothing,
// even though the link names a scene the game does not have.
TEST_F(Executor, FoldersRunTheirSubEventsAndMarkersDoNothing)
{
    Event folder = MakeEvent({}, {}, {MakeEvent({}, {Make("TestTrace", {"inside"})})}, "Dossier");
    Event link = MakeEvent({}, {}, {}, "Link");
    link.sceneLinked = "Missing";
    scene.events = {folder, MakeEvent({}, {}, {}, "DossierFin"), link, MakeEvent({}, {Make("TestTrace", {"after"})})};
    EXPECT_EQ(Run(), FrameResult::GoOn());
    EXPECT_EQ(Trace(), "inside after ");
}

// The flag is cleared by hand between the two frames. The first frame traces "start always", the
// second only "always".
TEST_F(Executor, SceneStartHoldsDuringTheFirstFrameOnly)
{
    scene.events = {MakeEvent({Make("DepartScene")}, {Make("TestTrace", {"start"})}),
                    MakeEvent({Make("Toujours")}, {Make("TestTrace", {"always"})})};
    Run();
    scene.firstLoop = false;
    Run();
    EXPECT_EQ(Trace(), "start always always ");
}

// An unknown condition keeps its event from acting, but in an OR event the next condition is still
// tried. An unknown action is skipped and the actions after it run. Nothing remembers that a name
// was already reported, so the second frame prints the same four lines.
TEST_F(Executor, UnknownNamesAreReportedEachTimeTheyRun)
{
    scene.events = {
        MakeEvent({Make("MettreX")}, {Make("TestTrace", {"never"})}),
        MakeEvent({}, {Make("Inconnue"), Make("Extension:Action"), Make("TestTrace", {"goes on"})}),
        MakeEvent({Make("Quit"), Make("TestTrue", {"or"})}, {}, {}, "OR"), // "Quit" is no condition
    };
    testing::internal::CaptureStdout();
    Run();
    Run();
    // Each on a line of its own.
    const std::string once = " Condition Type inconnu : MettreX\n Type inconnu : Inconnue\n"
                             " Type inconnu : Extension:Action\n Condition Type inconnu : Quit\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), once + once);
    EXPECT_EQ(Trace(), "goes on or goes on or ");
}

// ---- Picking through events ----------------------------------------------------------------

class ExecutorPicking : public ExecutorFixture
{
protected:
    // The enemies are made before the players because members are initialised in the order they
    // are declared. The scene therefore holds enemies at indexes 0 to 4 and players at 5 and 6,
    // which the test that looks at instances from index 7 on relies on.
    ExecutorPicking()
        : enemies(AddInstances("Enemy", {0, 50, 100, 150, 200})), players(AddInstances("Player", {0, 500}))
    {
    }

    // These share ownership with the scene. A test about lifetimes must empty them first, or the
    // instances would stay alive here.
    std::vector<std::shared_ptr<RuntimeObject>> enemies;
    std::vector<std::shared_ptr<RuntimeObject>> players;
};

// The comparison is strict, so the enemies at 0 and 50 pass and the one at 100 does not. No
// condition concerned Player, so both players are reached.
TEST_F(ExecutorPicking, ConditionsNarrowTheActionsOfTheirEvent)
{
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "100"})},
                              {Make("TestCount", {"Enemy"}), Make("TestCount", {"Player"})})};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{1, 1, 0, 0, 0}));
    EXPECT_EQ(Counts(players), (std::vector<double>{1, 1}));
}

// The fourth argument inverts the condition, which keeps the enemies at 100, 150 and 200.
TEST_F(ExecutorPicking, InvertedConditionKeepsTheOthers)
{
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "100"}, true, true)}, {Make("TestCount", {"Enemy"})})};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{0, 0, 1, 1, 1}));
}

TEST_F(ExecutorPicking, ActionWithoutConditionReachesEveryInstance)
{
    scene.events = {MakeEvent({}, {Make("TestCount", {"Enemy"})})};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{1, 1, 1, 1, 1}));
}

// A non-local action takes every instance and appends them again to the picked ones, so a local
// action after it acts twice on those already picked.
TEST_F(ExecutorPicking, NonLocalActionAppendsEveryInstanceAgain)
{
    // The condition picks two enemies. The non-local action counts the five once and leaves seven
    // entries in the picks, so the local one counts the first two twice and the others once: 1 + 2
    // = 3 and 1 + 1 = 2.
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "100"})},
                              {Make("TestCount", {"Enemy"}, false), Make("TestCount", {"Enemy"})})};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{3, 3, 2, 2, 2}));
}

// The name is concerned even when nobody passed: an action on it then reaches nobody.
TEST_F(ExecutorPicking, FailedConditionInOrEventLeavesNoInstancePicked)
{
    // The second condition lets the OR event act although no enemy passed. The count then finds an
    // empty pick and does not fall back to the whole scene.
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "-1"}), Make("TestTrue", {"t"})},
                              {Make("TestCount", {"Enemy"})}, {}, "OR")};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{0, 0, 0, 0, 0}));
}

// In the first event, only Enemy has been concerned, so the group reaches the enemies at 0 and 50
// and no player. In the second, the condition is on the group itself and keeps the three enemies
// and the one player below 120.
TEST_F(ExecutorPicking, GroupAfterAConditionOnOneMemberReachesOnlyItsPickedInstances)
{
    AddGroup("Everyone", {"Enemy", "Player"});
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "60"})}, {Make("TestCount", {"Everyone"})}),
                    MakeEvent({Make("TestPosXBelow", {"Everyone", "120"})}, {Make("TestCount", {"Everyone"})})};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{2, 2, 1, 0, 0}));
    EXPECT_EQ(Counts(players), (std::vector<double>{1, 0}));
}

// The first sub-event narrows its picks to the enemies below 60, yet the second still sees the
// parent's four. The third passes them down through an empty level, and the last top event starts
// again from the whole scene.
TEST_F(ExecutorPicking, SubEventsStartFromTheParentsPicksAndSiblingsFromTheSame)
{
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "160"})}, {},
                              {MakeEvent({Make("TestPosXBelow", {"Enemy", "60"})}, {Make("TestCount", {"Enemy"})}),
                               MakeEvent({}, {Make("TestCount", {"Enemy"})}),
                               MakeEvent({}, {}, {MakeEvent({}, {Make("TestCount", {"Enemy"})})})}),
                    MakeEvent({}, {Make("TestCount", {"Enemy"})})};
    Run();
    // 1 + 1 + 1 below 60, 1 + 1 + 1 below 160, 1 for the last sibling at the top.
    EXPECT_EQ(Counts(enemies), (std::vector<double>{4, 4, 3, 3, 1}));
}

// ---- Loops -----------------------------------------------------------------------------------

TEST_F(Executor, RepeatConditionRunsTheRestOfTheEventCountTimes)
{
    // The count is cut to a whole number, so 2.9 gives two passes. With no pass at all, the
    // condition after the loop is not even evaluated, and the actions and sub-events do not run.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"3", "t a s t a s t a s "}, {"2.9", "t a s t a s "}, {"0", ""}, {"-2", ""}, {"", ""}};
    for (const auto& [count, trace] : cases)
    {
        scene.variables.variables.clear();
        scene.events = {MakeEvent({Make("Repeat", {count}), Make("TestTrue", {"t"})}, {Make("TestTrace", {"a"})},
                                  {MakeEvent({}, {Make("TestTrace", {"s"})})})};
        Run();
        EXPECT_EQ(Trace(), trace) << "count " << count;
    }
}

// The first condition leaves the enemies at 0 and 50. Both passes then narrow these to the one at
// 0, which is counted twice, once per pass.
TEST_F(Executor, RepeatConditionPassesStartFromThePicksBeforeIt)
{
    const auto enemies = AddInstances("Enemy", {0, 50, 100});
    scene.events = {MakeEvent(
        {Make("TestPosXBelow", {"Enemy", "60"}), Make("Repeat", {"2"}), Make("TestPosXBelow", {"Enemy", "10"})},
        {Make("TestCount", {"Enemy"})})};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{2, 0, 0}));
}

// The loop ran the sub-events once per pass; the event then runs them once more.
TEST_F(Executor, RepeatActionRunsTheFollowingActionsAndOnceMoreTheSubEvents)
{
    scene.events = {MakeEvent(
        {}, {Make("TestTrace", {"before"}), Make("Repeat", {"3"}), Make("TestTrace", {"a"}), Make("TestTrace", {"b"})},
        {MakeEvent({}, {Make("TestTrace", {"s"})})})};
    Run();
    EXPECT_EQ(Trace(), "before a b s a b s a b s s ");

    scene.variables.variables.clear();
    // With a count of 0, the actions after the loop are skipped, since they belong to it. The
    // event's own run of the sub-events still takes place.
    scene.events[0].actions[1] = Make("Repeat", {"0"});
    Run();
    EXPECT_EQ(Trace(), "before s ");
}

// During a pass, Enemy stands for a single instance, so an enemy is counted once. Other is not
// concerned by the loop and is picked whole in each of the three passes, which gives 3.
TEST_F(Executor, ForEachConditionHandlesEachInstanceAlone)
{
    const auto enemies = AddInstances("Enemy", {0, 50, 100});
    const auto others = AddInstances("Other", {0, 0});
    scene.events = {MakeEvent({Make("ForEach", {"Enemy"})},
                              {Make("TestCount", {"Enemy"}), Make("TestCount", {"Other"}), Make("TestTrace", {"p"})})};
    Run();
    EXPECT_EQ(Counts(enemies), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(Counts(others), (std::vector<double>{3, 3}));
    EXPECT_EQ(Trace(), "p p p ");
}

// The condition after the loop is tested for one instance at a time: the enemies at 0 and 50 pass
// and the one at 100 gives no trace. A name without instances makes no pass.
TEST_F(Executor, ForEachConditionWithConditionsAfterItAndNoInstance)
{
    AddInstances("Enemy", {0, 50, 100});
    scene.events = {
        MakeEvent({Make("ForEach", {"Enemy"}), Make("TestPosXBelow", {"Enemy", "60"})}, {Make("TestTrace", {"p"})}),
        MakeEvent({Make("ForEach", {"Nobody"})}, {Make("TestTrace", {"never"})})};
    Run();
    EXPECT_EQ(Trace(), "p p ");
}

TEST_F(Executor, ForEachActionRunsTheFollowingActionsPerInstanceThenTheSubEventsOnceMore)
{
    // The first enemy is counted by the action and by the sub-event of its pass, which makes 2.
    // The second gets the same, and one more from the final run.
    const auto enemies = AddInstances("Enemy", {0, 50});
    scene.events = {MakeEvent({}, {Make("ForEach", {"Enemy"}), Make("TestCount", {"Enemy"}), Make("TestTrace", {"a"})},
                              {MakeEvent({}, {Make("TestCount", {"Enemy"}), Make("TestTrace", {"s"})})})};
    Run();
    EXPECT_EQ(Trace(), "a s a s s ");
    // Each pass and the final run of the sub-events see one instance: the last one for the final run.
    EXPECT_EQ(Counts(enemies), (std::vector<double>{2, 3}));
}

// A variable that does not exist counts as 0, so i goes from 0 to 3 in three passes and the test
// fails on the fourth try.
TEST_F(Executor, WhileLoopsUntilItsTestChanges)
{
    // While "i" < 3: i = i + 1.
    scene.events = {MakeEvent({Make("While", {""}), Make("TestVarBelow", {"i", "3"})},
                              {Make("ModVarScene", {"i", "1", "+"}), Make("TestTrace", {"p"})})};
    Run();
    EXPECT_EQ(SceneValue("i"), 3);
    EXPECT_EQ(Trace(), "p p p ");

    // "Faux": loop while the test fails, here while not (i < 3) from i = 3: never.
    for (const char* loopWhileFalse : {"Faux", "False"})
    {
        // Clearing the variables makes i start from 0 again. The inverted test then fails as long
        // as i is below 3, and the loop goes on while it fails, so i again ends at 3.
        scene.variables.variables.clear();
        scene.events = {MakeEvent({Make("While", {loopWhileFalse}), Make("TestVarBelow", {"i", "3"}, true, true)},
                                  {Make("ModVarScene", {"i", "1", "+"})})};
        Run();
        EXPECT_EQ(SceneValue("i"), 3) << loopWhileFalse;
    }
}

// The test is the condition after "While" together with every condition after it.
TEST_F(Executor, WhileTestIncludesEveryConditionAfterIt)
{
    // Both limits must hold for another pass, so the lower one decides and i stops at 2, not at 4.
    scene.events = {MakeEvent({Make("While", {""}), Make("TestVarBelow", {"i", "4"}), Make("TestVarBelow", {"i", "2"})},
                              {Make("ModVarScene", {"i", "1", "+"})})};
    Run();
    EXPECT_EQ(SceneValue("i"), 2);
}

// This test can never become false, so the bound ends the loop. The events after it still run in
// the same frame, and the next frame starts the loop again with its full number of passes. The
// scene's error list nevertheless gets one entry for the two frames.
TEST_F(Executor, WhileIsEndedAfterItsBoundWithOneError)
{
    scene.events = {MakeEvent({Make("While", {""}), Make("Toujours")}, {Make("ModVarScene", {"passes", "1", "+"})}),
                    MakeEvent({}, {Make("TestTrace", {"after"})})};
    testing::internal::CaptureStdout();
    Run();
    Run();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(SceneValue("passes"), 2.0 * EventsExecutor::maxWhilePasses);
    EXPECT_EQ(Trace(), "after after ");
    ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
    EXPECT_EQ(scene.errors.errorMessages[0], "Boucle « Tant que » arrêtée après 100000 passages"_latin1);
}

// ---- Instances made and deleted while picked ---------------------------------------------------
// Picks hold instances by address: these run under the sanitizers with instances made, copied and
// deleted while picked, the scene's lists growing under the picks, and the scene emptied after.

// Instances made one by one, and copies made while the copied list is read, join the picks of
// their event while the scene's lists grow many times over.
TEST_F(ExecutorPicking, InstancesMadeWhilePickedJoinThePicksAsTheSceneGrows)
{
    scene.initialObjects.push_back(std::make_shared<Object>("Enemy"));
    // The new instances are placed at 500, above the limit of the event's condition. They can
    // reach the later actions only by joining the picks when they are made, not by passing the
    // test. The sub-event's limit of 1000 lets them through.
    std::vector<Instruction> actions(40, Make("Create", {"Enemy", "500", "0"}));
    actions.push_back(Make("Duplicate", {"Enemy"}));
    actions.push_back(Make("TestCount", {"Enemy"}));
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "60"})}, actions,
                              {MakeEvent({Make("TestPosXBelow", {"Enemy", "1000"})}, {Make("TestCount", {"Enemy"})})})};
    // Two enemies pass and 40 new ones join, so "Duplicate" copies 42 instances. The 84 that are
    // then picked are counted once by the action and once by the sub-event.
    Run();
    // Five enemies and two players, then 40 made and 42 copies.
    ASSERT_EQ(scene.objects.size(), 7u + 40 + 42);
    EXPECT_EQ(Counts(enemies), (std::vector<double>{2, 2, 0, 0, 0}));
    for (std::size_t i = 7; i < scene.objects.size(); ++i)
        ASSERT_EQ(Count(scene.objects[i]), 2) << "instance " << i;
}

// A deleted instance leaves the picks of its name at once and the scene when the frame's events
// have run; the next frame, and one over an emptied scene, pick only what is left.
TEST_F(ExecutorPicking, DeletedInstancesLeaveThePicksThenTheSceneAndNothingOutlivesThem)
{
    // Weak pointers follow the two enemies to be deleted without keeping them alive. The survivors
    // are held separately so that emptying the fixture's list drops its share in the doomed ones.
    std::vector<std::weak_ptr<RuntimeObject>> doomed(enemies.begin(), enemies.begin() + 2);
    const auto survivors = std::vector<std::shared_ptr<RuntimeObject>>(enemies.begin() + 2, enemies.end());
    enemies.clear();
    scene.events = {MakeEvent({Make("TestPosXBelow", {"Enemy", "100"})},
                              {Make("Delete", {"Enemy"}), Make("TestCount", {"Enemy"})},
                              {MakeEvent({}, {Make("TestCount", {"Enemy"})})}),
                    MakeEvent({}, {Make("TestCount", {"Enemy"})})};
    Run();
    EXPECT_EQ(Counts(survivors), (std::vector<double>{1, 1, 1}));
    // The instance still exists here because the scene holds it until its cleanup. Its count of 0
    // shows that neither the actions after "Delete" nor the fresh picks of the next event reached
    // it.
    EXPECT_EQ(Count(doomed[0].lock()), 0);
    scene.GestionObjets();
    // Both pointers can have expired only if no pick made during the frame still owns the
    // instances.
    EXPECT_TRUE(doomed[0].expired() && doomed[1].expired());

    Run();
    // No survivor is below 100, so the first event does nothing this time and the second adds one
    // to each count.
    EXPECT_EQ(Counts(survivors), (std::vector<double>{2, 2, 2}));
    const std::weak_ptr<RuntimeObject> player = players[0];
    players.clear();
    scene.objects.clear();
    EXPECT_TRUE(player.expired());
    Run();
    // The scene is empty, so the counts stay at 2. The survivors live on only through this test's
    // own list.
    EXPECT_EQ(Counts(survivors), (std::vector<double>{2, 2, 2}));
}

// ---- Scene change and quit -------------------------------------------------------------------

TEST_F(Executor, SceneChangeStopsTheFrameAtOnce)
{
    // The result carries the index of "End" in the game's list of scenes, which is 2. The next
    // action, the sub-event and the following event are all skipped.
    scene.events = {MakeEvent({}, {Make("TestTrace", {"a"}), Make("Scene", {"End"}), Make("TestTrace", {"b"})},
                              {MakeEvent({}, {Make("TestTrace", {"sub"})})}),
                    MakeEvent({}, {Make("TestTrace", {"later"})})};
    EXPECT_EQ(Run(), FrameResult::ChangeScene(2));
    EXPECT_EQ(Trace(), "a ");
}

// Case matters, so "end" does not match "End". A name that is not found makes no request and the
// actions go on, until "Level" ends the frame with index 1.
TEST_F(Executor, SceneIsFoundByExactNameOrIgnored)
{
    scene.events = {MakeEvent(
        {}, {Make("Scene", {"end"}), Make("Scene", {"Nowhere"}), Make("TestTrace", {"a"}), Make("Scene", {"Level"})})};
    EXPECT_EQ(Run(), FrameResult::ChangeScene(1));
    EXPECT_EQ(Trace(), "a ");
}

TEST_F(Executor, QuitStopsTheFrameAtOnce)
{
    scene.events = {MakeEvent({}, {Make("Quit"), Make("TestTrace", {"b"})}),
                    MakeEvent({}, {Make("TestTrace", {"later"})})};
    EXPECT_EQ(Run(), FrameResult::EndGame());
    EXPECT_EQ(Trace(), "");
}

// Inside a condition loop the request ends that loop and that event only; a later request replaces it.
TEST_F(Executor, RequestInsideConditionLoopLetsTheFollowingEventsRun)
{
    // The first pass asks to quit, so "x" and the four other passes are dropped. The next event
    // runs all the same, and the request is still returned at the end of the frame.
    scene.events = {
        MakeEvent({Make("Repeat", {"5"})}, {Make("TestTrace", {"r"}), Make("Quit"), Make("TestTrace", {"x"})}),
        MakeEvent({}, {Make("TestTrace", {"later"})})};
    EXPECT_EQ(Run(), FrameResult::EndGame());
    EXPECT_EQ(Trace(), "r later ");

    AddInstances("Enemy", {0, 1});
    scene.variables.variables.clear();
    // The loop over two enemies stops after the first, with a request for scene 1. The endless
    // loop after it is ended by its own request for scene 0, which is the one returned.
    scene.events = {
        MakeEvent({Make("ForEach", {"Enemy"})}, {Make("TestTrace", {"f"}), Make("Scene", {"Level"})}),
        MakeEvent({Make("While", {""}), Make("Toujours")}, {Make("TestTrace", {"w"}), Make("Scene", {"Menu"})}),
        MakeEvent({}, {Make("TestTrace", {"later"})})};
    EXPECT_EQ(Run(), FrameResult::ChangeScene(0));
    EXPECT_EQ(Trace(), "f w later ");
}

// A loop made by an action differs from one made by a condition: the request stops the whole
// frame, so the events after it do not run.
TEST_F(Executor, RequestInsideActionLoopStopsTheFrame)
{
    scene.events = {MakeEvent({}, {Make("Repeat", {"5"}), Make("TestTrace", {"r"}), Make("Scene", {"Level"})},
                              {MakeEvent({}, {Make("TestTrace", {"sub"})})}),
                    MakeEvent({}, {Make("TestTrace", {"later"})})};
    EXPECT_EQ(Run(), FrameResult::ChangeScene(1));
    EXPECT_EQ(Trace(), "r ");

    scene.variables.variables.clear();
    // Here the request comes from a sub-event run inside the loop's first pass. It travels up
    // through the loop and ends the frame too.
    scene.events = {MakeEvent({}, {Make("Repeat", {"5"}), Make("TestTrace", {"r"})},
                              {MakeEvent({}, {Make("TestTrace", {"sub"}), Make("Quit")})}),
                    MakeEvent({}, {Make("TestTrace", {"later"})})};
    EXPECT_EQ(Run(), FrameResult::EndGame());
    EXPECT_EQ(Trace(), "r sub ");
}

// ---- Variables of the scene and the game -----------------------------------------------------

TEST_F(Executor, NumberVariablesChangeBySign)
{
    struct Case
    {
        std::string sign;
        std::string value;
        std::string text;
    };
    // The variable starts at 10 for each row. A sign must match exactly: an empty one, "==" and "
    // +" leave the 10 as it is. Dividing by zero is not refused and gives "inf".
    const std::vector<Case> cases = {{"=", "4", "4"},  {"+", "4", "14"},  {"-", "4", "6"},
                                     {"*", "4", "40"}, {"/", "4", "2.5"}, {"/", "0", "inf"},
                                     {"", "4", "10"},  {"==", "4", "10"}, {" +", "4", "10"}};
    for (const Case& c : cases)
    {
        scene.variables.variables = {Variable("score")};
        scene.variables.variables[0].Setvalue(10);
        scene.events = {MakeEvent({}, {Make("ModVarScene", {"score", c.value, c.sign})})};
        Run();
        EXPECT_EQ(SceneText("score"), c.text) << "sign '" << c.sign << "' value " << c.value;
    }
}

// Creation comes before the sign is looked at, so "untouched" exists with an empty text although
// "?" changes nothing. Adding "Bob" to a new variable gives "Bob", and "*" leaves the title as it
// was. The last check shows that a global change does not create a scene variable.
TEST_F(Executor, MissingVariablesAreCreatedEvenWhenTheSignChangesNothing)
{
    scene.events = {
        MakeEvent({}, {Make("ModVarScene", {"added", "5", "+"}), Make("ModVarScene", {"untouched", "5", "?"}),
                       Make("ModVarSceneTxt", {"name", "Bob", "+"}), Make("ModVarGlobal", {"lives", "3", "="}),
                       Make("ModVarGlobalTxt", {"title", "Orvane", "="}), Make("ModVarGlobalTxt", {"title", " 2", "+"}),
                       Make("ModVarGlobalTxt", {"title", "x", "*"})})};
    Run();
    EXPECT_EQ(SceneText("added"), "5");
    ASSERT_NE(FindVariable(scene.variables, "untouched"), nullptr);
    EXPECT_EQ(SceneText("untouched"), "");
    EXPECT_EQ(SceneText("name"), "Bob");
    ASSERT_NE(FindVariable(*scene.gameVariables, "lives"), nullptr);
    EXPECT_EQ(FindVariable(*scene.gameVariables, "lives")->Getvalue(), 3);
    EXPECT_EQ(FindVariable(*scene.gameVariables, "title")->Gettexte(), "Orvane 2");
    EXPECT_EQ(FindVariable(scene.variables, "lives"), nullptr);
}

// On a text variable, "+" joins and does not add: "12" and "5" give "125", and the number read
// from the same variable follows as 125, not 17.
TEST_F(Executor, TextVariablesSetAndAppendAndKeepTheNumberInStep)
{
    scene.events = {MakeEvent({}, {Make("ModVarSceneTxt", {"t", "12", "="}), Make("ModVarSceneTxt", {"t", "5", "+"})})};
    Run();
    EXPECT_EQ(SceneText("t"), "125");
    EXPECT_EQ(SceneValue("t"), 125);
}

// ---- Profiling -------------------------------------------------------------------------------

const CProfileNode* Child(const CProfileNode* node, const char* name)
{
    // Looks through the direct children only and compares names by content. It returns null when
    // there is none, so callers check the result before using it.
    for (const CProfileNode* child = node->Get_Child(); child; child = child->Get_Sibling())
        if (std::strcmp(child->Get_Name(), name) == 0)
            return child;
    return nullptr;
}

TEST_F(Executor, FrameIsProfiledBySamplesPerEventListConditionAndAction)
{
    scene.events = {MakeEvent({Make("TestTrue", {"a"}), Make("TestTrue", {"b"})}, {Make("TestTrace", {"c"})},
                              {MakeEvent({}, {Make("TestTrace", {"d"})})})};
    // The profiler's tree is shared by the whole program. Clearing it first keeps samples from
    // earlier runs out of the counts, and sampling is switched off again right after the frame.
    CProfileManager::CleanupMemory();
    CProfileManager::SetSampling(true);
    Run();
    CProfileManager::SetSampling(false);
    // Being back at the root means that every sample opened during the frame was closed again.
    EXPECT_EQ(CProfileManager::GetCurrentNode(), &CProfileManager::GetRoot());
    const CProfileNode* frame = Child(&CProfileManager::GetRoot(), "ExecuteEventsScene");
    ASSERT_NE(frame, nullptr);
    const CProfileNode* events = Child(frame, "ExecuteEvents");
    ASSERT_NE(events, nullptr);
    ASSERT_NE(Child(events, "Condition"), nullptr);
    ASSERT_NE(Child(events, "Action"), nullptr);
    EXPECT_EQ(Child(events, "Condition")->Get_Total_Calls(), 2);
    // The sub-events are a list of their own, counted in the same sample with their action.
    EXPECT_EQ(events->Get_Total_Calls(), 2);
    EXPECT_EQ(Child(events, "Action")->Get_Total_Calls(), 2);
}

TEST_F(Executor, SampledFramesAreTimedByEventAndByInstruction)
{
    scene.events = {
        MakeEvent({Make("TestTrue", {"a"})}, {Make("TestTrace", {"b"})}, {MakeEvent({}, {Make("TestTrace", {"c"})})}),
        MakeEvent({Make("TestFalse", {"d"})}, {Make("TestTrace", {"e"})})};
    // Bound once, as the engine binds a scene's events: the profile knows them by their address.
    const std::vector<BoundEvent> bound =
        EventsOptimizer::OptimizeFunctionsCalls(scene.events, testinstructions::TestTable());
    EventsExecutor(scene, bound, parser).ExecuteEventsScene(); // not sampled: nothing is timed
    EXPECT_EQ(scene.eventsProfile.Frames(), 0);
    EXPECT_TRUE(scene.eventsProfile.Slowest().empty());

    CProfileManager::SetSampling(true);
    for (int frame = 0; frame < 2; ++frame)
        EventsExecutor(scene, bound, parser).ExecuteEventsScene();
    CProfileManager::SetSampling(false);
    EXPECT_EQ(scene.eventsProfile.Frames(), 2);
    std::map<std::string, std::int64_t> runs;
    // Starting from the total time of the frames also checks that the slowest item does not exceed
    // that total.
    double previous = scene.eventsProfile.FramesMilliseconds();
    for (const EventsProfile::Item& item : scene.eventsProfile.Slowest())
    {
        runs[item.label] = item.runs;
        EXPECT_LE(item.milliseconds, previous) << item.label; // the slowest first
        previous = item.milliseconds;
    }
    // Event 2 is timed in both frames because its condition is evaluated, but its action never
    // runs and so has no entry. A sub-event is numbered under its parent, as in 1.1.
    const std::map<std::string, std::int64_t> expected = {
        {"Event 1", 2},
        {"Event 1.1", 2},
        {"Event 2", 2},
        {"TestTrue, condition 1 of event 1", 2},
        {"TestTrace, action 1 of event 1", 2},
        {"TestTrace, action 1 of event 1.1", 2},
        {"TestFalse, condition 1 of event 2", 2},
    };
    EXPECT_EQ(runs, expected);
}
} // namespace
