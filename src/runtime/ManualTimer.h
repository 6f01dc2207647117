#ifndef ORVANE_RUNTIME_MANUALTIMER_H
#define ORVANE_RUNTIME_MANUALTIMER_H

#include <string>

// A named timer of a running scene: it accumulates game time while it is not paused.
class ManualTimer
{
public:
    explicit ManualTimer(const std::string& name_) : name(name_) {}
    virtual ~ManualTimer() = default;

    std::string name;
    float time = 0; // seconds of game time
    bool paused = false;
};

#endif
