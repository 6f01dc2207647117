#ifndef ORVANE_TESTS_EVENTS_EVALUATEURFIXTURE_H
#define ORVANE_TESTS_EVENTS_EVALUATEURFIXTURE_H

// A windowless scene with an evaluator picking through one objects-concerned record, and the
// literal evaluation of a formula (assemble the text, parse it, evaluate it) to compare against.

#include "events/CompiledExpression.h"
#include "events/Evaluateur.h"
#include "events/ObjectsConcerned.h"
#include "events/ParserWrapper.h"
#include "model/Game.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

class EvaluateurFixture : public testing::Test
{
protected:
    EvaluateurFixture() { eval.SetObjectsConcerned(&objects); }

    double Number(const std::string& text, const std::shared_ptr<RuntimeObject>& object1 = nullptr,
                  const std::shared_ptr<RuntimeObject>& object2 = nullptr)
    {
        return eval.EvalExp(CompiledExpression(text), object1, object2);
    }

    std::string Text(const std::string& text, const std::shared_ptr<RuntimeObject>& object1 = nullptr)
    {
        return eval.EvalTxt(CompiledExpression(text), object1);
    }

    // The parser's value of the assembled text, without anything kept between evaluations.
    double Literal(const CompiledExpression& expression, const std::shared_ptr<RuntimeObject>& object1 = nullptr)
    {
        return parser.EvalFormula(eval.AssembleFormula(expression, object1));
    }

    static void SetVariable(ListVariable& list, const std::string& name, double value)
    {
        for (Variable& variable : list.variables)
            if (variable.GetName() == name)
                return variable.Setvalue(value);
        list.variables.emplace_back(name);
        list.variables.back().Setvalue(value);
    }

    // An instance showing one 10 x 10 sprite (centre in its middle), added to the scene.
    std::shared_ptr<RuntimeObject> AddObject(const std::string& name, float x = 0, float y = 0)
    {
        sf::Sprite drawable;
        drawable.setTextureRect(sf::IntRect(0, 0, 10, 10));
        Sprite sprite;
        sprite.SetSprite(drawable);
        Direction direction;
        direction.AddSprite(sprite);
        Animation animation;
        animation.SetDirectionsNumber(1);
        animation.SetDirection(direction, 0);
        auto model = std::make_shared<Object>(name);
        model->AddAnimation(animation);
        auto object = std::make_shared<RuntimeObject>(model);
        object->SetX(x);
        object->SetY(y);
        scene.objects.push_back(object);
        return object;
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
    ParserWrapper parser;
    Evaluateur eval{scene, parser};
    ObjectsConcerned objects{&scene.objects, &scene.objectGroups};
};

// Same bits, NaNs included: the fast evaluation must not differ even in the sign of a zero.
inline bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

#endif
