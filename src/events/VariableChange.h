#ifndef ORVANE_EVENTS_VARIABLECHANGE_H
#define ORVANE_EVENTS_VARIABLECHANGE_H

// Changing scene, game and object variables by a modification sign.

#include "events/Parameters.h"
#include "model/Variable.h"

#include <string>

// The first variable of that name, or null.
const Variable* FindVariable(const ListVariable& list, const std::string& name);
// The first variable of that name, appended with value 0 and empty text when there is none.
Variable& FindOrCreateVariable(ListVariable& list, const std::string& name);

// Changes the number by the sign and operand() (which evaluates the parameter): operand() is
// called only for a sign that changes something.
template <typename Operand> void ChangeVariableValue(Variable& variable, ModifySign sign, Operand operand)
{
    if (sign != ModifySign::None)
        variable.Setvalue(*Modified(variable.Getvalue(), sign, operand()));
}

// Text variables take only "=" (set) and "+" (append); operand() is called only for those.
template <typename Operand> void ChangeVariableText(Variable& variable, ModifySign sign, Operand operand)
{
    if (sign == ModifySign::Set)
        variable.Settexte(operand());
    else if (sign == ModifySign::Add)
        variable.Settexte(variable.Gettexte() + operand());
}

#endif
