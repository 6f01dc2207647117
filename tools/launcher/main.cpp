#include "launcher/Launcher.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The launcher's own folder: where it is installed, whatever path it was started by.
fs::path LauncherFolder(const char* startPath)
{
    std::error_code failure;
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    return (failure ? fs::absolute(startPath, failure) : self).parent_path();
}
} // namespace

int main(int argc, char* argv[])
{
    const fs::path folder = LauncherFolder(argc > 0 ? argv[0] : "orvane");
    const LauncherInstallation installation{(folder / ORVANE_DEMO_FROM_BIN).lexically_normal().string()};
    return RunLauncher(std::vector<std::string>(argv + 1, argv + argc), installation, std::cout, std::cerr);
}
