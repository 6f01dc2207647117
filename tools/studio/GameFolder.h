#ifndef ORVANE_STUDIO_GAMEFOLDER_H
#define ORVANE_STUDIO_GAMEFOLDER_H

// The game folder the studio edits: every file it reads or writes is inside it. A name from the
// page is relative, holds no "..", and no symbolic link on its way leads out of the folder.

#include "check/MediaFormats.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Why the folder refused a name or a file: `outside` when the name leads out of it.
struct FolderError
{
    std::string message;
    bool outside = false;
};

class GameFolder
{
public:
    // The largest file an import may bring.
    static constexpr std::size_t maxImportBytes = std::size_t(64) << 20;

    explicit GameFolder(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return root; }
    std::filesystem::path GameFile() const { return root / "game.xml"; }

    // The file that a name of the page stands for, inside the folder; nothing, with the reason,
    // when the name is not allowed or leads out.
    std::optional<std::filesystem::path> Inside(const std::string& name, FolderError& error) const;

    // The whole file, when it is a regular file inside the folder.
    std::optional<std::string> Read(const std::string& name, FolderError& error) const;

    // Copies the bytes into the folder under `name` or, when taken, under the first free
    // "name-2.ext", "name-3.ext"...; the name used, or nothing with the reason. The bytes must be
    // media of that kind, in a format the player reads.
    std::optional<std::string> Import(const std::string& name, const std::string& bytes, MediaKind kind,
                                      FolderError& error) const;

    // The media files of the folder and its subfolders, by kind: "images", "sounds", "fonts".
    nlohmann::json Media() const;

    // Width and height of an image file of the folder.
    std::optional<std::pair<int, int>> ImageSize(const std::string& name) const;

private:
    // "images", "sounds", "fonts", or "" for a file that is none of them.
    const char* KindOf(const std::filesystem::path& path) const;

    std::filesystem::path root; // absolute, symbolic links resolved
    struct Kind
    {
        const char* kind = nullptr;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
    };
    mutable std::map<std::string, Kind> kinds;
    mutable std::mutex kindsLock;
};

// The kind an import asks for: "image", "sound", "music", "font".
std::optional<MediaKind> MediaKindNamed(const std::string& name);

#endif
