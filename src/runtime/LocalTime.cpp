/*
 * Answers from a replaceable clock, falling back to the system's local time.
 */
#include "runtime/LocalTime.h"

#include <utility>

namespace
{
std::function<std::tm()>& Source()
{
    // Built on first use, so a call during static initialisation finds it ready.
    static std::function<std::tm()> source;
    return source;
}
} // namespace

std::tm GameLocalTime()
{
    if (Source())
        return Source()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void SetGameLocalTime(std::function<std::tm()> now)
{
    Source() = std::move(now);
}
