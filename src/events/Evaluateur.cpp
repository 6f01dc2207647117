/*
 * Evaluates the numeric parameters of instructions. The first evaluation cuts the text into calls
 * and builds a formula cache, both kept in the expression; the cache's kind then decides between a
 * stored constant, a parsed shape fed with numbers, and a text assembled and parsed each time.
 * Calls on an object go through the objects concerned, which are set separately and may be null.
 * The text and number routes must agree, since EvalShape can switch from one to the other midway.
 */
#include "events/Evaluateur.h"

#include "diagnostics/Log.h"
#include "events/CompiledExpression.h"
#include "events/EvaluateurFormula.h"
#include "events/ObjectsConcerned.h"
#include "runtime/RuntimeScene.h"

namespace
{
// What free functions receive when no objects concerned were given: they pick nothing.
ObjectsConcerned& NoObjectsConcerned()
{
    // Static because none is built on pointers to both lists and is itself returned by reference.
    static ObjList noObjects;
    static std::vector<ObjectGroup> noGroups;
    static ObjectsConcerned none(&noObjects, &noGroups);
    return none;
}
} // namespace

const std::shared_ptr<RuntimeObject> Evaluateur::noObject;

Evaluateur::Evaluateur(RuntimeScene& scene_, ParserWrapper& parser_) : scene(scene_), parser(parser_)
{
}

std::shared_ptr<RuntimeObject> Evaluateur::CallObject(ObjectName name, const std::shared_ptr<RuntimeObject>& object1,
                                                      const std::shared_ptr<RuntimeObject>& object2) const
{
    if (!objectsConcerned)
        return nullptr;
    return objectsConcerned->PickForCall(name, object1, object2);
}

std::string Evaluateur::CallText(const CompiledExpression& expression, std::size_t i,
                                 const std::shared_ptr<RuntimeObject>& object1,
                                 const std::shared_ptr<RuntimeObject>& object2) const
{
    ObjectsConcerned& objects = objectsConcerned ? *objectsConcerned : NoObjectsConcerned();
    const ExpressionFunction function = expression.callRows[i]->text;
    if (expression.callObjects[i].empty())
        return function(scene, objects, object1, object2, expression.callArguments[i], noObject);
    const std::shared_ptr<RuntimeObject> object = CallObject(expression.callObjects[i], object1, object2);
    // "0" keeps a number in the formula text where the object is lacking, matching the 0 that
    // CallNumber gives.
    return object ? function(scene, objects, object1, object2, expression.callArguments[i], object) : "0";
}

double Evaluateur::CallNumber(const CompiledExpression& expression, std::size_t i, NumberFunction numberForm,
                              const std::shared_ptr<RuntimeObject>& object1,
                              const std::shared_ptr<RuntimeObject>& object2) const
{
    ObjectsConcerned& objects = objectsConcerned ? *objectsConcerned : NoObjectsConcerned();
    if (expression.callObjects[i].empty())
        return numberForm(scene, objects, object1, object2, expression.callArguments[i], noObject);
    if (!objectsConcerned)
        return 0;
    const ObjectName name = expression.callObjects[i];
    // When the call's name refers to object1 itself, it is used directly and the search in
    // PickForCall is avoided.
    if (objects.ActsOn(name, object1))
        return numberForm(scene, objects, object1, object2, expression.callArguments[i], object1);
    const std::shared_ptr<RuntimeObject> object = objects.PickForCall(name, object1, object2);
    return object ? numberForm(scene, objects, object1, object2, expression.callArguments[i], object) : 0;
}

std::string Evaluateur::AssembleFormula(const CompiledExpression& expression,
                                        const std::shared_ptr<RuntimeObject>& object1,
                                        const std::shared_ptr<RuntimeObject>& object2) const
{
    if (!expression.preprocessed)
        PreprocessExpression(expression);
    std::string formula;
    for (std::size_t i = 0; i < expression.callRows.size(); ++i)
        formula += CallText(expression, i, object1, object2);
    return formula;
}

double Evaluateur::Evaluate(const CompiledExpression& expression, const std::shared_ptr<RuntimeObject>& object1,
                            const std::shared_ptr<RuntimeObject>& object2) const
{
    // Must come first: the formula cache is made from the call lists that this fills.
    if (!expression.preprocessed)
        PreprocessExpression(expression);
    if (!objectsConcerned)
        LogLine("objectsConcerned == NULL");
    if (!expression.formulaCache)
    {
        expression.formulaCache = BuildFormulaCache(expression, parser);
        // Copied into the expression so that EvalExp can answer later evaluations without coming
        // here.
        expression.constant = expression.formulaCache->kind == FormulaCache::Kind::Constant;
        expression.constantValue = expression.formulaCache->constantValue;
    }

    FormulaCache& cache = *expression.formulaCache;
    switch (cache.kind)
    {
    // Reached on a constant's first evaluation, or while no objects concerned are set, since
    // EvalExp answers the other cases.
    case FormulaCache::Kind::Constant:
        return cache.constantValue;
    case FormulaCache::Kind::Shape:
        return EvalShape(expression, cache, object1, object2);
    default:
        return EvalFormulaText(cache, AssembleFormula(expression, object1, object2), parser);
    }
}

// The calls are made once each, in order, as for the text: when a value is not safe for the shape,
// the text is made from the numbers already computed and the texts of the calls after it.
double Evaluateur::EvalShape(const CompiledExpression& expression, FormulaCache& cache,
                             const std::shared_ptr<RuntimeObject>& object1,
                             const std::shared_ptr<RuntimeObject>& object2) const
{
    const std::size_t calls = expression.callRows.size();
    // Counts only the calls that have a number form, so it indexes cache.values, not the calls: if
    // call 1 is constant text, call 2 stores into values[1].
    std::size_t variable = 0;
    for (std::size_t i = 0; i < calls; ++i)
    {
        const NumberForm& form = cache.forms[i];
        if (!form.function)
            continue;
        const double value = CallNumber(expression, i, form.function, object1, object2);
        cache.values[variable++] = value;
        if (IsShapeSafe(value, cache.zeroAllowed))
            continue;

        std::string formula;
        // Here k retraces the steps of variable. Say call 1 is constant text and call 2 gives the
        // refused value: the text is values[0], the constant piece, values[1], then CallText for
        // call 3, which has not run yet. No call runs twice, which matters if a function has
        // effects or gives a new value each time.
        for (std::size_t j = 0, k = 0; j < calls; ++j)
        {
            if (!cache.forms[j].function)
                formula += ConstantPiece(expression, j);
            else if (j <= i)
                formula += WriteNumber(cache.values[k++], cache.forms[j].writing);
            else
                formula += CallText(expression, j, object1, object2);
        }
        return EvalFormulaText(cache, formula, parser);
    }
    // Every value passed IsShapeSafe, so the parsed shape is computed directly, with no text made.
    return cache.shape.Eval(cache.values.data());
}
