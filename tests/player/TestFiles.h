#ifndef ORVANE_TESTS_PLAYER_TESTFILES_H
#define ORVANE_TESTS_PLAYER_TESTFILES_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

// A fresh folder, removed with everything in it at the end of the test.
class TempDirectory
{
public:
    TempDirectory()
    {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer.
        std::string pattern = testing::TempDir() + "orvane-XXXXXX";
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path = pattern;
    }
    ~TempDirectory()
    {
        // The overload taking an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string operator/(const std::string& name) const { return (path / name).string(); }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Makes a folder the working directory for the scope, then goes back.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::filesystem::path& directory) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The names of what a folder holds, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline mode_t Permissions(const std::string& path)
{
    struct stat status;
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Packages laid out byte by byte, independently of the writer under test.
inline std::string LittleEndian32(std::uint32_t value)
{
    std::string bytes;
    // Lowest byte first: 1000 is 0x3E8 and gives E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string PackageHeader(std::uint32_t count)
{
    return "EXEOV0.1" + LittleEndian32(count);
}

inline std::string PackageEntry(const std::string& name, std::int32_t size, std::int32_t offset)
{
    // The name always fills 1024 bytes, padded with zeros or cut, so an entry takes 1032 bytes.
    std::string field = name;
    field.resize(1024, '\0');
    return field + LittleEndian32(static_cast<std::uint32_t>(size)) +
           LittleEndian32(static_cast<std::uint32_t>(offset));
}

#endif
