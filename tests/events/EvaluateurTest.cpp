/*
 * Feeds short formulas and texts to an evaluator and checks the number, the text and the console
 * messages that come back. A formula is first cut into calls for its VAL, GBL and OBJ tokens and
 * the plain text between them; the values found are then written into the formula as text, and the
 * result is parsed as arithmetic. Scene, game and object variables are set between evaluations to
 * show which values are read again. Object tokens also depend on the picks, which remember the
 * names already concerned, so the order of adding instances and evaluating matters.
 */
#include "EvaluateurFixture.h"

#include "events/ExpressionFunctions.h"
#include "model/NumberText.h"

using Evaluateur44 = EvaluateurFixture;

// A variable that does not exist yet reads as 0, so the formula gives 2*0+1 = 1, then 2*20+1 = 41
// once the score is set.
TEST_F(Evaluateur44, ScoreFormulaReadsTheSceneVariableOrZero)
{
    EXPECT_EQ(Number("2*VAL(score[])+1"), 1);
    SetVariable(scene.variables, "score", 20);
    EXPECT_EQ(Number("2*VAL(score[])+1"), 41);
}

TEST_F(Evaluateur44, ValuesReachTheFormulaWithSixSignificantDigits)
{
    SetVariable(scene.variables, "big", 1234567);
    const CompiledExpression expression("VAL(big[]) - 1234567");
    EXPECT_EQ(eval.AssembleFormula(expression), "1.23457e+06 - 1234567");
    // The variable arrives as 1.23457e+06, that is 1234570, while the literal keeps its seven
    // digits, so the difference is 3 and not 0.
    EXPECT_EQ(eval.EvalExp(expression), 3);
}

TEST_F(Evaluateur44, GlobalAndObjectTokens)
{
    EXPECT_EQ(Number("GBL(lives[])"), 0);
    SetVariable(*scene.gameVariables, "lives", 3);
    EXPECT_EQ(Number("GBL(lives[])*2"), 6);

    EXPECT_EQ(Number("OBJ(Player[x])"), 0);
    // That call concerned Player with no instance: later ones see none until the picks start again.
    AddObject("Player", 12, 7);
    EXPECT_EQ(Number("OBJ(Player[x])"), 0);
    // Starting the picks again forgets that Player was already concerned. The next evaluation then
    // picks both instances and reads the first one, at x 12.
    objects = ObjectsConcerned(&scene.objects, &scene.objectGroups);
    AddObject("Player", 50, 8);
    EXPECT_EQ(Number("OBJ(Player[x])"), 12);
    SetVariable(scene.objects[1]->variables, "life", 9);
    EXPECT_EQ(Number("OBJ(Player[life])", scene.objects[1]), 9);
    EXPECT_EQ(Number("OBJ(Player[life])"), 0); // the first instance has no such variable
}

// The first context object answers when it is one of the picked Balls, then the second one. With
// neither, the first picked instance does, here the Ball at x 1.
TEST_F(Evaluateur44, ObjectCallPrefersTheContextObjectsAmongThePicked)
{
    auto first = AddObject("Ball", 1);
    auto second = AddObject("Ball", 2);
    auto other = AddObject("Paddle", 3);
    EXPECT_EQ(Number("OBJ(Ball[x])", second), 2);
    EXPECT_EQ(Number("OBJ(Ball[x])", other, second), 2);
    EXPECT_EQ(Number("OBJ(Ball[x])", other), 1);
    EXPECT_EQ(objects.objectsPicked.size(), 2u); // the expression concerned Ball and picked both
}

// With no bracket to end it, the name takes in the closing parenthesis, so the variable that is
// read is called "score)".
TEST_F(Evaluateur44, NameWithoutBracketsRunsToTheClosingParenthesis)
{
    EXPECT_EQ(Number("VAL(score)"), 0);
    SetVariable(scene.variables, "score)", 7);
    EXPECT_EQ(Number("VAL(score)"), 7);
}

// An empty formula, a syntax error and an unknown function all give 0, as does a bare x. The if
// line comes to 4 + 2 = 6.
TEST_F(Evaluateur44, ParserConstantsAndFunctions)
{
    EXPECT_DOUBLE_EQ(Number("sin(pi/2)"), 1);
    EXPECT_DOUBLE_EQ(Number("cos(PI)"), -1);
    EXPECT_DOUBLE_EQ(Number("nthroot(27,3)"), 3);
    EXPECT_EQ(Number("x"), 0);
    EXPECT_EQ(Number("if(2<3, abs(-4), 0) + floor(2.7)"), 6);
    EXPECT_EQ(Number(""), 0);
    EXPECT_EQ(Text(""), "");
    EXPECT_EQ(Number("2+*3"), 0);
    EXPECT_EQ(Number("unknown(3)"), 0);
}

// One malformed formula, the line it must print, and the value left by the calls that stand before
// the bad token.
struct MalformedCase
{
    const char* expression;
    const char* message;
    double value;
};

// The three kinds of token read different values (2, 3 and 4), so a result shows which call
// survived. The first row has nothing before its bad token and gives 0.
TEST_F(Evaluateur44, MalformedTokensPrintTheirMessageAndKeepTheCallsBefore)
{
    SetVariable(scene.variables, "a", 2);
    SetVariable(*scene.gameVariables, "a", 3);
    AddObject("Ball", 4);
    const MalformedCase cases[] = {
        {"VAL(random[10]", "Malformed expression : A Value Expression ( VAL ) is malformed.", 0},
        {"VAL(a[])VAL([b])", "Malformed expression : A Value Expression does not have a function name.", 2},
        {"VAL(a[])VAL(b[c)", "Malformed expression : A Value Expression has a parameter not terminated.", 2},
        {"GBL(a[])GBL(b[]", "Malformed expression : A Global Expression ( GBL ) is malformed.", 3},
        {"GBL(a[])GBL([])", "Malformed expression : A Global Expression does not have a function name.", 3},
        {"GBL(a[])GBL(b[c)", "Malformed expression : A Global Expression has a parameter not terminated.", 3},
        {"OBJ(Ball[x])OBJ(Ball[x]", "Malformed expression : An Object Expression ( OBJ ) is malformed.", 4},
        {"OBJ(Ball[x])OBJ([x])", "Malformed expression : An Object Expression does not have an valid object name.", 4},
        {"OBJ(Ball[x])OBJ(Ball[x)", "Malformed expression : An Object Expression has a parameter not terminated.", 4},
    };
    for (const MalformedCase& malformed : cases)
    {
        // Capturing anew for each row checks that its message is printed exactly once, with
        // nothing else around it.
        testing::internal::CaptureStdout();
        const double value = Number(malformed.expression);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(malformed.message) + "\n")
            << malformed.expression;
        EXPECT_EQ(value, malformed.value) << malformed.expression;
    }
}

// Plain text between tokens becomes a call of its own. The seven calls are "1+", the Ball token,
// "*", random, "-", the global and the last "+". In a token, the first bracket chooses the row and
// the following ones become arguments.
TEST_F(Evaluateur44, PreprocessingCutsTokensIntoCalls)
{
    const CompiledExpression expression("1+OBJ(Ball[x][Hand])*VAL(random[5][z])-GBL(g[])+OBJ(Ball)");
    eval.PreprocessExpression(expression);
    ASSERT_TRUE(expression.preprocessed);
    // An object token without brackets makes no call, its text is dropped.
    ASSERT_EQ(expression.callRows.size(), 7u);
    EXPECT_EQ(expression.callArguments[0], std::vector<std::string>{"1+"});
    EXPECT_EQ(expression.callRows[1], GetExpObjectBuiltinTable().at("x"));
    EXPECT_EQ(expression.callObjects[1].Text(), "Ball");
    EXPECT_EQ(expression.callArguments[1], std::vector<std::string>{"Hand"});
    EXPECT_EQ(expression.callRows[3], GetExpBuiltinTable().at("random"));
    EXPECT_EQ(expression.callArguments[3], (std::vector<std::string>{"5", "z"}));
    EXPECT_EQ(expression.callRows[5], &GlobalVariableRow());
    EXPECT_EQ(expression.callArguments[6], std::vector<std::string>{"+"});
}

// With no picks to search, the object call prints its message and counts as 0, so the rest of the
// formula still gives 0+1 = 1.
TEST_F(Evaluateur44, WithoutObjectsConcernedObjectCallsGiveZero)
{
    AddObject("Ball", 4);
    eval.SetObjectsConcerned(nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Number("OBJ(Ball[x])+1"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "objectsConcerned == NULL\n");
}

struct CalCase
{
    const char* formula;
    const char* text;
};

// Unlike a value inserted into a formula, a CAL result of 1234567 keeps its seven digits. Small
// results lose digits instead: 1.5e-7 becomes "0" and -1/3 stops at six decimals.
TEST_F(Evaluateur44, CalSegmentsWriteLargeAndSmallValuesWithoutExponent)
{
    const CalCase cases[] = {
        {"2.5", "2.5"},
        {"1234567", "1234567"},
        {"1234567.5", "1234567.500000000000000"},
        {"1e20", "100000000000000000000"},
        {"1.5e-7", "0"},
        {"-1/3", "-0.333333"},
        {"0.0001234", "0.0001234"},
    };
    for (const CalCase& cal : cases)
        EXPECT_EQ(Text(std::string("CAL\"") + cal.formula + "\""), cal.text) << cal.formula;
}

TEST_F(Evaluateur44, TextWithCalAndTxtSegments)
{
    SetVariable(scene.variables, "score", 12);
    EXPECT_EQ(Text("Score: CAL\"VAL(score[])\""), "Score: 12");
    SetVariable(scene.variables, "score", 0.5);
    EXPECT_EQ(Text("Score: CAL\"VAL(score[])\" points"), "Score: 0.5 points");
    EXPECT_EQ(Text("A CAL\"1+1\" B CAL\"2*3"), "A 2 B 6"); // an open segment runs to the end

    // A missing text variable inserts nothing, so the text around the segment closes up.
    EXPECT_EQ(Text("Hello TXT\"VAL(name[])\"!"), "Hello !");
    scene.variables.variables.emplace_back("name");
    scene.variables.variables.back().Settexte("Ada");
    EXPECT_EQ(Text("Hello TXT\"VAL(name[])\"!"), "Hello Ada!");
}

TEST_F(Evaluateur44, TxtSegmentsReadObjectSceneAndGlobalTexts)
{
    auto ball = AddObject("Ball");
    ball->variables.variables.emplace_back("label");
    ball->variables.variables.back().Settexte("round");
    scene.gameVariables->variables.emplace_back("who");
    scene.gameVariables->variables.back().Settexte("me");
    // The four tokens differ in what is missing: a Ball without the variable gives "0", but a name
    // with no instance gives an empty text, hence the two spaces before "me".
    EXPECT_EQ(eval.EvalExpTxt("OBJ(Ball[label]) OBJ(Ball[none]) OBJ(Nobody[label]) GBL(who[])"), "round 0  me");
}

TEST_F(Evaluateur44, InsertedTextsAreNotSearchedAgain)
{
    // A variable whose text holds the segment that inserts it must not loop forever.
    scene.variables.variables.emplace_back("self");
    scene.variables.variables.back().Settexte("TXT\"VAL(self[])\"");
    EXPECT_EQ(Text("<TXT\"VAL(self[])\">"), "<TXT\"VAL(self[])\">");
}

TEST_F(Evaluateur44, AnExpressionKeepsItsCallsAndFollowsItsVariables)
{
    const CompiledExpression expression("OBJ(Ball[x])+10");
    EXPECT_EQ(eval.EvalExp(expression), 10);
    auto ball = AddObject("Ball", 5);
    // The first evaluation concerned Ball while there was none, so the old picks would keep giving
    // 0. New picks let the same compiled expression find the instance.
    ObjectsConcerned fresh(&scene.objects, &scene.objectGroups);
    eval.SetObjectsConcerned(&fresh);
    for (float x : {5.f, -3.25f, 0.f, 1e30f, 123456.7f})
    {
        ball->SetX(x);
        EXPECT_TRUE(SameBits(eval.EvalExp(expression), Literal(expression))) << x;
    }
}

TEST_F(Evaluateur44, ATextKeepsItsCalSegmentsPreparedAndFollowsTheirValues)
{
    // Each segment is cut and checked once: a malformed one is reported once, not at every frame.
    const CompiledExpression text("x=CAL\"VAL(x[])\" y=CAL\"2*VAL(y[])+sin(0)\" bad=CAL\"VAL(z[]\"!");
    // The capture spans the four evaluations, so one message in it proves that the bad segment was
    // not checked again. The value 1 comes back at the end to show that an earlier result can
    // return.
    testing::internal::CaptureStdout();
    for (const double value : {1.0, 2.5, -4.0, 1.0})
    {
        SetVariable(scene.variables, "x", value);
        SetVariable(scene.variables, "y", value);
        EXPECT_EQ(eval.EvalTxt(text), "x=" + NumberToText(value) + " y=" + NumberToText(2 * value) + " bad=0!");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Malformed expression : A Value Expression ( VAL ) is malformed.\n");
}
