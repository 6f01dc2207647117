/*
 * Checks the conversions between numbers and text, and the Variable type that holds both forms of
 * one value. NumberToText and TextToNumber are measured against a standard stream run on the same
 * input, with literal results beside it for chosen cases. ShortestText and ReadExactNumber follow
 * stricter rules: a text that reads back to the same number, and a text that is one number from
 * end to end.
 */
#include "model/NumberText.h"
#include "model/Variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace
{
// A fresh stream per call guarantees default formatting: six significant digits, trailing zeros
// dropped. 999999.5 therefore comes out as 1e+06.
std::string StreamText(double number)
{
    std::ostringstream stream;
    stream << number;
    return stream.str();
}
} // namespace

// The list straddles the points where the notation changes: 100000 and 0.0001 stay plain, while
// 1000000 and 1e-5 take an exponent.
TEST(NumberToText, WritesWhatADefaultFormattedStreamWrites)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double numbers[] = {2,       0.1 + 0.2,
                              1234567, -0.0001,
                              1.0 / 3, 0,
                              -0.0,    1e-5,
                              123456,  999999.5,
                              1e300,   5e-324,
                              inf,     -inf,
                              nan,     -nan,
                              -2.5,    0.0001,
                              100000,  1000000.,
                              1.5e-7,  std::numeric_limits<double>::max()};
    // Comparing texts lets the NaN entries take part, since a NaN never equals itself as a number.
    for (double number : numbers)
        EXPECT_EQ(NumberToText(number), StreamText(number)) << number;

    EXPECT_EQ(NumberToText(1234567), "1.23457e+06");
    // The sum is slightly above 0.3 as a double; six digits round the excess away.
    EXPECT_EQ(NumberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberToText(-0.0), "-0");
}

TEST(TextToNumber, ReadsLikeAStreamExtraction)
{
    // Texts the stream reads, or fails on with a value it sets itself.
    const char* texts[] = {"abc",
                           "12abc",
                           "  -3.5",
                           "1e3",
                           "1e",
                           "1e+",
                           "12em",
                           "+5",
                           ".5",
                           "5.",
                           ".",
                           "-",
                           "inf",
                           "nan",
                           "-inf",
                           "0x1A",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "\t\n 7 x",
                           "1.5.3",
                           "--1",
                           "+-1",
                           "00012",
                           "1E5",
                           "1e5e3",
                           "-.5",
                           "+.e1",
                           "1.e2",
                           " \v\f\r9",
                           "\xA0"
                           "5",
                           "0.1",
                           "4.9e-324",
                           "7 pommes",
                           "1e-5x"};
    for (const char* text : texts)
    {
        std::istringstream stream(text);
        // Both sides start at 42, so a value left untouched can be told from one set to 0.
        double expected = 42;
        stream >> expected;
        double value = 42;
        // Success and value are checked separately, because a failed read may still store
        // something: 1e400 fails, yet sets the largest double.
        EXPECT_EQ(TextToNumber(text, value), !stream.fail()) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(TextToNumber, PinsTheCasesThatAreNotNumbers)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // The stream leaves an empty text's value untouched; every other failure gives 0 like it.
    const Case cases[] = {{"", 0},
                          {"   ", 0},
                          {"abc", 0},
                          {"inf", 0},
                          {"nan", 0},
                          {"1e", 0},
                          {"12em", 0},
                          {"0x1A", 0},
                          {"12abc", 12},
                          {"1e3", 1000},
                          {"1e400", std::numeric_limits<double>::max()}};
    // 12abc gives 12 because reading stops at the first character that cannot continue the number.
    // 1e gives 0, not 1: the e is taken as the start of an exponent that has no digits.
    for (const Case& c : cases)
        EXPECT_EQ(TextToNumberOrZero(c.text), c.value) << c.text;
}

TEST(Variable, NumberAndTextStayInStep)
{
    Variable variable("score");
    EXPECT_EQ(variable.GetName(), "score");
    EXPECT_EQ(variable.Getvalue(), 0);
    // A new variable has the number 0 but an empty text, not "0".
    EXPECT_EQ(variable.Gettexte(), "");

    variable = 2.0;
    EXPECT_EQ(variable.Gettexte(), "2");
    variable.Setvalue(0.1 + 0.2);
    EXPECT_EQ(variable.Gettexte(), "0.3");
    variable = 1234567.0;
    EXPECT_EQ(variable.Gettexte(), "1.23457e+06");

    // Assigning text keeps it whole, while the number takes only the leading 12.
    variable = std::string("12 pommes");
    EXPECT_EQ(variable.Getvalue(), 12);
    EXPECT_EQ(variable.Gettexte(), "12 pommes");
    variable.Settexte("  -3.5");
    EXPECT_EQ(variable.Getvalue(), -3.5);
    variable.Settexte("bonjour");
    EXPECT_EQ(variable.Getvalue(), 0);
    EXPECT_EQ(variable.Gettexte(), "bonjour");
}

// The steps run 10, 15, 12, 24, 3, and the text must follow the last one.
TEST(Variable, ArithmeticRewritesTheText)
{
    Variable variable("v");
    variable = 10.0;
    variable += 5;
    variable -= 3;
    variable *= 2;
    variable /= 8;
    EXPECT_EQ(variable.Getvalue(), 3);
    EXPECT_EQ(variable.Gettexte(), "3");

    variable = std::string("1");
    // Adding a string appends to the text and rereads the number, so 1 and 5 make 15, not 6.
    variable += std::string("5");
    EXPECT_EQ(variable.Gettexte(), "15");
    EXPECT_EQ(variable.Getvalue(), 15);
}

TEST(Variable, DivisionByZeroFollowsFloatingPoint)
{
    Variable variable("v");
    variable = 1.0;
    variable /= 0;
    EXPECT_TRUE(std::isinf(variable.Getvalue()));
    EXPECT_EQ(variable.Gettexte(), "inf");

    variable = 0.0;
    variable /= 0;
    EXPECT_TRUE(std::isnan(variable.Getvalue()));
    // The sign of the NaN from 0/0 varies between platforms and shows in the text, so the expected
    // text is built from the value itself.
    EXPECT_EQ(variable.Gettexte(), StreamText(variable.Getvalue()));
}

TEST(NumberText, ToolsWriteTheShortestTextThatReadsBackTheSame)
{
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(0.1), "0.1");
    // The argument's type decides how many digits are needed: these eight identify the float, but
    // not a double of the same value.
    EXPECT_EQ(ShortestText(1.f / 60), "0.016666668");
    EXPECT_EQ(ShortestText(120.0), "120");
    EXPECT_EQ(ShortestText(-2.5e-7), "-2.5e-07");
}

TEST(NumberText, ToolsReadOnlyATextThatIsWhollyOneNumber)
{
    unsigned whole = 7;
    EXPECT_TRUE(ReadExactNumber("12", whole));
    EXPECT_EQ(whole, 12u);
    // A leading space, a sign or a fraction is refused for an unsigned, and 99999999999 exceeds
    // its 32-bit range.
    for (const char* text : {"", "12x", " 12", "-1", "1.5", "99999999999"})
        EXPECT_FALSE(ReadExactNumber(text, whole)) << text;
    // Still 12 from the earlier success: a refused text leaves the output untouched.
    EXPECT_EQ(whole, 12u);

    float real = 0;
    EXPECT_TRUE(ReadExactNumber("-2.5e-3", real));
    EXPECT_FLOAT_EQ(real, -2.5e-3f);
    // 1e99 would fit a double but exceeds the range of float.
    for (const char* text : {"inf", "nan", "1e99", "0.5s"})
        EXPECT_FALSE(ReadExactNumber(text, real)) << text;
    EXPECT_FLOAT_EQ(real, -2.5e-3f);
}
