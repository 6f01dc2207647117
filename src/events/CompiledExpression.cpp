#include "events/CompiledExpression.h"

#include "events/EvaluateurFormula.h"

const CompiledExpression CompiledExpression::missing{WholeEmpty{true}};

CompiledExpression::CompiledExpression(const std::string& text)
    : compareSign(CompareSignOf(text)), modifySign(ModifySignOf(text)), yes(IsYes(text)), text(text)
{
}

CompiledExpression::CompiledExpression(WholeEmpty whole) : CompiledExpression(std::string())
{
    // What evaluating the empty text makes: no call, a formula the parser refuses (0), no CAL
    // segment, and one empty piece.
    preprocessed = true;
    objectName = ObjectName();
    auto constant = std::make_shared<FormulaCache>();
    constant->kind = FormulaCache::Kind::Constant;
    constant->constantValue = 0;
    formulaCache = constant;
    this->constant = true;
    calculatedSegments = std::make_shared<const std::vector<CompiledExpression>>();
    if (whole.withPieces)
        semicolonPieces =
            std::make_shared<const std::vector<CompiledExpression>>(1, CompiledExpression(WholeEmpty{false}));
}
