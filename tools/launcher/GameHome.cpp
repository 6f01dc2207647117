/*
 * Finds the game an argument names, works out which folder of the user's data is its home, and
 * readies that home for play. LocateGame comes first, as the other steps use the resolved path and
 * display name it fills in; ReadGameNames then supplies the description's name, from which
 * GameHomeName builds the folder's name. CarryOverOlderHome has to run before PrepareGameHome:
 * once the home has been created, an older one is no longer moved into its place. When one of
 * these steps fails it returns false with a message in `error`.
 */
#include "launcher/GameHome.h"

#include "check/GameSource.h"
#include "common/RelativePaths.h"
#include "diagnostics/Latin1.h"
#include "model/XmlReading.h"
#include "package/FileWriting.h"
#include "package/GamePackage.h"
#include "package/Packager.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{

// Takes the reason from errno, so it has to come before any call that may change it.
std::string SystemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// Info/Nom and the scenes' names, as the player's reader finds them.
GameNames DescriptionNames(const std::string& xml)
{
    GameNames names;
    // Checked before parsing, as TinyXML descends into nested elements by recursion and could run
    // out of stack. Such a description gives no names, yet ReadGameNames still succeeds.
    if (ElementNesting(xml, maxXmlNesting) > maxXmlNesting)
        return names;
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement* root = document.RootElement();
    const char* name = xmlread::Attribute(xmlread::Child(xmlread::Child(root, "Info"), "Nom"), "value");
    names.name = name ? name : "";
    xmlread::ForEachChild(xmlread::Child(root, "Scenes"),
                          [&names](const TiXmlElement* scene)
                          {
                              const char* sceneName = xmlread::Attribute(scene, "nom");
                              // A scene without a name still takes its place, so that an index in
                              // the list is the scene's own index.
                              names.scenes.push_back(sceneName ? sceneName : "");
                          });
    return names;
}

// FNV-1a, 32 bits: short, and the same on every machine and version, as a home's name must be.
std::string ShortHash(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // change the hash.
    for (const char byte : text)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", hash);
    return digits;
}

// At most maxHomeNameLength bytes, never ending inside a character.
std::string CutUtf8(const std::string& text)
{
    if (text.size() <= maxHomeNameLength)
        return text;
    std::size_t end = maxHomeNameLength;
    // text[end] is the first byte cut off. If a two-byte character fills bytes 63 and 64, byte 64
    // is a continuation byte (10xxxxxx), so `end` steps back to 63 and the whole character goes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Each missing folder of the path is made private to the user, as the data folder's rules ask.
bool MakeFolders(const fs::path& folder, std::string& error)
{
    fs::path partial;
    for (const fs::path& step : folder)
    {
        // For "/a/b" the steps are "/", "/a" and "/a/b" in turn; folders that exist already are
        // passed over and keep their permissions.
        partial /= step;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
        {
            error = SystemError("cannot create " + partial.string());
            return false;
        }
    }
    // mkdir also says EEXIST for a plain file of that name, so the last step needs this check.
    if (fs::is_directory(folder))
        return true;
    error = folder.string() + " exists and is not a folder";
    return false;
}

// The link is replaced whole: the home never lacks it.
bool LinkPackage(const fs::path& link, const std::string& target, std::string& error)
{
    std::error_code absent;
    if (fs::is_symlink(link, absent) && fs::read_symlink(link, absent) == target)
        return true;
    if (ReplaceWithLink(link.string(), target))
        return true;
    error = SystemError("cannot link " + link.string() + " to " + target);
    return false;
}
} // namespace

bool LocateGame(const std::string& argument, GameLocation& game, std::string& error)
{
    std::error_code failure;
    const fs::path given = fs::canonical(argument, failure);
    if (failure)
    {
        error = argument + ": " + failure.message();
        return false;
    }
    // A folder's game.xml names the folder's game.
    const fs::path path = fs::is_regular_file(given) && given.filename() == gameFileName ? given.parent_path() : given;
    game.path = path.string();
    // Set before a package inside the folder replaces the path: the folder Maze holding gam.eov is
    // called "Maze", not "gam".
    game.displayName = path.stem().string();
    game.isFolder = fs::is_directory(path);
    if (game.isFolder && !fs::exists(path / gameFileName))
    {
        if (!fs::is_regular_file(path / packageFileName))
        {
            error = argument + " holds no game: neither " + gameFileName + " nor " + packageFileName;
            return false;
        }
        game.path = (path / packageFileName).string();
        game.isFolder = false;
    }
    else if (!game.isFolder && !fs::is_regular_file(path))
    {
        error = argument + " is neither a game package nor a game folder";
        return false;
    }
    return true;
}

std::string GameFolderOf(const GameLocation& game)
{
    return game.isFolder ? game.path : fs::path(game.path).parent_path().string();
}

bool IsOneOfTheGamesFiles(const GameLocation& game, const std::string& path)
{
    std::error_code failure;
    const fs::path file = fs::canonical(path, failure);
    // A file that does not exist yet has no canonical path, so it counts as none of the game's.
    if (failure)
        return false;
    if (!game.isFolder)
        return fs::equivalent(file, game.path, failure);
    const fs::path relative = file.lexically_relative(fs::canonical(game.path, failure));
    // From /g/Maze, the file /g/Maze/a.png is "a.png" and /g/Other/b is "../Other/b": a first step
    // of ".." means outside the folder.
    return !failure && !relative.empty() && *relative.begin() != "..";
}

bool ReadGameNames(const GameLocation& game, GameNames& names, std::string& error)
{
    GameSource source;
    if (!OpenGameSource(game.path, source, error))
    {
        error = source.file + ": " + error;
        return false;
    }
    names = DescriptionNames(source.xml);
    return true;
}

std::string LauncherDataFolder(const char* xdgDataHome, const char* home)
{
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::string(xdgDataHome) + "/orvane";
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/orvane";
    return {};
}

bool GameHomeName(const std::string& latin1Name, const GameLocation& game, std::string& homeName, std::string& error)
{
    std::string readable;
    if (!ReadableHomeName(latin1Name, game, readable, error))
        return false;
    const std::string& exact = latin1Name.empty() ? game.displayName : latin1Name;
    // The hash is added only when cutting or replacing changed the name: "Maze" stays "Maze",
    // while "A/B" becomes "A_B-" and eight hex digits, which keeps it apart from a game really
    // named "A_B". The display name is compared as it is, since it is not Latin-1.
    homeName =
        readable == (latin1Name.empty() ? exact : Latin1ToUtf8(exact)) ? readable : readable + "-" + ShortHash(exact);
    return true;
}

bool ReadableHomeName(const std::string& latin1Name, const GameLocation& game, std::string& homeName,
                      std::string& error)
{
    if (LeadsOut(latin1Name))
    {
        error = "the game's name \"" + Latin1ToUtf8(latin1Name) + "\" would lead out of the data folder";
        return false;
    }
    homeName = CutUtf8(latin1Name.empty() ? game.displayName : Latin1ToUtf8(latin1Name));
    // Bytes of longer UTF-8 characters are all 0x80 or above, so replacing these single bytes
    // never breaks one.
    for (char& c : homeName)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    // "." and ".." would be the data folder itself and its parent.
    if (homeName.empty() || homeName == "." || homeName == "..")
    {
        error = "the game has no name that can name its home: give it one in its description (Info/Nom)";
        return false;
    }
    return true;
}

std::string PathKeyedHomeName(const std::string& homeName, const GameLocation& game)
{
    return homeName + "-" + ShortHash(game.path);
}

bool CarryOverOlderHome(const std::string& olderHome, const std::string& home, std::string& notice, std::string& error)
{
    std::error_code failure;
    if (!fs::is_directory(olderHome, failure))
        return true;
    if (!fs::exists(home, failure))
    {
        if (std::rename(olderHome.c_str(), home.c_str()) == 0)
            return true;
        error = SystemError("cannot move the game's older home " + olderHome + " to " + home);
        return false;
    }
    const std::string noted = home + "/" + olderHomesNotedName;
    // One older home a line. Until the first notice there is no such list, and the loop reads
    // nothing.
    std::ifstream notedBefore(noted);
    for (std::string line; std::getline(notedBefore, line);)
        if (line == olderHome)
            return true;
    std::ofstream(noted, std::ios::app) << olderHome << "\n";
    notice = "this game's saves are in " + home + "; its older home " + olderHome +
             " is left as it was (copy from it what you want to keep)";
    return true;
}

bool PrepareGameHome(const GameLocation& game, const std::string& home, std::string& error)
{
    if (!MakeFolders(home, error))
        return false;
    const std::string package = home + "/" + packageFileName;
    return game.isFolder ? PackGame(game.path, package, error) : LinkPackage(package, game.path, error);
}
