#ifndef ORVANE_STUDIO_HISTORY_H
#define ORVANE_STUDIO_HISTORY_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The documents an author went through, one per change, as the texts they save to: undo and
// redo move in it, a new change drops what was undone. The oldest ones go first when it holds
// more than its bounds.
class History
{
public:
    static constexpr std::size_t maxEntries = 1000;
    static constexpr std::size_t maxBytes = std::size_t(512) << 20;

    explicit History(std::string first, bool saved);

    const std::string& Current() const { return entries[current]; }
    void Push(std::string text);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return current > 0; }
    bool CanRedo() const { return current + 1 < entries.size(); }

    // The current document is the one on disk.
    void MarkSaved() { saved = current; }
    bool Saved() const { return saved == current; }

private:
    std::vector<std::string> entries;
    std::size_t current = 0;
    std::optional<std::size_t> saved;
    std::size_t bytes = 0;
};

#endif
