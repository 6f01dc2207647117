/*
 * Takes two object lists out of the picks, and does angle arithmetic for instructions.
 */
#include "instructions/Shapes.h"

std::pair<ObjList, ObjList> PickAndRemovePair(ObjectsConcerned& objects, const BoundInstruction& instruction)
{
    const ObjectName firstName = NameParam(instruction, 0);
    const ObjectName secondName = NameParam(instruction, 1);
    ObjList first = objects.PickAndRemove(firstName, !instruction.local);
    // The first call already took these instances out, so its list serves twice.
    if (secondName == firstName)
        return {first, first};
    return {std::move(first), objects.PickAndRemove(secondName, !instruction.local)};
}

float ForceAngle(float x, float y)
{
    Force force;
    force.SetX(x);
    force.SetY(y);
    return force.GetAngle();
}

int IntoTurn(int degrees)
{
    // Shifting by one keeps whole turns at 360: 720 gives 360, 361 gives 1.
    if (degrees > 360)
        return (degrees - 1) % 360 + 1;
    if (degrees < 0)
    {
        // The remainder keeps the minus sign: -450 leaves -90, returned as 270; -360 gives 0.
        const int rest = degrees % 360;
        return rest < 0 ? rest + 360 : rest;
    }
    return degrees;
}
