// The number a six-digit text reads back as, without writing the text in the usual cases.

#include "events/ExpressionFunctions.h"
#include "model/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Powers of ten that are exact as doubles.
constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The exponent of a normal double.
int BinaryExponent(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}

double ThroughText(double number)
{
    return std::strtod(NumberToText(number).c_str(), nullptr);
}

// Their inverses, to the nearest double.
constexpr double inversePowersOfTen[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                         1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                         1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

// magnitude x 10^power, within two roundings (a product is faster than a quotient, and the
// digits need no more); |power| <= 22. Below 10^6 it is off by less than 2^-32.
double Scale(double magnitude, int power)
{
    return power >= 0 ? magnitude * powersOfTen[power] : magnitude * inversePowersOfTen[-power];
}
// Where magnitude x 10^power lies against whole + 1/2, exactly: -1 below, 0 on it, 1 above. The
// fused product gives the rounding error of each product, and the differences of values this
// close are exact, so only the sign of the last sum is rounded.
int SideOfHalf(double magnitude, int power, long long whole)
{
    const double half = static_cast<double>(whole) + 0.5;
    double difference;
    if (power >= 0)
    {
        const double product = magnitude * powersOfTen[power];
        difference = (product - half) + std::fma(magnitude, powersOfTen[power], -product);
    }
    else
    {
        const double product = half * powersOfTen[-power];
        difference = (magnitude - product) - std::fma(half, powersOfTen[-power], -product);
    }
    return (difference > 0) - (difference < 0);
}
} // namespace

double RoundLikeText(double number)
{
    const double magnitude = std::fabs(number);
    if (magnitude == 0 || !std::isfinite(number))
        return number;
    if (magnitude < 999999.5 && static_cast<double>(static_cast<long long>(number)) == number)
        return number; // whole numbers of up to six digits are written in full
    if (magnitude < 1e-15 || magnitude >= 1e26)
        return ThroughText(number); // keeps every power of ten below exact

    // Six significant digits n x 10^(exponent - 5), with 100000 <= n <= 999999. The binary
    // exponent times log10(2) gives the decimal one or one less.
    int exponent = (BinaryExponent(magnitude) * 78913) >> 18;
    double scaled = Scale(magnitude, 5 - exponent);
    if (scaled < 100000)
        scaled = Scale(magnitude, 5 - --exponent);
    else if (scaled >= 1000000)
        scaled = Scale(magnitude, 5 - ++exponent);

    // The scaling is off by far less than this; a value this close to a half is placed exactly, and
    // an exact tie rounds to even, as the text does.
    const long long whole = static_cast<long long>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    bool up = fraction >= 0.5;
    if (std::fabs(fraction - 0.5) < 1e-9)
    {
        const int side = SideOfHalf(magnitude, 5 - exponent, whole);
        up = side > 0 || (side == 0 && whole % 2 == 1);
    }
    double digits = static_cast<double>(up ? whole + 1 : whole);
    if (digits == 1000000)
    {
        digits = 100000;
        ++exponent;
    }
    // One correctly rounded operation on exact operands, as reading the text rounds.
    const double rounded = exponent >= 5 ? digits * powersOfTen[exponent - 5] : digits / powersOfTen[5 - exponent];
    return std::copysign(rounded, number);
}
