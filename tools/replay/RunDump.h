#ifndef ORVANE_REPLAY_RUNDUMP_H
#define ORVANE_REPLAY_RUNDUMP_H

#include <cstdint>
#include <iosfwd>
#include <string>

class GameRunner;

// The state a run ended in, as one JSON object, so that two runs can be compared byte for byte:
// "frames" played, the current "scene", its "sceneVariables" and the "globalVariables" (each name
// with its "text" and "value"; the first of two variables of one name, the one games read), the
// "instances" of each object name (their "count", their "positions", [x, y], and their
// "variables", each instance's as the scene's are, both in scene order) and the
// "errors" reported by every scene played (with the "scene" each came from). Keys are sorted,
// numbers are the shortest texts that read back as them (a number that is none is the text
// "nan", "inf" or "-inf"), and the game's Latin-1 texts are written in UTF-8.
void WriteRunDump(std::ostream& out, const GameRunner& runner, std::uint64_t frames);

// Writes the dump into that file; false with the reason otherwise.
bool WriteRunDumpFile(const std::string& fileName, const GameRunner& runner, std::uint64_t frames, std::string& error);

#endif
