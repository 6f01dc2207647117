/*
 * Checks the functions that formulas call by name, such as VAL(random[3]) or OBJ(A[distance][B]).
 * A typical test sets up objects, layers, mouse or time values in the fixture's scene, evaluates a
 * formula through Number and compares the result. Some keep a CompiledExpression instead, to look
 * at the text AssembleFormula makes of it: a call is replaced by its result as text, and the whole
 * is then read as a formula. Scene and evaluator keep their state within a test, so later
 * expectations build on earlier changes and the order of the steps matters.
 */
#include "EvaluateurFixture.h"

#include "events/ExpressionFunctions.h"
#include "runtime/Random.h"

#include <ctime>
#include <map>

using ExpressionFunctions = EvaluateurFixture;

// A row lists the spellings of one function. Three things must hold: the spellings agree, no two
// rows lead to the same function, and the table has no name beyond the rows. Adding a name to
// either table therefore means adding it here too.
TEST_F(ExpressionFunctions, EveryNameOfARowCallsTheSameFunction)
{
    const std::vector<std::vector<const char*>> freeRows = {{"random"},
                                                            {"SourisX", "mouseX"},
                                                            {"SourisY", "mouseY"},
                                                            {"TempsFrame", "timeDelta", "ElapsedTime"},
                                                            {"TempsDebut", "timeFromStart"},
                                                            {"TimeScale", "timeScale"},
                                                            {"VueX", "cameraX"},
                                                            {"VueY", "cameraY"},
                                                            {"VueRotation", "cameraRotation"},
                                                            {"time"}};
    const std::vector<std::vector<const char*>> objectRows = {{"x"},
                                                              {"y"},
                                                              {"direc", "direction"},
                                                              {"anim", "animation"},
                                                              {"sprite"},
                                                              {"forceX"},
                                                              {"forceY"},
                                                              {"angle", "forceAngle"},
                                                              {"longueur", "forceLength"},
                                                              {"largeur", "width"},
                                                              {"hauteur", "height"},
                                                              {"scaleX"},
                                                              {"scaleY"},
                                                              {"plan", "zOrder"},
                                                              {"count"},
                                                              {"distance"},
                                                              {"sqDistance"}};
    for (const auto& [table, rows] :
         {std::make_pair(&GetExpBuiltinTable(), &freeRows), std::make_pair(&GetExpObjectBuiltinTable(), &objectRows)})
    {
        std::size_t names = 0;
        // Keyed by function, with the row's first name as value: emplace refuses a key that is
        // already there, which is how a function shared by two rows shows up.
        std::map<ExpressionFunction, const char*> functions;
        for (const auto& row : *rows)
        {
            for (const char* name : row)
            {
                // Ends the test when the name is missing, because at() below would throw.
                ASSERT_EQ(table->count(name), 1u) << name;
                EXPECT_EQ(table->at(name), table->at(row[0])) << name;
            }
            EXPECT_TRUE(functions.emplace(table->at(row[0]), row[0]).second) << row[0] << " shares a function";
            names += row.size();
        }
        EXPECT_EQ(table->size(), names);
    }
    // Both calls must return the same object, not a table rebuilt for the call.
    EXPECT_EQ(&GetExpBuiltinTable(), &GetExpBuiltinTable());
}

TEST_F(ExpressionFunctions, CountFollowsThePicks)
{
    for (int i = 0; i < 5; ++i)
        AddObject("Enemy", i * 10);
    EXPECT_EQ(Number("OBJ(Enemy[count][Enemy])"), 5);

    // After a condition that kept two of them.
    ObjectsConcerned afterCondition(&scene.objects, &scene.objectGroups);
    // The scene holds x = 0, 10, 20, 30 and 40. This pick marks the name as concerned and leaves
    // none of it in the picked list, so putting back all[1] and all[3] keeps x = 10 and 30, and
    // count gives 2 instead of 5.
    const ObjList all = afterCondition.PickAndRemove("Enemy", false);
    afterCondition.objectsPicked = {all[1], all[3]};
    eval.SetObjectsConcerned(&afterCondition);
    EXPECT_EQ(Number("OBJ(Enemy[count][Enemy])"), 2);
    // The object passed along is preferred to the first pick: x is 3 * 10 = 30, where all[1] would
    // give 10.
    EXPECT_EQ(Number("OBJ(Enemy[x])", all[3]), 30);
}

TEST_F(ExpressionFunctions, DistanceBetweenCentres)
{
    AddObject("A", -5, -5); // 10 x 10 images: centres at (0, 0) and (3, 4)
    auto b = AddObject("B", -2, -1);
    AddObject("B", 100, 100);
    EXPECT_FLOAT_EQ(Number("OBJ(A[distance][B])"), 5);
    EXPECT_FLOAT_EQ(Number("OBJ(A[sqDistance][B])"), 25);
    // With no other object to measure to, the result is 0, for an unknown name as for an empty
    // one.
    EXPECT_EQ(Number("OBJ(A[distance][Nobody])"), 0);
    EXPECT_EQ(Number("OBJ(A[sqDistance][])"), 0);
    // The other object is chosen like the call object: context objects first.
    EXPECT_FLOAT_EQ(Number("OBJ(A[sqDistance][B])", scene.objects[2]), 105 * 105 + 105 * 105);
    // With b in the context the near one is measured again: 3 * 3 + 4 * 4 = 25. The other B has
    // its centre at (105, 105), hence the sum above.
    EXPECT_FLOAT_EQ(Number("OBJ(A[sqDistance][B])", b), 25);
}

TEST_F(ExpressionFunctions, ObjectGetters)
{
    auto ball = AddObject("Ball", 10, 20);
    // On a 10 x 10 image these scales give a width of 20 and a height of 5, as expected below.
    ball->SetScaleX(2);
    ball->SetScaleY(0.5f);
    ball->SetPlan(7);
    auto turned = AddObject("Turned");
    turned->GetAnimationToModify(0)->typeNormal = false; // a rotating animation takes any angle
    // Asserted because the direc case below relies on this direction having been accepted.
    ASSERT_TRUE(turned->SetDirec(3));
    // A single force pointing left, so its length is 10 and its angle 180.
    Force force;
    force.SetX(-10);
    force.SetY(0);
    ball->forces.push_back(force);
    const std::pair<const char*, double> cases[] = {
        {"OBJ(Ball[y])", 20},       {"OBJ(Turned[direc])", 3}, {"OBJ(Ball[animation])", 0}, {"OBJ(Ball[sprite])", 0},
        {"OBJ(Ball[forceX])", -10}, {"OBJ(Ball[forceY])", 0},  {"OBJ(Ball[angle])", 180},   {"OBJ(Ball[longueur])", 10},
        {"OBJ(Ball[width])", 20},   {"OBJ(Ball[hauteur])", 5}, {"OBJ(Ball[scaleX])", 2},    {"OBJ(Ball[scaleY])", 0.5},
        {"OBJ(Ball[zOrder])", 7},   {"OBJ(Ball[plan])", 7},
    };
    for (const auto& [formula, value] : cases)
        EXPECT_NEAR(Number(formula), value, 1e-4) << formula;
}

TEST_F(ExpressionFunctions, PointCoordinatesArePlacedLikeTheSprite)
{
    auto player = AddObject("Player", 100, 50);
    Point hand("Hand");
    hand.x = 10;
    hand.y = 5;
    player->GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0)->points.push_back(hand);
    EXPECT_FLOAT_EQ(Number("OBJ(Player[x][Hand])"), 110);
    EXPECT_FLOAT_EQ(Number("OBJ(Player[y][Hand])"), 55);
    // An unknown point is the image's top-left corner.
    EXPECT_FLOAT_EQ(Number("OBJ(Player[x][Foot])"), 100);
    // Scale 2 on a 10 x 10 image: drawn from 95 with the point twice as far.
    player->SetScaleX(2);
    player->SetScaleY(2);
    // The image is scaled around its centre (105, 55), so it is drawn from (95, 45). The point
    // lands at 95 + 10 * 2 = 115 and 45 + 5 * 2 = 55; y does not change because the point is at
    // mid-height.
    EXPECT_FLOAT_EQ(Number("OBJ(Player[x][Hand])"), 115);
    EXPECT_FLOAT_EQ(Number("OBJ(Player[y][Hand])"), 55);
}

TEST_F(ExpressionFunctions, TimeFields)
{
    auto now = []
    {
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        return local;
    };
    // The clock is read before and after the formulas, and either reading is accepted, so an hour
    // or a day that turns in between does not fail the test. The fields are the raw tm ones: years
    // count from 1900 and months from 0.
    const std::tm before = now();
    const double year = Number("VAL(time[year])"), month = Number("VAL(time[mon])"), day = Number("VAL(time[yday])");
    const double weekDay = Number("VAL(time[wday])"), monthDay = Number("VAL(time[mday])");
    const double hour = Number("VAL(time[hour])");
    const std::tm after = now();
    EXPECT_TRUE(year == before.tm_year || year == after.tm_year);
    EXPECT_TRUE(month == before.tm_mon || month == after.tm_mon);
    EXPECT_TRUE(day == before.tm_yday || day == after.tm_yday);
    EXPECT_TRUE(weekDay == before.tm_wday || weekDay == after.tm_wday);
    EXPECT_TRUE(monthDay == before.tm_mday || monthDay == after.tm_mday);
    EXPECT_TRUE(hour == before.tm_hour || hour == after.tm_hour);
    // These may change too quickly to compare with a reading, so their range is checked; tm allows
    // a second of 60 for a leap second.
    const double minute = Number("VAL(time[min])"), second = Number("VAL(time[sec])");
    EXPECT_TRUE(minute >= 0 && minute <= 59);
    EXPECT_TRUE(second >= 0 && second <= 60);

    // An unknown field is empty text, which usually leaves no valid formula.
    const CompiledExpression unknown("VAL(time[week])");
    EXPECT_EQ(eval.AssembleFormula(unknown), "");
    EXPECT_EQ(eval.EvalExp(unknown), 0);
    // The empty text simply vanishes from the formula: "5" followed by nothing is still 5.
    EXPECT_EQ(Number("5VAL(time[week])"), 5);
}

TEST_F(ExpressionFunctions, RandomStaysWithinItsBounds)
{
    SeedRandom(1);
    int counts[4] = {};
    for (int i = 0; i < 800; ++i)
    {
        const double value = Number("VAL(random[3])");
        // The bound itself can be drawn. This must stay an assertion: a value outside 0 to 3 would
        // index past the end of counts.
        ASSERT_TRUE(value == 0 || value == 1 || value == 2 || value == 3) << value;
        ++counts[static_cast<int>(value)];
    }
    // An even draw gives about 800 / 4 = 200 of each value, so 120 leaves ample room for chance.
    for (int count : counts)
        EXPECT_GT(count, 120);
    EXPECT_EQ(Number("VAL(random[-1])"), 0);
    EXPECT_EQ(Number("VAL(random[])"), 0);
    EXPECT_EQ(Number("VAL(random[abc])"), 0);
    EXPECT_EQ(Number("VAL(random[0])"), 0);
    // The bound is the number the text starts with, here 2.
    for (int i = 0; i < 50; ++i)
        EXPECT_LE(Number("VAL(random[2pommes])"), 2);
    // Large draws are written with all their digits.
    const CompiledExpression large("VAL(random[2000000000])");
    const std::string text = eval.AssembleFormula(large);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
}

TEST_F(ExpressionFunctions, CameraFunctionsReadTheLayerView)
{
    scene.ModLayer("")->view = sf::View(sf::FloatRect(0, 0, 800, 600));
    EXPECT_EQ(Number("VAL(cameraX[])"), 0); // base layer: centre (400, 300), 800 wide
    EXPECT_EQ(Number("VAL(VueY[])"), 0);
    sf::View& view = scene.ModLayer("")->view;
    view.setCenter(500, 400);
    view.rotate(30);
    // Camera position is the view's centre minus half its size: 500 - 400 and 400 - 300. The
    // rotation does not enter into it.
    EXPECT_EQ(Number("VAL(cameraX[])"), 100);
    EXPECT_EQ(Number("VAL(cameraY[])"), 100);
    EXPECT_FLOAT_EQ(Number("VAL(cameraRotation[])"), 30);

    testing::internal::CaptureStdout();
    // The base layer's camera is at 100 by now, so 0 shows that its view was not used. Capture has
    // to start before this evaluation, which prints the message.
    EXPECT_EQ(Number("VAL(VueX[nope])"), 0); // the fallback layer's view
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Impossible de trouver le calque \"nope\".\n");
}

TEST_F(ExpressionFunctions, MouseThroughTheLayerCamera)
{
    scene.ModLayer("")->view = sf::View(sf::FloatRect(0, 0, 800, 600)); // the window is 800 x 600
    scene.mouseX = 100.7f;
    scene.mouseY = 40.2f;
    EXPECT_EQ(Number("VAL(mouseX[])"), 100);
    EXPECT_EQ(Number("VAL(SourisY[])"), 40);
    scene.ModLayer("")->view.move(50, -20);
    // The view's centre moved to (450, 280), which shifts the mouse by the same amount: 100 + 50
    // and 40 - 20.
    EXPECT_FLOAT_EQ(Number("VAL(mouseX[])"), 150);
    EXPECT_FLOAT_EQ(Number("VAL(mouseY[])"), 20);
    scene.ModLayer("")->view.zoom(2); // twice as much of the scene in the window
    // This gives -150. The fraction of mouseX is dropped before the view is applied; 100.7 would
    // have given about -148.6.
    EXPECT_FLOAT_EQ(Number("VAL(mouseX[])"), 450 + (100 - 400) * 2);
}

TEST_F(ExpressionFunctions, TimeBase)
{
    scene.realElapsedTime = 0.5f;
    scene.timeScale = 2;
    scene.timeFromStart = 12.25f;
    // Frame time is scaled, 0.5 * 2 = 1, while timeFromStart below is returned as stored.
    EXPECT_EQ(Number("VAL(TempsFrame[])"), 1);
    EXPECT_EQ(Number("VAL(timeScale[])"), 2);
    EXPECT_EQ(Number("VAL(timeFromStart[])"), 12.25);
}

TEST_F(ExpressionFunctions, MissingVariablesGiveZeroAndAreNotCreated)
{
    AddObject("Ball");
    EXPECT_EQ(Number("VAL(v[])+GBL(v[])+OBJ(Ball[v])"), 0);
    // A lookup that inserted a default variable would also add up to 0, so the three lists are
    // checked as well.
    EXPECT_TRUE(scene.variables.variables.empty());
    EXPECT_TRUE(scene.gameVariables->variables.empty());
    EXPECT_TRUE(scene.objects[0]->variables.variables.empty());
}
