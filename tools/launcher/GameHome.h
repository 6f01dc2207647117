#ifndef ORVANE_LAUNCHER_GAMEHOME_H
#define ORVANE_LAUNCHER_GAMEHOME_H

#include <cstddef>
#include <string>
#include <vector>

// The launcher gives every game a home of its own in the user's data folder and plays the game
// from there: the home holds the game's package, and the game, played with the home as its working
// directory, keeps its saves there, per user, even when the game itself is installed read-only.

// In a home: the log of the game's last run, as the game wrote it (Latin-1).
inline constexpr char lastRunLogName[] = "last-run.log";
// In a home: the older homes of the game already said to be left as they were.
inline constexpr char olderHomesNotedName[] = ".older-homes";

// The part of the game's name a home's name keeps, in bytes.
constexpr std::size_t maxHomeNameLength = 64;

// A game as the launcher is given it.
struct GameLocation
{
    std::string path;        // absolute, symbolic links resolved
    bool isFolder = false;   // a folder holding game.xml, packed into the home at each start
    std::string displayName; // the file's or folder's name, for a game whose description names none
};

// The folder the game's loose files lie in, which the player would play from: the game folder, or
// the folder holding the package.
std::string GameFolderOf(const GameLocation& game);

// Whether the path names one of the game's own files: its package, or a file of its folder.
bool IsOneOfTheGamesFiles(const GameLocation& game, const std::string& path);

// The game an argument names: a package file, a folder holding game.xml (or that game.xml), or a
// folder holding a package (gam.eov). False with the reason otherwise.
bool LocateGame(const std::string& argument, GameLocation& game, std::string& error);

// What the launcher reads of a game's description before it plays it, in Latin-1: the game's name,
// empty when the description gives none, and the names of its scenes in order.
struct GameNames
{
    std::string name;
    std::vector<std::string> scenes;
};

// Reads them quietly: the player logs what is wrong with the description when it plays. False
// with the reason when the description cannot be read at all: such a package or folder holds no
// game.
bool ReadGameNames(const GameLocation& game, GameNames& names, std::string& error);

// The folder holding the homes: $XDG_DATA_HOME/orvane, or $HOME/.local/share/orvane when
// XDG_DATA_HOME is unset, empty or relative (the values are passed in). Empty when neither gives
// an absolute folder.
std::string LauncherDataFolder(const char* xdgDataHome, const char* home);

// The home's name: the game's name in UTF-8 (the file's or folder's name when the description gives
// none), readable as it is when a folder can be named so. A name that cannot (longer than
// maxHomeNameLength bytes, or holding a "/" or a control character) is cut there, its slashes and
// control characters made "_", and followed by "-" and a short hash of the exact name, so that two
// different names never share a home. The name is the game's identity: its folder, its package and
// every copy of them share one home, and so do two different games of one name. False, with the
// reason, for a name that would lead out of the data folder (an absolute path or one with a ".."
// step) or that names no folder of its own.
bool GameHomeName(const std::string& latin1Name, const GameLocation& game, std::string& homeName, std::string& error);

// The readable part alone, the whole name homes had before such names took a hash.
bool ReadableHomeName(const std::string& latin1Name, const GameLocation& game, std::string& homeName,
                      std::string& error);

// The name the game's home had when homes were keyed by the game's path: the home's name, "-" and a
// short hash of the path.
std::string PathKeyedHomeName(const std::string& homeName, const GameLocation& game);

// Carries an older home of the game over to its home: when there is no home yet, the older one
// becomes it (moved, saves and all). When both exist the home is kept and the older one left as
// it was; `notice` then says so, once per older home: the home remembers what was said. Nothing is
// ever deleted. False with the reason when the older home cannot be moved.
bool CarryOverOlderHome(const std::string& olderHome, const std::string& home, std::string& notice, std::string& error);

// Creates the home when it is missing (private to the user) and brings its package up to date: a
// link to the game's package, or the game folder packed there. False with the reason when
// something cannot be made.
bool PrepareGameHome(const GameLocation& game, const std::string& home, std::string& error);

#endif
