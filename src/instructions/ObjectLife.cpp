// Object life: creating, duplicating and deleting instances, counting them, widening or
// narrowing the event's selection, and collisions.
#include "diagnostics/Latin1.h"
#include "diagnostics/Profiler.h"
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "runtime/Collisions.h"
#include "runtime/Random.h"
#include "runtime/RuntimeScene.h"

#include <algorithm>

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
    const ObjList candidates = objects.PickAndRemove(PlainParam(instruction, 0), !instruction.local);
    if (!candidates.empty())
        PutBack(objects, candidates[RandomInt(0, static_cast<int>(candidates.size()) - 1)]);
}

bool Contains(const ObjList& list, const ObjPtr& object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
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
    EvaluatorOnCopy onCopy(eval, objects);
    const ObjList counted = objects.PickAndRemove(PlainParam(instruction, 0), !instruction.local);
    const bool result = Compare(static_cast<double>(counted.size()), ReadCompareSign(instruction, 2),
                                NumberParam(instruction, 1, eval));
    objects.objectsPicked.insert(objects.objectsPicked.end(), counted.begin(), counted.end());
    return result != instruction.inverted;
}

// "AjoutObjConcern": P0 object; all its instances become the selection of that name.
bool CondAjoutObjConcern(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                         const Evaluateur&)
{
    const ObjList all = objects.PickAndRemove(PlainParam(instruction, 0), !instruction.local);
    objects.objectsPicked.insert(objects.objectsPicked.end(), all.begin(), all.end());
    return true;
}

// "AjoutHasard": P0 object; as the action.
bool CondAjoutHasard(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    PickOneAtRandom(objects, instruction);
    return true;
}

// "Collision": P0 objects a, P1 objects b, pixel-perfect. Every object of both lists is put back
// once per list when it collides with something, or, inverted, when it collides with nothing.
bool CondCollision(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    ProfileSample sample("Collision");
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
            if (Contains(colliding, object) != instruction.inverted)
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
                    PutBack(objects, a);
                    PutBack(objects, b);
                    putBack = true;
                }
            }
        if (instruction.inverted && !collides)
        {
            PutBack(objects, a);
            putBack = true;
        }
    }
    return putBack;
}
} // namespace

void RegisterObjectLifeInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"NbObjet",
         {CondNbObjet, "object Object, number Count, compare Sign",
          "True when the number of instances compared with Count holds; all of them stay picked."}},
        {"AjoutObjConcern",
         {CondAjoutObjConcern, "object Object", "Picks every instance of Object again; always true."}},
        {"AjoutHasard",
         {CondAjoutHasard, "object Object", "Keeps one instance of Object picked, chosen at random; always true."}},
        {"Collision",
         {CondCollision, "object Object, object Other",
          "Picks the instances whose opaque pixels touch an instance of the other list."}},
        {"CollisionNP",
         {CondCollisionNP, "object Object, object Other",
          "Picks the pairs whose bounding boxes overlap, Object then Other. Box edges are cut to whole pixels, so "
          "boxes that only touch, or overlap by less than a pixel, do not collide: a hero resting exactly on a "
          "block collides only in the frames its fall takes it a pixel in."}},
    });
    table.AddActions({
        {"Create",
         {ActCreate, "object Object, number X, number Y, layer Layer?",
          "Creates an instance of the scene's or the game's object of that name at (X, Y), on Layer when given; "
          "the new instance joins the event's picked objects."}},
        {"Duplicate", {ActDuplicate, "object Object", "Adds a copy of every instance, picked with the originals."}},
        {"Delete", {ActDelete, "object Object", "Deletes the instances once the frame's events have run."}},
        {"AjoutObjConcern", {ActAjoutObjConcern, "object Object", "Picks every instance of Object once more."}},
        {"AjoutHasard", {ActAjoutHasard, "object Object", "Keeps one instance of Object picked, chosen at random."}},
    });
}
