/*
 * Gives access to the files of one game folder by names relative to it. Reading, importing and
 * measuring an image all pass the name through Inside, which resolves links and refuses what ends
 * up elsewhere. Media walks the folder itself and sorts files by what their bytes decode to, not
 * by extension. KindOf remembers those answers under a lock, so const calls from several threads
 * can share them. Refusals come back through FolderError instead of exceptions.
 */
#include "studio/GameFolder.h"

#include "diagnostics/Latin1.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Whether `path` is `root` or lies under it, both without "." or "..".
bool Under(const fs::path& path, const fs::path& root)
{
    // Compares whole path components, so /g/ab is not under /g/a: the mismatch comes at "a" before
    // the root is used up. The root counts as under itself.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// The listing stops there: a game folder is small, a home folder opened by mistake is not.
constexpr std::size_t maxListedFiles = 5000;
constexpr int maxListedDepth = 4;
} // namespace

GameFolder::GameFolder(const fs::path& folder)
{
    std::error_code failure;
    // Resolved once here, because Inside compares it with resolved paths; a root still holding a
    // link would match none of them.
    root = fs::weakly_canonical(fs::absolute(folder, failure), failure);
}

std::optional<fs::path> GameFolder::Inside(const std::string& name, FolderError& error) const
{
    const fs::path relative(name);
    // A NUL is refused because the path later goes to C functions, which would stop reading at it
    // and open a different name.
    if (name.empty() || relative.is_absolute() || name.find('\0') != std::string::npos)
    {
        error = {"\"" + name + "\" is not a name inside the game's folder", true};
        return std::nullopt;
    }
    // Refused even where it would stay inside, as in "a/../b".
    for (const fs::path& part : relative)
        if (part == "..")
        {
            error = {"\"" + name + "\" leads out of the game's folder", true};
            return std::nullopt;
        }
    // Links on the way are followed to where they really lead.
    std::error_code failure;
    // The weak form accepts a path whose last parts do not exist yet, which Import needs for new
    // files.
    const fs::path resolved = fs::weakly_canonical(root / relative, failure);
    if (failure || !Under(resolved, root))
    {
        error = {"\"" + name + "\" leads out of the game's folder", true};
        return std::nullopt;
    }
    return resolved;
}

std::optional<std::string> GameFolder::Read(const std::string& name, FolderError& error) const
{
    const std::optional<fs::path> path = Inside(name, error);
    if (!path)
        return std::nullopt;
    std::error_code failure;
    if (!fs::is_regular_file(*path, failure))
    {
        error = {"no file \"" + name + "\" in the game's folder"};
        return std::nullopt;
    }
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::optional<std::string> GameFolder::Import(const std::string& name, const std::string& bytes, MediaKind kind,
                                              FolderError& error) const
{
    if (bytes.size() > maxImportBytes)
    {
        error = {"the file is larger than " + std::to_string(maxImportBytes >> 20) + " MiB"};
        return std::nullopt;
    }
    if (!IsReadableMedia(kind, bytes))
    {
        error = {"\"" + name + "\" is in none of the formats the player reads (" + MediaFormatNames(kind) + ")"};
        return std::nullopt;
    }
    const fs::path wanted(name);
    for (int attempt = 1; attempt < 1000; ++attempt)
    {
        // With "img/cat.png" taken, the next tries are "img/cat-2.png" and "img/cat-3.png", up to
        // -999. Each one goes through Inside again.
        const std::string tried =
            attempt == 1 ? name
                         : (wanted.parent_path() /
                            (wanted.stem().string() + "-" + std::to_string(attempt) + wanted.extension().string()))
                               .string();
        const std::optional<fs::path> path = Inside(tried, error);
        if (!path)
            return std::nullopt;
        std::error_code failure;
        // symlink_status looks at the link itself, so a link to a missing file also counts as
        // taken.
        if (fs::exists(fs::symlink_status(*path, failure)))
            continue;
        fs::create_directories(path->parent_path(), failure);
        // Made exclusively: nothing already there, not even a link made meanwhile, is written through.
        std::FILE* file = std::fopen(path->c_str(), "wbx");
        if (!file)
            continue;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fclose writes out what is still buffered, so a full disk may only show here. The partial
        // file is removed, so a failed import does not keep the name.
        if (std::fclose(file) != 0 || !written)
        {
            fs::remove(*path, failure);
            error = {"the file could not be written into the game's folder"};
            return std::nullopt;
        }
        return tried;
    }
    error = {"no free name for \"" + name + "\""};
    return std::nullopt;
}

nlohmann::json GameFolder::Media() const
{
    nlohmann::json media = {
        {"images", nlohmann::json::array()}, {"sounds", nlohmann::json::array()}, {"fonts", nlohmann::json::array()}};
    std::error_code failure;
    std::size_t listed = 0;
    // Each increment sets `failure` anew, so an error on a single entry does not end the walk,
    // while an error in the step itself does.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, failure);
         !failure && it != fs::recursive_directory_iterator() && listed < maxListedFiles; it.increment(failure))
    {
        const std::string leaf = it->path().filename().string();
        if (!leaf.empty() && leaf[0] == '.')
        {
            if (it->is_directory(failure))
                it.disable_recursion_pending();
            continue;
        }
        // Entries directly in the root have depth 0. A file a/b/c/d/x.png, at depth 4, is still
        // listed, but a directory at that depth is not entered.
        if (it.depth() >= maxListedDepth)
            it.disable_recursion_pending();
        if (!it->is_regular_file(failure))
            continue;
        // Counts each regular file that is not hidden, media or not, because each may have to be
        // read and decoded.
        ++listed;
        const char* kind = KindOf(it->path());
        if (*kind)
            media[kind].push_back(Latin1ToUtf8(fs::relative(it->path(), root, failure).string()));
    }
    // Directory iteration has no set order; sorting keeps the answer the same between calls.
    for (auto& [kind, names] : media.items())
        std::sort(names.begin(), names.end());
    return media;
}

const char* GameFolder::KindOf(const fs::path& path) const
{
    std::error_code failure;
    // Size and time are taken before the bytes are read, so a change made during the read no
    // longer matches them at the next call and the file is judged again.
    const auto size = fs::file_size(path, failure);
    const auto time = fs::last_write_time(path, failure);
    std::lock_guard<std::mutex> lock(kindsLock);
    Kind& known = kinds[path.string()];
    // A null kind marks an entry just made by the lookup. A file that is no media is stored as "",
    // so it is not decoded again either.
    if (known.kind && known.size == size && known.time == time)
        return known.kind;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // Judged by the player's own decoders, once for each version of the file.
    known = {IsReadableMedia(MediaKind::Image, bytes)   ? "images"
             : IsReadableMedia(MediaKind::Sound, bytes) ? "sounds"
             : IsReadableMedia(MediaKind::Font, bytes)  ? "fonts"
                                                        : "",
             size, time};
    return known.kind;
}

std::optional<std::pair<int, int>> GameFolder::ImageSize(const std::string& name) const
{
    FolderError error;
    const std::optional<fs::path> path = Inside(name, error);
    int width = 0, height = 0, channels = 0;
    // stbi_info reads only the image's header, without decoding the pixels. A refused name and an
    // unreadable image both give nothing.
    if (!path || !stbi_info(path->c_str(), &width, &height, &channels))
        return std::nullopt;
    return std::make_pair(width, height);
}

// Music is a kind of its own for imports, although Media has no separate group for it.
std::optional<MediaKind> MediaKindNamed(const std::string& name)
{
    if (name == "image")
        return MediaKind::Image;
    if (name == "sound")
        return MediaKind::Sound;
    if (name == "music")
        return MediaKind::Music;
    if (name == "font")
        return MediaKind::Font;
    return std::nullopt;
}
