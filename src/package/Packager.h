#ifndef ORVANE_PACKAGE_PACKAGER_H
#define ORVANE_PACKAGE_PACKAGER_H

#include "package/DatFile.h"

#include <string>
#include <vector>

// Packing a game folder, as orvane-pack does and as the tools that play a folder do. Each
// operation returns false with the reason in `error` (English, for the developer running the
// tool), naming the file concerned and giving the system's own reason when there is one.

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

// The bytes of a file, read whole.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

#endif
