#include "events/EvaluateurFormula.h"

#include "events/ParserWrapper.h"
#include "model/OVExpression.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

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

// Appends the layout tokens of one constant piece; false when it holds something else.
bool AppendLayout(const std::string& text, std::string& layout)
{
    static const char* const operators[] = {"<=", ">=", "!=", "+", "-", "*", "/", "<", ">", "="};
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
        if (end > i)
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
    const auto& layouts = ShapeLayouts();
    const auto found =
        std::find_if(layouts.begin(), layouts.end(), [&](const ShapeLayout& known) { return layout == known.layout; });
    return found == layouts.end() ? nullptr : &*found;
}

// The shape of the formula: each call replaced by its variable; whether the parser accepts it.
bool ParseShape(const OVExpression& expression, FormulaCache& cache)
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
    cache.shape = Singleton<ParserWrapper>::GetInstance()->NewParser();
    return cache.shape.Parse(shape, variables) < 0;
}

std::string ConstantText(const OVExpression& expression)
{
    std::string text;
    for (std::size_t i = 0; i < expression.callArguments.size(); ++i)
        text += ConstantPiece(expression, i);
    return text;
}
} // namespace

const std::string& ConstantPiece(const OVExpression& expression, std::size_t call)
{
    static const std::string none;
    const std::vector<std::string>& arguments = expression.callArguments[call];
    return arguments.empty() ? none : arguments[0];
}

const std::vector<ShapeLayout>& ShapeLayouts()
{
    static const std::vector<ShapeLayout> layouts = {
        {"T", true},         {"- T", true},       {"T + c", true},     {"c + T", true},     {"T - c", true},
        {"c - T", true},     {"T * c", true},     {"c * T", true},     {"T / c", true},     {"c * T + c", true},
        {"c * T - c", true}, {"T * c + c", true}, {"T * c - c", true}, {"T / c + c", true}, {"T / c - c", true},
        {"c + T * c", true}, {"c - T * c", true}, {"- T + c", true},   {"- T * c", true},   {"T < c", true},
        {"T > c", true},     {"T <= c", true},    {"T >= c", true},    {"T = c", true},     {"T != c", true},
        {"T + T", true},     {"T - T", false},    {"T * T", true},
    };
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

std::shared_ptr<FormulaCache> BuildFormulaCache(const OVExpression& expression)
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
        cache->constantValue = Singleton<ParserWrapper>::GetInstance()->EvalFormula(ConstantText(expression));
        return cache;
    }
    const ShapeLayout* layout = numbersOnly ? FindLayout(LayoutOf(pieces)) : nullptr;
    if (layout && ParseShape(expression, *cache))
    {
        cache->kind = FormulaCache::Kind::Shape;
        cache->zeroAllowed = layout->zeroAllowed;
    }
    return cache;
}

double EvalFormulaText(FormulaCache& cache, const std::string& formula)
{
    if (cache.hasLast && cache.lastFormula == formula)
        return cache.lastValue;
    cache.lastValue = Singleton<ParserWrapper>::GetInstance()->EvalFormula(formula);
    cache.lastFormula = formula;
    cache.hasLast = true;
    return cache.lastValue;
}
