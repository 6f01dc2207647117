/*
 * Builds instructions whose parameter list has room set aside from the start; the three-argument
 * constructor delegates with inverted false.
 */
#include "model/Instruction.h"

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
    // The argument hides the member, hence this->. Up to 8 parameters fit the reserved room; a
    // ninth makes insert reallocate.
    this->parameters.reserve(reservedParameters);
    this->parameters.insert(this->parameters.end(), parameters.begin(), parameters.end());
}
