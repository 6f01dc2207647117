#ifndef ORVANE_TESTS_INSTRUCTIONS_INSTRUCTIONFIXTURE_H
#define ORVANE_TESTS_INSTRUCTIONS_INSTRUCTIONFIXTURE_H

// A runtime scene without a window, with helpers to place sized objects and run conditions and
// actions the way the executor does: one ObjectsConcerned per event over the scene's instances
// and groups, and the real evaluator pointed at it.

#include "events/BoundEvents.h"
#include "events/Evaluateur.h"
#include "events/ObjectsConcerned.h"
#include "events/ParserWrapper.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "model/Instruction.h"
#include "model/Object.h"
#include "runtime/RuntimeObject.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class InstructionFixture : public testing::Test
{
protected:
    // `directions` directions of `sprites` sprites each, every sprite an image of width x height
    // with its origin at (0, 0) and its centre in the middle. Collision tests read `pixels`.
    static Animation MakeAnimation(unsigned directions, unsigned sprites, int width, int height, bool rotating = false,
                                   const sf::Image* pixels = nullptr)
    {
        Animation animation;
        animation.typeNormal = !rotating;
        animation.SetDirectionsNumber(directions);
        for (unsigned d = 0; d < directions; ++d)
            for (unsigned s = 0; s < sprites; ++s)
            {
                Sprite sprite;
                sf::Sprite drawable;
                drawable.setTextureRect(sf::IntRect(0, 0, width, height));
                sprite.SetSprite(drawable);
                sprite.imagePixels = pixels;
                animation.GetDirectionToModify(static_cast<int>(d))->AddSprite(sprite);
            }
        return animation;
    }

    // A scene object model with one animation of one direction and one sprite.
    std::shared_ptr<Object> AddModel(const std::string& name, int width = 10, int height = 10,
                                     const sf::Image* pixels = nullptr)
    {
        auto model = std::make_shared<Object>(name);
        model->AddAnimation(MakeAnimation(1, 1, width, height, false, pixels));
        scene.initialObjects.push_back(model);
        return model;
    }

    // A live instance of the scene model of that name (made with the default size when
    // there is none), reporting to the scene.
    std::shared_ptr<RuntimeObject> AddInstance(const std::string& name, float x = 0, float y = 0)
    {
        auto model = std::find_if(scene.initialObjects.begin(), scene.initialObjects.end(),
                                  [&](const auto& object) { return object->GetName() == name; });
        const std::shared_ptr<Object> source = model != scene.initialObjects.end() ? *model : AddModel(name);
        auto instance = std::make_shared<RuntimeObject>(source, &scene.errors);
        instance->SetX(x);
        instance->SetY(y);
        scene.objects.push_back(instance);
        return instance;
    }

    void AddGroup(const std::string& name, const std::vector<std::string>& members)
    {
        ObjectGroup group;
        group.name = name;
        for (const std::string& member : members)
            group.AddObject(member);
        scene.objectGroups.push_back(group);
    }

    static Instruction MakeInstruction(const std::string& type, const std::vector<std::string>& parameters,
                                       bool local = true, bool inverted = false)
    {
        std::vector<OVExpression> expressions;
        for (const std::string& text : parameters)
            expressions.emplace_back(text);
        return Instruction(type, expressions, local, inverted);
    }

    // Runs an instruction in the current event, bound to that function.
    bool Run(InstructionFunction function, const Instruction& instruction)
    {
        eval.SetObjectsConcerned(&objects);
        return function(scene, objects, BoundInstruction(instruction, function), eval);
    }

    // Runs an instruction bound to its type by the binding table; fails the test when unbound.
    bool RunCondition(const Instruction& instruction)
    {
        return Run(Bound(GetInstructionTable().conditions, instruction), instruction);
    }
    bool RunAction(const Instruction& instruction)
    {
        return Run(Bound(GetInstructionTable().actions, instruction), instruction);
    }
    static InstructionFunction Bound(const std::unordered_map<std::string, InstructionInfo>& table,
                                     const Instruction& instruction)
    {
        const auto found = table.find(instruction.type);
        if (found == table.end())
        {
            ADD_FAILURE() << "no function bound to " << instruction.type;
            return [](RuntimeScene&, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&) { return false; };
        }
        return found->second.function;
    }

    // Starts a new event: nothing picked, no name concerned.
    void NewEvent() { objects = ObjectsConcerned(&scene.objects, &scene.objectGroups); }

    // Runs one instruction alone in a new event.
    bool Condition(const std::string& type, const std::vector<std::string>& parameters, bool inverted = false)
    {
        NewEvent();
        return RunCondition(MakeInstruction(type, parameters, true, inverted));
    }
    void Action(const std::string& type, const std::vector<std::string>& parameters)
    {
        NewEvent();
        RunAction(MakeInstruction(type, parameters));
    }

    // How many times the instance is in the picked list.
    long PickedCount(const std::shared_ptr<RuntimeObject>& object) const
    {
        return std::count(objects.objectsPicked.begin(), objects.objectsPicked.end(), object);
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
    ParserWrapper parser;
    Evaluateur eval{scene, parser};
    ObjectsConcerned objects{&scene.objects, &scene.objectGroups};
};

#endif
