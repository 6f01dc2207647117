#ifndef ORVANE_EVENTS_EVALUATEUR_H
#define ORVANE_EVENTS_EVALUATEUR_H

#include "events/ExpressionFunctions.h"

#include <memory>
#include <string>

class RuntimeObject;
class ObjectsConcerned;
class CompiledExpression;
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

    void SetObjectsConcerned(ObjectsConcerned* objects) const { objectsConcerned = objects; }
    ObjectsConcerned* GetObjectsConcerned() const { return objectsConcerned; }

    double EvalExp(const CompiledExpression& expression, const std::shared_ptr<RuntimeObject>& object1 = nullptr,
                   const std::shared_ptr<RuntimeObject>& object2 = nullptr) const;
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
    // The text of call i; "0" for an object call on a name without instances.
    std::string CallText(const CompiledExpression& expression, std::size_t i,
                         const std::shared_ptr<RuntimeObject>& object1,
                         const std::shared_ptr<RuntimeObject>& object2) const;
    // The number the text of call i reads as, from the function's number form.
    double CallNumber(const CompiledExpression& expression, std::size_t i, NumberFunction numberForm,
                      const std::shared_ptr<RuntimeObject>& object1,
                      const std::shared_ptr<RuntimeObject>& object2) const;
    // The object a call on that name works on; null when the name has no instance.
    std::shared_ptr<RuntimeObject> CallObject(const std::string& name, const std::shared_ptr<RuntimeObject>& object1,
                                              const std::shared_ptr<RuntimeObject>& object2) const;
    double EvalShape(const CompiledExpression& expression, FormulaCache& cache,
                     const std::shared_ptr<RuntimeObject>& object1,
                     const std::shared_ptr<RuntimeObject>& object2) const;

    RuntimeScene& scene;
    ParserWrapper& parser;
    mutable ObjectsConcerned* objectsConcerned = nullptr;
};

#endif
