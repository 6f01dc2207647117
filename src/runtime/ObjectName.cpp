#include "runtime/ObjectName.h"

#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace
{
// Entries never move (a deque grows at its end without moving them), so the map's keys may view
// their texts. Never destroyed: names outlive every static that holds one.
class Interned
{
public:
    Interned() { Find(""); }

    const ObjectName::Entry* Find(const std::string& text)
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = byText.find(text);
        if (found != byText.end())
            return found->second;
        entries.push_back({text, entries.size()});
        const ObjectName::Entry& added = entries.back();
        byText.emplace(added.text, &added);
        return &added;
    }

private:
    std::mutex lock;
    std::deque<ObjectName::Entry> entries;
    std::unordered_map<std::string_view, const ObjectName::Entry*> byText;
};

Interned& Names()
{
    static Interned* const names = new Interned; // NOLINT(cppcoreguidelines-owning-memory): kept to the end
    return *names;
}

const ObjectName::Entry* EmptyEntry()
{
    static const ObjectName::Entry* const empty = Names().Find("");
    return empty;
}
} // namespace

ObjectName::ObjectName() : entry(EmptyEntry())
{
}

ObjectName::ObjectName(const std::string& text) : entry(text.empty() ? EmptyEntry() : Names().Find(text))
{
}
