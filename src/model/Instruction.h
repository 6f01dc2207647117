#ifndef ORVANE_MODEL_INSTRUCTION_H
#define ORVANE_MODEL_INSTRUCTION_H

#include "model/InstructionFunction.h"
#include "model/OVExpression.h"

#include <string>
#include <vector>

// The instructions the events executor runs itself because they steer the execution: loops,
// scene change and quit.
enum class InstructionFlow : unsigned char
{
    None,
    Repeat,
    ForEach,
    While,
    Quit,
    Scene
};

// A condition or an action: its type name and its parameters.
class Instruction
{
public:
    Instruction();
    explicit Instruction(const std::string& type);
    Instruction(const std::string& type, const std::vector<OVExpression>& parameters, bool local);
    Instruction(const std::string& type, const std::vector<OVExpression>& parameters, bool local, bool inverted);
    Instruction(const Instruction&) = default;
    Instruction(Instruction&&) = default;
    Instruction& operator=(const Instruction&) = default;
    Instruction& operator=(Instruction&&) = default;
    virtual ~Instruction() = default;

    // Stands for every parameter that does not exist: number 0, empty text, a sign matching nothing.
    static const OVExpression badExpression;

    // Parameter index, or badExpression when there is none at that index.
    const OVExpression& GetParameter(int index) const;

    InstructionFunction function = nullptr;       // bound before the scene runs; none: dispatched by name
    InstructionFlow flow = InstructionFlow::None; // bound with the function, for the executor's own
    std::string type;
    bool local = true;     // false: objects are taken from the whole scene, not from those picked
    bool inverted = false; // conditions only
    std::vector<OVExpression> parameters;
};

#endif
