/*
 * Tables of cases for the helpers that read signs, yes/no words and plain texts from a bound
 * instruction, and for the arithmetic applied with those signs. Signs go through a real
 * instruction, built by WithSign, before they reach Compare, Modified or ModifiedWhole, so reading
 * and calculating are checked together. An empty optional stands for a change that must not be
 * made.
 */
#include "instructions/Shapes.h"

#include "model/Instruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// An instruction whose parameter 2 is the sign, bound.
BoundInstruction WithSign(const std::string& sign)
{
    // Two filler parameters put the sign at index 2, the index the tests pass to the readers.
    return BoundInstruction(Instruction("Test", {OVExpression("Ball"), OVExpression("1"), OVExpression(sign)}, true));
}

struct CompareCase
{
    double current;
    const char* sign;
    double expected;
    bool result;
};

TEST(InstructionShapes, ComparisonSignsAreExactAndNaNFailsAllButNotEqual)
{
    // Signs must match to the character: "==", "=<" and " =" with a space read as no sign, and no
    // sign never holds, even for equal numbers. NaN follows the usual floating point rules, so it
    // differs even from itself.
    const CompareCase cases[] = {
        {1, "=", 1, true},      {1, "=", 2, false},   {1, "<", 2, true},     {2, "<", 2, false},
        {3, ">", 2, true},      {2, ">", 2, false},   {2, "<=", 2, true},    {3, "<=", 2, false},
        {2, ">=", 2, true},     {2, ">=", 3, false},  {1, "!=", 2, true},    {1, "!=", 1, false},
        {1, "==", 1, false},    {1, " =", 1, false},  {1, "", 1, false},     {1, "=<", 1, false},
        {nan, "=", nan, false}, {nan, "<", 1, false}, {1, ">=", nan, false}, {nan, "!=", 1, true},
        {nan, "!=", nan, true},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(Compare(c.current, ReadCompareSign(WithSign(c.sign), 2), c.expected), c.result)
            << c.current << " '" << c.sign << "' " << c.expected;
}

// A change applied to 10; no result means that the old value stays.
struct ModifyCase
{
    const char* sign;
    double value;
    std::optional<double> result;
};

TEST(InstructionShapes, ModificationSignsInDoublesLeaveUnknownSignsAlone)
{
    // In doubles a division by zero is a result like another, infinity, and not a refusal.
    const ModifyCase cases[] = {
        {"=", 3, 3},
        {"+", 3, 13},
        {"-", 3, 7},
        {"*", 3, 30},
        {"/", 4, 2.5},
        {"/", 0, inf},
        {"", 3, std::nullopt},
        {"x", 3, std::nullopt},
        {"+=", 3, std::nullopt},
        {" +", 3, std::nullopt},
    };
    for (const ModifyCase& c : cases)
        EXPECT_EQ(Modified(10, ReadModifySign(WithSign(c.sign), 2), c.value), c.result) << "'" << c.sign << "'";
}

TEST(InstructionShapes, AnEmptySignCountsAsSetOnlyWhereAsked)
{
    // The same empty text gives None or Set depending on the reader, so each instruction's choice
    // of reader decides what a blank sign does.
    EXPECT_EQ(ReadModifySign(WithSign(""), 2), ModifySign::None);
    EXPECT_EQ(ReadModifySignEmptyIsSet(WithSign(""), 2), ModifySign::Set);
    EXPECT_EQ(ReadModifySignEmptyIsSet(WithSign("+"), 2), ModifySign::Add);
    EXPECT_EQ(ReadModifySignEmptyIsSet(WithSign("x"), 2), ModifySign::None);
    // A missing parameter is the empty text too.
    EXPECT_EQ(ReadModifySignEmptyIsSet(WithSign("+"), 7), ModifySign::Set);
}

struct WholeCase
{
    int current;
    const char* sign;
    double value;
    std::optional<int> result;
};

TEST(InstructionShapes, WholeModificationTruncatesAndRefusesWhatHasNoWholeResult)
{
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // The value is cut to a whole number before it is used: 7 * 2.5 is 7 * 2 = 14, not 17.
    // Division also cuts toward zero, so -7 / 2 is -3. Results beyond int stop at its ends,
    // including the lowest int divided by -1, which would overflow.
    const WholeCase cases[] = {
        {200, "=", 2.9, 2},
        {200, "=", -2.9, -2},
        {200, "+", 100.9, 300},
        {200, "-", 300, -100},
        {7, "*", 2.5, 14},
        {7, "/", 2, 3},
        {-7, "/", 2, -3},
        {7, "/", 0, std::nullopt},
        {7, "/", 0.5, std::nullopt}, // truncates to a division by 0
        {7, "=", nan, std::nullopt},
        {7, "+", inf, std::nullopt},
        {7, "x", 1, std::nullopt},
        {7, "*", 1e12, most},
        {7, "=", -1e12, least},
        {least, "/", -1, most},
        {most, "+", 1, most},
    };
    for (const WholeCase& c : cases)
        EXPECT_EQ(ModifiedWhole(c.current, ReadModifySign(WithSign(c.sign), 2), c.value), c.result)
            << c.current << " '" << c.sign << "' " << c.value;
}

TEST(InstructionShapes, TruncationToIntRefusesNonFiniteAndClamps)
{
    EXPECT_EQ(TruncToInt(2.9), 2);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // NaN and infinity have no whole value and are refused, while a finite number that is too
    // large is clamped.
    EXPECT_EQ(TruncToInt(nan), std::nullopt);
    EXPECT_EQ(TruncToInt(-inf), std::nullopt);
    EXPECT_EQ(TruncToInt(1e300), std::numeric_limits<int>::max());
}

TEST(InstructionShapes, WholeTurnsKeep360)
{
    // Positive whole turns end at 360 and not at 0, so 720 gives 360, while 0 and -360 give 0.
    // Others wrap as usual: -721 is one degree short of a turn, 359.
    const std::pair<int, int> cases[] = {{0, 0},    {359, 359}, {360, 360},  {361, 1}, {720, 360},
                                         {-1, 359}, {-360, 0},  {-721, 359}, {1081, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(IntoTurn(c.first), c.second) << c.first;
}

TEST(InstructionShapes, YesNoAndMissingParameters)
{
    const BoundInstruction instruction(
        Instruction("Test", {OVExpression("oui"), OVExpression("yes"), OVExpression("Oui"), OVExpression("no")}, true));
    EXPECT_TRUE(YesNoParam(instruction, 0));
    EXPECT_TRUE(YesNoParam(instruction, 1));
    // The words are compared with their case, so "Oui" counts as no.
    EXPECT_FALSE(YesNoParam(instruction, 2));
    EXPECT_FALSE(YesNoParam(instruction, 3));
    // An index past the last parameter reads as empty text, hence no, and a negative index is
    // accepted too.
    EXPECT_FALSE(YesNoParam(instruction, 4));
    EXPECT_EQ(PlainParam(instruction, -1), "");
    EXPECT_EQ(ReadCompareSign(instruction, 9), CompareSign::None);
}
} // namespace
