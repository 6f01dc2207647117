#ifndef ORVANE_INSTRUCTIONS_STORAGEFILE_H
#define ORVANE_INSTRUCTIONS_STORAGEFILE_H

// Storage files of the file instructions: small XML documents keeping numbers and texts between
// runs under paths of nested groups ("Joueur/Score"). Each instruction loads the whole file, works
// on the document and saves it back at once.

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
    Loaded,    // opened and read; a file that does not parse keeps what was parsed before the error
    Missing,   // nothing of that name: writing starts a new file
    Unreadable // there, but it cannot be read (a directory, no permission): it must not be replaced
};

// Loads the file. When it cannot be opened the document is left empty with the reader's "cannot
// open" error set, for ErrorDesc().
FileState LoadStorageFile(const std::string& path, TiXmlDocument& document);

// Whether the file can be opened and read, whatever it holds.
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

// Writes the document beside the file under a temporary name and renames it over the file, so
// that a failed or interrupted save leaves the old file whole. An existing file keeps its
// permissions, and a symbolic link stays a link to the saved file. Returns false, leaving nothing
// behind, when any step fails.
bool SaveStorageFile(const TiXmlDocument& document, const std::string& path);

} // namespace storage

#endif
