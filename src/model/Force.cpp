#include "model/Force.h"

#include <cmath>

namespace
{
const float pi = 3.1415927f;

// Stores the value and reports whether it changed (a NaN always changes).
bool Store(float& field, float value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void Force::UpdateXY() const
{
    if (!xyStale)
        return;
    const float radians = angle * pi / 180.f;
    x = std::cos(radians) * length;
    y = std::sin(radians) * length;
    xyStale = false;
}

void Force::UpdateAngleLength() const
{
    if (!angleLengthStale)
        return;
    angle = std::atan2(y, x) * 180.f / pi;
    length = std::sqrt(x * x + y * y);
    angleLengthStale = false;
}

float Force::GetX() const
{
    UpdateXY();
    return x;
}

float Force::GetY() const
{
    UpdateXY();
    return y;
}

float Force::GetAngle() const
{
    UpdateAngleLength();
    return angle;
}

float Force::GetLength() const
{
    UpdateAngleLength();
    return length;
}

// Each setter first brings its own pair up to date: setting y right after an angle must keep
// the x that angle gave, not an older one.
void Force::SetX(float value)
{
    UpdateXY();
    if (Store(x, value))
        angleLengthStale = true;
}

void Force::SetY(float value)
{
    UpdateXY();
    if (Store(y, value))
        angleLengthStale = true;
}

void Force::SetAngle(float value)
{
    UpdateAngleLength();
    if (Store(angle, value))
        xyStale = true;
}

void Force::SetLength(float value)
{
    UpdateAngleLength();
    if (Store(length, value))
        xyStale = true;
}
