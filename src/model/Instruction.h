#ifndef ORVANE_MODEL_INSTRUCTION_H
#define ORVANE_MODEL_INSTRUCTION_H

#include "model/OVExpression.h"

#include <string>
#include <vector>

// A condition or an action: its type name, its flags and its parameters, as the game describes it.
// The events engine binds it to what runs it (events/BoundEvents.h).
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

    std::string type;
    bool local = true;     // false: objects are taken from the whole scene, not from those picked
    bool inverted = false; // conditions only
    std::vector<OVExpression> parameters;
};

#endif
