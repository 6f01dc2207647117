/*
 * Runs variable, timer, time scale and background instructions by their type names and compares
 * the outcome with the expected value. Conditions give back a truth value and, for object
 * variables, also leave the instances that passed in objects.objectsPicked. Actions give back
 * nothing here, so their effect is read from the scene, the game's variables or the instance. The
 * tests share the scene of the fixture, and several rely on the order of their calls, since
 * variables and timers made by one action are read by the next condition. Unknown signs recur
 * throughout: they make a comparison fail and a modification do nothing.
 */
#include "instructions/InstructionFixture.h"

#include "events/VariableChange.h"

#include <cmath>
#include <functional>

namespace
{
class VariablesTest : public InstructionFixture
{
protected:
    // Advances the scene's time base by one frame of the given duration.
    void Frame(float seconds)
    {
        // The duration must be set before UpdateTime, which is what moves the scene's timers on.
        scene.frameClock.SetFixedFrameDuration(seconds);
        scene.UpdateTime();
    }

    // Points into scene.timers itself, or is null when no timer has that name. The tests look the
    // timer up again after each action instead of keeping the pointer.
    const ManualTimer* Timer(const std::string& name) const
    {
        for (const ManualTimer& timer : scene.timers)
            if (timer.name == name)
                return &timer;
        return nullptr;
    }
};

// The expected result is the one after inversion, so a failed comparison with inverted set is
// listed as holding.
struct ConditionCase
{
    std::vector<std::string> parameters;
    bool inverted;
    bool holds;
};

TEST_F(VariablesTest, SceneVariableConditionsBySign)
{
    FindOrCreateVariable(scene.variables, "score").Setvalue(10);
    FindOrCreateVariable(scene.variables, "name").Settexte("Bob");
    // A missing variable reads as 0, so 0 >= 10 fails, its inversion holds and 0 = 0 holds. An
    // unknown sign, "==" or " =" with its space, fails the comparison before the inversion is
    // applied, which is why "==" inverted holds. The right side is an expression: 5+5 is read as
    // 10.
    const ConditionCase numbers[] = {
        {{"score", "10", "="}, false, true},
        {{"score", "5+5", ">="}, false, true},
        {{"score", "10", "<"}, false, false},
        {{"score", "10", "!="}, true, true},
        {{"missing", "10", ">="}, false, false},
        {{"missing", "10", ">="}, true, true},
        {{"missing", "0", "="}, false, true},
        {{"score", "10", "=="}, false, false},
        {{"score", "10", " ="}, false, false},
        {{"score", "10", "=="}, true, true},
        {{"score"}, false, false},
        {{}, false, false},
    };
    for (const ConditionCase& c : numbers)
        EXPECT_EQ(Condition("VarScene", c.parameters, c.inverted), c.holds)
            << testing::PrintToString(c.parameters) << " inverted " << c.inverted;

    // Texts know only = and !=. With "<" the comparison fails even for equal texts, and so holds
    // once inverted.
    const ConditionCase texts[] = {
        {{"name", "Bob", "="}, false, true}, {{"name", "Bob", "!="}, false, false},
        {{"name", "Al", "!="}, false, true}, {{"name", "Bob", "<"}, false, false},
        {{"name", "Bob", "<"}, true, true},  {{"missing", "", "="}, false, true},
        {{"missing", "x", "="}, true, true},
    };
    for (const ConditionCase& c : texts)
        EXPECT_EQ(Condition("VarSceneTxt", c.parameters, c.inverted), c.holds)
            << testing::PrintToString(c.parameters) << " inverted " << c.inverted;

    // These conditions ask whether the variable exists, not what it contains.
    EXPECT_TRUE(Condition("VarSceneDef", {"score"}));
    EXPECT_FALSE(Condition("VarSceneDef", {"missing"}));
    EXPECT_TRUE(Condition("VarSceneDef", {"missing"}, true));
    EXPECT_EQ(scene.variables.variables.size(), 2u); // conditions create nothing
}

TEST_F(VariablesTest, GlobalConditionsReadTheGameNotTheScene)
{
    // Both lists hold "lives" with different values, so reading the scene's 1 instead of the
    // game's 3 would fail the first check.
    FindOrCreateVariable(scene.variables, "lives").Setvalue(1);
    FindOrCreateVariable(*scene.gameVariables, "lives").Setvalue(3);
    FindOrCreateVariable(*scene.gameVariables, "who").Settexte("Al");

    EXPECT_TRUE(Condition("VarGlobal", {"lives", "3", "="}));
    EXPECT_TRUE(Condition("VarGlobalTxt", {"who", "Al", "="}));
    EXPECT_TRUE(Condition("VarGlobalDef", {"who"}));
    // "who" exists only in the game's variables, and the scene condition does not fall back on
    // them.
    EXPECT_FALSE(Condition("VarSceneDef", {"who"}));
    EXPECT_FALSE(Condition("VarGlobalDef", {"nothing"}));
}

TEST_F(VariablesTest, ObjectVariableConditionsKeepThePassingInstances)
{
    // The second argument is the x position, used further down as the value of OBJ(Ball[x]).
    const auto a = AddInstance("Ball", 1);
    const auto b = AddInstance("Ball", 2);
    const auto c = AddInstance("Ball", 3);
    FindOrCreateVariable(a->variables, "hits").Setvalue(2);
    FindOrCreateVariable(b->variables, "hits").Setvalue(5);
    FindOrCreateVariable(b->variables, "tag").Settexte("red");

    // Instances pass one by one: 2 < 3 keeps a, 5 < 3 drops b.
    EXPECT_TRUE(Condition("VarObjet", {"Ball", "hits", "3", "<"}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{a, c})); // c has no variable: 0
    // The inversion is applied to each instance, not to the overall answer. That b is found again
    // also shows that a condition run here starts from all the balls, not from those the previous
    // one picked.
    EXPECT_TRUE(Condition("VarObjet", {"Ball", "hits", "3", "<"}, true));
    EXPECT_EQ(objects.objectsPicked, (ObjList{b}));
    // The expected value is evaluated with each instance as context: hits compared with 2.5 x.
    EXPECT_TRUE(Condition("VarObjet", {"Ball", "hits", "OBJ(Ball[x])*2.5", "="}));
    // The right side is 2.5 for a, 5 for b and 7.5 for c, against hits of 2, 5 and 0.
    EXPECT_EQ(objects.objectsPicked, (ObjList{b}));
    EXPECT_FALSE(Condition("VarObjet", {"Ball", "hits", "3", "=<"}));
    // Without an instance to keep, the condition is false even when inverted.
    EXPECT_FALSE(Condition("VarObjet", {"Nobody", "hits", "3", "<"}, true));

    EXPECT_TRUE(Condition("VarObjetTxt", {"Ball", "tag", "red", "="}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{b}));
    // Instances without the variable count as different from "red", so a and c are both kept.
    EXPECT_TRUE(Condition("VarObjetTxt", {"Ball", "tag", "red", "!="}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{a, c}));
    EXPECT_FALSE(Condition("VarObjetTxt", {"Ball", "tag", "red", "+"}));

    EXPECT_TRUE(Condition("VarObjetDef", {"Ball", "hits"}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{a, b}));
    EXPECT_TRUE(Condition("VarObjetDef", {"Ball", "hits"}, true));
    EXPECT_EQ(objects.objectsPicked, (ObjList{c}));
    // Neither the comparisons nor the existence checks on c added the variable they looked for.
    EXPECT_TRUE(c->variables.variables.empty());
}

// The result is what a variable that held 10 contains after the action.
struct ModifyCase
{
    const char* value;
    const char* sign;
    double result;
};

TEST_F(VariablesTest, ModVarObjetChangesEachInstanceBySign)
{
    // Signs that are empty or unknown leave the 10 as it was. Division is not rounded: 10 / 4
    // gives 2.5.
    const ModifyCase cases[] = {
        {"3", "=", 3},   {"3", "+", 13}, {"3", "-", 7},  {"3", "*", 30},
        {"4", "/", 2.5}, {"3", "", 10},  {"3", "x", 10}, {"3", "==", 10},
    };
    for (const ModifyCase& c : cases)
    {
        const auto ball = AddInstance("Ball");
        FindOrCreateVariable(ball->variables, "v").Setvalue(10);
        Action("ModVarObjet", {"Ball", "v", c.value, c.sign});
        EXPECT_EQ(FindVariable(ball->variables, "v")->Getvalue(), c.result) << c.value << " '" << c.sign << "'";
        // The action changes the balls in the scene, so the next case starts with only its own.
        scene.objects.clear();
    }
}

TEST_F(VariablesTest, ModVarObjetCreatesTheVariableAndEvaluatesPerInstance)
{
    const auto a = AddInstance("Ball", 4);
    const auto b = AddInstance("Ball", 6);
    // A variable that does not exist yet starts from 0, so "+" gives 0 + 4 * 2 = 8 for a and 0 + 6
    // * 2 = 12 for b.
    Action("ModVarObjet", {"Ball", "double", "OBJ(Ball[x])*2", "+"});
    EXPECT_EQ(FindVariable(a->variables, "double")->Getvalue(), 8);
    EXPECT_EQ(FindVariable(b->variables, "double")->Getvalue(), 12);
    // The text of a variable follows its number, without decimals when it is whole.
    EXPECT_EQ(FindVariable(b->variables, "double")->Gettexte(), "12");

    Action("ModVarObjet", {"Ball", "created", "5", "?"});
    ASSERT_NE(FindVariable(a->variables, "created"), nullptr); // created even when nothing changes
    EXPECT_EQ(FindVariable(a->variables, "created")->Getvalue(), 0);

    // The new variable is 0, so this computes 0 / 0, which is NaN and not infinity. Division by
    // zero is carried out, not skipped.
    Action("ModVarObjet", {"Ball", "q", "0", "/"});
    EXPECT_TRUE(std::isnan(FindVariable(a->variables, "q")->Getvalue()));
}

TEST_F(VariablesTest, ModVarObjetTxtSetsOrAppends)
{
    const auto ball = AddInstance("Ball");
    Action("ModVarObjetTxt", {"Ball", "t", "1", "="});
    // On texts "+" appends, so "1" and "5" make "15" and not 6. The number read from the variable
    // then follows the text.
    Action("ModVarObjetTxt", {"Ball", "t", "5", "+"});
    EXPECT_EQ(FindVariable(ball->variables, "t")->Gettexte(), "15");
    EXPECT_EQ(FindVariable(ball->variables, "t")->Getvalue(), 15);
    // Only = and + act on texts; the other signs leave "15" in place.
    Action("ModVarObjetTxt", {"Ball", "t", "9", "-"});
    Action("ModVarObjetTxt", {"Ball", "t", "9", ""});
    EXPECT_EQ(FindVariable(ball->variables, "t")->Gettexte(), "15");
}

TEST_F(VariablesTest, ATextVariableStopsAtItsLengthBoundWithOneReport)
{
    const auto ball = AddInstance("Ball");
    // The division rounds down. Together with the first "x", three thirds fit only while
    // maxVariableTextLength is not a multiple of 3; if it were, 1 + 3 * third would pass the bound
    // by one and the sizes expected below would be wrong.
    const std::string third(maxVariableTextLength / 3, 'a');
    const std::string whole(maxVariableTextLength, 'b');
    const struct
    {
        const char* type;
        std::vector<std::string> head; // before the text and the sign
        // A function and not a pointer, because the variable does not exist until the first change
        // creates it.
        std::function<const Variable*()> variable;
    } cases[] = {
        {"ModVarSceneTxt", {"v"}, [&] { return FindVariable(scene.variables, "v"); }},
        {"ModVarGlobalTxt", {"v"}, [&] { return FindVariable(*scene.gameVariables, "v"); }},
        {"ModVarObjetTxt", {"Ball", "v"}, [&] { return FindVariable(ball->variables, "v"); }},
    };
    // Compared byte for byte, with the accented letters as single Latin-1 bytes.
    const std::string report = "Le texte de la variable v n'est pas chang\xE9 : il d\xE9passerait " +
                               std::to_string(maxVariableTextLength) + " octets.";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // The variable is named v in each case and would give the same message, so the report
        // starts afresh to count one per case.
        scene.errors = ErrorReport();
        const auto change = [&](const std::string& text, const char* sign)
        {
            std::vector<std::string> parameters = c.head;
            parameters.insert(parameters.end(), {text, sign});
            Action(c.type, parameters);
        };
        change("x", "=");
        // The first three appends fit. The fourth and fifth are refused whole: the text is not cut
        // to fill the remaining room.
        for (int i = 0; i < 5; ++i)
            change(third, "+");
        EXPECT_EQ(c.variable()->Gettexte().size(), 1 + 3 * third.size());
        // One character over the bound: setting is refused like appending, and the old text stays.
        change(whole + "c", "=");
        EXPECT_EQ(c.variable()->Gettexte().size(), 1 + 3 * third.size());
        // Three changes were refused, yet the message is there once.
        EXPECT_EQ(scene.errors.errorMessages, std::vector<std::string>{report});

        // A text of exactly the maximum length is accepted, even after refusals.
        change(whole, "=");
        EXPECT_EQ(c.variable()->Gettexte(), whole);
    }
}

TEST_F(VariablesTest, AMissingTimerHasElapsedWhateverTheInversionAndIsNotCreated)
{
    // The answer for a missing timer is given before the inversion is looked at: true for Timer,
    // false for TimerPaused.
    EXPECT_TRUE(Condition("Timer", {"5", "t"}));
    EXPECT_TRUE(Condition("Timer", {"5", "t"}, true));
    EXPECT_FALSE(Condition("TimerPaused", {"t"}));
    EXPECT_FALSE(Condition("TimerPaused", {"t"}, true));
    EXPECT_TRUE(scene.timers.empty());
}

TEST_F(VariablesTest, TimersRunOnGameTimeFromTheirReset)
{
    scene.timeScale = 2;
    Action("ResetTimer", {"t"});
    // Resetting also creates the timer, and it must exist before its time is read below.
    ASSERT_NE(Timer("t"), nullptr);
    EXPECT_FALSE(Condition("Timer", {"0.5", "t"}));
    EXPECT_TRUE(Condition("Timer", {"0.5", "t"}, true));

    for (int frame = 0; frame < 3; ++frame)
        Frame(0.0625f); // an eighth of a second of game time each
    // After three frames the timer is at 3 * 0.125 = 0.375. The fourth brings it to exactly 0.5,
    // which counts as elapsed. These fractions are exact in binary, so the sum has no rounding
    // error.
    EXPECT_FALSE(Condition("Timer", {"0.5", "t"}));
    Frame(0.0625f);
    EXPECT_TRUE(Condition("Timer", {"0.5", "t"}));
    EXPECT_FALSE(Condition("Timer", {"0.5", "t"}, true));

    // An existing timer is set back in place; no second one of the same name is added.
    Action("ResetTimer", {"t"});
    EXPECT_EQ(Timer("t")->time, 0);
    EXPECT_EQ(scene.timers.size(), 1u);
}

TEST_F(VariablesTest, APausedTimerKeepsItsTimeAndResetKeepsThePause)
{
    Action("PauseTimer", {"t"}); // created paused
    EXPECT_TRUE(Condition("TimerPaused", {"t"}));
    EXPECT_FALSE(Condition("TimerPaused", {"t"}, true));
    Frame(0.05f);
    EXPECT_EQ(Timer("t")->time, 0);

    // Of the three frames of 0.05 s run so far, only the one between these two actions finds the
    // timer running, so only that one is counted.
    Action("UnPauseTimer", {"t"});
    Frame(0.05f);
    Action("PauseTimer", {"t"});
    Frame(0.05f);
    EXPECT_FLOAT_EQ(Timer("t")->time, 0.05f);

    Action("ResetTimer", {"t"});
    EXPECT_EQ(Timer("t")->time, 0);
    EXPECT_TRUE(Timer("t")->paused);

    Action("UnPauseTimer", {"u"}); // created running
    EXPECT_FALSE(Timer("u")->paused);
}

TEST_F(VariablesTest, TimeScaleZeroStopsTimersAndIsCompared)
{
    Action("ResetTimer", {"t"});
    // With a scale of 0 a frame adds 0.05 * 0 = 0 to the timer and to the scene's own time.
    Action("ChangeTimeScale", {"0"});
    EXPECT_TRUE(Condition("TimeScale", {"0", "="}));
    Frame(0.05f);
    EXPECT_EQ(Timer("t")->time, 0);
    EXPECT_EQ(scene.timeFromStart, 0);

    // Negative scales are stored as given, not raised to 0.
    Action("ChangeTimeScale", {"-0.5"});
    EXPECT_EQ(scene.timeScale, -0.5f);
    EXPECT_TRUE(Condition("TimeScale", {"0", "<"}));
    EXPECT_FALSE(Condition("TimeScale", {"0", "<"}, true));
    EXPECT_FALSE(Condition("TimeScale", {"0", "<<"}));
}

TEST_F(VariablesTest, EgalIsExactDoubleEquality)
{
    // There is no tolerance: as doubles, 0.1 + 0.2 is slightly more than 0.3. Whole numbers such
    // as 1 + 2 compare equal.
    EXPECT_FALSE(Condition("Egal", {"0.1+0.2", "0.3"}));
    EXPECT_TRUE(Condition("Egal", {"0.1+0.2", "0.3"}, true));
    EXPECT_TRUE(Condition("Egal", {"1+2", "3"}));
    EXPECT_TRUE(Condition("Egal", {}));
}

TEST_F(VariablesTest, SceneBackgroundNeedsThreeParts)
{
    struct Case
    {
        const char* text;
        int r, g, b;
    };
    // With fewer than three parts the colour stays as it was. An empty part among three reads as
    // 0, and a fourth is ignored. Parts are expressions cut toward zero: 1.9 gives 1, -2.7 gives
    // -2, 100+28 gives 128. Values are not limited to 0..255.
    const Case cases[] = {
        {"255;0;128", 255, 0, 128},      {"255;0", 1, 2, 3},   {"", 1, 2, 3},   {"10;;20", 10, 0, 20},
        {"1.9;-2.7;100+28", 1, -2, 128}, {"4;5;6;7", 4, 5, 6}, {";;", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A colour no complete case expects, so an untouched background can be told from one that
        // was set.
        scene.backgroundColorR = 1;
        scene.backgroundColorG = 2;
        scene.backgroundColorB = 3;
        Action("SceneBackground", {c.text});
        EXPECT_EQ(scene.backgroundColorR, c.r) << c.text;
        EXPECT_EQ(scene.backgroundColorG, c.g) << c.text;
        EXPECT_EQ(scene.backgroundColorB, c.b) << c.text;
    }
}

TEST_F(VariablesTest, SceneBackgroundRunAgainFollowsTheValuesOfItsParts)
{
    // One instruction object is run for each value, so a result kept from an earlier run would
    // show. For -20 the parts are -20, 20 and 128 + 127 * sin(-20), about 12.05 and cut to 12. The
    // value 10 comes back last, after others.
    const Instruction action = MakeInstruction("SceneBackground", {"VAL(r[]);abs(VAL(g[]));128+127*sin(VAL(t[]))"});
    for (const double value : {10.0, -20.0, 1.5, 10.0})
    {
        FindOrCreateVariable(scene.variables, "r").Setvalue(value);
        FindOrCreateVariable(scene.variables, "g").Setvalue(value);
        FindOrCreateVariable(scene.variables, "t").Setvalue(value);
        RunAction(action);
        EXPECT_EQ(scene.backgroundColorR, static_cast<int>(value));
        EXPECT_EQ(scene.backgroundColorG, static_cast<int>(std::abs(value)));
        EXPECT_EQ(scene.backgroundColorB, static_cast<int>(128 + 127 * std::sin(value)));
    }
}

// Missing, empty or broken parameters, no sign among them: the only conditions that hold are "Egal"
// (both sides read as 0) and "Timer" (a timer that does not exist counts as elapsed), and nothing
// but the variables, timers, time scale and colour the actions name changes.
TEST_F(VariablesTest, NoInstructionFailsOnOddParameters)
{
    const auto ball = AddInstance("Ball", 3, 4);
    const std::vector<std::vector<std::string>> parameterSets = {
        {},
        {"", "", "", ""},
        {"Ball", "(((", ")", "\"", "[", "]"},
        {";;;;", "Ball", "VAL(", "OBJ(Ball[", "/"},
    };
    const std::vector<std::string> conditions = {
        "Egal",     "VarScene",    "VarSceneTxt", "VarSceneDef", "VarGlobal",   "VarGlobalTxt", "VarGlobalDef",
        "VarObjet", "VarObjetTxt", "VarObjetDef", "Timer",       "TimerPaused", "TimeScale"};
    // Resetting, pausing and then resuming leaves the timer a set names running, so TimerPaused
    // does not hold when a later set names it again.
    const std::vector<std::string> actions = {"ModVarObjet",  "ModVarObjetTxt",  "ResetTimer",     "PauseTimer",
                                              "UnPauseTimer", "ChangeTimeScale", "SceneBackground"};
    // Results are collected here and checked after the capture ends, because a failure printed
    // during the capture would be lost with it.
    std::vector<std::vector<std::string>> held(parameterSets.size());
    testing::internal::CaptureStdout();
    for (std::size_t set = 0; set < parameterSets.size(); ++set)
    {
        for (const std::string& type : conditions)
        {
            if (Condition(type, parameterSets[set]))
                held[set].push_back(type);
            // Run only to see that it returns; its answer is not checked, as many failed
            // comparisons hold once inverted.
            Condition(type, parameterSets[set], true);
        }
        for (const std::string& type : actions)
            Action(type, parameterSets[set]);
    }
    testing::internal::GetCapturedStdout();
    for (std::size_t set = 0; set < parameterSets.size(); ++set)
        EXPECT_EQ(held[set], (std::vector<std::string>{"Egal", "Timer"})) << testing::PrintToString(parameterSets[set]);
    ASSERT_EQ(scene.objects.size(), 1u);
    EXPECT_EQ(scene.objects[0], ball);
    EXPECT_EQ(ball->GetX(), 3);
    EXPECT_EQ(ball->GetY(), 4);
    EXPECT_EQ(ball->GetName(), "Ball");
    EXPECT_TRUE(std::isfinite(scene.timeScale));
}
} // namespace
