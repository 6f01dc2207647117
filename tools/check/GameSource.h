#ifndef ORVANE_CHECK_GAMESOURCE_H
#define ORVANE_CHECK_GAMESOURCE_H

#include "check/Checker.h"

#include <string>

// A game's description and where its files are, as the checker finds them from a path.
struct GameSource
{
    std::string xml;
    std::string file; // names the description in findings: "dir/game.xml", "game.eov(src)"
    ResourceLookup find;
};

// Where the player finds the files a game folder names: in the folder, unless its ignore file
// leaves them out of the package the folder is played as. False, with the reason, when the ignore
// file cannot be read.
bool GameFolderLookup(const std::string& folder, ResourceLookup& find, std::string& error);

// A folder gives its game.xml, else the package gam.eov in it, else its loose src; any other file
// is read as a package. False, with the reason, when the path holds no readable description;
// `file` then names the file that could not be read.
bool OpenGameSource(const std::string& path, GameSource& source, std::string& error);

#endif
