#ifndef ORVANE_MODEL_OVEXPRESSION_H
#define ORVANE_MODEL_OVEXPRESSION_H

#include "model/InstructionFunction.h"

#include <memory>
#include <string>
#include <vector>

struct FormulaCache;

// One parameter of an instruction: its text as written in the game, and the list of function
// calls the evaluator cuts it into on first use.
class OVExpression
{
public:
    explicit OVExpression(const std::string& plainExpression = "");
    OVExpression(const OVExpression&) = default;
    OVExpression(OVExpression&&) = default;
    OVExpression& operator=(const OVExpression&) = default;
    OVExpression& operator=(OVExpression&&) = default;
    virtual ~OVExpression() = default;

    const std::string& GetPlainString() const { return plainExpression; }

    // The preprocessed form, filled on the first evaluation of a parameter that is otherwise
    // read-only, hence mutable. Call i is made of element i of each list.
    mutable std::vector<ExpressionFunction> callFunctions;
    mutable std::vector<std::string> callObjects; // empty for a call not made on an object
    mutable std::vector<std::vector<std::string>> callArguments;
    mutable bool preprocessed = false;
    // The evaluator's prepared numeric form, made from the call lists on first numeric evaluation.
    // Copies share it: it depends on the text alone.
    mutable std::shared_ptr<FormulaCache> formulaCache;
    // Numeric expressions cut from the text on first use and then kept, so that each is prepared
    // once: the CAL segments of a text expression, and the pieces of a text that lists numbers
    // separated by ";". Copies share them too.
    mutable std::shared_ptr<const std::vector<OVExpression>> calculatedSegments;
    mutable std::shared_ptr<const std::vector<OVExpression>> semicolonPieces;

private:
    std::string plainExpression;
};

// The expressions of the texts that cut() gives, made on the first call and kept in `kept`.
template <class Cut>
const std::vector<OVExpression>& KeptExpressions(std::shared_ptr<const std::vector<OVExpression>>& kept, Cut cut)
{
    if (!kept)
    {
        const std::vector<std::string> texts = cut();
        kept = std::make_shared<const std::vector<OVExpression>>(texts.begin(), texts.end());
    }
    return *kept;
}

#endif
