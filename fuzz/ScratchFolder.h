#ifndef ORVANE_FUZZ_SCRATCHFOLDER_H
#define ORVANE_FUZZ_SCRATCHFOLDER_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// A folder of this process's own, removed at exit; in memory when the system has one, so that
// writing files, and flushing them to the disk, costs the runs little.
struct ScratchFolder
{
    ScratchFolder()
    {
        path = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/orvane-fuzz-XXXXXX");
        if (::mkdtemp(&path[0]))
            return;
        std::perror("no scratch folder");
        std::abort();
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void Empty() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            std::filesystem::remove_all(entry.path());
    }

    std::string path;
};

#endif
