/*
 * Runs the instructions that create, duplicate, delete, count, pick and collide objects against
 * the fixture's scene, then checks scene.objects, scene.errors and the selection kept in
 * objects.objectsPicked. That selection lasts for one event: plain RunCondition and RunAction
 * calls continue the current event, so a condition narrows what a later action reaches, while
 * Holds opens a new event first. Expected lists are compared in order, so the order in which a
 * test adds its instances is part of what it checks.
 */
#include "instructions/InstructionFixture.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Profiler.h"
#include "runtime/Random.h"

#include <cstring>
#include <set>

namespace
{
class ObjectLifeTest : public InstructionFixture
{
protected:
    ObjectLifeTest()
    {
        // White has full alpha and Transparent has none, so the two images give opposite answers
        // to a pixel test while their boxes are the same.
        opaque.create(10, 10, sf::Color::White);
        transparent.create(10, 10, sf::Color::Transparent);
    }

    // A 10 x 10 model whose pixels are all solid, or all clear.
    void AddSolidModel(const std::string& name, bool solid = true)
    {
        AddModel(name, 10, 10, solid ? &opaque : &transparent);
    }

    bool Holds(const std::string& type, const std::vector<std::string>& parameters, bool inverted = false)
    {
        // A fresh event drops what earlier instructions picked, so the condition looks at the
        // instances of the scene rather than at a former selection.
        NewEvent();
        return RunCondition(MakeInstruction(type, parameters, true, inverted));
    }

    sf::Image opaque;
    sf::Image transparent;
};

TEST_F(ObjectLifeTest, CreateJoinsTheSelectionOfItsName)
{
    const auto near = AddInstance("Ball", 0, 0);
    const auto far = AddInstance("Ball", 200, 0);
    // Picks near, at 0, and leaves out far, at 200, so that the selection already exists when
    // Create runs.
    EXPECT_TRUE(RunCondition(MakeInstruction("PosX", {"Ball", "100", "<"})));
    // The coordinates are expressions: "20+40" puts the instance at y 60.
    EXPECT_TRUE(RunAction(MakeInstruction("Create", {"Ball", "50", "20+40"})));
    ASSERT_EQ(scene.objects.size(), 3u);
    const auto created = scene.objects.back();
    EXPECT_EQ(created->GetX(), 50);
    EXPECT_EQ(created->GetY(), 60);
    // It reports to the scene.
    created->SetAnim(4);
    EXPECT_EQ(scene.errors.errorObjects.at(0), "Ball");

    // The action reaches the selection as Create left it: near goes from 0 to 1 and the new
    // instance from 50 to 51, while far, which PosX rejected, stays at 200.
    RunAction(MakeInstruction("MettreX", {"Ball", "1", "+"}));
    EXPECT_EQ(near->GetX(), 1);
    EXPECT_EQ(created->GetX(), 51);
    EXPECT_EQ(far->GetX(), 200);
}

TEST_F(ObjectLifeTest, CreateOfANameNotYetConcernedReachesOnlyTheNewInstance)
{
    const auto existing = AddInstance("Ball", 0, 0);
    // No earlier instruction of this event names Ball, so there is no selection to join; the new
    // instance becomes the whole of it and the existing one keeps y 0 below.
    RunAction(MakeInstruction("Create", {"Ball", "10", "0"}));
    RunAction(MakeInstruction("MettreY", {"Ball", "5", "="}));
    EXPECT_EQ(existing->GetY(), 0);
    EXPECT_EQ(scene.objects.back()->GetY(), 5);
}

TEST_F(ObjectLifeTest, CreateMakesAnInstanceOfTheSceneModelBeforeTheGlobalOne)
{
    const auto sceneBall = AddModel("Ball");
    // A global object with the same name as the scene's model; only the address of the model tells
    // which of the two Create chose.
    scene.globalObjects.push_back(std::make_shared<Object>("Ball"));
    auto star = std::make_shared<Object>("Star");
    // A variable on the global model shows that an instance made from it starts with the model's
    // variables.
    star->variables.variables.emplace_back("shine");
    scene.globalObjects.push_back(star);

    RunAction(MakeInstruction("Create", {"Ball", "0", "0"}));
    EXPECT_EQ(&scene.objects.back()->Model(), sceneBall.get());
    RunAction(MakeInstruction("Create", {"Star", "0", "0"}));
    EXPECT_EQ(&scene.objects.back()->Model(), star.get());
    EXPECT_EQ(scene.objects.back()->GetLayer(), ""); // three parameters: the base layer
    ASSERT_EQ(scene.objects.back()->variables.variables.size(), 1u);
    EXPECT_EQ(scene.objects.back()->variables.variables[0].GetName(), "shine");
    RunAction(MakeInstruction("Create", {"Star", "0", "0", "Front"}));
    EXPECT_EQ(scene.objects.back()->GetLayer(), "Front");
}

TEST_F(ObjectLifeTest, CreateOfAnUnknownObjectReportsIt)
{
    // Keeps the report out of the test's output. The capture has to be ended by GetCapturedStdout
    // even though its text is not used here.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(RunAction(MakeInstruction("Create", {"Ghost", "0", "0"})));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(scene.objects.empty());
    ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
    EXPECT_EQ(scene.errors.errorMessages[0], "L'objet à créer (Ghost) n'existe pas dans la liste des objets"_latin1);
    EXPECT_EQ(scene.errors.errorEvents[0], -1);
    EXPECT_EQ(scene.errors.errorLevels[0], 1);
}

// Creating in a loop (or duplicating every frame) stops at the scene's bound on instances.
TEST_F(ObjectLifeTest, CreateAndDuplicateStopAtTheBoundOnInstances)
{
    // One Ball is there already: Duplicate makes two, the first Create three, and the second
    // Create and the last Duplicate are refused.
    scene.maxInstances = 3;
    AddInstance("Ball");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(RunAction(MakeInstruction("Duplicate", {"Ball"})));
    EXPECT_TRUE(RunAction(MakeInstruction("Create", {"Ball", "0", "0"})));
    EXPECT_FALSE(RunAction(MakeInstruction("Create", {"Ball", "0", "0"})));
    RunAction(MakeInstruction("Duplicate", {"Ball"}));
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(scene.objects.size(), 3u);
    // Two refused attempts in a row leave a single message.
    ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
    EXPECT_EQ(scene.errors.errorMessages[0],
              "N'a pas pu créer l'objet nommé Ball : la scène compte déjà 3 objets."_latin1);
}

TEST_F(ObjectLifeTest, DuplicateCopiesEachPickedObjectOnce)
{
    const auto a = AddInstance("Ball", 1, 2);
    const auto b = AddInstance("Ball", 3, 4);
    a->variables.variables.emplace_back("life");
    a->variables.variables.back() = 7.0;
    RunAction(MakeInstruction("Duplicate", {"Ball"}));
    // The copies go to the end in the order of their originals: a, b, copy of a, copy of b. Four
    // objects, not more, shows that no copy was itself copied.
    ASSERT_EQ(scene.objects.size(), 4u);
    EXPECT_EQ(scene.objects[2]->GetX(), 1);
    EXPECT_EQ(scene.objects[3]->GetY(), 4);
    EXPECT_NE(scene.objects[2], a);
    ASSERT_EQ(scene.objects[2]->variables.variables.size(), 1u);
    EXPECT_EQ(scene.objects[2]->variables.variables[0].Getvalue(), 7);

    // Originals and copies are both in the selection after Duplicate, so a and its copy each go
    // from 1 to 11.
    RunAction(MakeInstruction("MettreX", {"Ball", "10", "+"}));
    EXPECT_EQ(a->GetX(), 11);
    EXPECT_EQ(scene.objects[2]->GetX(), 11);
}

TEST_F(ObjectLifeTest, DeleteOnlyMarksTheObjectUntilTheFrameEnds)
{
    const auto doomed = AddInstance("Ball", 0, 0);
    const auto other = AddInstance("Ball", 500, 0);
    // Narrows the selection to doomed, the one instance with x below 100, so that Delete spares
    // the other.
    RunCondition(MakeInstruction("PosX", {"Ball", "100", "<"}));
    RunAction(MakeInstruction("Delete", {"Ball"}));
    EXPECT_TRUE(MustBeDeleted(doomed));
    EXPECT_FALSE(MustBeDeleted(other));
    // The object stays in the scene's list and in the selection after Delete, so instructions
    // later in the same event can still meet it.
    EXPECT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(PickedCount(doomed), 1);

    // Without its name the instance is no longer found by it.
    EXPECT_TRUE(Holds("NbObjet", {"Ball", "1", "="}));
}

TEST_F(ObjectLifeTest, NbObjetCountsTheSelectionAndKeepsItWhole)
{
    // A name without instances counts as 0, which satisfies "= 0"; PosX and its like are false in
    // that case.
    EXPECT_TRUE(Holds("NbObjet", {"Ball", "0", "="}));
    EXPECT_FALSE(Holds("NbObjet", {"Ball", "0", "="}, true));
    const auto a = AddInstance("Ball", 0, 0);
    const auto b = AddInstance("Ball", 50, 0);
    AddInstance("Ball", 500, 0);
    EXPECT_TRUE(Holds("NbObjet", {"Ball", "3", "="}));
    EXPECT_EQ(objects.objectsPicked.size(), 3u);

    NewEvent();
    RunCondition(MakeInstruction("PosX", {"Ball", "100", "<"}));
    // Two instances are selected and 2 > 2 is false, yet the selection below is still a and b:
    // this condition never filters.
    EXPECT_FALSE(RunCondition(MakeInstruction("NbObjet", {"Ball", "2", ">"})));
    EXPECT_EQ(objects.objectsPicked, (ObjList{a, b}));
}

TEST_F(ObjectLifeTest, AjoutObjConcernPicksEveryInstanceOfTheName)
{
    // Holds even when the name has no instance to pick.
    EXPECT_TRUE(Holds("AjoutObjConcern", {"Ball"}));
    const auto a = AddInstance("Ball", 0, 0);
    const auto b = AddInstance("Ball", 500, 0);
    EXPECT_TRUE(Holds("AjoutObjConcern", {"Ball"}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{a, b}));
    EXPECT_TRUE(objects.IsConcerned("Ball"));

    NewEvent();
    // PickedCount counts entries in the selection, which may hold the same instance more than
    // once.
    RunAction(MakeInstruction("AjoutObjConcern", {"Ball"}));
    EXPECT_EQ(PickedCount(a), 2); // picked by the action, then once more
    EXPECT_EQ(PickedCount(b), 2);
}

TEST_F(ObjectLifeTest, AjoutHasardKeepsOneInstanceAtRandom)
{
    // Without instances the condition still holds and simply picks nothing.
    EXPECT_TRUE(Holds("AjoutHasard", {"Ball"}));
    EXPECT_TRUE(objects.objectsPicked.empty());

    for (int i = 0; i < 3; ++i)
        AddInstance("Ball", 10.f * i, 0);
    // A fixed seed makes the draws the same on every run of the test.
    SeedRandom(7);
    std::set<std::shared_ptr<RuntimeObject>> chosen;
    for (int run = 0; run < 60; ++run)
    {
        EXPECT_TRUE(Holds("AjoutHasard", {"Ball"}));
        // Stops the test before the index 0 below is read from an empty selection.
        ASSERT_EQ(objects.objectsPicked.size(), 1u);
        chosen.insert(objects.objectsPicked[0]);

        NewEvent();
        RunAction(MakeInstruction("AjoutHasard", {"Ball"}));
        ASSERT_EQ(objects.objectsPicked.size(), 1u);
        chosen.insert(objects.objectsPicked[0]);
    }
    // After 120 draws, half as condition and half as action, each of the three instances must have
    // come up. With even draws, the chance of one given instance never appearing is (2/3) to the
    // 120th, about 7e-22.
    EXPECT_EQ(chosen, std::set<std::shared_ptr<RuntimeObject>>(scene.objects.begin(), scene.objects.end()));
}

TEST_F(ObjectLifeTest, CollisionOfANameWithItselfNeverPairsAnInstanceWithItself)
{
    AddSolidModel("Ball");
    const auto a = AddInstance("Ball", 0, 0);
    // Ten pixels wide and shifted by 5, b overlaps a by a 5 x 5 square; the third instance touches
    // neither.
    const auto b = AddInstance("Ball", 5, 5);
    const auto alone = AddInstance("Ball", 100, 100);
    EXPECT_TRUE(Holds("Collision", {"Ball", "Ball"}));
    EXPECT_EQ(PickedCount(alone), 0);
    EXPECT_GT(PickedCount(a), 0);
    EXPECT_GT(PickedCount(b), 0);

    EXPECT_TRUE(Holds("CollisionNP", {"Ball", "Ball"}));
    // The pairs are (a, b) then (b, a), and each adds its first object before its second.
    EXPECT_EQ(objects.objectsPicked, (ObjList{a, b, b, a}));

    // Moved clear of a, b leaves no touching pair. If an instance were tested against itself, both
    // conditions would still hold.
    b->SetX(50);
    EXPECT_FALSE(Holds("Collision", {"Ball", "Ball"}));
    EXPECT_FALSE(Holds("CollisionNP", {"Ball", "Ball"}));
}

TEST_F(ObjectLifeTest, CollisionInvertedBetweenAnObjectAndAGroup)
{
    AddSolidModel("Player");
    AddSolidModel("Bat");
    AddSolidModel("Rat");
    AddGroup("Enemies", {"Bat", "Rat"});
    const auto player = AddInstance("Player", 0, 0);
    const auto bat = AddInstance("Bat", 5, 5);
    const auto rat = AddInstance("Rat", 100, 100);

    EXPECT_TRUE(Holds("Collision", {"Player", "Enemies"}, true));
    // Inverted, the condition keeps objects of both sides that touch nothing: player and bat
    // overlap, so only rat is left.
    EXPECT_EQ(objects.objectsPicked, (ObjList{rat}));
    EXPECT_TRUE(Holds("Collision", {"Player", "Enemies"}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{player, bat}));

    bat->SetX(50);
    EXPECT_TRUE(Holds("Collision", {"Player", "Enemies"}, true));
    // With bat moved away nothing touches, so the inverted form keeps all three, the player first.
    EXPECT_EQ(objects.objectsPicked, (ObjList{player, bat, rat}));
    EXPECT_FALSE(Holds("Collision", {"Player", "Enemies"}));
}

TEST_F(ObjectLifeTest, CollisionNPInvertedKeepsTheFirstObjectsThatTouchNothing)
{
    const auto touching = AddInstance("Player", 0, 0);
    const auto apart = AddInstance("Player", 300, 0);
    // Starts at x 9 while the first player ends at 10, an overlap of one pixel.
    const auto wall = AddInstance("Wall", 9, 0);
    EXPECT_TRUE(Holds("CollisionNP", {"Player", "Wall"}));
    EXPECT_EQ(objects.objectsPicked, (ObjList{touching, wall}));
    EXPECT_TRUE(Holds("CollisionNP", {"Player", "Wall"}, true));
    EXPECT_EQ(objects.objectsPicked, (ObjList{apart}));
}

TEST_F(ObjectLifeTest, ClearPixelsCollideByBoxesOnly)
{
    // The clear image: the boxes overlap by 5 pixels, but no solid pixel meets another.
    AddSolidModel("Ghost", false);
    AddInstance("Ghost", 0, 0);
    AddInstance("Ghost", 5, 0);
    EXPECT_TRUE(Holds("CollisionNP", {"Ghost", "Ghost"}));
    EXPECT_FALSE(Holds("Collision", {"Ghost", "Ghost"}));
}

TEST_F(ObjectLifeTest, CollisionWithAnEmptyListIsFalseEvenInverted)
{
    AddSolidModel("Player");
    AddInstance("Player", 0, 0);
    // With one side empty there is no pair to test, and inversion does not turn that into true,
    // whichever side is the empty one.
    EXPECT_FALSE(Holds("Collision", {"Player", "Nobody"}, true));
    EXPECT_FALSE(Holds("Collision", {"Nobody", "Player"}, true));
}

TEST_F(ObjectLifeTest, CollisionIsProfiledUnderItsName)
{
    AddInstance("Player", 0, 0);
    // Empties the profile first, so that the root's first child below can only come from this
    // condition.
    CProfileManager::CleanupMemory();
    Holds("Collision", {"Player", "Player"});
    const CProfileNode* sample = CProfileManager::GetRoot().Get_Child();
    ASSERT_NE(sample, nullptr);
    EXPECT_STREQ(sample->Get_Name(), "Collision");
    EXPECT_EQ(sample->Get_Total_Calls(), 1);
    // Being back at the root shows that the condition closed the sample it opened.
    EXPECT_EQ(CProfileManager::GetCurrentNode(), &CProfileManager::GetRoot());
}
} // namespace
