#include "events/EvaluateurFormula.h"

#include "events/CompiledExpression.h"
#include "events/ParserWrapper.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// End of the plain number starting at begin (digits, a fraction, an exponent), or begin when there
// is none.
std::size_t NumberEnd(const std::string& text, std::size_t begin)
{
    std::size_t i = begin;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const bool wholePart = i > begin;
    if (i < text.size() && text[i] == '.')
    {
        const std::size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (!wholePart && i == fraction)
            return begin;
    }
    else if (!wholePart)
        return begin;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent]))
        {
            i = exponent;
            while (i < text.size() && IsDigit(text[i]))
                ++i;
        }
    }
    return i;
}

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// End of the name starting at begin (a letter or "_", then letters, digits and "_"), or begin.
std::size_t NameEnd(const std::string& text, std::size_t begin)
{
    if (begin == text.size() || !(std::isalpha(static_cast<unsigned char>(text[begin])) || text[begin] == '_'))
        return begin;
    std::size_t i = begin + 1;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
        ++i;
    return i;
}

// Appends the layout tokens of one constant piece; false when it holds something else. Names are
// kept as they are: only layouts of the list give them a meaning.
bool AppendLayout(const std::string& text, std::string& layout)
{
    static const char* const operators[] = {"<=", ">=", "!=", "+", "-", "*", "/", "<", ">", "=", "(", ")", ","};
    std::size_t i = 0;
    while (i < text.size())
    {
        if (std::isspace(static_cast<unsigned char>(text[i])))
        {
            ++i;
            continue;
        }
        std::string token;
        const std::size_t end = NumberEnd(text, i);
        const std::size_t nameEnd = NameEnd(text, i);
        if (nameEnd > i)
        {
            token = text.substr(i, nameEnd - i);
            i = nameEnd;
        }
        else if (end > i)
        {
            // A number running into a name, or out of the range every layout was checked on.
            if (end < text.size() && IsNameCharacter(text[end]))
                return false;
            const double value = std::fabs(std::strtod(text.substr(i, end - i).c_str(), nullptr));
            if (!(value >= 1e-100 && value <= 1e100))
                return false;
            token = "c";
            i = end;
        }
        else
        {
            const auto found = std::find_if(std::begin(operators), std::end(operators),
                                            [&](const char* op) { return text.compare(i, std::strlen(op), op) == 0; });
            if (found == std::end(operators))
                return false;
            token = *found;
            i += token.size();
        }
        layout += layout.empty() ? token : " " + token;
    }
    return true;
}

const ShapeLayout* FindLayout(const std::string& layout)
{
    static const std::unordered_map<std::string, const ShapeLayout*> byText = []
    {
        std::unordered_map<std::string, const ShapeLayout*> all;
        for (const ShapeLayout& known : ShapeLayouts())
            all.emplace(known.layout, &known);
        return all;
    }();
    const auto found = byText.find(layout);
    return found == byText.end() ? nullptr : found->second;
}

// ---- Layouts with functions --------------------------------------------------------------------
// The parser folds a function of a number written in the text with the very function it calls for
// a variable, so a call stands in a formula as a call value does. It rewrites some forms, though:
// the exponential of a sum becomes a product, a logarithm of a product a sum, a comparison with
// abs or exp another comparison, a power something else, and a sign inside an odd function moves
// out of it. Such forms are left out; every layout made here is checked against the text.

// Functions of one number (exp2 is computed differently for a variable).
const char* const oneArgumentFunctions[] = {"abs",  "acos", "acosh", "asin", "asinh", "atan",  "atanh", "cbrt", "ceil",
                                            "cos",  "cosh", "cot",   "csc",  "exp",   "floor", "int",   "log",  "log10",
                                            "log2", "sec",  "sin",   "sinh", "sqrt",  "tan",   "tanh",  "trunc"};
const char* const twoArgumentFunctions[] = {"min", "max", "atan2", "hypot"};

// Arguments of a one-number function besides the call alone, and the functions that rewrite them.
struct Argument
{
    const char* layout;
    std::vector<const char*> rewrittenBy;
};
const Argument arguments[] = {
    {"T * c", {"log", "log10", "log2"}}, {"T / c", {"log", "log10", "log2"}}, {"T + c", {"exp"}}, {"T - c", {"exp"}}};

// Where a call K stands: with numbers around it, a scaled or shifted argument in fewer places, and
// beside another call for the sine and cosine of an orbit, where a zero value is not safe (the
// parser drops a zero added to or taken from a value computed at run time).
const std::vector<const char*> contexts = {"K",     "- K",   "c * K", "K * c",     "K / c",    "c + K",
                                           "K + c", "K - c", "c - K", "c + c * K", "c - c * K"};
const std::vector<const char*> fewerContexts = {"K", "- K", "c * K", "c + c * K"};
const std::vector<const char*> orbitContexts = {"T + c * K", "T - c * K"};

void AddInContexts(std::vector<ShapeLayout>& layouts, const std::string& call, const std::vector<const char*>& where,
                   bool zeroAllowed = true)
{
    for (std::string context : where)
        layouts.push_back({context.replace(context.find('K'), 1, call), zeroAllowed});
}

void AddFunctionLayouts(std::vector<ShapeLayout>& layouts)
{
    for (const std::string name : oneArgumentFunctions)
    {
        AddInContexts(layouts, name + " ( T )", contexts);
        for (const Argument& argument : arguments)
            if (std::find(argument.rewrittenBy.begin(), argument.rewrittenBy.end(), name) == argument.rewrittenBy.end())
                AddInContexts(layouts, name + " ( " + argument.layout + " )", fewerContexts);
    }
    for (const std::string name : {"sin", "cos"})
        for (const char* argument : {"T", "T * c"})
            AddInContexts(layouts, name + " ( " + argument + " )", orbitContexts, false);
    for (const std::string name : twoArgumentFunctions)
        for (const char* pair : {"T , c", "c , T", "T , - c", "- c , T", "T , T"})
            AddInContexts(layouts, name + " ( " + pair + " )", fewerContexts);
    // A value kept between two bounds.
    for (std::string clamp : {"max ( c , min ( c , X ) )", "max ( - c , min ( c , X ) )", "min ( c , max ( c , X ) )",
                              "min ( c , max ( - c , X ) )"})
        for (const char* argument : {"T", "T * c", "T + c", "T - c"})
            AddInContexts(layouts, std::string(clamp).replace(clamp.find('X'), 1, argument), {"K", "- K"});
}

// The shape of the formula: each call replaced by its variable; whether the parser accepts it.
bool ParseShape(const CompiledExpression& expression, FormulaCache& cache, const ParserWrapper& parser)
{
    std::string shape, variables;
    for (std::size_t i = 0; i < expression.callFunctions.size(); ++i)
    {
        if (expression.callFunctions[i] == ExpConstantText)
            shape += ConstantPiece(expression, i);
        else
        {
            const std::string name = "v" + std::to_string(cache.values.size());
            shape += " " + name + " ";
            variables += variables.empty() ? name : "," + name;
            cache.values.push_back(0);
        }
    }
    cache.shape = parser.NewParser();
    return cache.shape.Parse(shape, variables) < 0;
}

std::string ConstantText(const CompiledExpression& expression)
{
    std::string text;
    for (std::size_t i = 0; i < expression.callArguments.size(); ++i)
        text += ConstantPiece(expression, i);
    return text;
}
} // namespace

const std::string& ConstantPiece(const CompiledExpression& expression, std::size_t call)
{
    static const std::string none;
    const std::vector<std::string>& arguments = expression.callArguments[call];
    return arguments.empty() ? none : arguments[0];
}

const std::vector<ShapeLayout>& ShapeLayouts()
{
    static const std::vector<ShapeLayout> layouts = []
    {
        std::vector<ShapeLayout> all = {
            {"T", true},         {"- T", true},       {"T + c", true},     {"c + T", true},     {"T - c", true},
            {"c - T", true},     {"T * c", true},     {"c * T", true},     {"T / c", true},     {"c * T + c", true},
            {"c * T - c", true}, {"T * c + c", true}, {"T * c - c", true}, {"T / c + c", true}, {"T / c - c", true},
            {"c + T * c", true}, {"c - T * c", true}, {"- T + c", true},   {"- T * c", true},   {"T < c", true},
            {"T > c", true},     {"T <= c", true},    {"T >= c", true},    {"T = c", true},     {"T != c", true},
            {"T + T", true},     {"T - T", false},    {"T * T", true},     {"c + T / c", true}, {"c - T / c", true},
            {"c + c * T", true}, {"c - c * T", true}, {"- T / c", true},
        };
        AddFunctionLayouts(all);
        return all;
    }();
    return layouts;
}

std::string LayoutOf(const std::vector<const std::string*>& pieces)
{
    std::string layout;
    for (const std::string* piece : pieces)
    {
        if (!piece)
            layout += layout.empty() ? "T" : " T";
        else if (!AppendLayout(*piece, layout))
            return "";
    }
    return layout;
}

std::shared_ptr<FormulaCache> BuildFormulaCache(const CompiledExpression& expression, ParserWrapper& parser)
{
    auto cache = std::make_shared<FormulaCache>();
    std::vector<const std::string*> pieces;
    bool numbersOnly = true, constant = true;
    for (std::size_t i = 0; i < expression.callFunctions.size(); ++i)
    {
        const bool isText = expression.callFunctions[i] == ExpConstantText;
        cache->forms.push_back(isText ? NumberForm{} : FindNumberForm(expression.callFunctions[i]));
        pieces.push_back(isText ? &ConstantPiece(expression, i) : nullptr);
        numbersOnly = numbersOnly && (isText || cache->forms.back().function);
        constant = constant && isText;
    }

    if (constant)
    {
        cache->kind = FormulaCache::Kind::Constant;
        cache->constantValue = parser.EvalFormula(ConstantText(expression));
        return cache;
    }
    const ShapeLayout* layout = numbersOnly ? FindLayout(LayoutOf(pieces)) : nullptr;
    if (layout && ParseShape(expression, *cache, parser))
    {
        cache->kind = FormulaCache::Kind::Shape;
        cache->zeroAllowed = layout->zeroAllowed;
    }
    return cache;
}

double EvalFormulaText(FormulaCache& cache, const std::string& formula, ParserWrapper& parser)
{
    for (const FormulaCache::ParsedText& parsed : cache.parsedTexts)
        if (parsed.formula == formula)
            return parsed.value;
    const double value = parser.EvalFormula(formula);
    if (cache.parsedTexts.size() < FormulaCache::textsKept)
        cache.parsedTexts.push_back({formula, value});
    else
    {
        cache.parsedTexts[cache.oldestText] = {formula, value};
        cache.oldestText = (cache.oldestText + 1) % FormulaCache::textsKept;
    }
    return value;
}
