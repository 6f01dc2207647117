#include "model/NumberText.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <stdlib.h>

namespace
{

bool IsStreamSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the characters a stream extraction of a double collects, starting at begin: an
// optional sign, digits with at most one decimal point, then once digits were seen an 'e' or 'E'
// with an optional sign and more digits.
std::size_t CollectNumber(const std::string& text, std::size_t begin)
{
    std::size_t i = begin;
    const std::size_t end = text.size();
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;

    bool foundMantissa = false, foundDecimal = false, foundExponent = false;
    while (i < end)
    {
        const char c = text[i];
        if (c == '.' && !foundDecimal && !foundExponent)
            foundDecimal = true;
        else if (IsDigit(c))
            foundMantissa = true;
        else if ((c == 'e' || c == 'E') && !foundExponent && foundMantissa)
        {
            foundExponent = true;
            if (i + 1 < end && (text[i + 1] == '+' || text[i + 1] == '-'))
                ++i;
        }
        else
            break;
        ++i;
    }
    return i - begin;
}

// The player never changes the C library's locale on purpose, but the toolkits it links may:
// numbers are always read with a decimal point.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

} // namespace

std::string NumberToText(double number)
{
    // printf's %g is what the stream itself calls, so the texts are the same, inf and nan included.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%g", number);
    return std::string(buffer, length);
}

bool TextToNumber(const std::string& text, double& value)
{
    value = 0;
    std::size_t begin = 0;
    while (begin < text.size() && IsStreamSpace(text[begin]))
        ++begin;

    const std::string collected = text.substr(begin, CollectNumber(text, begin));
    if (collected.empty())
        return false;

    char* parsedEnd = nullptr;
    const double parsed = strtod_l(collected.c_str(), &parsedEnd, ClassicLocale());
    // The whole collected text must be a number: "1e" or "-" are not.
    if (parsedEnd != collected.c_str() + collected.size())
        return false;
    if (std::isinf(parsed))
    {
        value = std::copysign(std::numeric_limits<double>::max(), parsed);
        return false;
    }
    value = parsed;
    return true;
}

double TextToNumberOrZero(const std::string& text)
{
    double value = 0;
    TextToNumber(text, value);
    return value;
}

namespace
{
template <class Number> std::string Shortest(Number number)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}
} // namespace

std::string ShortestText(float number)
{
    return Shortest(number);
}

std::string ShortestText(double number)
{
    return Shortest(number);
}

std::string JoinedNumbers(const std::vector<unsigned>& numbers, const std::string& lastJoin)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : i + 1 == numbers.size() ? lastJoin : ", ") + std::to_string(numbers[i]);
    return text;
}
