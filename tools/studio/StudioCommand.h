#ifndef ORVANE_STUDIO_STUDIOCOMMAND_H
#define ORVANE_STUDIO_STUDIOCOMMAND_H

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// orvane-studio [FOLDER] [--no-browser]: serves the studio for the game of FOLDER (the current
// folder by default) until Ctrl+C or the page's Quit. `page` is the built page's folder.
int RunStudio(const std::vector<std::string>& arguments, const std::filesystem::path& page, std::ostream& out,
              std::ostream& err);

#endif
