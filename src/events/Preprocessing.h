#ifndef ORVANE_EVENTS_PREPROCESSING_H
#define ORVANE_EVENTS_PREPROCESSING_H

// Preparation of a running scene's own copy of the events before its first frame.

#include "events/BoundEvents.h"

#include <vector>

class ErrorReport;
class Event;
class Game;
class RuntimeScene;
struct InstructionTable;

// Links expanded and comments dropped in the scene's copy of the events; then that copy with its
// instructions bound through the table.
std::vector<BoundEvent> PreprocessScene(RuntimeScene& scene, const Game& game, const InstructionTable& table);
// Replaces the links of the list, sub-events included, by the events they point to; what cannot
// be inserted is reported to `errors`.
void PreprocessEventList(const Game& game, std::vector<Event>& list, ErrorReport& errors);

#endif
