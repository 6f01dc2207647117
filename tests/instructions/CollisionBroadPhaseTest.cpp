// The collision conditions find their pairs through a grid over the boxes; over random scenes
// (sizes, scales, turns, transparent pixels, a name with itself, groups, picks narrowed first,
// inverted) they must pick exactly what the loop over every pair picks, in the same order.

#include "InstructionFixture.h"

#include "instructions/Shapes.h"
#include "runtime/Collisions.h"

#include <random>

namespace
{
// The loops over every pair the conditions were written as.
bool PairLoopCollisionNP(ObjectsConcerned& objects, const BoundInstruction& instruction)
{
    const auto lists = PickAndRemovePair(objects, instruction);
    bool putBack = false;
    for (const ObjPtr& a : lists.first)
    {
        bool collides = false;
        for (const ObjPtr& b : lists.second)
            if (a != b && CheckCollisionNP(*a, *b))
            {
                collides = true;
                if (!instruction.inverted)
                {
                    objects.objectsPicked.push_back(a);
                    objects.objectsPicked.push_back(b);
                    putBack = true;
                }
            }
        if (instruction.inverted && !collides)
        {
            objects.objectsPicked.push_back(a);
            putBack = true;
        }
    }
    return putBack;
}

bool PairLoopCollision(ObjectsConcerned& objects, const BoundInstruction& instruction)
{
    const auto lists = PickAndRemovePair(objects, instruction);
    ObjList colliding;
    for (const ObjPtr& a : lists.first)
        for (const ObjPtr& b : lists.second)
            if (a != b && CheckCollision(*a, *b))
            {
                colliding.push_back(a);
                colliding.push_back(b);
            }
    bool putBack = false;
    for (const ObjList* list : {&lists.first, &lists.second})
        for (const ObjPtr& object : *list)
            if ((std::find(colliding.begin(), colliding.end(), object) != colliding.end()) != instruction.inverted)
            {
                objects.objectsPicked.push_back(object);
                putBack = true;
            }
    return putBack && !lists.first.empty() && !lists.second.empty();
}

const char* const objectNames[] = {"A", "B", "C"};
// "Pair" is a group, and "C" a group as well as one of its members.
const char* const listNames[] = {"A", "B", "C", "Pair", "Nobody"};

class CollisionBroadPhase : public InstructionFixture
{
protected:
    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    // Models of random sizes, some turning, with images of random transparent pixels, and their
    // instances spread, scaled and turned at random.
    void MakeScene()
    {
        scene.objects.clear();
        scene.initialObjects.clear();
        scene.objectGroups.clear();
        images.clear();
        images.reserve(std::size(objectNames));
        for (const char* name : objectNames)
        {
            const int width = 1 + Random(40), height = 1 + Random(40), solidShare = Random(5);
            images.emplace_back();
            images.back().create(static_cast<unsigned>(width), static_cast<unsigned>(height), sf::Color::Transparent);
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y)
                    if (Random(4) < solidShare)
                        images.back().setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), sf::Color::Red);
            const bool rotating = Random(3) == 0;
            auto model = std::make_shared<Object>(name);
            model->AddAnimation(MakeAnimation(1, 1, width, height, rotating, &images.back()));
            scene.initialObjects.push_back(model);
            for (int i = Random(14); i > 0; --i)
            {
                const auto instance =
                    AddInstance(name, static_cast<float>(Random(200) - 20), static_cast<float>(Random(200) - 20));
                // A scale of 12 makes a box wider than the grid files.
                const float scales[] = {1, 1, 0.5f, 2.5f, -1, 0, 12};
                instance->SetScaleX(scales[Random(7)]);
                instance->SetScaleY(scales[Random(7)]);
                if (rotating)
                    instance->SetDirec(Random(360));
            }
        }
        AddGroup("Pair", {"A", "B"});
        AddGroup("C", {"C", "A"});
    }

    // The picks and result of the condition, from the same start: nothing picked, or a part of
    // the instances picked first (a name taken out and some put back, one of them twice).
    struct Outcome
    {
        bool result;
        ObjList picked;
        bool operator==(const Outcome& other) const { return result == other.result && picked == other.picked; }
    };
    template <class Run> Outcome RunFrom(int narrowing, Run run)
    {
        NewEvent();
        if (narrowing >= 0)
        {
            const ObjList taken = objects.PickAndRemove(objectNames[narrowing % 3], false);
            for (std::size_t i = 0; i < taken.size(); ++i)
                if ((i + narrowing) % 3 != 0)
                    objects.objectsPicked.push_back(taken[i]);
            if (!taken.empty())
                objects.objectsPicked.push_back(taken.front());
        }
        eval.SetObjectsConcerned(&objects);
        const bool result = run();
        return {result, objects.objectsPicked};
    }

    std::mt19937 random{20270103};
    std::vector<sf::Image> images;
};

TEST_F(CollisionBroadPhase, PicksWhatTheLoopOverEveryPairPicks)
{
    const auto& conditions = GetInstructionTable().conditions;
    for (int round = 0; round < 400 && !HasFailure(); ++round)
    {
        MakeScene();
        for (int trial = 0; trial < 6; ++trial)
        {
            const std::string first = listNames[Random(5)];
            const std::string second = Random(4) == 0 ? first : listNames[Random(5)];
            const bool local = Random(4) != 0, inverted = Random(3) == 0;
            const int narrowing = Random(3) == 0 ? Random(3) : -1;
            for (const auto& condition :
                 {std::make_pair("CollisionNP", &PairLoopCollisionNP), std::make_pair("Collision", &PairLoopCollision)})
            {
                const char* const type = condition.first;
                const auto loop = condition.second;
                const Instruction instruction = MakeInstruction(type, {first, second}, local, inverted);
                const BoundInstruction bound(instruction, conditions.at(type).function);
                const Outcome grid = RunFrom(narrowing, [&] { return bound.function(scene, objects, bound, eval); });
                const Outcome everyPair = RunFrom(narrowing, [&] { return loop(objects, bound); });
                ASSERT_TRUE(grid == everyPair)
                    << type << " " << first << " " << second << (local ? "" : " global")
                    << (inverted ? " inverted" : "") << " narrowed " << narrowing << ", round " << round << ": "
                    << grid.picked.size() << " picked, " << everyPair.picked.size() << " by every pair";
            }
        }
    }
}
} // namespace
