// What binding makes of a scene's events: the way each event combines its conditions and the signs
// of each parameter, read once; and the one expression every missing parameter reads as, which no
// evaluation changes.
#include "events/BoundEvents.h"

#include "EvaluateurFixture.h"
#include "events/EvaluateurFormula.h"
#include "events/EventsOptimizer.h"
#include "events/Parameters.h"
#include "model/Event.h"

// Builds events and instructions by hand, binds them, and compares the bound form with what went
// in. Event types go through EventsOptimizer with an empty instruction table, while single
// instructions are bound directly, so no registered function takes part. The last test needs the
// fixture's evaluator, because it evaluates the shared missing expression and then checks that its
// caches are still the same objects.
TEST(BoundEvents, EventTypesAreReadOnceAsTheirWayOfCombiningConditions)
{
    // The match is exact and case-sensitive: "OR" gives Any, but "Or" falls to Whatever like an
    // unknown or empty type.
    const std::pair<const char*, EventConditions> cases[] = {{"AND", EventConditions::All},
                                                             {"OR", EventConditions::Any},
                                                             {"Or", EventConditions::Whatever},
                                                             {"Dossier", EventConditions::Whatever},
                                                             {"", EventConditions::Whatever}};
    for (const auto& [type, combine] : cases)
    {
        Event event;
        event.type = type;
        // The list copies the event while it still has no sub-events, so this makes one child of
        // the same type and no deeper nesting. The child shows that binding reads types below the
        // top level too.
        event.events = {event};
        const std::vector<BoundEvent> bound = EventsOptimizer::OptimizeFunctionsCalls({event}, InstructionTable());
        EXPECT_EQ(bound.at(0).combine, combine) << type;
        EXPECT_EQ(bound.at(0).events.at(0).combine, combine) << type;
    }
}

TEST(BoundEvents, ParametersKeepTheirTextAndFlagsAndReadTheirSignsOnce)
{
    const Instruction instruction("PosX", {OVExpression("Ball"), OVExpression("<="), OVExpression("-")}, false, true);
    const BoundInstruction bound(instruction);
    EXPECT_EQ(bound.type, "PosX");
    EXPECT_FALSE(bound.local);
    EXPECT_TRUE(bound.inverted);
    EXPECT_EQ(bound.function, nullptr);
    EXPECT_EQ(bound.flow, InstructionFlow::None);
    ASSERT_EQ(bound.parameters.size(), 3u);
    EXPECT_EQ(bound.GetParameter(0).GetPlainString(), "Ball");
    // Signs are read per parameter and per family: "<=" is a comparison but no modification, "-"
    // is a subtraction, and "Ball" is neither, which gives None.
    EXPECT_EQ(ReadCompareSign(bound, 1), CompareSign::LessOrEqual);
    EXPECT_EQ(ReadModifySign(bound, 1), ModifySign::None);
    EXPECT_EQ(ReadModifySign(bound, 2), ModifySign::Subtract);
    EXPECT_EQ(ReadCompareSign(bound, 0), CompareSign::None);
    // Addresses are compared, not contents: an index past the end (3 of 3) or below zero must give
    // the one shared object, not an equal copy.
    EXPECT_EQ(&bound.GetParameter(3), &CompiledExpression::missing);
    EXPECT_EQ(&bound.GetParameter(-1), &CompiledExpression::missing);
}

class MissingParameter : public EvaluateurFixture
{
};

// Every instruction reads its missing parameters there, so evaluating one must never change it.
TEST_F(MissingParameter, ReadsAsNothingAndStaysAsItWasMade)
{
    const CompiledExpression& missing = CompiledExpression::missing;
    // Raw pointers noted before any evaluation, so that a cache replaced later shows as a
    // different address.
    const FormulaCache* formula = missing.formulaCache.get();
    const auto* segments = missing.calculatedSegments.get();
    const auto* pieces = missing.semicolonPieces.get();
    ASSERT_NE(formula, nullptr);
    ASSERT_NE(segments, nullptr);
    ASSERT_NE(pieces, nullptr);

    // Bound without parameters, so index 0 already reads the missing expression in each helper
    // below.
    const BoundInstruction none(Instruction("Test"));
    EXPECT_EQ(NumberParam(none, 0, eval), 0);
    EXPECT_EQ(TextParam(none, 0, eval), "");
    EXPECT_EQ(PlainParam(none, 0), "");
    EXPECT_FALSE(YesNoParam(none, 0));
    EXPECT_EQ(PiecesWithoutFinalEmpty(SemicolonPieces(none, 0)), 0u);
    EXPECT_EQ(Number(""), 0); // what an empty text the game wrote gives

    EXPECT_TRUE(missing.preprocessed);
    EXPECT_TRUE(missing.callFunctions.empty());
    EXPECT_EQ(missing.formulaCache.get(), formula);
    EXPECT_EQ(formula->kind, FormulaCache::Kind::Constant);
    EXPECT_TRUE(formula->parsedTexts.empty());
    EXPECT_EQ(missing.calculatedSegments.get(), segments);
    EXPECT_EQ(missing.semicolonPieces.get(), pieces);
}
