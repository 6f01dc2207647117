// The evaluator keeps formulas parsed and passes values as variables where it can; every value it
// gives must be, bit for bit, the parser's value of the assembled text.

#include "EvaluateurFixture.h"

#include "events/EvaluateurFormula.h"
#include "events/ExpressionFunctions.h"
#include "model/NumberText.h"
#include "runtime/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>

namespace
{
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Values of every kind a variable may hold: signs, zeros, whole and fractional, six-digit ties,
// the edges of the safe range, huge, tiny, infinite, not a number; then random ones.
std::vector<double> InterestingValues(int randomValues = 60)
{
    std::vector<double> values = {0,       -0.0,    1,        -1,      2,        -2,        0.5,    -0.5,
                                  3,       -3,      7.3,      -7.3,    0.1,      64,        100,    -100,
                                  123456,  1234567, -1234567, 1234565, 999999.5, 0.1234565, 1e-5,   1e-100,
                                  -1e-100, 1e100,   -1e100,   1e-101,  1e101,    1e300,     -1e300, 1e-300,
                                  5e-324,  1e308,   inf,      -inf,    nan,      -nan,      20,     0.2};
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < randomValues; ++i)
        values.push_back(std::ldexp(mantissa(random), static_cast<int>(random() % 120) - 60));
    return values;
}

// Texts of constants around the calls, including forms a text can join into.
const char* const constants[] = {"1",  "2",   "3",     "0.5", "7.3", "1e-5", "123456", "1e100", "1e-100",
                                 "64", "0.1", "1.5e3", "2.",  ".5",  "0",    "1e-200", "1e200"};
} // namespace

class Differential : public EvaluateurFixture
{
protected:
    void SetValues(double a, double b)
    {
        SetVariable(scene.variables, "a", a);
        SetVariable(scene.variables, "b", b);
    }

    // Evaluates the expression for every value of a (and pairs of values, when b is read too) and
    // compares with the literal evaluation.
    void ExpectSameAsText(const CompiledExpression& expression, const std::vector<double>& values, bool readsB = true)
    {
        for (double a : values)
            for (double b : readsB ? std::vector<double>{a, 3.5, -0.0, 0.0, -2.0} : std::vector<double>{3.5})
            {
                SetValues(a, b);
                const double fast = eval.EvalExp(expression);
                const double literal = Literal(expression);
                ASSERT_TRUE(SameBits(fast, literal))
                    << expression.GetPlainString() << " a=" << NumberToText(a) << " b=" << NumberToText(b)
                    << " fast=" << fast << " text=" << literal;
            }
    }

    FormulaCache::Kind KindOf(const CompiledExpression& expression)
    {
        eval.EvalExp(expression);
        return expression.formulaCache->kind;
    }

    // Each formula is prepared as that kind, and gives the value of its text.
    template <std::size_t count>
    void ExpectKindAndSameAsText(const char* const (&formulas)[count], FormulaCache::Kind kind)
    {
        const std::vector<double> values = InterestingValues();
        for (const char* formula : formulas)
        {
            EXPECT_EQ(KindOf(CompiledExpression(formula)), kind) << formula;
            ExpectSameAsText(CompiledExpression(formula), values);
        }
    }
};

TEST_F(Differential, RoundingMatchesTheText)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::vector<double> values = InterestingValues();
    for (int i = 0; i < 300000; ++i)
        values.push_back(std::ldexp(mantissa(random), static_cast<int>(random() % 200) - 100));
    // Six-digit decimals and their neighbours, where a slip of the last bit would show.
    for (int i = 0; i < 100000; ++i)
    {
        const double decimal =
            (100000 + static_cast<double>(random() % 900000)) * std::pow(10.0, int(random() % 40) - 25) +
            0.5 * std::pow(10.0, int(random() % 40) - 25);
        values.push_back(decimal);
        values.push_back(std::nextafter(decimal, 0));
        values.push_back(std::nextafter(decimal, inf));
    }
    // Binary fractions, among which the exact ties of a seventh digit (1.015625, 400.0625...).
    for (int i = 0; i < 100000; ++i)
        values.push_back(std::ldexp(static_cast<double>(random() % (1 << 24)), -static_cast<int>(random() % 24)));
    for (double value : values)
    {
        const double expected = std::strtod(NumberToText(value).c_str(), nullptr);
        ASSERT_TRUE(SameBits(RoundLikeText(value), expected) || (std::isnan(value) && std::isnan(RoundLikeText(value))))
            << NumberToText(value) << " " << value;
    }
}

// Layouts with functions are many and each of them alike: they take fewer random values.
TEST_F(Differential, EveryShapeLayoutGivesTheValueOfTheText)
{
    const std::vector<double> values = InterestingValues(), fewerValues = InterestingValues(10);
    for (const ShapeLayout& layout : ShapeLayouts())
    {
        std::vector<std::string> tokens;
        std::istringstream words(layout.layout);
        for (std::string word; words >> word;)
            tokens.push_back(word);
        const bool twoCalls = std::count(tokens.begin(), tokens.end(), "T") > 1;
        const bool hasConstant = std::count(tokens.begin(), tokens.end(), "c") > 0;
        const bool hasFunction = std::count(tokens.begin(), tokens.end(), "(") > 0;
        for (std::size_t k = 0; k < std::size(constants); ++k)
        {
            // Written with blanks between the tokens, and without any.
            const std::string constant = constants[k], blank = k % 2 ? "" : " ";
            std::string text;
            int calls = 0;
            for (const std::string& token : tokens)
                text += (text.empty() ? "" : blank) + (token == "T"   ? (calls++ ? "VAL(b[])" : "VAL(a[])")
                                                       : token == "c" ? constant
                                                                      : token);
            const CompiledExpression expression(text);
            const bool safeConstant =
                constant != "0" && constant.find("200") == std::string::npos && (layout.oneAllowed || constant != "1");
            EXPECT_EQ(KindOf(expression) == FormulaCache::Kind::Shape, safeConstant || !hasConstant) << text;
            ExpectSameAsText(expression, hasFunction ? fewerValues : values, twoCalls);
        }
    }
}

TEST_F(Differential, LayoutsWithSeveralNumbersKeepTheirShape)
{
    // The layout test writes one number for every c; games write several.
    const char* const formulas[] = {
        "VAL(a[]) * -0.9 + (400 - VAL(b[])) / 1000",
        "VAL(a[]) * 0.995 + VAL(b[]) / 100000",
        "VAL(a[])*-2+(0.5-VAL(b[]))/3",
        "VAL(a[])*7.3+VAL(b[])/0.1",
    };
    ExpectKindAndSameAsText(formulas, FormulaCache::Kind::Shape);
    EXPECT_EQ(KindOf(CompiledExpression("VAL(a[]) * -1 + (400 - VAL(b[])) / 1000")), FormulaCache::Kind::Text);
}

TEST_F(Differential, FormulasOutsideTheLayoutsAreParsedAsText)
{
    const char* const formulas[] = {
        "1VAL(a[])",         "VAL(a[])VAL(b[])",  "VAL(a[])e3",   "VAL(a[])E-2",       "VAL(a[]).5",
        "0xVAL(a[])",        "VAL(a[])^2",        "2^VAL(a[])",   "VAL(a[])^-2^2",     "1+VAL(a[])+2",
        "7/VAL(a[])",        "VAL(a[])/VAL(b[])", "VAL(a[])+x",   "VAL(a[])*pi",       "2--VAL(a[])",
        "2-VAL(a[])",        "VAL(a[])-3+5",      "VAL(a[])+3-5", "(VAL(a[])+1)*3",    "3*VAL(a[])*5",
        "sin(VAL(a[]))",     "-VAL(a[])^2",       "VAL(a[])1",    "VAL(a[])/3/7",      "VAL(a[]) VAL(b[])",
        "VAL(a[])+ 1e",      "VAL(a[])<-3",       "VAL(a[])*0",   "VAL(a[])+0",        "0-VAL(a[])",
        "VAL(a[])-VAL(b[])", "!VAL(a[])",         "VAL(a[])%3",   "VAL(time[hour])+1", "VAL(a[])=-VAL(b[])",
    };
    const std::vector<double> values = InterestingValues();
    for (const char* formula : formulas)
        ExpectSameAsText(CompiledExpression(formula), values);
    EXPECT_EQ(KindOf(CompiledExpression("1VAL(a[])")), FormulaCache::Kind::Text);
    EXPECT_EQ(KindOf(CompiledExpression("VAL(a[])^2")), FormulaCache::Kind::Text);
    EXPECT_EQ(KindOf(CompiledExpression("VAL(time[hour])+1")), FormulaCache::Kind::Text);
}

TEST_F(Differential, FunctionFormulasTheParserRewritesAreParsedAsText)
{
    // Rewritten by the parser when the numbers are written in the text, or joined with the text
    // around them: each gives another value than the same formula with variables in some cases.
    const char* const formulas[] = {
        "exp(VAL(a[])+1)",
        "log(VAL(a[])*3)",
        "log10(VAL(a[])/3)",
        "abs(VAL(a[]))<7.3",
        "exp(VAL(a[]))>=1",
        "sin(-VAL(a[]))-1",
        "pow(VAL(a[]),3)",
        "exp2(VAL(a[]))",
        "(VAL(a[])+3)*3",
        "VAL(a[])+1+sin(VAL(b[]))",
        "VAL(a[])-32+28*sin(VAL(b[])*1.7)",
        "sqrt(VAL(a[])*VAL(a[])+VAL(b[])*VAL(b[]))",
        "Sin(VAL(a[]))",
        "sin(VAL(a[]))VAL(b[])",
        "sinVAL(a[])",
        "sin(VAL(a[]))e2",
    };
    ExpectKindAndSameAsText(formulas, FormulaCache::Kind::Text);
}

TEST_F(Differential, TextsKeptByTheCacheGiveTheirOwnValues)
{
    // More texts than the cache keeps, twice over, then back and forth between two.
    const CompiledExpression expression("VAL(a[])^2");
    std::vector<double> sequence;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i)
            sequence.push_back(i * 0.5);
    for (int i = 0; i < 10; ++i)
        sequence.push_back(i % 2 ? 3 : -3);
    for (double a : sequence)
    {
        SetValues(a, 0);
        EXPECT_EQ(eval.EvalExp(expression), std::pow(a, 2) * (a < 0 ? -1 : 1)) << a;
    }
}

TEST_F(Differential, TextJoinsAroundValues)
{
    // "1" and the text of a give one number; two values in a row give one number too.
    SetValues(5, 7);
    EXPECT_EQ(Number("1VAL(a[])"), 15);
    EXPECT_EQ(Number("VAL(a[])VAL(b[])"), 57);
    EXPECT_EQ(Number("VAL(a[])e3"), 5000);
    SetValues(-5, 7);
    EXPECT_EQ(Number("VAL(a[])^2"), -25);
    EXPECT_EQ(Number("2--VAL(a[])"), -3);
    EXPECT_EQ(Number("2-VAL(a[])"), 7);
    SetValues(inf, 7);
    EXPECT_EQ(Number("VAL(a[])"), 0); // "inf" is no number for the parser
    EXPECT_EQ(Number("VAL(a[])+1"), 0);
}

TEST_F(Differential, WholeNumbersAndObjectCalls)
{
    for (int i = 0; i < 3; ++i)
        AddObject("Ball");
    const std::vector<double> positions = InterestingValues();
    const char* const formulas[] = {"OBJ(Ball[x])+10",
                                    "2*OBJ(Ball[y])-1",
                                    "OBJ(Ball[count][Ball])*OBJ(Ball[x])",
                                    "OBJ(Nobody[x])+1",
                                    "OBJ(Ball[x])-OBJ(Nobody[y])",
                                    "VAL(random[5])+0.5"};
    for (const char* formula : formulas)
    {
        const CompiledExpression expression(formula);
        for (double position : positions)
        {
            scene.objects[0]->SetX(static_cast<float>(position));
            scene.objects[0]->SetY(static_cast<float>(-position));
            SeedRandom(3);
            const double fast = eval.EvalExp(expression);
            SeedRandom(3);
            ASSERT_TRUE(SameBits(fast, Literal(expression))) << formula << " " << position;
        }
    }
}

TEST_F(Differential, BadInputNeverCrashes)
{
    const std::size_t deep = 100000;
    EXPECT_EQ(Number(std::string(deep, '(') + "1" + std::string(deep, ')')), 0);
    EXPECT_EQ(Number(std::string(1000000, '-') + "1"), 0);
    EXPECT_EQ(Number(std::string(deep, '!') + "1"), 0);
    std::string powers;
    for (std::size_t i = 0; i < deep; ++i)
        powers += "1^";
    EXPECT_EQ(Number(powers + "1"), 0);
    EXPECT_EQ(Number(std::string(50, '(') + "2" + std::string(50, ')')), 2); // ordinary nesting is fine

    // A megabyte of flat formula, and of tokens, is evaluated in one sweep.
    std::string sum, tokens;
    for (int i = 0; i < 250000; ++i)
        sum += "1+1+";
    EXPECT_EQ(Number(sum + "1"), 500001);
    SetValues(2, 0);
    for (int i = 0; i < 100000; ++i)
        tokens += "VAL(a[])+";
    EXPECT_EQ(Number(tokens + "0"), 200000);
    EXPECT_EQ(Text(std::string(100000, '(') + "CAL\"" + std::string(100000, '(') + "\""),
              std::string(100000, '(') + "0");

    EXPECT_EQ(Number("1/0"), Literal(CompiledExpression("1/0")));
    EXPECT_EQ(Number("1/VAL(b[])"), Literal(CompiledExpression("1/VAL(b[])")));
    EXPECT_EQ(Number("sqrt(-1)"), Literal(CompiledExpression("sqrt(-1)")));
    EXPECT_EQ(Number("log(0)"), Literal(CompiledExpression("log(0)")));
    EXPECT_EQ(Number("1e400"), inf);
}
