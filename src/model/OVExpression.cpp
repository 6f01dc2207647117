/*
 * Keeps the text only; the call lists are filled later.
 */
#include "model/OVExpression.h"

OVExpression::OVExpression(const std::string& plainExpression) : plainExpression(plainExpression)
{
}
