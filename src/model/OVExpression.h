#ifndef ORVANE_MODEL_OVEXPRESSION_H
#define ORVANE_MODEL_OVEXPRESSION_H

#include <string>

// One parameter of an instruction: its text as written in the game. What the events engine makes
// of it to run it is the engine's (events/CompiledExpression.h).
class OVExpression
{
public:
    explicit OVExpression(const std::string& plainExpression = "");
    OVExpression(const OVExpression&) = default;
    OVExpression(OVExpression&&) = default;
    OVExpression& operator=(const OVExpression&) = default;
    OVExpression& operator=(OVExpression&&) = default;
    virtual ~OVExpression() = default;

    const std::string& GetPlainString() const { return plainExpression; }

private:
    std::string plainExpression;
};

#endif
