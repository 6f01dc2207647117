#ifndef ORVANE_PACK_PACKAGECONTENTS_H
#define ORVANE_PACK_PACKAGECONTENTS_H

#include <iosfwd>
#include <string>
#include <vector>

// What orvane-pack does with a package besides making it. Each operation returns false with the
// reason in `error`, as the packer's do (package/Packager.h).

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
