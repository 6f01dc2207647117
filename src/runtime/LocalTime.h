#ifndef ORVANE_RUNTIME_LOCALTIME_H
#define ORVANE_RUNTIME_LOCALTIME_H

#include <ctime>
#include <functional>

// The date and time games read: the system's local time, unless a run that must repeat exactly
// gives its own clock.
std::tm GameLocalTime();

// From now on the date and time come from `now`; an empty function gives back the system's.
void SetGameLocalTime(std::function<std::tm()> now);

#endif
