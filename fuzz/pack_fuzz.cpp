// Any bytes as a game folder: the first zero-separated record is game.xml, each further record a
// file to make at that path ("@path" makes there a symbolic link to a folder outside the game's),
// up to 16 records. The checker finds the description the packer reads, and what the packer lists
// extracts back to the files of the folder, byte for byte: all of them but the description, the
// hidden files and the links.
//
// The description goes into the package unencoded: encoding it is by far the slowest step, and
// the codec has a target of its own. Nothing here checks the description either (the check
// target does).
#include "check/GameSource.h"
#include "package/DatFile.h"
#include "package/Packager.h"

#include "ScratchFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t maxRecords = 16;

std::vector<std::string> Records(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> records(1);
    for (std::size_t i = 0; i < size && records.size() <= maxRecords; ++i)
        if (data[i] == 0)
            records.emplace_back();
        else
            records.back() += static_cast<char>(data[i]);
    if (records.size() > maxRecords)
        records.pop_back();
    return records;
}

// Makes the file or link a record names, when its path stays inside the folder; its content is
// its own path. Links lead to `outside`, so that files written through them stay in the scratch
// folder.
void Make(const fs::path& folder, const fs::path& outside, const std::string& record)
{
    const bool link = !record.empty() && record[0] == '@';
    const fs::path path = fs::path(record.substr(link ? 1 : 0)).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == ".." || path.filename().empty())
        return;
    std::error_code ignored;
    if (path.has_parent_path())
        fs::create_directories(folder / path.parent_path(), ignored);
    if (link)
        fs::create_symlink(outside, folder / path, ignored);
    else
        std::ofstream(folder / path, std::ios::binary) << path.string();
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool Hidden(const fs::path& relative)
{
    for (const fs::path& part : relative)
        if (part.string().front() == '.')
            return true;
    return false;
}

// What the folder holds, by path there: the bytes of every regular file, and a mark for every
// link, hidden file or hidden folder. Packed, the folder holds none of these and not the
// description either.
std::map<std::string, std::string> Listing(const fs::path& folder, bool packed)
{
    std::map<std::string, std::string> listing;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it)
    {
        const fs::path relative = it->path().lexically_relative(folder);
        if (it->is_symlink() || Hidden(relative))
        {
            it.disable_recursion_pending();
            if (!packed)
                listing[relative.generic_string()] = "link or hidden";
        }
        else if (it->is_regular_file() && !(packed && relative == "game.xml"))
            listing[relative.generic_string()] = ReadBytes(it->path());
    }
    return listing;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder root;
    root.Empty();
    const fs::path game = fs::path(root.path) / "game", package = fs::path(root.path) / "game.eov",
                   out = fs::path(root.path) / "out", outside = fs::path(root.path) / "outside";
    fs::create_directories(game);
    fs::create_directories(outside);

    const std::vector<std::string> records = Records(data, size);
    std::ofstream(game / "game.xml", std::ios::binary) << records[0];
    for (std::size_t i = 1; i < records.size(); ++i)
        Make(game, outside, records[i]);
    // A record may have replaced the description.
    const std::string description = ReadBytes(game / "game.xml");

    GameSource source;
    std::string error;
    if (!OpenGameSource(game.string(), source, error) || source.xml != description)
        std::abort();

    std::vector<PackageSource> sources;
    if (!ListGameSources(game.string(), package.string(), sources, error))
        return 0;
    if (sources.front().name != "src" || sources.front().bytes != description)
        std::abort();
    sources.erase(sources.begin());
    std::ostringstream messages;
    // Names longer than a package holds are refused here.
    if (!DatFile::Write(sources, package.string(), messages))
        return 0;

    if (!ExtractPackage(package.string(), out.string(), error) || Listing(out, false) != Listing(game, true))
        std::abort();
    return 0;
}
