#ifndef ORVANE_TESTS_INSTRUCTIONS_NONREGULARFILES_H
#define ORVANE_TESTS_INSTRUCTIONS_NONREGULARFILES_H

// Paths that are not regular files, for the storage tests: what a save must leave alone and a
// read must not open.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

struct SpecialFile
{
    std::string kind;
    std::string path;
    mode_t type; // S_IFIFO, S_IFSOCK, S_IFCHR, S_IFDIR
};

// The file type at the path, without following a link; 0 when there is nothing.
inline mode_t FileType(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A FIFO, a socket, a directory and, where the process may make one, a character device (the null
// device's numbers), each named after its kind in the folder.
inline std::vector<SpecialFile> MakeSpecialFiles(const std::string& folder)
{
    std::vector<SpecialFile> files = {{"fifo", folder + "/fifo", S_IFIFO},
                                      {"socket", folder + "/socket", S_IFSOCK},
                                      {"directory", folder + "/directory", S_IFDIR}};
    EXPECT_EQ(::mkfifo(files[0].path.c_str(), 0666), 0);
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, files[1].path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(unixSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << files[1].path;
    ::close(unixSocket);
    EXPECT_EQ(::mkdir(files[2].path.c_str(), 0777), 0);
    const std::string device = folder + "/device";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
        files.push_back({"device", device, S_IFCHR});
    return files;
}

// Frees whatever opened the FIFO for reading and waits for a writer: a few seconds after it starts,
// it opens the FIFO for writing and closes it again. Whether it had to is the test's verdict.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(std::string fifo) : fifo(std::move(fifo)), thread([this] { Watch(); }) {}
    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
    }
    bool Released() const { return released; }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (wake.wait_for(lock, std::chrono::seconds(5), [this] { return done; }))
            return;
        while (!done)
        {
            // Opening for writing without blocking succeeds only while a reader has it open.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
            {
                released = true;
                ::close(writer);
            }
            wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return done; });
        }
    }

    std::string fifo;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> released{false};
    std::thread thread;
};

#endif
