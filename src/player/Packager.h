#ifndef ORVANE_PLAYER_PACKAGER_H
#define ORVANE_PLAYER_PACKAGER_H

#include <iosfwd>
#include <string>
#include <vector>

// The packaging side of the player: what orvane-pack does. Each operation returns false with the
// reason in `error` (English, for the developer running the tool).

// GAME_DIR/game.xml becomes the encoded entry "src", GAME_DIR/loadingscreen.xml (optional) the
// entry "loadingscreen", and every other regular file at the top of GAME_DIR an entry of its own
// name, in name order, so that one folder always gives the same bytes. The output is replaced
// only by a complete package.
bool PackGame(const std::string& gameDirectory, const std::string& outputFileName, std::string& error);

// One line per table entry: name, size and offset, separated by tabs.
bool ListPackage(const std::string& packageFileName, std::ostream& out, std::string& error);

// Writes the entry each name gives the player into `directory`: "src" decoded back into game.xml,
// "loadingscreen" as loadingscreen.xml, the others under their own names. Nothing is written when
// an entry name is not a plain file name, two entries would land in one file, or an entry's bytes
// are not inside the package.
bool ExtractPackage(const std::string& packageFileName, const std::string& directory, std::string& error);

// Prints the encoded text of a game description, for games run from loose files.
bool EncodeDescriptionFile(const std::string& xmlFileName, std::ostream& out, std::string& error);

// The command line of orvane-pack (arguments without the program name); returns the exit code.
int RunPackCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

#endif
