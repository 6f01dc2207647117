#ifndef ORVANE_EVENTS_EVALUATEUR_H
#define ORVANE_EVENTS_EVALUATEUR_H

// The expression pipeline, one stage a file:
// - cut (EvaluateurTokens.cpp): the text into constant text and VAL, GBL and OBJ tokens, each a
//   call of a function row with its object name and arguments, once per parameter;
// - compile (CompiledExpression.h): what binding keeps per parameter, its signs, its calls, its
//   formula and its cut text segments, owned by the scene's bound events;
// - formula (EvaluateurFormula.cpp): the calls' number forms kept parsed in a known layout, else
//   the text assembled and parsed, both giving the same bits;
// - evaluate (Evaluateur.cpp, EvaluateurText.cpp): the calls made in order, an object call on the
//   instance it picks (the one an action acts on without a search);
// the function rows themselves, each a number getter with its text and number forms, are in
// ExpressionFunctions*.cpp.

#include "events/CompiledExpression.h"
#include "events/ExpressionFunctions.h"
#include "runtime/ObjectName.h"

#include <memory>
#include <string>

class RuntimeObject;
class ObjectsConcerned;
class ParserWrapper;
class RuntimeScene;
struct FormulaCache;

// Evaluates the number and text parameters of instructions, through the parser it is given (the
// events engine's). Instructions receive it read-only; the objects concerned it picks through are
// pointed at the current record before evaluating.
class Evaluateur
{
public:
    Evaluateur(RuntimeScene& scene, ParserWrapper& parser);
    virtual ~Evaluateur() = default;

    // No context object: what the object parameters default to, without making a null pointer at
    // every call.
    static const std::shared_ptr<RuntimeObject> noObject;

    void SetObjectsConcerned(ObjectsConcerned* objects) const { objectsConcerned = objects; }
    ObjectsConcerned* GetObjectsConcerned() const { return objectsConcerned; }

    double EvalExp(const CompiledExpression& expression, const std::shared_ptr<RuntimeObject>& object1 = noObject,
                   const std::shared_ptr<RuntimeObject>& object2 = noObject) const
    {
        // Constants, the most common parameters, are answered at once.
        if (expression.constant && objectsConcerned)
            return expression.constantValue;
        return Evaluate(expression, object1, object2);
    }
    std::string EvalTxt(const CompiledExpression& expression, const std::shared_ptr<RuntimeObject>& object1 = nullptr,
                        const std::shared_ptr<RuntimeObject>& object2 = nullptr) const;
    // The variable texts of a TXT segment's content.
    std::string EvalExpTxt(const std::string& text, const std::shared_ptr<RuntimeObject>& object1 = nullptr,
                           const std::shared_ptr<RuntimeObject>& object2 = nullptr) const;

    void PreprocessExpression(const CompiledExpression& expression) const;

    // The formula text of a numeric expression: the texts of its calls, end to end. EvalExp gives
    // the parser's value of this text (it avoids assembling and parsing it when it can).
    std::string AssembleFormula(const CompiledExpression& expression,
                                const std::shared_ptr<RuntimeObject>& object1 = nullptr,
                                const std::shared_ptr<RuntimeObject>& object2 = nullptr) const;

private:
    double Evaluate(const CompiledExpression& expression, const std::shared_ptr<RuntimeObject>& object1,
                    const std::shared_ptr<RuntimeObject>& object2) const;
    // The text of call i; "0" for an object call on a name without instances.
    std::string CallText(const CompiledExpression& expression, std::size_t i,
                         const std::shared_ptr<RuntimeObject>& object1,
                         const std::shared_ptr<RuntimeObject>& object2) const;
    // The number the text of call i reads as, from the function's number form.
    double CallNumber(const CompiledExpression& expression, std::size_t i, NumberFunction numberForm,
                      const std::shared_ptr<RuntimeObject>& object1,
                      const std::shared_ptr<RuntimeObject>& object2) const;
    // The object a call on that name works on; null when the name has no instance.
    std::shared_ptr<RuntimeObject> CallObject(ObjectName name, const std::shared_ptr<RuntimeObject>& object1,
                                              const std::shared_ptr<RuntimeObject>& object2) const;
    double EvalShape(const CompiledExpression& expression, FormulaCache& cache,
                     const std::shared_ptr<RuntimeObject>& object1,
                     const std::shared_ptr<RuntimeObject>& object2) const;

    RuntimeScene& scene;
    ParserWrapper& parser;
    mutable ObjectsConcerned* objectsConcerned = nullptr;
};

#endif
