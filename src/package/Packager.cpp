#include "package/Packager.h"

#include "diagnostics/Latin1.h"
#include "package/DatFile.h"
#include "package/FileWriting.h"
#include "package/GameDescriptionCodec.h"
#include "package/GamePackage.h"
#include "package/IgnoreList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string SystemReason()
{
    return std::strerror(errno);
}

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read " + path.string() + ": " + SystemReason();
        return false;
    }
    bytes.clear();
    char chunk[65536];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
        bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
    // A folder opens but cannot be read.
    if (!file.bad())
        return true;
    error = "cannot read " + path.string() + ": " + SystemReason();
    return false;
}

// ---- Packing --------------------------------------------------------------------------------

bool IsOutputFile(const fs::path& file, const std::string& outputFileName)
{
    std::error_code ignored;
    return fs::equivalent(file, outputFileName, ignored);
}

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
    return (it.depth() == 0 && (name == gameFileName || name == loadingScreenFileName)) ||
           IsOutputFile(it->path(), outputFileName);
}

// A media file goes in under its path; it must be readable now, and must not take the place of
// the description or of the loading screen.
bool AddMediaFile(const fs::recursive_directory_iterator& it, const std::string& name, std::vector<std::string>& names,
                  std::string& error)
{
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

// ---- Extraction -----------------------------------------------------------------------------

bool ReadPackage(const std::string& packageFileName, DatFile& package, std::string& error)
{
    errno = 0;
    if (!package.Read(packageFileName))
    {
        error = "cannot read the package " + packageFileName + ": " +
                (errno ? SystemReason() : std::string("too short for a package"));
        return false;
    }
    if (!package.HasIdentification())
    {
        error = packageFileName + " is not an Orvane package (no EXEOV0.1 identification)";
        return false;
    }
    return true;
}

// A relative path that stays inside the folder: no empty, "." or ".." part.
bool IsPathInside(const std::string& name)
{
    std::size_t start = 0;
    while (true)
    {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

std::string ExtractedFileName(const std::string& entryName)
{
    if (entryName == srcEntryName)
        return gameFileName;
    if (entryName == loadingScreenEntryName)
        return loadingScreenFileName;
    return entryName;
}

// A planned file that another one needs as a folder ("a" and "a/b").
bool FindFileUsedAsFolder(const std::map<std::string, std::string>& plan, std::string& file, std::string& inside)
{
    for (const auto& entry : plan)
        for (std::size_t slash = entry.first.find('/'); slash != std::string::npos;
             slash = entry.first.find('/', slash + 1))
            if (plan.count(entry.first.substr(0, slash)))
            {
                file = entry.first.substr(0, slash);
                inside = entry.first;
                return true;
            }
    return false;
}

// File path to write -> entry name, for the first entry of every name (the one the player reads).
bool PlanExtraction(const DatFile& package, std::map<std::string, std::string>& plan, std::string& error)
{
    for (const sFileEntry& entry : package.GetEntries())
    {
        const std::string name = DatFile::EntryName(entry);
        if (!IsPathInside(name))
        {
            error = "the entry name \"" + name + "\" is not a path inside the folder";
            return false;
        }
        if (!package.ContainsFile(name))
        {
            error = "the bytes of the entry " + name + " are not inside the package";
            return false;
        }
        const auto [it, added] = plan.emplace(ExtractedFileName(name), name);
        if (!added && it->second != name)
        {
            error = "the entries " + it->second + " and " + name + " would both be written to " + it->first;
            return false;
        }
    }
    std::string file, inside;
    if (!FindFileUsedAsFolder(plan, file, inside))
        return true;
    error = "the entry " + inside + " needs a folder where the entry " + file + " is a file";
    return false;
}

bool RefuseExisting(const std::map<std::string, std::string>& plan, const fs::path& directory, std::string& error)
{
    for (const auto& entry : plan)
    {
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(directory / entry.first, ignored)))
        {
            error =
                (directory / entry.first).string() + " exists already: extract elsewhere, or overwrite with --force";
            return false;
        }
    }
    return true;
}

bool ExtractedBytes(DatFile& package, const std::string& entryName, std::string& bytes, std::string& error)
{
    std::optional<std::string> raw = package.GetFile(entryName);
    if (!raw)
    {
        error = "cannot read the entry " + entryName + ": " + SystemReason();
        return false;
    }
    bytes = std::move(*raw);
    if (entryName != srcEntryName)
        return true;

    const std::string encoded = std::move(bytes);
    std::string reason;
    std::ostringstream notices;
    if (DecodeGameDescription(encoded, bytes, reason, notices))
        return true;
    // The codec's reasons are the player's French Latin-1 texts; the terminal expects UTF-8.
    error = "cannot decode the entry src: " + Latin1ToUtf8(reason);
    return false;
}

// A descriptor closed at the end of its scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    int Release() { return std::exchange(fd, -1); }
    void Reset(int newFd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = newFd;
    }

private:
    int fd;
};

// The subfolder `part` of the folder open as `parent`, made when missing; never a symbolic link.
int OpenSubfolder(int parent, const std::string& part)
{
    if (::mkdirat(parent, part.c_str(), 0777) != 0 && errno != EEXIST)
        return -1;
    return ::openat(parent, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Writes the file at its path under the folder open as `root`, creating its subfolders. O_NOFOLLOW
// everywhere: a symbolic link already in the folder cannot send the bytes elsewhere.
bool WriteInside(int root, const std::string& path, const std::string& bytes, bool overwrite)
{
    Descriptor folder(::dup(root));
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start))
    {
        const int sub = folder.Get() < 0 ? -1 : OpenSubfolder(folder.Get(), path.substr(start, slash - start));
        if (sub < 0)
            return false;
        folder.Reset(sub);
        start = slash + 1;
    }
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    Descriptor file(::openat(folder.Get(), path.substr(start).c_str(), flags, 0666));
    return file.Get() >= 0 && WriteAll(file.Get(), bytes.data(), bytes.size()) && ::close(file.Release()) == 0;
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
    if (!ReadWholeFile(folder / gameFileName, xml, error))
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
    error.erase(error.find_last_not_of('\n') + 1);
    return false;
}

bool ListPackage(const std::string& packageFileName, std::ostream& out, std::string& error)
{
    DatFile package;
    if (!ReadPackage(packageFileName, package, error))
        return false;
    for (const sFileEntry& entry : package.GetEntries())
        out << DatFile::EntryName(entry) << '\t' << entry.size << '\t' << entry.offset << '\n';
    return true;
}

bool ExtractPackage(const std::string& packageFileName, const std::string& directory, std::string& error,
                    bool overwrite, std::vector<std::string>* written)
{
    DatFile package;
    std::map<std::string, std::string> plan;
    if (!ReadPackage(packageFileName, package, error) || !PlanExtraction(package, plan, error) ||
        (!overwrite && !RefuseExisting(plan, directory, error)))
        return false;
    std::error_code failure;
    fs::create_directories(directory, failure);
    const Descriptor root(failure ? -1 : ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0)
    {
        error = "cannot create " + directory + ": " + (failure ? failure.message() : SystemReason());
        return false;
    }
    for (const auto& [fileName, entryName] : plan)
    {
        std::string bytes;
        if (!ExtractedBytes(package, entryName, bytes, error))
            return false;
        const std::string path = (fs::path(directory) / fileName).string();
        if (!WriteInside(root.Get(), fileName, bytes, overwrite))
        {
            error = "cannot write " + path + ": " + SystemReason();
            return false;
        }
        if (written)
            written->push_back(path);
    }
    return true;
}

bool EncodeDescriptionFile(const std::string& xmlFileName, std::ostream& out, std::string& error)
{
    std::string xml;
    if (!ReadWholeFile(xmlFileName, xml, error))
        return false;
    out << EncodeGameDescription(xml) << '\n';
    return true;
}
