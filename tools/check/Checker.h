#ifndef ORVANE_CHECK_CHECKER_H
#define ORVANE_CHECK_CHECKER_H

// The static checker of games: reads a game as the player does (same reader, same binding table,
// same expression cutting and formula parser) and reports what it can find before play.

#include "check/Finding.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "package/IgnoreList.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A file the game names (image, sound, music, font), looked for where the player looks for it:
// in the game's folder or package, else on disk.
struct FoundFile
{
    // From the bytes alone: a file in no folder's ignore file.
    FoundFile(std::optional<std::string> bytes = std::nullopt) : bytes(std::move(bytes)) {}

    std::optional<std::string> bytes; // the whole file; nothing when it is in neither place
    // The pattern of the game folder's ignore file that keeps the file out of the package, and its
    // line: the player, which plays the package, does not find the file.
    std::optional<IgnoreList::Rule> leftOutBy;
};
using ResourceLookup = std::function<FoundFile(const std::string& name)>;

// Checks a game description; `file` names it in the findings. Instructions are known by the
// table (the player's own, unless a test gives another).
std::vector<Finding> CheckGameDescription(const std::string& xml, const std::string& file, const ResourceLookup& find,
                                          const InstructionTable& table = GetInstructionTable());

// Checks the game of a folder (its game.xml, else its package gam.eov, else its loose src) or of
// a package file. A path that holds no readable game gives one error about the path.
std::vector<Finding> CheckGame(const std::string& path);

// What the checker finds in one expression written in a parameter of the scene's events, a
// numeric one or a text one, with the names the game gives: each finding with where its mistake
// starts when it is known.
std::vector<Finding> CheckExpression(const Game& game, std::size_t scene, const std::string& text, bool number);

// Whether any finding is an error.
bool HasErrors(const std::vector<Finding>& findings);

#endif
