/*
 * Turns nanosecond timings into running totals in milliseconds, and hands them out as a sorted
 * copy that later timings do not change.
 */
#include "diagnostics/EventsProfile.h"

#include <algorithm>
#include <chrono>

std::int64_t EventsProfile::Now()
{
    // The clock's starting point is unspecified: only the difference between two readings means
    // anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void EventsProfile::AddFrame(std::int64_t nanoseconds)
{
    ++frames;
    framesMilliseconds += static_cast<double>(nanoseconds) * 1e-6;
}

std::vector<EventsProfile::Item> EventsProfile::Slowest() const
{
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& entry : items)
        sorted.push_back(entry.second);
    // Ties by label, so that the order does not depend on addresses.
    std::sort(sorted.begin(), sorted.end(),
              [](const Item& a, const Item& b)
              { return a.milliseconds != b.milliseconds ? a.milliseconds > b.milliseconds : a.label < b.label; });
    return sorted;
}

void EventsProfile::Clear()
{
    // Labels go too: the next Add for a key finds runs at 0 and asks for its label again.
    items.clear();
    frames = 0;
    framesMilliseconds = 0;
}
