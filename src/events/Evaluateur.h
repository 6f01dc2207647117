#ifndef ORVANE_EVENTS_EVALUATEUR_H
#define ORVANE_EVENTS_EVALUATEUR_H

#include <memory>
#include <string>

class Game;
class Object;
class ObjectsConcerned;
class OVExpression;
class RuntimeScene;

// Evaluates the number and text parameters of instructions. Instructions receive it read-only;
// the objects concerned it picks through are pointed at the current record before evaluating.
class Evaluateur
{
public:
    Evaluateur(Game& game, RuntimeScene& scene);
    virtual ~Evaluateur() = default;

    void SetObjectsConcerned(ObjectsConcerned* objects) const { objectsConcerned = objects; }
    ObjectsConcerned* GetObjectsConcerned() const { return objectsConcerned; }

    double EvalExp(const OVExpression& expression, const std::shared_ptr<Object>& object1 = nullptr,
                   const std::shared_ptr<Object>& object2 = nullptr) const;
    std::string EvalTxt(const OVExpression& expression, const std::shared_ptr<Object>& object1 = nullptr,
                        const std::shared_ptr<Object>& object2 = nullptr) const;
    std::string EvalExpTxt(const OVExpression& expression, const std::shared_ptr<Object>& object1 = nullptr,
                           const std::shared_ptr<Object>& object2 = nullptr) const;

    void PreprocessExpression(const OVExpression& expression) const;

private:
    Game& game;
    RuntimeScene& scene;
    mutable ObjectsConcerned* objectsConcerned = nullptr;
};

#endif
