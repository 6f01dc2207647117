#include "studio/StudioCommand.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char* argv[])
{
    // The built page lies where the installation puts it, from the studio's own folder.
    std::error_code failure;
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    const fs::path page = (self.parent_path() / ORVANE_STUDIO_PAGE_FROM_BIN).lexically_normal();
    return RunStudio(std::vector<std::string>(argv + 1, argv + argc), page, std::cout, std::cerr);
}
