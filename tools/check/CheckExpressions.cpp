// Expressions, cut and parsed as the evaluator does: malformed tokens, unknown functions, names
// of objects and layers in calls, variables nothing sets, and formulas the parser rejects.

#include "check/CheckContext.h"

#include "check/NearestName.h"
#include "events/EvaluateurTokens.h"
#include "events/ExpressionFunctions.h"
#include "events/InstructionTable.h"
#include "events/ParserWrapper.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace
{
// The functions one kind of token calls, with the arguments each reads.
struct FunctionTable
{
    // Keyed by each name a function goes by, so all its names lead to the same arguments.
    std::map<std::string, std::vector<ParameterInfo>> arguments;
    // The same names as a plain list, which is the form Suggestion takes.
    std::vector<std::string> names;
};

FunctionTable MakeTable(const std::vector<ExpFunctionInfo>& functions)
{
    FunctionTable table;
    for (const ExpFunctionInfo& function : functions)
        for (const std::string& name : function.names)
        {
            // Arguments that cannot be parsed count as none, so anything written in the function's
            // brackets would then be reported as ignored.
            table.arguments[name] = ParseParameters(function.arguments).value_or(std::vector<ParameterInfo>{});
            table.names.push_back(name);
        }
    return table;
}

const FunctionTable& ValueFunctions()
{
    // Built on the first call and kept, so the references handed out stay valid.
    static const FunctionTable table = MakeTable(DescribeExpBuiltinTable());
    return table;
}

const FunctionTable& ObjectFunctions()
{
    // Kept apart from the value functions, because a name is only looked up for the kind of token
    // it stands in.
    static const FunctionTable table = MakeTable(DescribeExpObjectBuiltinTable());
    return table;
}

// The token as written, up to its closing parenthesis, for messages.
std::string TokenText(const std::string& text, const ExpressionPiece& token)
{
    // In "2+VAL(x[])*3" the token starts at 2 and its parenthesis is at 9, so 9 - 2 + 1 = 8
    // characters are taken: "VAL(x[])".
    return text.substr(token.position, text.find(')', token.position) - token.position + 1);
}

// Filters suggestions only. The parameter texts also hold formulas, file names and sentences,
// which would make poor ones; a variable whose name fails this test is still recognised when it is
// read.
bool LooksLikeName(const std::string& text)
{
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // accented letters can give.
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// What a variable read may have meant: a function of that token, or a name the game sets.
std::vector<std::string> MeantNames(const SceneContext& context, const FunctionTable& functions)
{
    // Functions are included because a misspelt function without arguments looks just like a
    // variable read.
    std::vector<std::string> names = functions.names;
    for (const std::string& text : context.game.parameterTexts)
        if (LooksLikeName(text))
            names.push_back(text);
    return names;
}

// "VAL(score)" lacks its brackets, so its name arrives as "score)" and the advice is
// "VAL(score[])". The advice is left out when the shortened token no longer ends with a
// parenthesis. For other names the test is lenient: any parameter text of the game equal to the
// name is enough, even one that sets no variable.
void CheckVariableRead(const SceneContext& context, const std::string& token, const std::string& name,
                       const char* owner, const FunctionTable& functions, int row, std::size_t at)
{
    Report& report = context.game.report;
    // No game means a variable whose name holds a parenthesis: such a read always misses.
    if (name.find(')') != std::string::npos)
        report.Error(row,
                     token + " has no [] after its name: it reads the " + owner + " variable " + Quoted(name) +
                         ", closing parenthesis included" +
                         (token.back() == ')' ? "; write " + token.substr(0, token.size() - 1) + "[])" : ""),
                     at);
    else if (!context.game.parameterTexts.count(name))
        report.Warning(row,
                       token + " reads the " + owner + " variable " + Quoted(name) +
                           ", which no instruction of the game sets: it reads 0" +
                           Suggestion(name, MeantNames(context, functions)),
                       at);
}

// Only object and layer arguments are looked up; those of other kinds pass without a finding.
void CheckName(const SceneContext& context, const ParameterInfo& argument, const std::string& value,
               const std::string& token, int row, std::size_t at)
{
    Report& report = context.game.report;
    if (argument.kind == ParameterKind::Object && !context.HasObject(value))
        report.Error(row,
                     token + ": " + Quoted(value) + " is no object or group of " + context.Named() +
                         Suggestion(value, context.ObjectNames()),
                     at);
    if (argument.kind == ParameterKind::Layer && !context.HasLayer(value))
        report.Error(row,
                     token + ": no layer " + Quoted(value) + " in " + context.Named() +
                         Suggestion(value, context.LayerNames()),
                     at);
}

// Free functions are written with brackets even without arguments: only a given text is extra.
void CheckArguments(const SceneContext& context, const std::string& function, const std::vector<std::string>& given,
                    const std::vector<ParameterInfo>& arguments, const std::string& token, int row, std::size_t at)
{
    // Missing arguments are not reported. An empty one within the function's list still goes to
    // CheckName, while an empty one beyond it is accepted, as in "VAL(f[])" for a function that
    // reads none.
    for (std::size_t i = 0; i < given.size(); ++i)
        if (i < arguments.size())
            CheckName(context, arguments[i], given[i], token, row, at);
        else if (!given[i].empty())
            context.game.report.Warning(row,
                                        token + ": " + Quoted(function) + " reads " + std::to_string(arguments.size()) +
                                            " argument" + (arguments.size() == 1 ? "" : "s") + "; " + Quoted(given[i]) +
                                            " is ignored",
                                        at);
}

// Reached only for a name outside the table that was given arguments, which rules out a variable.
void CheckUnknownFunction(const SceneContext& context, const std::string& token, const std::string& function,
                          const FunctionTable& functions, int row, std::size_t at)
{
    context.game.report.Error(row,
                              token + ": unknown function " + Quoted(function) + " (a variable takes no argument)" +
                                  Suggestion(function, functions.names),
                              at);
}

void CheckObjectToken(const SceneContext& context, const ExpressionPiece& token, const std::string& written, int row,
                      std::size_t at)
{
    // Does not return: the function or variable is checked as well, so one token can give two
    // findings.
    if (!context.HasObject(token.text))
        context.game.report.Error(row,
                                  written + ": " + Quoted(token.text) + " is no object or group of " + context.Named() +
                                      Suggestion(token.text, context.ObjectNames()),
                                  at);
    // Must come before the lines below, which take the first argument and step past it.
    if (token.arguments.empty())
        return context.game.report.Warning(
            row, written + " names no function or variable in [ ]: it adds nothing to the formula", at);

    const FunctionTable& functions = ObjectFunctions();
    // The first bracket names the function or variable and the others are its arguments:
    // "OBJ(ball[f][a])" gives "f" and a rest of "a".
    const std::string& function = token.arguments[0];
    const auto found = functions.arguments.find(function);
    const std::vector<std::string> rest(token.arguments.begin() + 1, token.arguments.end());
    // A known function wins over a variable of the same name. Otherwise any further bracket, even
    // an empty one, makes it a function call, and without one it is a variable read.
    if (found != functions.arguments.end())
        CheckArguments(context, function, rest, found->second, written, row, at);
    else if (!rest.empty())
        CheckUnknownFunction(context, written, function, functions, row, at);
    else
        CheckVariableRead(context, written, function, "object", functions, row, at);
}

// Unlike in an object token, the name comes before the brackets, so every bracket is an argument.
void CheckValueToken(const SceneContext& context, const ExpressionPiece& token, const std::string& written, int row,
                     std::size_t at)
{
    const FunctionTable& functions = ValueFunctions();
    const auto found = functions.arguments.find(token.text);
    // Empty brackets do not count, so "VAL(score[])" remains a variable read.
    const bool anyArgument = std::any_of(token.arguments.begin(), token.arguments.end(),
                                         [](const std::string& argument) { return !argument.empty(); });
    if (found != functions.arguments.end())
        CheckArguments(context, token.text, token.arguments, found->second, written, row, at);
    else if (anyArgument)
        CheckUnknownFunction(context, written, token.text, functions, row, at);
    else
        CheckVariableRead(context, written, token.text, "scene", functions, row, at);
}

// The token as the evaluator reads it: its name and its arguments, without what lies between them.
std::string TokenAsRead(const ExpressionPiece& token)
{
    // Indexed by the token's kind, so the order must follow that of the enum: constant, object,
    // value, global.
    static const char* const openings[] = {"", "OBJ(", "VAL(", "GBL("};
    std::string read = openings[static_cast<int>(token.kind)] + token.text;
    for (const std::string& argument : token.arguments)
        read += "[" + argument + "]";
    // Without arguments the name already holds the closing parenthesis: "VAL(score)" is rebuilt
    // from "VAL(" and "score)". Adding another would make CheckToken report a difference that is
    // not there.
    return token.arguments.empty() ? read : read + ")";
}

void CheckToken(const SceneContext& context, const std::string& text, const ExpressionPiece& token, int row,
                std::size_t offset)
{
    // "VAL(f[a]b[c])" is read as "VAL(f[a][c])", and that difference is what the warning reports.
    const std::string whole = TokenText(text, token);
    const std::string read = TokenAsRead(token);
    // For messages only: the comparison below uses the full texts, since two long ones could look
    // alike once cut.
    const std::string written = Excerpt(whole);
    // Position in the whole parameter: a token at 3 in a segment that starts at 10 is reported at
    // 13.
    const std::size_t at = offset + token.position;
    if (token.kind != ExpressionPiece::Kind::Constant && whole != read)
        context.game.report.Warning(
            row, written + " is read as " + Excerpt(read) + ": the text between its brackets is ignored", at);
    switch (token.kind)
    {
    case ExpressionPiece::Kind::Object:
        return CheckObjectToken(context, token, written, row, at);
    case ExpressionPiece::Kind::Value:
        return CheckValueToken(context, token, written, row, at);
    case ExpressionPiece::Kind::Global:
        // The empty table leaves only names from the game's parameter texts as suggestions.
        return CheckVariableRead(context, written, token.text, "game", FunctionTable{}, row, at);
    case ExpressionPiece::Kind::Constant:
        // Constants are judged later, as part of the formula.
        return;
    }
}

// The formula the pieces make, with a plain number for each call, and for each of its characters
// the position in the expression it comes from.
std::string FormulaOf(const CutExpression& cut, std::vector<std::size_t>& origins)
{
    // "5+VAL(x[])*2" becomes "5+1*2" with origins 0, 1, 2, 10, 11. The formula and `origins` must
    // grow together, or parse errors would be reported at the wrong character.
    std::string formula;
    for (const ExpressionPiece& piece : cut.pieces)
    {
        // Such a token adds nothing to the formula, so it must add no origin either.
        const bool makesNoCall = piece.kind == ExpressionPiece::Kind::Object && piece.arguments.empty();
        // The value of a call does not matter for the syntax, so any plain number will do. A
        // single digit needs a single origin, the start of the token.
        const std::string& written = piece.kind == ExpressionPiece::Kind::Constant ? piece.text : "1";
        for (std::size_t i = 0; !makesNoCall && i < written.size(); ++i)
            origins.push_back(piece.kind == ExpressionPiece::Kind::Constant ? piece.position + i : piece.position);
        if (!makesNoCall)
            formula += written;
    }
    return formula;
}

void CheckFormula(const SceneContext& context, const std::string& text, const CutExpression& cut, int row,
                  std::size_t offset)
{
    std::vector<std::size_t> origins;
    const std::string formula = FormulaOf(cut, origins);
    Report& report = context.game.report;
    // Tested before parsing, so a formula beyond the limit is never handed to the parser.
    if (FormulaNesting(formula) > ParserWrapper::maxNesting)
        return report.Error(
            row, "the expression " + Quoted(text) + " is nested too deeply for the formula parser: it reads as 0",
            offset);
    // One parser serves every call. It holds the state of its last parse, so the error message
    // must be read before the next one, and calls must not overlap.
    static FunctionParser parser = ParserWrapper().NewParser();
    // A negative result means the formula parsed; otherwise it is the index of the error in the
    // formula, not in the text.
    const int at = parser.Parse(formula, "x");
    if (at < 0)
        return;
    // An error at the very end has no origin. For "5+VAL(x[])*" the formula is "5+1*", and index 4
    // lies past its 4 origins, so the end of the text is used.
    const std::size_t position = static_cast<std::size_t>(at) < origins.size() ? origins[at] : text.size();
    report.Error(row,
                 "the expression " + Quoted(text) + " does not parse at character " + std::to_string(position + 1) +
                     ": " + parser.ErrorMsg() + "; it reads as 0",
                 offset + position);
}
} // namespace

// Cuts the text, checks each token, then parses the formula. A malformed text stops at the first
// step, because its pieces do not cover the whole expression.
void CheckNumberExpression(const SceneContext& context, const std::string& text, int row, std::size_t offset)
{
    const CutExpression cut = CutExpressionText(text);
    if (!cut.malformed.empty())
    {
        // Removed because the message already says the expression is malformed; a reason without
        // this prefix is kept whole.
        const std::string prefix = "Malformed expression : ";
        const std::string reason =
            cut.malformed.compare(0, prefix.size(), prefix) == 0 ? cut.malformed.substr(prefix.size()) : cut.malformed;
        return context.game.report.Error(row,
                                         "the expression " + Quoted(text) + " is malformed at character " +
                                             std::to_string(cut.malformedAt + 1) + ": " + reason +
                                             " The rest of it is dropped.",
                                         offset + cut.malformedAt);
    }
    // Findings on tokens do not prevent the formula check: calls are replaced by numbers there, so
    // a wrong name cannot cause a parse error.
    for (const ExpressionPiece& piece : cut.pieces)
        CheckToken(context, text, piece, row, offset);
    CheckFormula(context, text, cut, row, offset);
}

void CheckTextExpression(const SceneContext& context, const std::string& text, int row)
{
    // Each segment follows its CAL" in the text, in order.
    std::size_t from = 0;
    for (const std::string& segment : CalculatedSegments(text))
    {
        // Searching from the end of the previous segment tells equal segments apart. In CAL"1+1"
        // CAL"1+1" the first starts at 4 and ends at 7, so the second is found at 9 and starts at
        // 13.
        const std::size_t opening = text.find("CAL\"" + segment, from);
        // The 4 skips CAL and its quotation mark. A segment that is not found is reported from the
        // start of the parameter.
        const std::size_t offset = opening == std::string::npos ? 0 : opening + 4;
        from = offset + segment.size();
        // A blank segment gets its own warning instead of going through the formula parser.
        if (segment.find_first_not_of(" \t\r\n") == std::string::npos)
            context.game.report.Warning(row, "the text " + Quoted(text) + " holds an empty CAL\"\" segment: it reads 0",
                                        offset);
        else
            CheckNumberExpression(context, segment, row, offset);
    }
}

// Looks only for the opening of a segment, so an unclosed one also makes the text computed. The
// parameter checks rely on this to avoid looking up names that are not known until play.
bool IsLiteralText(const std::string& text)
{
    return text.find("CAL\"") == std::string::npos && text.find("TXT\"") == std::string::npos;
}
