/*
 * Keeps the texts in one list with `current` as an index into it; `bytes` tracks their total size
 * through each insertion and removal.
 */
#include "studio/History.h"

History::History(std::string first, bool savedFirst)
{
    bytes = first.size();
    entries.push_back(std::move(first));
    if (savedFirst)
        saved = 0;
}

void History::Push(std::string text)
{
    while (entries.size() > current + 1)
    {
        bytes -= entries.back().size();
        entries.pop_back();
    }
    // The saved text was among those just dropped, so no position counts as saved until MarkSaved.
    if (saved && *saved > current)
        saved.reset();
    bytes += text.size();
    entries.push_back(std::move(text));
    current = entries.size() - 1;
    // Removing the front shifts each index down by one: the 1001st entry moves `current` from 1000
    // to 999. The newest text stays, even if it alone exceeds maxBytes.
    while (entries.size() > 1 && (entries.size() > maxEntries || bytes > maxBytes))
    {
        bytes -= entries.front().size();
        entries.erase(entries.begin());
        --current;
        if (saved)
            saved = *saved == 0 ? std::optional<std::size_t>() : std::optional<std::size_t>(*saved - 1);
    }
}

bool History::Undo()
{
    if (!CanUndo())
        return false;
    --current;
    return true;
}

bool History::Redo()
{
    if (!CanRedo())
        return false;
    ++current;
    return true;
}
