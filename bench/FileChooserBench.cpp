// Opening the file chooser in a folder of 100,000 files: listing and sorting the folder, and the
// whole window from its creation to its first drawing (needs a display: run under Xvfb).

#include "dialogs/DialogLoop.h"
#include "dialogs/FolderListing.h"
#include "dialogs/OpenFile.h"

#include <FL/Fl.H>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int fileCount = 100000;

// A folder of empty files whose names mix cases and are created out of order; removed at exit.
class CrowdedFolder
{
public:
    CrowdedFolder()
    {
        char pattern[] = "/tmp/orvane-crowded-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        path = pattern;
        for (int i = 0; i < fileCount; ++i)
        {
            const int number = static_cast<int>((static_cast<long long>(i) * 7919) % fileCount);
            char name[32];
            std::snprintf(name, sizeof name, "%s%06d.dat", number % 2 ? "Save" : "save", number);
            const int file = open((path + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
            if (file >= 0)
                close(file);
        }
        std::filesystem::create_directory(path + "/Sub");
    }
    ~CrowdedFolder()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    CrowdedFolder(const CrowdedFolder&) = delete;
    CrowdedFolder& operator=(const CrowdedFolder&) = delete;

    std::string path;
};

const std::string& Crowded()
{
    static const CrowdedFolder folder;
    return folder.path;
}

void BM_ListFolderOf100000Files(benchmark::State& state)
{
    const std::string& folder = Crowded();
    for (auto _ : state)
        benchmark::DoNotOptimize(nw::ListFolder(folder));
}
BENCHMARK(BM_ListFolderOf100000Files)->Unit(benchmark::kMillisecond);

void BM_OpenFileChooserIn100000Files(benchmark::State& state)
{
    if (!nw::OpenDisplay())
    {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(Crowded());
    for (auto _ : state)
    {
        std::string answer;
        nw::OpenFile chooser("", true, answer);
        Fl::flush();
    }
    std::filesystem::current_path(previous);
}
BENCHMARK(BM_OpenFileChooserIn100000Files)->Unit(benchmark::kMillisecond);
} // namespace
