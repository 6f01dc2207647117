#ifndef ORVANE_MODEL_NUMBERTEXT_H
#define ORVANE_MODEL_NUMBERTEXT_H

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

// The one conversion between numbers and texts used by variables and expressions.

// Six significant digits, exactly as a default-formatted text stream writes a double:
// 3, 0.5, 0.333333, 1.23457e+06, -0.0001, inf, -nan.
std::string NumberToText(double number);

// Reads the text as a formatted text-stream extraction of a double reads it: leading white space
// skipped, then the longest prefix of sign, digits, fraction and exponent ("12 pommes" gives 12).
// Returns false when no number could be read. Like the stream, a prefix that stops inside an
// exponent ("1e", "12em") counts as no number, and an out-of-range number reads as the largest
// double of its sign (and returns false). Hexadecimal, "inf" and "nan" are not numbers here.
// A text that does not begin with a number leaves 0 in the value (the stream leaves an empty
// text's value untouched; variables want one rule, and 0 is it).
bool TextToNumber(const std::string& text, double& value);

// The value TextToNumber reads, 0 when the text does not begin with a number. Every reading of a
// variable's text goes through here.
double TextToNumberOrZero(const std::string& text);

// For the tools' files and command lines, where one number has one text: the shortest text that
// reads back as the same number.
std::string ShortestText(float number);
std::string ShortestText(double number);

// Whole numbers for a message, the last two joined by `lastJoin`: "8, 12 and 16".
std::string JoinedNumbers(const std::vector<unsigned>& numbers, const std::string& lastJoin);

// True when the whole text is one number of that type in plain notation ("12", "-0.5", "1e-3"),
// finite for a real; `number` is left as it was otherwise.
template <class Number> bool ReadExactNumber(const std::string& text, Number& number)
{
    Number read{};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, read);
    if (failure != std::errc() || stop != end)
        return false;
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(read))
            return false;
    number = read;
    return true;
}

#endif
