/*
 * Turns a path into the game's XML, the name to give it in findings, and a lookup for the files
 * the game names. A folder is tried as game.xml, then as a package, then as a loose src; a path
 * that is no folder is read as a package. The openers set the source's file name before they read,
 * so that a failure names what was being tried. Each lookup owns what it needs and can outlive the
 * call that made it.
 */
#include "check/GameSource.h"

#include "diagnostics/Latin1.h"
#include "package/DatFile.h"
#include "package/GameDescriptionCodec.h"
#include "package/GamePackage.h"
#include "package/IgnoreList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
bool ReadFileText(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = std::strerror(errno);
        return false;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
    return true;
}

bool Decode(const std::string& encoded, std::string& xml, std::string& error)
{
    std::string reason;
    // The decoder's notices are collected here and dropped; only its reason reaches the caller.
    std::ostringstream notices;
    if (DecodeGameDescription(encoded, xml, reason, notices))
        return true;
    error = "the game description cannot be decoded: " + reason;
    return false;
}

// Files beside the player: found on disk relative to its folder. Only a regular file is opened, so
// that a FIFO cannot hold the checker up; anything else there holds no bytes.
std::optional<std::string> OnDisk(const fs::path& folder, const std::string& name)
{
    std::error_code ignored;
    const fs::path path = folder / name;
    // An empty name must be refused first: joined to the folder it would give the folder itself,
    // which exists.
    if (name.empty() || !fs::exists(path, ignored))
        return std::nullopt;
    std::string bytes;
    if (fs::is_regular_file(path, ignored))
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    return bytes;
}

// A file of a game folder, which the package made of it holds unless the folder's ignore file
// leaves it out.
FoundFile InGameFolder(const fs::path& folder, const IgnoreList& ignore, const std::string& name)
{
    FoundFile found(OnDisk(folder, name));
    // The ignore rules are asked only about a file that is there, so a missing file never carries
    // a rule.
    if (found.bytes)
        found.leftOutBy = ignore.RuleLeavingOut(name, false);
    return found;
}

// A file of the package, else of the package's folder.
std::optional<std::string> InPackage(DatFile& package, const fs::path& folder, const std::string& name)
{
    // The package wins over a file of the same name on disk; the disk is consulted only for names
    // the package does not list.
    if (name.empty() || !package.ContainsFile(name))
        return OnDisk(folder, name);
    const std::optional<std::string> bytes = package.GetFile(name);
    // An entry that is listed but cannot be got counts as found with no bytes, so it is not
    // mistaken for a missing file.
    return bytes ? *bytes : std::string();
}

bool OpenPackage(const std::string& path, GameSource& source, std::string& error)
{
    source.file = path;
    auto package = std::make_shared<DatFile>();
    // Cleared so that a value left by an earlier call is not taken for the reason: after a failed
    // read, 0 means that the system reported no error and the length is blamed.
    errno = 0;
    if (!package->Read(path))
    {
        error = errno ? std::strerror(errno) : "too short for a package";
        return false;
    }
    if (!package->HasIdentification())
    {
        error = "not an Orvane package (no EXEOV0.1 identification)";
        return false;
    }
    const std::optional<std::string> encoded = package->GetFile(srcEntryName);
    if (!encoded)
    {
        error = "the package holds no game description (entry src)";
        return false;
    }
    if (!Decode(*encoded, source.xml, error))
        return false;
    // From here on the findings are about the description inside the package, no longer about the
    // package file.
    source.file = path + "(src)";
    const fs::path folder = fs::path(path).parent_path();
    // The shared pointer keeps the package alive as long as any copy of the lookup, since files
    // are fetched from it on demand.
    source.find = [package, folder](const std::string& name) { return InPackage(*package, folder, name); };
    return true;
}

// The player reads a loose src as text, line by line, dropping the line ends.
bool OpenLooseSrc(const fs::path& folder, GameSource& source, std::string& error)
{
    std::string encoded;
    source.file = (folder / srcEntryName).string();
    if (!ReadFileText(source.file, encoded, error))
        return false;
    // Only '\n' is dropped; a '\r' before it stays in the encoded text.
    encoded.erase(std::remove(encoded.begin(), encoded.end(), '\n'), encoded.end());
    return Decode(encoded, source.xml, error);
}

// A game folder, packed before it is played.
bool OpenGameFolder(const fs::path& folder, GameSource& source, std::string& error)
{
    source.file = (folder / gameFileName).string();
    // The lookup comes first: when the ignore file cannot be read, game.xml is not read and the
    // error is about the ignore file, though the source's file still names game.xml.
    return GameFolderLookup(folder.string(), source.find, error) && ReadFileText(source.file, source.xml, error);
}

bool OpenFolder(const fs::path& folder, GameSource& source, std::string& error)
{
    std::error_code ignored;
    // This plain disk lookup is the one a loose src keeps; a game folder or a package that opens
    // replaces it with its own.
    source.find = [folder](const std::string& name) { return OnDisk(folder, name); };
    if (fs::is_regular_file(folder / gameFileName, ignored))
        return OpenGameFolder(folder, source, error);
    if (fs::is_regular_file(folder / packageFileName, ignored))
        return OpenPackage((folder / packageFileName).string(), source, error);
    if (fs::is_regular_file(folder / srcEntryName, ignored))
        return OpenLooseSrc(folder, source, error);
    // With none of the three present, the error is about the folder as a whole.
    source.file = folder.string();
    error = "no game here: neither game.xml, nor gam.eov, nor src";
    return false;
}
} // namespace

bool GameFolderLookup(const std::string& folder, ResourceLookup& find, std::string& error)
{
    auto ignore = std::make_shared<IgnoreList>();
    if (!ReadIgnoreList(folder, *ignore, error))
        return false;
    // The closure holds its own copy of the folder and a share of the ignore list, both of which
    // must survive this function.
    find = [folder = fs::path(folder), ignore](const std::string& name) { return InGameFolder(folder, *ignore, name); };
    return true;
}

bool OpenGameSource(const std::string& path, GameSource& source, std::string& error)
{
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    if (failure)
    {
        source.file = path;
        error = failure.message();
        return false;
    }
    if (fs::is_directory(status))
        return OpenFolder(path, source, error);
    return OpenPackage(path, source, error);
}
