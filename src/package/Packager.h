#ifndef ORVANE_PACKAGE_PACKAGER_H
#define ORVANE_PACKAGE_PACKAGER_H

#include "package/DatFile.h"

#include <iosfwd>
#include <string>
#include <vector>

// The packaging side of the player: what orvane-pack does. Each operation returns false with the
// reason in `error` (English, for the developer running the tool), naming the file concerned and
// giving the system's own reason when there is one.

// GAME_DIR/game.xml becomes the encoded entry "src", GAME_DIR/loadingscreen.xml (optional) the
// entry "loadingscreen", and every other file of the folder and of its subfolders an entry named
// by its path in the folder, with "/" between folders ("sprites/ball.png"), in name order, so
// that one folder always gives the same bytes. What the folder's ignore file names is left out
// (package/IgnoreList.h), and so are hidden files and folders (names beginning with ".") and
// symbolic links, these each with a line in `skipped`; game.xml and loadingscreen.xml always go
// in. Files are copied in chunks, never held whole. The output is replaced only by a complete
// package.
bool PackGame(const std::string& gameDirectory, const std::string& outputFileName, std::string& error,
              std::vector<std::string>* skipped = nullptr);

// What PackGame stores, in package order, without writing anything: first the entry "src" with
// the text of game.xml, not yet encoded, then the files it copies.
bool ListGameSources(const std::string& gameDirectory, const std::string& outputFileName,
                     std::vector<PackageSource>& sources, std::string& error,
                     std::vector<std::string>* skipped = nullptr);

// One line per table entry: name, size and offset, separated by tabs.
bool ListPackage(const std::string& packageFileName, std::ostream& out, std::string& error);

// Writes the entry each name gives the player into `directory`: "src" decoded back into game.xml,
// "loadingscreen" as loadingscreen.xml, the others under their own paths, subfolders created.
// Nothing is written when an entry name is not a path inside the folder, two entries would land
// in one file, an entry's bytes are not inside the package, or, unless `overwrite`, a file to
// write exists already. Symbolic links in `directory` are never followed. The paths written are
// appended to `written`.
bool ExtractPackage(const std::string& packageFileName, const std::string& directory, std::string& error,
                    bool overwrite = false, std::vector<std::string>* written = nullptr);

// Prints the encoded text of a game description, for games run from loose files.
bool EncodeDescriptionFile(const std::string& xmlFileName, std::ostream& out, std::string& error);

#endif
