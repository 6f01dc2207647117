/*
 * Lists and extracts packages, and encodes a loose description. Extraction settles what it can
 * before it writes: the package is read and identified, a plan maps each file path to its entry,
 * and names that leave the folder or clash are refused, as are existing files unless overwriting.
 * Only then are the files written, one by one, relative to an open descriptor of the target
 * folder. Functions that fail return false, and where the reason comes from errno it must be read
 * before another call can change it.
 */
#include "pack/PackageContents.h"

#include "diagnostics/Latin1.h"
#include "package/DatFile.h"
#include "package/FileWriting.h"
#include "package/GameDescriptionCodec.h"
#include "package/GamePackage.h"
#include "package/Packager.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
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

bool ReadPackage(const std::string& packageFileName, DatFile& package, std::string& error)
{
    // Cleared first, because a failed Read that leaves errno at zero is reported as a file too
    // short, not as a system error.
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
        // With no slash left, npos - start exceeds what remains and substr stops at the end. An
        // absolute path fails on its first part: "/a" gives "" before "a"; "a//b" and "a/" fail
        // the same way.
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

// Two entries can end up with one file name, as when a package holds src and also an entry named
// like the game file; PlanExtraction refuses that.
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
    // Every leading folder of a path is looked up among the planned files: for "a/b/c" these are
    // "a" and "a/b".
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
        // emplace leaves an earlier plan entry in place. A repeated entry name finds itself there
        // and passes; a different name for the same file is a clash.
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
        // symlink_status does not follow links, so even a link to nothing counts as existing. A
        // path that cannot be examined passes here, but O_EXCL in WriteInside still refuses to
        // replace a file.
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

    // Moved aside because bytes receives the decoded text. The codec's notices are collected and
    // dropped.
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
    // Gives up ownership: the destructor then finds -1 and closes nothing.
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
    // Something already there is accepted at this step, whatever it is; the openat below then
    // fails unless it is a real folder.
    if (::mkdirat(parent, part.c_str(), 0777) != 0 && errno != EEXIST)
        return -1;
    return ::openat(parent, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Writes the file at its path under the folder open as `root`, creating its subfolders. O_NOFOLLOW
// everywhere: a symbolic link already in the folder cannot send the bytes elsewhere.
bool WriteInside(int root, const std::string& path, const std::string& bytes, bool overwrite)
{
    // A duplicate, since Reset closes each folder it leaves and root must stay open for the next
    // file.
    Descriptor folder(::dup(root));
    std::size_t start = 0;
    // For "a/b/c.txt" this enters a, then b from inside a, and leaves start at "c.txt".
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start))
    {
        const int sub = folder.Get() < 0 ? -1 : OpenSubfolder(folder.Get(), path.substr(start, slash - start));
        if (sub < 0)
            return false;
        folder.Reset(sub);
        start = slash + 1;
    }
    // O_EXCL fails on a file that appeared after RefuseExisting looked; O_TRUNC keeps no tail of a
    // longer old file.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    Descriptor file(::openat(folder.Get(), path.substr(start).c_str(), flags, 0666));
    // The result of close counts too, as a write error may show only there. Release comes first so
    // that the descriptor is not closed twice.
    return file.Get() >= 0 && WriteAll(file.Get(), bytes.data(), bytes.size()) && ::close(file.Release()) == 0;
}
} // namespace

bool ListPackage(const std::string& packageFileName, std::ostream& out, std::string& error)
{
    DatFile package;
    if (!ReadPackage(packageFileName, package, error))
        return false;
    // Entries are listed as stored, repeated names included, without the path checks of
    // extraction.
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
    // After a failed create_directories nothing is opened, and the reason is taken from failure
    // instead of errno.
    const Descriptor root(failure ? -1 : ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0)
    {
        error = "cannot create " + directory + ": " + (failure ? failure.message() : SystemReason());
        return false;
    }
    // Files are written in the order of their paths. The first failure stops the loop and leaves
    // the earlier files in place, which is why written grows only after each success.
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
