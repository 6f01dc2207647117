// Cutting an expression into calls: VAL(function[argument]...), VAL(variable[]), GBL(variable[]),
// OBJ(object[function][argument]...), OBJ(object[variable]), and the constant text around them.

#include "events/EvaluateurTokens.h"

#include "diagnostics/Log.h"
#include "events/CompiledExpression.h"
#include "events/Evaluateur.h"

namespace
{
// The three messages of a kind of token: no closing parenthesis, empty name, "[" without "]".
struct TokenKind
{
    const char* opening;
    ExpressionPiece::Kind kind;
    const char* malformed;
    const char* noName;
    const char* unterminated;
};

const TokenKind objectToken{"OBJ(", ExpressionPiece::Kind::Object,
                            "Malformed expression : An Object Expression ( OBJ ) is malformed.",
                            "Malformed expression : An Object Expression does not have an valid object name.",
                            "Malformed expression : An Object Expression has a parameter not terminated."};
const TokenKind valueToken{"VAL(", ExpressionPiece::Kind::Value,
                           "Malformed expression : A Value Expression ( VAL ) is malformed.",
                           "Malformed expression : A Value Expression does not have a function name.",
                           "Malformed expression : A Value Expression has a parameter not terminated."};
const TokenKind globalToken{"GBL(", ExpressionPiece::Kind::Global,
                            "Malformed expression : A Global Expression ( GBL ) is malformed.",
                            "Malformed expression : A Global Expression does not have a function name.",
                            "Malformed expression : A Global Expression has a parameter not terminated."};
// CutExpressionText indexes its `next` array by position in this table and loops over exactly
// three entries, so another kind needs both bounds raised there too.
const TokenKind* const tokenKinds[] = {&objectToken, &valueToken, &globalToken};

// The three lists are parallel: index i describes the same call in each, so they must grow
// together. The row is kept by address, not copied, and has to outlive the expression.
void AddCall(const CompiledExpression& expression, const ExpRow& row, const std::string& object,
             std::vector<std::string> arguments)
{
    expression.callRows.push_back(&row);
    expression.callObjects.push_back(ObjectName(object));
    expression.callArguments.push_back(std::move(arguments));
}

// Reads the token starting at `start`; the kind's message when it is malformed, else none.
// call = the text up to the first ")"; name = up to the first "[" when it lies in call, else all of
// call; then each "[...]" of call is an argument.
const char* ReadToken(const std::string& text, std::size_t start, const TokenKind& kind, ExpressionPiece& token,
                      std::size_t& end)
{
    const std::size_t closing = text.find(')', start);
    if (closing == std::string::npos)
        return kind.malformed;
    // Skips the opening, which is four characters long for each of the three kinds; an opening of
    // another length would shift the name.
    const std::size_t nameStart = start + 4;
    // This search can run past the token, so the bracket only counts when it lies before
    // `closing`. In "OBJ(a[b][c])" closing is 11 and bracket 5, giving the name "a", the arguments
    // "b" and "c", and an end of 12.
    const std::size_t bracket = text.find('[', nameStart);
    const std::size_t nameEnd = bracket < closing ? bracket : closing + 1;
    token.text = text.substr(nameStart, nameEnd - nameStart);
    if (token.text.empty())
        return kind.noName;
    // A missing bracket is npos, which is never below `closing`, so the loop then ends or does not
    // start.
    for (std::size_t open = bracket; open < closing; open = text.find('[', open))
    {
        const std::size_t close = text.find(']', open);
        // Also catches a missing "]", since npos is greater than any position. As `closing` is the
        // first ")" of the token, a ")" inside brackets ends up here as well.
        if (close > closing)
            return kind.unterminated;
        token.arguments.push_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    // Written only on success, so the caller's position stays put when the token is malformed.
    end = closing + 1;
    return nullptr;
}

// The list must not be empty; AddObjectFunctionCall returns before this call when it is.
std::vector<std::string> WithoutFirst(const std::vector<std::string>& arguments)
{
    return std::vector<std::string>(arguments.begin() + 1, arguments.end());
}

// A name in the builtin table wins over a scene variable of the same name. For a variable the name
// itself becomes the only argument and the bracketed ones are dropped: VAL(score[]) records
// {"score"} when score is not in the table.
void AddFunctionCall(const CompiledExpression& expression, const ExpressionPiece& token)
{
    const ExpTable& table = GetExpBuiltinTable();
    const auto found = table.find(token.text);
    if (found != table.end())
        AddCall(expression, *found->second, "", token.arguments);
    else
        AddCall(expression, SceneVariableRow(), "", {token.text});
}

void AddGlobalFunctionCall(const CompiledExpression& expression, const ExpressionPiece& token)
{
    AddCall(expression, GlobalVariableRow(), "", {token.text});
}

// Without any bracketed argument the token makes no call.
void AddObjectFunctionCall(const CompiledExpression& expression, const ExpressionPiece& token)
{
    if (token.arguments.empty())
        return;
    // The first bracket holds the function or variable name. For OBJ(hero[f][2]), a known f gets
    // the argument "2" and the object hero; otherwise f is taken as a variable of hero and "2" is
    // dropped.
    const ExpTable& table = GetExpObjectBuiltinTable();
    const auto found = table.find(token.arguments[0]);
    if (found != table.end())
        AddCall(expression, *found->second, token.text, WithoutFirst(token.arguments));
    else
        AddCall(expression, ObjectVariableRow(), token.text, {token.arguments[0]});
}

// Calls are appended in the order of the pieces, constant text included, because the formula is
// the concatenation of their texts.
void AddCalls(const CompiledExpression& expression, const ExpressionPiece& piece)
{
    switch (piece.kind)
    {
    case ExpressionPiece::Kind::Constant:
        return AddCall(expression, ConstantTextRow(), "", {piece.text});
    case ExpressionPiece::Kind::Object:
        return AddObjectFunctionCall(expression, piece);
    case ExpressionPiece::Kind::Value:
        return AddFunctionCall(expression, piece);
    case ExpressionPiece::Kind::Global:
        return AddGlobalFunctionCall(expression, piece);
    }
}

void AddConstant(CutExpression& cut, const std::string& text, std::size_t from, std::size_t to)
{
    cut.pieces.push_back({ExpressionPiece::Kind::Constant, from, text.substr(from, to - from), {}});
}
} // namespace

// For "2*VAL(x[])+1" the pieces are the constant "2*" at 0, the value x at 2 with one empty
// argument, and the constant "+1" at 10. An empty text gives no pieces.
CutExpression CutExpressionText(const std::string& text)
{
    CutExpression cut;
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
            // An opening can fall behind the position when it was inside the token just read, as
            // VAL( in "OBJ(a[VAL(b])". A kind already found absent stays at npos and is not
            // searched again.
            if (next[k] != std::string::npos && next[k] < position)
                next[k] = text.find(tokenKinds[k]->opening, position);
            // npos is the largest value, so an absent kind loses to one that is present; `start`
            // is npos only when all three are absent.
            if (next[k] < next[first])
                first = k;
        }
        const std::size_t start = next[first];
        if (start == std::string::npos)
            break;
        // Tokens that touch, or one at the very start, leave no text between them, and no empty
        // constant is added.
        if (start > position)
            AddConstant(cut, text, position, start);

        ExpressionPiece token{tokenKinds[first]->kind, start, "", {}};
        // On success ReadToken moves `position` just past the ")", where the next round resumes.
        if (const char* malformed = ReadToken(text, start, *tokenKinds[first], token, position))
        {
            // The pieces cut so far are returned with the message, including the constant just
            // before the bad token.
            cut.malformed = malformed;
            cut.malformedAt = start;
            return cut;
        }
        cut.pieces.push_back(std::move(token));
    }
    if (position < text.size())
        AddConstant(cut, text, position, text.size());
    return cut;
}

void Evaluateur::PreprocessExpression(const CompiledExpression& expression) const
{
    // The lists are only appended to below, so without clearing them a second run would double the
    // calls. The formula cache goes too, as it was prepared from the previous ones.
    expression.callRows.clear();
    expression.callObjects.clear();
    expression.callArguments.clear();
    expression.formulaCache.reset();
    expression.constant = false;

    const CutExpression cut = CutExpressionText(expression.GetPlainString());
    for (const ExpressionPiece& piece : cut.pieces)
        AddCalls(expression, piece);
    // A malformed token is only logged: the calls made from the pieces before it are kept, and the
    // expression is still marked as preprocessed.
    if (!cut.malformed.empty())
        LogLine(cut.malformed);
    expression.preprocessed = true;
}
