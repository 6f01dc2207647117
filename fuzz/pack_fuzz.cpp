// Any bytes as a game folder: the first zero-separated record is game.xml, each further record a
// file to make at that path ("@path" makes a symbolic link there). Checking and packing the folder
// never fail badly, and what is packed extracts back to the same bytes, without the hidden files
// and links.
#include "check/Checker.h"
#include "package/Packager.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::vector<std::string> Records(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> records(1);
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] == 0)
            records.emplace_back();
        else
            records.back() += static_cast<char>(data[i]);
    return records;
}

// Makes the file or link a record names, when its path stays inside the folder; its content is
// its own path.
void Make(const fs::path& folder, const std::string& record)
{
    const bool link = !record.empty() && record[0] == '@';
    const fs::path path = fs::path(record.substr(link ? 1 : 0)).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == ".." || path.filename().empty())
        return;
    std::error_code ignored;
    fs::create_directories(folder / path.parent_path(), ignored);
    if (link)
        fs::create_symlink("/etc/hostname", folder / path, ignored);
    else
        std::ofstream(folder / path, std::ios::binary) << path.string();
}

bool Hidden(const fs::path& relative)
{
    for (const fs::path& part : relative)
        if (part.string().front() == '.')
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fs::path root = fs::temp_directory_path() / ("orvane-fuzz-pack-" + std::to_string(::getpid()));
    const fs::path game = root / "game", package = root / "game.eov", out = root / "out";
    fs::remove_all(root);
    fs::create_directories(game);

    const std::vector<std::string> records = Records(data, size);
    std::ofstream(game / "game.xml", std::ios::binary) << records[0];
    for (std::size_t i = 1; i < records.size(); ++i)
        Make(game, records[i]);

    CheckGame(game.string());
    std::string error;
    if (!PackGame(game.string(), package.string(), error))
        return 0;
    // An empty description encodes to nothing a player could read, so it does not extract.
    if (!ExtractPackage(package.string(), out.string(), error))
    {
        if (!records[0].empty())
            std::abort();
        return 0;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out))
    {
        const fs::path relative = entry.path().lexically_relative(out);
        if (entry.is_symlink() || Hidden(relative))
            std::abort();
        std::ifstream extracted(entry.path(), std::ios::binary), source(game / relative, std::ios::binary);
        if (entry.is_regular_file() && relative != "game.xml" &&
            std::string(std::istreambuf_iterator<char>(extracted), {}) !=
                std::string(std::istreambuf_iterator<char>(source), {}))
            std::abort();
    }
    return 0;
}
