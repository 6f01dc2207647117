#ifndef ORVANE_RUNTIME_OBJECTNAME_H
#define ORVANE_RUNTIME_OBJECTNAME_H

#include <cstddef>
#include <functional>
#include <string>

// An object (or group) name, interned: every name is stored once for the life of the program, so
// that two names are the same exactly when their ObjectName are, and picking compares, sorts and
// indexes names as numbers instead of texts. Instances, instructions and expression calls take
// theirs when they are made or bound, not at every frame.
class ObjectName
{
public:
    // The empty name, which marks a deleted instance.
    ObjectName();
    // Interning takes a lock: make one when a name is read or bound, then keep it.
    explicit ObjectName(const std::string& text);

    const std::string& Text() const { return entry->text; }
    bool empty() const { return entry->text.empty(); }
    // Small and dense, from 0 (the empty name) up, in the order names were first interned: lists
    // of names can be indexed by it.
    std::size_t Index() const { return entry->index; }

    friend bool operator==(ObjectName a, ObjectName b) { return a.entry == b.entry; }
    friend bool operator!=(ObjectName a, ObjectName b) { return a.entry != b.entry; }
    // An order of its own, not the texts', the same for the life of the program.
    friend bool operator<(ObjectName a, ObjectName b) { return std::less<const Entry*>()(a.entry, b.entry); }

    struct Entry
    {
        std::string text;
        std::size_t index;
    };

private:
    const Entry* entry;
};

#endif
