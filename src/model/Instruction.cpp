/*
 * Builds instructions with room for their usual parameters, and lets callers read a parameter that
 * was not given without checking the count first.
 */
#include "model/Instruction.h"

const OVExpression Instruction::badExpression;

namespace
{
// Most instructions have up to 8 parameters.
const std::size_t reservedParameters = 8;
} // namespace

Instruction::Instruction()
{
    parameters.reserve(reservedParameters);
}

Instruction::Instruction(const std::string& type) : type(type)
{
    parameters.reserve(reservedParameters);
}

Instruction::Instruction(const std::string& type, const std::vector<OVExpression>& parameters, bool local)
    : Instruction(type, parameters, local, false)
{
}

Instruction::Instruction(const std::string& type, const std::vector<OVExpression>& parameters, bool local,
                         bool inverted)
    : type(type), local(local), inverted(inverted)
{
    // Reserving before the insertion gives room for 8 even when 2 are passed. The argument hides
    // the field, hence this->.
    this->parameters.reserve(reservedParameters);
    this->parameters.insert(this->parameters.end(), parameters.begin(), parameters.end());
}

const OVExpression& Instruction::GetParameter(int index) const
{
    // With 3 parameters, 3 and -1 both give badExpression.
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size())
        return badExpression;
    return parameters[index];
}
