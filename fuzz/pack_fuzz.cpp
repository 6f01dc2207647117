// Any bytes as a game folder: the first zero-separated record is game.xml, each further record a
// file to make at that path ("@path" makes there a symbolic link to a folder outside the game's),
// up to 16 records and 8 names deep. The checker finds the description the packer reads, and what
// the packer lists extracts back to the files of the folder, byte for byte: all of them but the
// description, the hidden files and the links.
//
// The description goes into the package unencoded: encoding it is by far the slowest step, and
// the codec has a target of its own. Nothing here checks the description either (the check
// target does). The harness makes, reads and removes its files with plain system calls, and reads
// each folder once, removing it as it goes: under the sanitizers, streams and directory walks cost
// more than the packer's own work.
#include "check/GameSource.h"
#include "pack/PackageContents.h"
#include "package/DatFile.h"
#include "package/Packager.h"

#include "ScratchFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t maxRecords = 16;
// Each folder costs every step a walk: deeper paths would slow the runs and find nothing more.
constexpr std::ptrdiff_t maxDepth = 8;

std::vector<std::string> Records(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> records;
    for (std::size_t start = 0; records.size() < maxRecords;)
    {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        records.emplace_back(input.substr(start, end - start));
        if (end == input.size())
            break;
        start = end + 1;
    }
    return records;
}

void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "pack fuzz: %s\n", what);
    std::abort();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    // A short write leaves a shorter file, which the listings read as it is.
    [[maybe_unused]] const ssize_t written = ::write(file, bytes.data(), bytes.size());
    ::close(file);
}

// The file's bytes, read from `directory` (a descriptor, or AT_FDCWD for a path).
std::string ReadBytes(int directory, const char* name)
{
    std::string bytes;
    const int file = ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t got; file >= 0 && (got = ::read(file, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    if (file >= 0)
        ::close(file);
    return bytes;
}

// Makes the file or link a record names, when its path stays inside the folder; its content is
// its own path. Links lead to `outside`, so that files written through them stay in the scratch
// folder.
void Make(const fs::path& folder, const fs::path& outside, const std::string& record)
{
    const bool link = !record.empty() && record[0] == '@';
    const fs::path path = fs::path(record.substr(link ? 1 : 0)).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == ".." || path.filename().empty() ||
        std::distance(path.begin(), path.end()) > maxDepth)
        return;
    fs::path parent = folder;
    for (const fs::path& part : path.parent_path())
        ::mkdir((parent /= part).c_str(), 0755);
    if (link)
        ::symlink(outside.c_str(), (folder / path).c_str());
    else
        WriteBytes(folder / path, path.string());
}

using Listing = std::map<std::string, std::string>;

// DT_DIR, DT_REG, DT_LNK or another type; asked of the file when the folder's listing does not say.
unsigned char TypeOf(int folder, const dirent& entry)
{
    struct stat status;
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type;
    Require(::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0, "a file listed is not there");
    return S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : S_ISLNK(status.st_mode) ? DT_LNK : 0;
}

// Reads the folder `name` in `parent` and removes it. Its regular files go into the listing, by
// path from the top, with their bytes; links, hidden files and hidden folders go in as a mark,
// unless `packed` leaves them out (as a package does). Everything else is left out.
void TakeListing(int parent, const std::string& name, const std::string& prefix, bool packed, bool hidden,
                 Listing& listing)
{
    const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* entries = folder >= 0 ? ::fdopendir(folder) : nullptr;
    Require(entries, "a folder cannot be read");
    while (const dirent* entry = ::readdir(entries))
    {
        const std::string child = entry->d_name;
        if (child == "." || child == "..")
            continue;
        const std::string path = prefix + child;
        const bool childHidden = hidden || child[0] == '.';
        const unsigned char type = TypeOf(folder, *entry);
        if (!packed && (childHidden || type == DT_LNK))
            listing[path] = "link or hidden";
        else if (!childHidden && type == DT_REG)
            listing[path] = ReadBytes(folder, child.c_str());
        if (type == DT_DIR)
        {
            TakeListing(folder, child, path + "/", packed, childHidden, listing);
            continue;
        }
        Require(::unlinkat(folder, child.c_str(), 0) == 0, "a file cannot be removed");
    }
    ::closedir(entries);
    Require(::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0, "a folder cannot be removed");
}

Listing TakeListing(const fs::path& folder, bool packed)
{
    Listing listing;
    TakeListing(AT_FDCWD, folder.string(), "", packed, false, listing);
    if (packed)
        listing.erase("game.xml");
    return listing;
}

struct Folders
{
    ScratchFolder root;
    const fs::path game = fs::path(root.path) / "game";
    const fs::path package = fs::path(root.path) / "game.eov";
    const fs::path out = fs::path(root.path) / "out";
    const fs::path outside = fs::path(root.path) / "outside";

    Folders() { ::mkdir(outside.c_str(), 0755); }

    // Files made through links land outside: emptied when there are any.
    void EmptyOutside() const
    {
        if (::rmdir(outside.c_str()) != 0)
            fs::remove_all(outside);
        ::mkdir(outside.c_str(), 0755);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Folders folders;
    const fs::path &game = folders.game, &package = folders.package;
    ::mkdir(game.c_str(), 0755);

    const std::vector<std::string> records = Records(data, size);
    WriteBytes(game / "game.xml", records[0]);
    for (std::size_t i = 1; i < records.size(); ++i)
        Make(game, folders.outside, records[i]);
    // A record may have replaced the description.
    const std::string description = ReadBytes(AT_FDCWD, (game / "game.xml").c_str());

    GameSource source;
    std::string error;
    Require(OpenGameSource(game.string(), source, error) && source.xml == description,
            "the checker does not find the description");

    std::vector<PackageSource> sources;
    const bool listed = ListGameSources(game.string(), package.string(), sources, error);
    Require(!listed || (sources.front().name == "src" && sources.front().bytes == description),
            "the packer does not list the description first");
    if (listed)
        sources.erase(sources.begin());
    std::ostringstream messages;
    // Names longer than a package holds are refused here.
    const bool packed = listed && DatFile::Write(sources, package.string(), messages);

    const Listing expected = TakeListing(game, true);
    folders.EmptyOutside();
    if (!packed)
        return 0;
    Require(ExtractPackage(package.string(), folders.out.string(), error), "the package does not extract");
    Require(TakeListing(folders.out, false) == expected, "the package does not extract to the folder's files");
    ::unlink(package.c_str());
    return 0;
}
