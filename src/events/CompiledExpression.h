#ifndef ORVANE_EVENTS_COMPILEDEXPRESSION_H
#define ORVANE_EVENTS_COMPILEDEXPRESSION_H

#include "events/InstructionFunction.h"
#include "events/Signs.h"
#include "runtime/ObjectName.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FormulaCache;
struct ExpRow;

// One parameter as the events engine runs it: its text, the signs it reads as, and what the
// evaluator makes of it the first time it evaluates it, kept for every later evaluation. Made when
// a scene's events are bound (events/BoundEvents.h), and owned by that binding: the description's
// parameters stay plain text.
class CompiledExpression
{
public:
    explicit CompiledExpression(const std::string& text = "");

    // Stands for every parameter that does not exist: number 0, empty text, a sign matching
    // nothing, no pieces. Made whole when the program starts: nothing is ever added to it.
    static const CompiledExpression missing;

    const std::string& GetPlainString() const { return text; }
    // The text as an object name, interned on first use and kept.
    ObjectName AsObjectName() const
    {
        if (!objectName)
            objectName = ObjectName(text);
        return *objectName;
    }

    // The parameter read as each kind of sign, and as yes/no.
    CompareSign compareSign;
    ModifySign modifySign;
    bool yes;
    // Whether its numeric form is a constant, known once first evaluated, and that constant: the
    // evaluator answers it without going further.
    mutable bool constant = false;
    mutable double constantValue = 0;

    // The numeric form, the calls the evaluator cuts the text into, made on the first numeric
    // evaluation of a parameter that is otherwise read-only, hence mutable. Call i is made of
    // element i of each list.
    mutable std::vector<const ExpRow*> callRows; // the function each call makes, both its forms
    mutable std::vector<ObjectName> callObjects; // empty for a call not made on an object
    mutable std::vector<std::vector<std::string>> callArguments;
    mutable bool preprocessed = false;
    // The evaluator's prepared numeric form, made from the call lists on first numeric evaluation.
    mutable std::shared_ptr<FormulaCache> formulaCache;
    // Numeric expressions cut from the text on first use and then kept, so that each is prepared
    // once: the CAL segments of a text expression, and the pieces of a text that lists numbers
    // separated by ";".
    mutable std::shared_ptr<const std::vector<CompiledExpression>> calculatedSegments;
    mutable std::shared_ptr<const std::vector<CompiledExpression>> semicolonPieces;

private:
    // The empty text with everything the evaluator would make of it made now; `withPieces`: its
    // one empty piece too (a piece, evaluated only as a number, is never cut again).
    struct WholeEmpty
    {
        bool withPieces;
    };
    explicit CompiledExpression(WholeEmpty whole);

    std::string text;
    mutable std::optional<ObjectName> objectName;
};

// The expressions of the texts that cut() gives, made on the first call and kept in `kept`.
template <class Cut>
const std::vector<CompiledExpression>& KeptExpressions(std::shared_ptr<const std::vector<CompiledExpression>>& kept,
                                                       Cut cut)
{
    if (!kept)
    {
        const std::vector<std::string> texts = cut();
        kept = std::make_shared<const std::vector<CompiledExpression>>(texts.begin(), texts.end());
    }
    return *kept;
}

#endif
