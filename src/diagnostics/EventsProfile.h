#ifndef ORVANE_DIAGNOSTICS_EVENTSPROFILE_H
#define ORVANE_DIAGNOSTICS_EVENTSPROFILE_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Where a scene's events spend the frame, event by event and condition or action by condition or
// action, taken only while the profiler samples (CProfileManager::IsSampling): what the debug
// overlay shows. Each time includes what runs inside: an event's its instructions and sub-events,
// a loop's its passes.
class EventsProfile
{
public:
    enum class Kind
    {
        Event,
        Instruction // a condition or an action
    };
    struct Item
    {
        Kind kind = Kind::Event;
        std::string label;
        double milliseconds = 0;
        std::int64_t runs = 0;
    };

    // Nanoseconds on a clock that only moves forward.
    static std::int64_t Now();

    // One run of the item of that key (an event or an instruction, by its address, which stays the
    // same for the scene), which took that long; label() names it the first time.
    template <class Label> void Add(const void* key, Kind kind, std::int64_t nanoseconds, Label label)
    {
        Item& item = items[key];
        if (item.runs == 0)
        {
            item.kind = kind;
            item.label = label();
        }
        item.milliseconds += static_cast<double>(nanoseconds) * 1e-6;
        ++item.runs;
    }
    // One frame of the events, which took that long.
    void AddFrame(std::int64_t nanoseconds);

    // The items, the slowest first (the most time over the frames sampled).
    std::vector<Item> Slowest() const;
    int Frames() const { return frames; }
    double FramesMilliseconds() const { return framesMilliseconds; }
    // Forgets every time, as when sampling starts again.
    void Clear();

private:
    std::unordered_map<const void*, Item> items;
    int frames = 0;
    double framesMilliseconds = 0;
};

#endif
