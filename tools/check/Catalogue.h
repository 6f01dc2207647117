#ifndef ORVANE_CHECK_CATALOGUE_H
#define ORVANE_CHECK_CATALOGUE_H

#include <string>

// The authors' catalogue (docs/instructions.md), in Markdown: every condition, action and
// expression function the player knows, with its parameters in order and its rule, made from the
// binding table, the flow instructions and the expression function tables.
std::string InstructionCatalogue();

#endif
