#ifndef ORVANE_CHECK_GAMEINPUT_H
#define ORVANE_CHECK_GAMEINPUT_H

#include "instructions/AllInstructions.h"

#include <SFML/Window/Keyboard.hpp>

#include <set>

class Game;

// What a game's events read of the keyboard and the joysticks, as the parameters of their
// instructions name it: what a player's tools may take for themselves without the game noticing.
struct GameInput
{
    std::set<sf::Keyboard::Key> keys; // the keys named as written
    bool anyKey = false;              // a key named by a text computed in play: it may be any key
    bool joysticks = false;           // an instruction reads a joystick

    bool Reads(sf::Keyboard::Key key) const { return anyKey || keys.count(key) > 0; }
};

// Every key and joystick parameter of every condition and action of the game's scenes, their
// sub-events included. Instructions the table does not know read nothing.
GameInput InputTheGameReads(const Game& game, const InstructionTable& table = GetInstructionTable());

#endif
