#ifndef ORVANE_MODEL_FORCE_H
#define ORVANE_MODEL_FORCE_H

// A force on an object, in pixels per second, described either by its components (x, y) or by
// its angle (degrees from +x towards +y) and length. Setting one description marks the other
// stale; it is recomputed only when read.
class Force
{
public:
    float GetX() const;
    float GetY() const;
    float GetAngle() const;
    float GetLength() const;

    void SetX(float value);
    void SetY(float value);
    void SetAngle(float value);
    void SetLength(float value);

    // 1 keeps the force, 0 makes it last one frame, values between make it fade.
    float GetClearing() const { return clearing; }
    void SetClearing(float value) { clearing = value; }

private:
    void UpdateXY() const;
    void UpdateAngleLength() const;

    mutable float x = 0;
    mutable float y = 0;
    mutable float angle = 0;
    mutable float length = 0;
    float clearing = 0;
    mutable bool angleLengthStale = false;
    mutable bool xyStale = false;
};

#endif
