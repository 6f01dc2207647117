#ifndef ORVANE_EVENTS_SIGNS_H
#define ORVANE_EVENTS_SIGNS_H

// The comparison and modification signs a parameter may hold, read from its text once, when its
// instruction is bound.

#include <string>

enum class CompareSign
{
    Equal,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    NotEqual,
    None // any other text: every comparison is false
};

enum class ModifySign
{
    Set,
    Add,
    Subtract,
    Multiply,
    Divide,
    None // any other text: the target stays unchanged
};

// "=", "<", ">", "<=", ">=", "!=", exactly.
CompareSign CompareSignOf(const std::string& text);
// "=", "+", "-", "*", "/", exactly.
ModifySign ModifySignOf(const std::string& text);
// "oui" or "yes"; any other text is no.
bool IsYes(const std::string& text);

#endif
