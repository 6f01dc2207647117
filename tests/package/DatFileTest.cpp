/*
 * Checks the package format with its reader and writer: a 12-byte header with the entry count,
 * then 1032 bytes per entry, then the file contents, which entries locate by size and by offset
 * from the start of the package. Some tests lay out the bytes by hand and read them; others go
 * through Create or Write and read the result back. The fixture supplies the folder, the package
 * path and the reader, and a successful Read has to come before extraction.
 */
#include "package/DatFile.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// The extracted bytes of an entry, or "<null>".
std::string Extract(DatFile& datFile, const std::string& name)
{
    // The marker tells an entry that gives nothing from one that is empty.
    return datFile.GetFile(name).value_or("<null>");
}

class DatFileTest : public testing::Test
{
protected:
    // Reads a package made of these bytes.
    void ReadPackage(const std::string& bytes)
    {
        WriteFile(package, bytes);
        // A fatal assertion ends this helper, not the test that called it.
        ASSERT_TRUE(datFile.Read(package));
    }

    std::string Extract(const std::string& name) { return ::Extract(datFile, name); }

    TempDirectory folder;
    // Built from folder, so it must be declared after it: members are initialised in declaration
    // order.
    std::string package = folder / "gam.eov";
    DatFile datFile;
};

TEST_F(DatFileTest, ReadsAPackageLaidOutByHand)
{
    // 12 + 2 * 1032 = 2076, the first byte after the table; src takes 2076 to 2080 and a.png
    // starts at 2081.
    const std::uint32_t data = 12 + 2 * 1032;
    ReadPackage(PackageHeader(2) + PackageEntry("src", 5, data) + PackageEntry("a.png", 3, data + 5) + "hello" +
                std::string("\0\1\2", 3));

    EXPECT_EQ(datFile.GetHeader().fileCount, 2u);
    EXPECT_TRUE(datFile.ContainsFile("src"));
    EXPECT_FALSE(datFile.ContainsFile("SRC")); // names are case-sensitive
    EXPECT_EQ(datFile.GetFileSize("a.png"), 3);
    EXPECT_EQ(Extract("src"), "hello");
    // The explicit length keeps the leading zero byte, which would otherwise end the text at once.
    EXPECT_EQ(Extract("a.png"), std::string("\0\1\2", 3));
}

TEST_F(DatFileTest, EmptyPackageContainsNothing)
{
    ReadPackage(PackageHeader(0));
    EXPECT_FALSE(datFile.ContainsFile("src"));
    EXPECT_FALSE(datFile.ContainsFile(""));
}

TEST_F(DatFileTest, FirstEntryOfANameWins)
{
    const std::uint32_t data = 12 + 2 * 1032;
    ReadPackage(PackageHeader(2) + PackageEntry("x", 2, data) + PackageEntry("x", 3, data + 2) + "ab" + "cde");
    EXPECT_EQ(datFile.GetFileSize("x"), 2);
    EXPECT_EQ(Extract("x"), "ab");
}

// Two callers share the loader's package: the bytes each extraction gives stay the caller's.
TEST_F(DatFileTest, ExtractedBytesOutliveLaterExtractions)
{
    const std::uint32_t data = 12 + 2 * 1032;
    ReadPackage(PackageHeader(2) + PackageEntry("x", 2, data) + PackageEntry("y", 3, data + 2) + "ab" + "cde");
    const std::optional<std::string> first = datFile.GetFile("x");
    EXPECT_EQ(datFile.GetFile("y"), "cde");
    EXPECT_FALSE(datFile.GetFile("z"));
    EXPECT_EQ(first, "ab");
    // Size 0 is the answer for an unknown name as well as for an empty file; GetFile tells them
    // apart.
    EXPECT_EQ(datFile.GetFileSize("z"), 0);
}

TEST_F(DatFileTest, MissingOrHeaderlessPackageIsEmpty)
{
    EXPECT_FALSE(datFile.Read(folder / "none.eov"));
    WriteFile(package, "EXEOV");
    // Five bytes cannot hold the 12-byte header, so reading fails and the reader is left with no
    // entries.
    EXPECT_FALSE(datFile.Read(package));
    EXPECT_EQ(datFile.GetHeader().fileCount, 0u);
    EXPECT_TRUE(datFile.GetEntries().empty());
}

// A truncated or lying table keeps its complete entries; entries whose bytes are not in the file
// are ignored, so a damaged package never reads out of bounds nor allocates by its count.
TEST_F(DatFileTest, DamagedTablesKeepOnlyCompleteInFileEntries)
{
    // Its bytes are its own name, at the start of the table, inside the file in every case.
    const std::string good = PackageEntry("good", 4, 12);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // In the absurd count row the second entry is complete, but it claims 100 bytes from 2076
    // where four remain. In the overflow row, 0x7FFFFFFF + 0x7FFFFFFF does not fit in a signed
    // 32-bit integer, so a bounds check must not add in that type. A name of 1024 bytes fills its
    // field and leaves no room for the ending zero.
    const Case cases[] = {
        {"table cut in its second entry", PackageHeader(3) + good + PackageEntry("cut", 1, 0).substr(0, 500)},
        {"table cut right after its first entry", PackageHeader(2) + good},
        {"absurd count", PackageHeader(4294967295u) + good + PackageEntry("past end", 100, 12 + 1032 * 2) + "data"},
        {"negative size", PackageHeader(2) + good + PackageEntry("bad", -1, 12) + "data"},
        {"negative offset", PackageHeader(2) + good + PackageEntry("bad", 1, -5) + "data"},
        {"offset plus size overflows", PackageHeader(2) + good + PackageEntry("bad", 0x7FFFFFFF, 0x7FFFFFFF) + "data"},
        {"name without terminating zero",
         PackageHeader(2) + good + PackageEntry(std::string(1024, 'n'), 1, 12) + "data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReadPackage(c.bytes);
        // The header reports the number of entries kept, not the number stored in the package.
        EXPECT_EQ(datFile.GetHeader().fileCount, datFile.GetEntries().size());
        EXPECT_EQ(Extract("good"), "good");
        for (const std::string& name :
             {std::string("cut"), std::string("past end"), std::string("bad"), std::string(1024, 'n')})
        {
            EXPECT_FALSE(datFile.ContainsFile(name));
            EXPECT_EQ(datFile.GetFileSize(name), 0);
            EXPECT_FALSE(datFile.GetFile(name));
        }
    }
}

TEST_F(DatFileTest, UnusableEntryDefersToTheNextOfItsName)
{
    ReadPackage(PackageHeader(2) + PackageEntry("x", 50, 12 + 2 * 1032) + PackageEntry("x", 2, 12 + 2 * 1032) + "ok");
    // The first x claims 50 bytes where two remain, so it is passed over and the second answers.
    EXPECT_EQ(datFile.GetFileSize("x"), 2);
    EXPECT_EQ(Extract("x"), "ok");
}

// A game keeps reading the package it opened, whatever then takes its name: removed, or replaced
// by another package (as a second launch repacks a game's home), and its entries are still those
// of the table it read.
TEST_F(DatFileTest, EntriesComeFromThePackageReadEvenOnceAnotherTakesItsName)
{
    ReadPackage(PackageHeader(1) + PackageEntry("x", 2, 12 + 1032) + "ab");
    const std::string replacement = package + ".new";
    WriteFile(replacement, PackageHeader(1) + PackageEntry("x", 3, 12 + 1032) + "xyz");
    std::filesystem::rename(replacement, package);
    EXPECT_EQ(Extract("x"), "ab");
    std::filesystem::remove(package);
    EXPECT_EQ(Extract("x"), "ab");

    // A located entry carries its own hold on the open file. The path no longer exists when Read
    // is called again, yet the entry must still give its bytes.
    const std::optional<EntryBytes> entry = datFile.Locate("x");
    ASSERT_TRUE(entry);
    datFile.Read(package);
    char bytes[2] = {};
    EXPECT_TRUE(entry->file->ReadWhole(entry->offset, bytes, entry->size));
    EXPECT_EQ(std::string(bytes, 2), "ab");
}

TEST_F(DatFileTest, PackageCutAfterReadingGivesNoBytes)
{
    ReadPackage(PackageHeader(1) + PackageEntry("x", 2, 12 + 1032) + "ab");
    // x needs bytes 1044 and 1045, and the cut leaves a length of 1045, one byte short. The table
    // read earlier still lists x, but extraction gives nothing rather than shortened content.
    std::filesystem::resize_file(package, 12 + 1032 + 1);
    EXPECT_TRUE(datFile.ContainsFile("x"));
    EXPECT_FALSE(datFile.GetFile("x"));
}

TEST_F(DatFileTest, CreateWithNoFilesWritesTheHeaderOnly)
{
    ASSERT_TRUE(datFile.Create({}, folder.Path().string(), package));
    EXPECT_EQ(ReadFile(package), PackageHeader(0));
}

TEST_F(DatFileTest, CreateThenReadGivesBackEveryFile)
{
    // Zero bytes and line endings would show up any text handling, the empty file takes a table
    // entry but no data, and b.bin before a.txt shows that names are not sorted.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"b.bin", std::string("\0\xFF\n\r\x1A", 5)}, {"empty", ""}, {"a.txt", std::string(70000, 'z')}};
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
    {
        WriteFile(folder / name, bytes);
        names.push_back(name);
    }
    ASSERT_TRUE(datFile.Create(names, folder.Path().string(), package));

    DatFile read;
    ASSERT_TRUE(read.Read(package));
    // Data starts at 12 + 3 * 1032 = 3108: b.bin lies there, empty and a.txt both start at 3113,
    // and the package ends at 73113.
    std::int32_t offset = 12 + 3 * 1032;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const auto& [name, bytes] = files[i];
        const sFileEntry& entry = read.GetEntries()[i];
        EXPECT_EQ(DatFile::EntryName(entry), name);
        EXPECT_EQ(entry.offset, offset); // in the given order, right after one another
        offset += entry.size;
        EXPECT_EQ(::Extract(read, name), bytes);
    }
    EXPECT_EQ(ReadFile(package).size(), static_cast<std::size_t>(offset));
}

TEST_F(DatFileTest, FailedCreateLeavesTheOutputUntouched)
{
    WriteFile(package, "previous package");
    WriteFile(folder / "present", "x");
    const std::string longName(1024, 'n');
    struct Case
    {
        std::vector<std::string> names;
        std::string message;
    };
    // The first row fails on its second file, after a readable one, so even a package already
    // begun must not replace the previous one.
    const Case cases[] = {
        {{"present", "missing"}, "File missing raise an error.\n"},
        {{longName}, "File " + longName + " has a name longer than 1023 bytes.\n"},
    };
    for (const Case& c : cases)
    {
        CaptureStdout();
        EXPECT_FALSE(datFile.Create(c.names, folder.Path().string(), package));
        EXPECT_EQ(GetCapturedStdout(), c.message);
        EXPECT_EQ(ReadFile(package), "previous package");
    }
    std::ostringstream messages;
    EXPECT_FALSE(DatFile::Write({{"x", "", "bytes"}}, folder / "no-such-folder/gam.eov", messages));
    EXPECT_EQ(messages.str(),
              "Package " + (folder / "no-such-folder/gam.eov") + " could not be written: No such file or directory\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2); // no temporary left
}

TEST_F(DatFileTest, APackageWrittenAgainKeepsItsPermissions)
{
    WriteFile(package, "previous package");
    ASSERT_EQ(::chmod(package.c_str(), 0640), 0);
    // Write has to carry the mode 0640 of the old package over to the new one.
    ASSERT_TRUE(DatFile::Write({{"x", "", "bytes"}}, package));
    EXPECT_EQ(Permissions(package), 0640u);
    ASSERT_TRUE(datFile.Read(package));
    EXPECT_EQ(Extract("x"), "bytes");
}

TEST_F(DatFileTest, NameOf1023BytesIsStored)
{
    // With its ending zero the name fills the 1024-byte field exactly; one byte more is refused by
    // Create.
    const std::string name(1023, 'n');
    ASSERT_TRUE(DatFile::Write({{name, "", "bytes"}}, package));
    ASSERT_TRUE(datFile.Read(package));
    EXPECT_EQ(Extract(name), "bytes");
}
} // namespace
