// The keys and joysticks a game reads, from the parameter kinds of its instructions.
#include "check/GameInput.h"

#include "model/Game.h"

#include <gtest/gtest.h>

namespace
{
// Wraps every parameter's text in its own OVExpression, keeping their order, so a test can write
// an instruction as a name and a list of strings.
Instruction Named(const std::string& type, const std::vector<std::string>& parameters)
{
    std::vector<OVExpression> expressions;
    for (const std::string& parameter : parameters)
        expressions.emplace_back(parameter);
    return Instruction(type, expressions, true);
}

// One scene whose only event holds these conditions, and a sub-event holding `nested`.
Game GameWith(const std::vector<Instruction>& conditions, const std::vector<Instruction>& nested = {})
{
    // The sub-event is added even when `nested` is empty; it then simply has no conditions.
    Event sub;
    sub.conditions = nested;
    Event event;
    event.conditions = conditions;
    event.events.push_back(sub);
    Game game;
    game.scenes.emplace_back();
    game.scenes.back().events.push_back(event);
    return game;
}
} // namespace

TEST(GameInput, KeysNamedAsWrittenInEventsAndSubEvents)
{
    const GameInput input = InputTheGameReads(
        GameWith({Named("KeyPressed", {"Left"}), Named("KeyPressed", {"a"})}, {Named("KeyPressed", {"Space"})}));
    // Case matters: lower-case "a" gives the key A. "Space" stands only in the sub-event, so
    // finding it shows that the search goes below the top-level events.
    EXPECT_EQ(input.keys, (std::set<sf::Keyboard::Key>{sf::Keyboard::Left, sf::Keyboard::A, sf::Keyboard::Space}));
    EXPECT_FALSE(input.anyKey);
    EXPECT_FALSE(input.joysticks);
    EXPECT_TRUE(input.Reads(sf::Keyboard::Left));
    EXPECT_FALSE(input.Reads(sf::Keyboard::F10));
}

TEST(GameInput, WhatNamesNoKeyReadsNoneAndAComputedNameReadsAny)
{
    // "A" names no key, "Count" no real one; an extension's and an unknown instruction read nothing.
    const GameInput none = InputTheGameReads(GameWith({Named("KeyPressed", {"A"}), Named("KeyPressed", {"Count"}),
                                                       Named("Ext::KeyPressed", {"b"}), Named("Unknown", {"c"})}));
    EXPECT_TRUE(none.keys.empty());
    EXPECT_FALSE(none.anyKey);

    // The parameter is an expression to evaluate, not a plain key name, so the key can't be told
    // beforehand. `anyKey` is then set and `Reads` accepts even F10, which nothing here names.
    const GameInput computed = InputTheGameReads(GameWith({}, {Named("KeyPressed", {"TXT\"key\""})}));
    EXPECT_TRUE(computed.anyKey);
    EXPECT_TRUE(computed.Reads(sf::Keyboard::F10));
}

TEST(GameInput, EachJoystickInstructionCounts)
{
    // Each instruction gets a game of its own, so one being recognised can't hide that the other
    // isn't.
    for (const Instruction& instruction :
         {Named("JoystickButtonDown", {"0", "1"}), Named("JoystickAxis", {"0", "AxisX", "50", ">"})})
        EXPECT_TRUE(InputTheGameReads(GameWith({instruction})).joysticks) << instruction.type;
    // `GameWith` fills conditions only, so the action is put into the finished game's one event by
    // hand.
    Game action = GameWith({});
    action.scenes.back().events.back().actions.push_back(Named("GetJoystickAxis", {"1", "AxisY", "y"}));
    EXPECT_TRUE(InputTheGameReads(action).joysticks);
}
