#ifndef ORVANE_EVENTS_INSTRUCTIONFUNCTION_H
#define ORVANE_EVENTS_INSTRUCTIONFUNCTION_H

#include <memory>
#include <string>
#include <vector>

class RuntimeScene;
class ObjectsConcerned;
class Evaluateur;
struct BoundInstruction;
class RuntimeObject;

// A condition or an action: returns whether the condition holds (an action's result is ignored).
using InstructionFunction = bool (*)(RuntimeScene& scene, ObjectsConcerned& objects,
                                     const BoundInstruction& instruction, const Evaluateur& eval);

// A function called from an expression: the two context objects and the object the call is made
// on may each be null.
using ExpressionFunction = std::string (*)(const RuntimeScene&, ObjectsConcerned&,
                                           const std::shared_ptr<RuntimeObject>& obj1,
                                           const std::shared_ptr<RuntimeObject>& obj2,
                                           const std::vector<std::string>& arguments,
                                           const std::shared_ptr<RuntimeObject>& callObject);

#endif
