#ifndef ORVANE_CHECK_CHECKER_H
#define ORVANE_CHECK_CHECKER_H

// The static checker of games: reads a game as the player does (same reader, same binding table,
// same expression cutting and formula parser) and reports what it can find before play.

#include "check/Finding.h"
#include "instructions/AllInstructions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A file the game names (image, sound, music, font) where the player looks for it, in the game's
// folder or package, else on disk: its leading bytes (at least mediaHeaderBytes of them when the
// file is that long), or nothing when it is in neither place.
using ResourceLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Checks a game description; `file` names it in the findings. Instructions are known by the
// table (the player's own, unless a test gives another).
std::vector<Finding> CheckGameDescription(const std::string& xml, const std::string& file, const ResourceLookup& find,
                                          const InstructionTable& table = GetInstructionTable());

// Checks the game of a folder (its game.xml, else its package gam.eov, else its loose src) or of
// a package file. A path that holds no readable game gives one error about the path.
std::vector<Finding> CheckGame(const std::string& path);

// Whether any finding is an error.
bool HasErrors(const std::vector<Finding>& findings);

#endif
