// Object life: creating, duplicating and deleting instances, counting them, widening or
// narrowing the event's selection, and collisions.
#include "diagnostics/Latin1.h"
#include "diagnostics/Profiler.h"
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "runtime/BoxGrid.h"
#include "runtime/Collisions.h"
#include "runtime/Random.h"
#include "runtime/RuntimeScene.h"

#include <algorithm>
#include <vector>

namespace
{
// ---- Shared rules --------------------------------------------------------------------------

// The scene's model of that name, else the game's global one; none when neither has it.
std::shared_ptr<const Object> FindModel(const RuntimeScene& scene, const std::string& name)
{
    const int inScene = Picker::PickOneObject(scene.initialObjects, name);
    if (inScene >= 0)
        return scene.initialObjects[inScene];
    const int global = Picker::PickOneObject(scene.globalObjects, name);
    return global >= 0 ? scene.globalObjects[global] : nullptr;
}

void PutBack(ObjectsConcerned& objects, const ObjPtr& object)
{
    objects.objectsPicked.push_back(object);
}

// Takes the instances named by P0 out and puts one of them back, chosen at random.
void PickOneAtRandom(ObjectsConcerned& objects, const BoundInstruction& instruction)
{
    const ObjList candidates = objects.PickAndRemove(NameParam(instruction, 0), !instruction.local);
    if (!candidates.empty())
        PutBack(objects, candidates[RandomInt(0, static_cast<int>(candidates.size()) - 1)]);
}

// ---- Actions -------------------------------------------------------------------------------

// "Create": P0 object name (text), P1 X, P2 Y, P3 layer (text, optional); all with no context
// object. The new instance joins the event's selection of that name.
bool ActCreate(RuntimeScene& scene, ObjectsConcerned& objects, const BoundInstruction& instruction,
               const Evaluateur& eval)
{
    const std::string name = TextParam(instruction, 0, eval);
    const std::shared_ptr<const Object> model = FindModel(scene, name);
    if (!model)
    {
        scene.errors.Add("L'objet à créer ("_latin1 + name + ") n'existe pas dans la liste des objets", "", "", -1, 1);
        return false;
    }
    if (!scene.RoomForInstance(name))
        return false;

    auto created = std::make_shared<RuntimeObject>(model, &scene.errors);
    scene.objects.push_back(created);
    created->SetX(static_cast<float>(NumberParam(instruction, 1, eval)));
    created->SetY(static_cast<float>(NumberParam(instruction, 2, eval)));
    if (instruction.parameters.size() >= 4)
        created->SetLayer(TextParam(instruction, 3, eval));

    PutBack(objects, created);
    objects.MarkConcerned(name);
    return true;
}

// "Duplicate": P0 object; each copy joins the scene and the selection, and is not copied again.
bool ActDuplicate(RuntimeScene& scene, ObjectsConcerned& objects, const BoundInstruction& instruction,
                  const Evaluateur&)
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            if (!scene.RoomForInstance(object->GetName()))
                                return;
                            auto copy = std::make_shared<RuntimeObject>(*object);
                            scene.objects.push_back(copy);
                            PutBack(objects, copy);
                        });
}

// "Delete": P0 object; the scene removes it once the frame's events have run.
bool ActDelete(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->SetName(""); });
}

// "AjoutObjConcern": P0 object; every instance is picked once more.
bool ActAjoutObjConcern(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                        const Evaluateur&)
{
    return ObjectAction(objects, instruction, [&](const ObjPtr& object) { PutBack(objects, object); });
}

// "AjoutHasard": P0 object; one of its instances stays picked, chosen at random.
bool ActAjoutHasard(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    PickOneAtRandom(objects, instruction);
    return true;
}

// ---- Conditions ----------------------------------------------------------------------------

// "NbObjet": P0 object, P1 value (no context object), P2 comparison sign; every instance stays
// picked whatever the count.
bool CondNbObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    EvaluatorOnCopy onCopy(eval, objects, instruction);
    const ObjList counted = objects.PickAndRemove(NameParam(instruction, 0), !instruction.local);
    const bool result = Compare(static_cast<double>(counted.size()), ReadCompareSign(instruction, 2),
                                NumberParam(instruction, 1, eval));
    objects.objectsPicked.append(counted);
    return result != instruction.inverted;
}

// "AjoutObjConcern": P0 object; all its instances become the selection of that name.
bool CondAjoutObjConcern(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                         const Evaluateur&)
{
    const ObjList all = objects.PickAndRemove(NameParam(instruction, 0), !instruction.local);
    objects.objectsPicked.append(all);
    return true;
}

// "AjoutHasard": P0 object; as the action.
bool CondAjoutHasard(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    PickOneAtRandom(objects, instruction);
    return true;
}

// The current sprite and box of each instance of a list, read once for all its pairs.
struct PlacedList
{
    explicit PlacedList(const ObjList& objects)
    {
        sprites.reserve(objects.size());
        boxes.reserve(objects.size());
        for (const ObjPtr& object : objects)
        {
            sprites.push_back(PlacedSpriteOf(*object));
            boxes.push_back(GetAABB(sprites.back().drawable));
        }
    }
    std::vector<PlacedSprite> sprites;
    std::vector<CollisionBox> boxes;
};

// Calls collide(i, j) for every pair of distinct instances, i of the first list and j of the
// second, whose boxes meet: by i, then by j, in list order, as a loop over every pair would.
template <class Collide>
void ForEachMeetingPair(const ObjList& first, const ObjList& second, const PlacedList& firstPlaced,
                        const PlacedList& secondPlaced, Collide collide)
{
    BoxGrid grid(secondPlaced.boxes);
    for (std::size_t i = 0; i < first.size(); ++i)
        grid.ForEachMeeting(firstPlaced.boxes[i],
                            [&](std::size_t j)
                            {
                                if (first[i] != second[j])
                                    collide(i, j);
                            });
}

// "Collision": P0 objects a, P1 objects b, pixel-perfect. Every object of both lists is put back
// once per list when it collides with something, or, inverted, when it collides with nothing.
bool CondCollision(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    ProfileSample sample("Collision");
    const auto lists = PickAndRemovePair(objects, instruction);

    std::vector<const RuntimeObject*> colliding;
    if (!lists.first.empty() && !lists.second.empty())
    {
        const PlacedList first(lists.first), second(lists.second);
        ForEachMeetingPair(
            lists.first, lists.second, first, second,
            [&](std::size_t i, std::size_t j)
            {
                if (PixelPerfectTest(first.sprites[i], first.boxes[i], second.sprites[j], second.boxes[j], 1))
                {
                    colliding.push_back(lists.first[i].get());
                    colliding.push_back(lists.second[j].get());
                }
            });
        std::sort(colliding.begin(), colliding.end());
    }

    bool putBack = false;
    for (const ObjList* list : {&lists.first, &lists.second})
        for (const ObjPtr& object : *list)
            if (std::binary_search(colliding.begin(), colliding.end(), object.get()) != instruction.inverted)
            {
                PutBack(objects, object);
                putBack = true;
            }
    return putBack && !lists.first.empty() && !lists.second.empty();
}

// "CollisionNP": P0 objects a, P1 objects b, by bounding boxes. Each colliding pair puts back a
// then b; inverted, each a that collides with no b is put back.
bool CondCollisionNP(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    const auto lists = PickAndRemovePair(objects, instruction);
    std::vector<bool> collides(lists.first.size(), false);
    bool putBack = false;
    if (!lists.first.empty() && !lists.second.empty())
    {
        const PlacedList first(lists.first), second(lists.second);
        ForEachMeetingPair(lists.first, lists.second, first, second,
                           [&](std::size_t i, std::size_t j)
                           {
                               collides[i] = true;
                               if (instruction.inverted)
                                   return;
                               PutBack(objects, lists.first[i]);
                               PutBack(objects, lists.second[j]);
                               putBack = true;
                           });
    }
    if (instruction.inverted)
        for (std::size_t i = 0; i < lists.first.size(); ++i)
            if (!collides[i])
            {
                PutBack(objects, lists.first[i]);
                putBack = true;
            }
    return putBack;
}
} // namespace

void RegisterObjectLifeInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"NbObjet",
         {CondNbObjet, "object Object, number Count, compare Sign",
          "True when the number of instances compared with Count holds; all of them stay picked.",
          "the number of {Object} {Sign} {Count}"}},
        {"AjoutObjConcern",
         {CondAjoutObjConcern, "object Object", "Picks every instance of Object again; always true.",
          "pick every instance of {Object}"}},
        {"AjoutHasard",
         {CondAjoutHasard, "object Object", "Keeps one instance of Object picked, chosen at random; always true.",
          "pick one instance of {Object} at random"}},
        {"Collision",
         {CondCollision, "object Object, object Other",
          "Picks the instances whose opaque pixels touch an instance of the other list.", "{Object} touches {Other}"}},
        {"CollisionNP",
         {CondCollisionNP, "object Object, object Other",
          "Picks the pairs whose bounding boxes overlap, Object then Other. Box edges are cut to whole pixels, so "
          "boxes that only touch, or overlap by less than a pixel, do not collide: a hero resting exactly on a "
          "block collides only in the frames its fall takes it a pixel in.",
          "the box of {Object} overlaps the box of {Other}"}},
    });
    table.AddActions({
        {"Create",
         {ActCreate, "object Object, number X, number Y, layer Layer?",
          "Creates an instance of the scene's or the game's object of that name at (X, Y), on Layer when given; "
          "the new instance joins the event's picked objects.",
          "create {Object} at {X};{Y} on the layer {Layer}"}},
        {"Duplicate",
         {ActDuplicate, "object Object", "Adds a copy of every instance, picked with the originals.",
          "duplicate {Object}"}},
        {"Delete",
         {ActDelete, "object Object", "Deletes the instances once the frame's events have run.", "delete {Object}"}},
        {"AjoutObjConcern",
         {ActAjoutObjConcern, "object Object", "Picks every instance of Object once more.",
          "pick every instance of {Object} again"}},
        {"AjoutHasard",
         {ActAjoutHasard, "object Object", "Keeps one instance of Object picked, chosen at random.",
          "pick one instance of {Object} at random"}},
    });
}
