#include "package/Packager.h"

#include "package/DatFile.h"
#include "package/GameDescriptionCodec.h"
#include "package/GamePackage.h"
#include "package/IgnoreList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string SystemReason()
{
    return std::strerror(errno);
}

bool IsOutputFile(const fs::path& file, const std::string& outputFileName)
{
    std::error_code ignored;
    // Compares the files themselves, not their spelling, so "./gam.eov" and "gam.eov" match. An
    // output that does not exist yet simply gives false.
    return fs::equivalent(file, outputFileName, ignored);
}

// Looks at the last part of the path only; that is enough because ListMediaFiles does not enter a
// hidden folder.
bool IsHidden(const fs::path& path)
{
    const std::string name = path.filename().string();
    return !name.empty() && name[0] == '.';
}

// Why a file of the folder is left out of the package; empty when it goes in. Folders are walked,
// except hidden ones.
std::string ReasonToSkip(const fs::recursive_directory_iterator& it, const std::string& name)
{
    std::error_code failure;
    // Asks about the link itself, not its target; a link to a file would otherwise pass for that
    // file.
    const fs::file_status status = it->symlink_status(failure);
    if (fs::is_symlink(status))
        return "the symbolic link " + name;
    if (IsHidden(it->path()))
        return std::string("the hidden ") + (fs::is_directory(status) ? "folder " : "file ") + name;
    if (!fs::is_directory(status) && !fs::is_regular_file(status))
        return name + ", which is not a regular file";
    return "";
}

// Whether a regular file at the top of the folder is the description or the loading screen, or
// the package being written.
bool IsMadeSeparately(const fs::recursive_directory_iterator& it, const std::string& name,
                      const std::string& outputFileName)
{
    // The depth test limits the reserved names to the top folder: "levels/game.xml" is stored like
    // any other file.
    return (it.depth() == 0 && (name == gameFileName || name == loadingScreenFileName)) ||
           IsOutputFile(it->path(), outputFileName);
}

// A media file goes in under its path; it must be readable now, and must not take the place of
// the description or of the loading screen.
bool AddMediaFile(const fs::recursive_directory_iterator& it, const std::string& name, std::vector<std::string>& names,
                  std::string& error)
{
    // Only a file at the top can have exactly these names, as deeper ones contain a "/"; a folder
    // "src" holding "a.png" gives "src/a.png", which is accepted.
    if (name == srcEntryName || name == loadingScreenEntryName)
    {
        error = "the file " + name + " would clash with the entry made from " +
                (name == srcEntryName ? gameFileName : loadingScreenFileName);
        return false;
    }
    if (::access(it->path().c_str(), R_OK) != 0)
    {
        error = "cannot read " + it->path().string() + ": " + SystemReason();
        return false;
    }
    names.push_back(name);
    return true;
}

// Whether the folder's ignore file leaves the file out; a folder left out is not walked.
bool IsLeftOut(fs::recursive_directory_iterator& it, const std::string& name, const IgnoreList& ignore)
{
    std::error_code failure;
    const bool folder = fs::is_directory(it->symlink_status(failure));
    if (!ignore.Ignores(name, folder))
        return false;
    if (folder)
        it.disable_recursion_pending();
    return true;
}

// The files of the folder and its subfolders stored under their paths, and those left out, in
// name order. What the ignore file leaves out is left out silently: the author asked for it.
bool ListMediaFiles(const fs::path& folder, const std::string& outputFileName, std::vector<std::string>& names,
                    std::vector<std::string>& skipped, std::string& error)
{
    IgnoreList ignore;
    if (!ReadIgnoreList(folder.string(), ignore, error))
        return false;
    std::error_code failure;
    fs::path listing = folder;
    std::map<std::string, std::string> left;
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure))
    {
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (IsLeftOut(it, name, ignore))
            continue;
        const std::string reason = ReasonToSkip(it, name);
        std::error_code ignored;
        if (!reason.empty())
        {
            left.emplace(name, reason);
            it.disable_recursion_pending();
        }
        else if (it->is_directory(ignored))
            listing = it->path();
        else if (!IsMadeSeparately(it, name, outputFileName) && !AddMediaFile(it, name, names, error))
            return false;
    }
    if (failure)
    {
        error = "cannot list " + listing.string() + ": " + failure.message();
        return false;
    }
    std::sort(names.begin(), names.end());
    for (const auto& entry : left)
        skipped.push_back(entry.second);
    return true;
}

} // namespace

bool ListGameSources(const std::string& gameDirectory, const std::string& outputFileName,
                     std::vector<PackageSource>& sources, std::string& error, std::vector<std::string>* skipped)
{
    const fs::path folder(gameDirectory);
    std::error_code failure;
    if (!fs::is_directory(folder, failure))
    {
        error = gameDirectory + " is not a folder" + (failure ? ": " + failure.message() : "");
        return false;
    }
    std::string xml;
    if (!ReadWholeFile((folder / gameFileName).string(), xml, error))
        return false;
    std::vector<std::string> media, left;
    if (!ListMediaFiles(folder, outputFileName, media, skipped ? *skipped : left, error))
        return false;

    sources = {{srcEntryName, "", std::move(xml)}};
    if (fs::is_regular_file(folder / loadingScreenFileName, failure))
        sources.push_back({loadingScreenEntryName, (folder / loadingScreenFileName).string(), ""});
    for (const std::string& name : media)
        sources.push_back({name, (folder / name).string(), ""});
    return true;
}

bool PackGame(const std::string& gameDirectory, const std::string& outputFileName, std::string& error,
              std::vector<std::string>* skipped)
{
    std::vector<PackageSource> sources;
    if (!ListGameSources(gameDirectory, outputFileName, sources, error, skipped))
        return false;
    sources.front().bytes = EncodeGameDescription(sources.front().bytes);

    std::ostringstream messages;
    if (DatFile::Write(sources, outputFileName, messages))
        return true;
    error = messages.str();
    // Drops the line ends that close the message. If it holds nothing else, find_last_not_of gives
    // npos, npos + 1 is 0 and the whole text goes.
    error.erase(error.find_last_not_of('\n') + 1);
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read " + path + ": " + SystemReason();
        return false;
    }
    bytes.clear();
    char chunk[65536];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
        bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
    // A folder opens but cannot be read.
    if (!file.bad())
        return true;
    error = "cannot read " + path + ": " + SystemReason();
    return false;
}
