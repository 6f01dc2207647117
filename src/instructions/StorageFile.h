#ifndef ORVANE_INSTRUCTIONS_STORAGEFILE_H
#define ORVANE_INSTRUCTIONS_STORAGEFILE_H

// Storage files of the file instructions: small XML documents keeping numbers and texts between
// runs under paths of nested groups ("Joueur/Score"). Each instruction loads the whole file, works
// on the document and saves it back at once. Nothing the player had is ever lost: a save replaces
// the file whole or not at all, and a file that could be read only in part is kept beside it.

#include <tinyxml.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace storage
{

// The largest storage file read or written. A real save holds a few kilobytes and this a thousand
// times as much, and a text as long as a variable may hold; reading the worst file of that size (a
// million empty groups) takes about 300 MB. A larger file is left as it is.
constexpr std::uint64_t maxStorageFileBytes = std::uint64_t(4) * 1024 * 1024;

// How long a save waits for another player's save of the same file to end before it gives up: far
// longer than a save takes, and the longest a player holding the lock for good stalls a frame.
constexpr std::chrono::milliseconds saveLockPatience{2000};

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
    Unreadable, // there, but not a regular file it can read (a directory, a FIFO, a device, no
                // permission): it is never opened for reading nor replaced
    TooLarge,   // a regular file of more than maxStorageFileBytes: neither read nor replaced
    Busy,       // another save of the file did not end within saveLockPatience: not read
    Reserved    // the game's own package or a file of the program playing it: never replaced
};

// Files no save may replace, by whatever name or link a save reaches them: the game's package and
// the files of the program playing it (its log). Who opens such a file names it here; a name
// holding nothing is passed over.
void ReserveFromSaves(const std::string& path);
bool IsReservedFromSaves(const std::string& path);

// Why a file in that state cannot be read or replaced, to follow its name in a report; empty for
// the states that tell nothing more than the reader's own error.
std::string StateReason(FileState state);

// What a save did.
struct SaveOutcome
{
    bool saved = false;
    bool tooLarge = false; // not saved because the file would hold more than maxStorageFileBytes
    std::string keptCopy;  // where the old bytes were kept beside the file; empty when they were not
};

// Replaces the file by the document as ReplaceFile does (package/FileWriting.h), so that a failed
// or interrupted save leaves the old file whole and the file keeps its permissions. Only a regular
// file the process may write is replaced, never one marked read-only for everyone (not even by the
// superuser). Through a symbolic link its target is saved and the link stays; a link to nothing
// fails. When `keepFirst` is given, those bytes are first written beside the file as
// NAME.unreadable-N, with the first N no file has. A document that would make a file larger than
// maxStorageFileBytes is not saved. A failed save leaves nothing behind.
SaveOutcome SaveStorageFile(const TiXmlDocument& document, const std::string& path,
                            const std::string* keepFirst = nullptr);

// An advisory lock on the directory that holds a storage file (through a symbolic link, its
// target's), held by a save from its read to its rename: players saving the same file take turns,
// and none overwrites what another has just added. The directory is locked rather than the file
// because the save renames a new file over the old one, while a waiting player would still hold
// the old one; and the directory is there before the file's first save. Where the directory
// cannot be opened or its file system cannot lock it, saves go on without taking turns.
class SaveLock
{
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Waits at most `patience` for the lock, polling; false when another holder kept it longer.
    bool Take(const std::string& path, std::chrono::milliseconds patience = saveLockPatience);

private:
    int descriptor = -1;
};

// One storage file as an instruction sees it: loaded at once, worked on, saved back.
class StorageFile
{
public:
    // Reads the file without ever blocking: only a regular file of at most maxStorageFileBytes is
    // opened. When it cannot be opened the document is left empty with the reader's "cannot open"
    // error set, for ErrorDesc().
    FileState Load(const std::string& path);
    // The same for a file about to be changed: the save lock is taken first and held until the
    // StorageFile goes, so that nobody saves the file between this read and Save. Busy, with
    // nothing read, when the lock could not be had; Reserved, with nothing read, for a file reserved
    // from saves.
    FileState LoadToChange(const std::string& path);

    // Whether the file was opened and read, whole or in part.
    bool Opened() const;
    FileState State() const { return state; }
    TiXmlDocument& Document() { return document; }

    // Saves the document to the path it was loaded from; a file read only in part is first kept
    // beside it.
    SaveOutcome Save() const;

private:
    void SetCannotOpen();

    std::string path;
    FileState state = FileState::Missing;
    std::string bytes; // as read
    TiXmlDocument document;
    SaveLock lock;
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
