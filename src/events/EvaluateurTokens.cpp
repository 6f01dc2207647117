// Cutting an expression into calls: VAL(function[argument]...), VAL(variable[]), GBL(variable[]),
// OBJ(object[function][argument]...), OBJ(object[variable]), and the constant text around them.

#include "events/Evaluateur.h"

#include "diagnostics/Log.h"
#include "model/OVExpression.h"

namespace
{
// The three messages of a kind of token: no closing parenthesis, empty name, "[" without "]".
struct TokenKind
{
    const char* opening;
    const char* malformed;
    const char* noName;
    const char* unterminated;
};

const TokenKind objectToken{"OBJ(", "Malformed expression : An Object Expression ( OBJ ) is malformed.",
                            "Malformed expression : An Object Expression does not have an valid object name.",
                            "Malformed expression : An Object Expression has a parameter not terminated."};
const TokenKind valueToken{"VAL(", "Malformed expression : A Value Expression ( VAL ) is malformed.",
                           "Malformed expression : A Value Expression does not have a function name.",
                           "Malformed expression : A Value Expression has a parameter not terminated."};
const TokenKind globalToken{"GBL(", "Malformed expression : A Global Expression ( GBL ) is malformed.",
                            "Malformed expression : A Global Expression does not have a function name.",
                            "Malformed expression : A Global Expression has a parameter not terminated."};
const TokenKind* const tokenKinds[] = {&objectToken, &valueToken, &globalToken};

// A token read from the text: its name and bracketed arguments.
struct Token
{
    std::string name;
    std::vector<std::string> arguments;
};

void AddCall(const OVExpression& expression, ExpressionFunction function, const std::string& object,
             std::vector<std::string> arguments)
{
    expression.callFunctions.push_back(function);
    expression.callObjects.push_back(object);
    expression.callArguments.push_back(std::move(arguments));
}

void AddConstantFunctionCall(const OVExpression& expression, const std::string& text)
{
    AddCall(expression, ExpConstantText, "", {text});
}

// Reads the token starting at `start`; false, with the kind's message, when it is malformed.
// call = the text up to the first ")"; name = up to the first "[" when it lies in call, else all of
// call; then each "[...]" of call is an argument.
bool ReadToken(const std::string& text, std::size_t start, const TokenKind& kind, Token& token, std::size_t& end)
{
    const std::size_t closing = text.find(')', start);
    if (closing == std::string::npos)
    {
        LogLine(kind.malformed);
        return false;
    }
    const std::size_t nameStart = start + 4;
    const std::size_t bracket = text.find('[', nameStart);
    const std::size_t nameEnd = bracket < closing ? bracket : closing + 1;
    token.name = text.substr(nameStart, nameEnd - nameStart);
    if (token.name.empty())
    {
        LogLine(kind.noName);
        return false;
    }
    for (std::size_t open = bracket; open < closing; open = text.find('[', open))
    {
        const std::size_t close = text.find(']', open);
        if (close > closing)
        {
            LogLine(kind.unterminated);
            return false;
        }
        token.arguments.push_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    end = closing + 1;
    return true;
}

std::vector<std::string> WithoutFirst(const std::vector<std::string>& arguments)
{
    return std::vector<std::string>(arguments.begin() + 1, arguments.end());
}

void AddFunctionCall(const OVExpression& expression, const Token& token)
{
    const ExpTable& table = GetExpBuiltinTable();
    const auto found = table.find(token.name);
    if (found != table.end())
        AddCall(expression, found->second, "", token.arguments);
    else
        AddCall(expression, ExpGetVariableValue, "", {token.name});
}

void AddGlobalFunctionCall(const OVExpression& expression, const Token& token)
{
    AddCall(expression, ExpGetGlobalVariableValue, "", {token.name});
}

// Without any bracketed argument the token makes no call.
void AddObjectFunctionCall(const OVExpression& expression, const Token& token)
{
    if (token.arguments.empty())
        return;
    const ExpTable& table = GetExpObjectBuiltinTable();
    const auto found = table.find(token.arguments[0]);
    if (found != table.end())
        AddCall(expression, found->second, token.name, WithoutFirst(token.arguments));
    else
        AddCall(expression, ExpGetObjectVariableValue, token.name, {token.arguments[0]});
}
} // namespace

void Evaluateur::PreprocessExpression(const OVExpression& expression) const
{
    expression.callFunctions.clear();
    expression.callObjects.clear();
    expression.callArguments.clear();
    expression.formulaCache.reset();

    const std::string& text = expression.GetPlainString();
    std::size_t position = 0;
    // Where each kind of token occurs next; searched again only once passed, so that long texts
    // are cut in one sweep.
    std::size_t next[3];
    for (std::size_t k = 0; k < 3; ++k)
        next[k] = text.find(tokenKinds[k]->opening);
    while (position < text.size())
    {
        std::size_t first = 0;
        for (std::size_t k = 0; k < 3; ++k)
        {
            if (next[k] != std::string::npos && next[k] < position)
                next[k] = text.find(tokenKinds[k]->opening, position);
            if (next[k] < next[first])
                first = k;
        }
        const std::size_t start = next[first];
        if (start == std::string::npos)
            break;
        if (start > position)
            AddConstantFunctionCall(expression, text.substr(position, start - position));

        Token token;
        if (!ReadToken(text, start, *tokenKinds[first], token, position))
        {
            position = text.size();
            break;
        }
        if (first == 0)
            AddObjectFunctionCall(expression, token);
        else if (first == 1)
            AddFunctionCall(expression, token);
        else
            AddGlobalFunctionCall(expression, token);
    }
    if (position < text.size())
        AddConstantFunctionCall(expression, text.substr(position));
    expression.preprocessed = true;
}
