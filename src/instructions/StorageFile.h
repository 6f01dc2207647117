#ifndef ORVANE_INSTRUCTIONS_STORAGEFILE_H
#define ORVANE_INSTRUCTIONS_STORAGEFILE_H

// Storage files of the file instructions: small XML documents keeping numbers and texts between
// runs under paths of nested groups ("Joueur/Score"). Each instruction loads the whole file, works
// on the document and saves it back at once. Nothing the player had is ever lost: a save replaces
// the file whole or not at all, and a file that could be read only in part is kept beside it.

#include <tinyxml.h>

#include <string>
#include <vector>

namespace storage
{

// The group names of a path cut at every "/"; the empty names of a leading, trailing or doubled
// "/" are dropped.
std::vector<std::string> SplitGroupPath(const std::string& path);

// Whether the XML reader reads the name back as an element name. A group written under any other
// name would make the whole file unreadable, and the next write would lose everything after it.
bool IsStorableGroupName(const std::string& name);

enum class FileState
{
    Loaded,     // opened and read whole
    ReadInPart, // opened, but only its beginning could be read (not well formed, nested too deeply)
    Missing,    // nothing of that name: writing starts a new file
    Unreadable  // there, but not a regular file it can read (a directory, a FIFO, a device, no
                // permission): it is never opened for reading nor replaced
};

// What a save did.
struct SaveOutcome
{
    bool saved = false;
    std::string keptCopy; // where the old bytes were kept beside the file; empty when they were not
};

// Writes the document beside the file under a temporary name, ".NAME.saving-" and six letters or
// digits, and renames it over the file, so that a failed or interrupted save leaves the old file
// whole. Only a regular file the process may write is replaced, never one marked read-only for
// everyone (not even by the superuser); it keeps its permissions. Through a symbolic link its
// target is saved and the link stays; a link to nothing fails. Temporaries that a killed save of
// the same file left behind are removed first. When `keepFirst` is given, those bytes are first
// written beside the file as NAME.unreadable-N, with the first N no file has. A failed save leaves
// nothing behind.
SaveOutcome SaveStorageFile(const TiXmlDocument& document, const std::string& path,
                            const std::string* keepFirst = nullptr);

// One storage file as an instruction sees it: loaded at once, worked on, saved back.
class StorageFile
{
public:
    // Reads the file without ever blocking: only a regular file is opened. When it cannot be
    // opened the document is left empty with the reader's "cannot open" error set, for ErrorDesc().
    FileState Load(const std::string& path);

    // Whether the file was opened and read, whole or in part.
    bool Opened() const;
    FileState State() const { return state; }
    TiXmlDocument& Document() { return document; }

    // Saves the document to the path it was loaded from; a file read only in part is first kept
    // beside it.
    SaveOutcome Save() const;

private:
    std::string path;
    FileState state = FileState::Missing;
    std::string bytes; // as read
    TiXmlDocument document;
};

// Whether the path names a regular file that can be opened for reading, whatever it holds.
bool StorageFileExists(const std::string& path);

// The element at the end of the path, from the document through the first child element of each
// name; null at the first missing group and for a path without groups.
TiXmlElement* FindGroup(TiXmlDocument& document, const std::vector<std::string>& groups);

// The same, appending every missing group as the last child of its parent. The path must hold at
// least one group.
TiXmlElement* MakeGroup(TiXmlDocument& document, const std::vector<std::string>& groups);

// Puts the declaration (version 1.0, ISO-8859-1) first in a document that has none, so that a file
// never holds two of them.
void EnsureDeclaration(TiXmlDocument& document);

// The text of a "value" attribute: fixed-point with six decimals (12.5 gives 12.500000).
std::string StoredNumberText(double number);
// The number at the start of a "value" attribute; 0 when the text does not start with one.
double StoredNumber(const std::string& text);

} // namespace storage

#endif
