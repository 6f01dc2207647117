// Text expressions: CAL segments replaced by the value of a numeric expression, TXT segments by
// variable texts.

#include "events/Evaluateur.h"
#include "events/EvaluateurTokens.h"

#include "events/CompiledExpression.h"
#include "events/ObjectsConcerned.h"
#include "events/VariableChange.h"
#include "model/NumberText.h"
#include "runtime/RuntimeScene.h"

#include <cstdio>

namespace
{
// Replaces, left to right, every segment that opens with the marker and closes with the next
// `close` character by replace(content between them). A segment without its closing character
// runs to the end of the text when `toEndWhenOpen`, otherwise it and the rest stay as they are.
// Replacements are not searched again, so a replacement holding a marker cannot loop forever.
template <class Replace>
std::string ReplaceSegments(const std::string& text, const std::string& marker, char close, bool toEndWhenOpen,
                            Replace replace)
{
    std::string result;
    std::size_t position = 0;
    for (std::size_t start; (start = text.find(marker, position)) != std::string::npos;)
    {
        const std::size_t contentStart = start + marker.size();
        const std::size_t end = text.find(close, contentStart);
        if (end == std::string::npos && !toEndWhenOpen)
            break;
        result.append(text, position, start - position);
        result += replace(text.substr(contentStart, end == std::string::npos ? std::string::npos : end - contentStart));
        position = end == std::string::npos ? text.size() : end + 1;
    }
    return result.append(text, position, std::string::npos);
}

// Six significant digits; a value that would be written with an exponent is written in full,
// with fifteen decimals unless they are all zeros.
std::string FormatCalValue(double value)
{
    std::string text = NumberToText(value);
    if (text.find('e') == std::string::npos)
        return text;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.15f", value);
    text = buffer;
    if (text.find(".000000") == std::string::npos)
        return text;
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// The name before the first "[" of a token's content, and the text between it and the next "]".
std::string TokenName(const std::string& content)
{
    return content.substr(0, content.find('['));
}

std::string TokenArgument(const std::string& content)
{
    const std::size_t open = content.find('[');
    if (open == std::string::npos)
        return "";
    const std::size_t close = content.find(']', open + 1);
    return content.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::string VariableText(const ListVariable& list, const std::string& name)
{
    const Variable* variable = FindVariable(list, name);
    return variable ? variable->Gettexte() : "";
}
} // namespace

std::vector<std::string> CalculatedSegments(const std::string& text)
{
    std::vector<std::string> segments;
    ReplaceSegments(text, "CAL\"", '"', true,
                    [&](const std::string& formula)
                    {
                        segments.push_back(formula);
                        return std::string();
                    });
    return segments;
}

// The segments are cut once per expression and kept with it, each one prepared on its first
// evaluation; the text is cut again in the same order, segment k standing for the k-th cut.
std::string Evaluateur::EvalTxt(const CompiledExpression& expression, const std::shared_ptr<RuntimeObject>& object1,
                                const std::shared_ptr<RuntimeObject>& object2) const
{
    const std::vector<CompiledExpression>& segments =
        KeptExpressions(expression.calculatedSegments, [&] { return CalculatedSegments(expression.GetPlainString()); });
    std::size_t next = 0;
    const std::string calculated = ReplaceSegments(
        expression.GetPlainString(), "CAL\"", '"', true,
        [&](const std::string&) { return FormatCalValue(EvalExp(segments[next++], object1, object2)); });
    return ReplaceSegments(calculated, "TXT\"", '"', true,
                           [&](const std::string& content) { return EvalExpTxt(content); });
}

std::string Evaluateur::EvalExpTxt(const std::string& text, const std::shared_ptr<RuntimeObject>& object1,
                                   const std::shared_ptr<RuntimeObject>& object2) const
{
    const std::string withObjects =
        ReplaceSegments(text, "OBJ(", ')', false,
                        [&](const std::string& content)
                        {
                            const std::shared_ptr<RuntimeObject> object =
                                CallObject(ObjectName(TokenName(content)), object1, object2);
                            if (!object)
                                return std::string();
                            const Variable* variable = FindVariable(object->variables, TokenArgument(content));
                            return variable ? variable->Gettexte() : std::string("0");
                        });
    const std::string withValues =
        ReplaceSegments(withObjects, "VAL(", ')', false,
                        [&](const std::string& content) { return VariableText(scene.variables, TokenName(content)); });
    return ReplaceSegments(withValues, "GBL(", ')', false,
                           [&](const std::string& content)
                           { return VariableText(*scene.gameVariables, TokenName(content)); });
}
