/*
 * Whole-text, case-sensitive matches turn a parameter into a sign or a yes/no. "=" is in both sign
 * readers, a comparison in one and an assignment in the other, so the caller must pick the reader
 * by the parameter's role.
 */
#include "events/Signs.h"

CompareSign CompareSignOf(const std::string& text)
{
    if (text == "=")
        return CompareSign::Equal;
    if (text == "<")
        return CompareSign::Less;
    if (text == ">")
        return CompareSign::Greater;
    if (text == "<=")
        return CompareSign::LessOrEqual;
    if (text == ">=")
        return CompareSign::GreaterOrEqual;
    if (text == "!=")
        return CompareSign::NotEqual;
    return CompareSign::None;
}

ModifySign ModifySignOf(const std::string& text)
{
    if (text == "=")
        return ModifySign::Set;
    if (text == "+")
        return ModifySign::Add;
    if (text == "-")
        return ModifySign::Subtract;
    if (text == "*")
        return ModifySign::Multiply;
    if (text == "/")
        return ModifySign::Divide;
    return ModifySign::None;
}

// Case counts: "Yes" gives false, as does empty text.
bool IsYes(const std::string& text)
{
    return text == "oui" || text == "yes";
}
