#ifndef ORVANE_DIALOGS_FOLDERLISTING_H
#define ORVANE_DIALOGS_FOLDERLISTING_H

#include <optional>
#include <string>
#include <vector>

namespace nw
{
// What a folder holds, each list in NameLess order.
struct FolderContents
{
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

// Names compared character by character in lower case; a name that is the beginning of another
// comes first.
bool NameLess(const std::string& a, const std::string& b);

// The folder's entries, hidden ones included, without "." and "..": links are sorted by what
// they lead to, and an entry whose type cannot be read is left out. Nothing when the folder cannot
// be opened or read.
std::optional<FolderContents> ListFolder(const std::string& path);
} // namespace nw

#endif
