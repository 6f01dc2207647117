#ifndef ORVANE_INSTRUCTIONS_INPUTNAMES_H
#define ORVANE_INSTRUCTIONS_INPUTNAMES_H

#include <string>
#include <vector>

// The names the input instructions know, sorted, for the authors' tools: any other text names no
// key, button or axis.
std::vector<std::string> KeyNameList();
std::vector<std::string> MouseButtonNameList();
std::vector<std::string> JoystickAxisNameList();

#endif
