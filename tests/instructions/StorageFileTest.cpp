/*
 * Exercises storage files from text to disk: splitting group paths, checking names and numbers,
 * finding and making groups in a TinyXML document, then loading and saving that document. The
 * in-memory tests parse a literal, change the document and compare its printed form. The disk
 * tests each work in their own temporary folder and, after a save, compare the listing of a
 * directory as well as the file's content, so that a leftover temporary or an unexpected copy
 * fails the test. Locks and special files stand in for other players and for paths that must be
 * left alone.
 */
#include "instructions/StorageFile.h"

#include "instructions/NonRegularFiles.h"
#include "model/XmlReading.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace storage;

namespace
{

// Parse errors are not checked here: they stay in the returned document. The legacy encoding makes
// TinyXML take the bytes as they are instead of as UTF-8.
TiXmlDocument Parsed(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return document;
}

// The expected strings in the tests depend on the printer's default layout: four spaces for each
// level and a newline after each element.
std::string Printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

} // namespace

TEST(StorageFile, GroupPathsDropEmptyNames)
{
    // Empty pieces vanish wherever they stand: "a//b/" cuts into "a", "", "b", "" and leaves a and
    // b. Spaces belong to the name, so " c" keeps its leading one.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Joueur/Score", {"Joueur", "Score"}},
        {"a//b/", {"a", "b"}},
        {"/a", {"a"}},
        {"a", {"a"}},
        {"", {}},
        {"///", {}},
        {"a b/ c", {"a b", " c"}},
    };
    for (const auto& [path, groups] : cases)
        EXPECT_EQ(SplitGroupPath(path), groups) << path;
}

TEST(StorageFile, StorableNamesAreThoseTheReaderReadsBack)
{
    // The last name holds the byte E9 twice, which is not valid UTF-8 but is a letter in
    // ISO-8859-1, the encoding the declaration names.
    for (const std::string name : {"a", "Joueur", "_x", "x1", "a-b.c:d", "\xe9t\xe9"})
        EXPECT_TRUE(IsStorableGroupName(name)) << name;
    // Written into a tag, such names would be read back as something else: "a b" as element a
    // followed by an attribute, "!--" as the start of a comment.
    for (const std::string name : {"", "1a", "-a", ".a", ":a", "a b", "a<b", "a>", "a=\"x\"", "a&b", "!--"})
        EXPECT_FALSE(IsStorableGroupName(name)) << name;
}

TEST(StorageFile, NumbersAreWrittenWithSixDecimalsAndReadFromTheirStart)
{
    EXPECT_EQ(StoredNumberText(12.5), "12.500000");
    EXPECT_EQ(StoredNumberText(0.1), "0.100000");
    EXPECT_EQ(StoredNumberText(-3), "-3.000000");
    // This value is past the range of a 64-bit integer, and a double holds it exactly, so every
    // digit can be compared.
    EXPECT_EQ(StoredNumberText(1e20), "100000000000000000000.000000");
    EXPECT_DOUBLE_EQ(StoredNumber("0.100000"), 0.1);
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number. Text with no number at its start gives 0, as empty text does.
    EXPECT_DOUBLE_EQ(StoredNumber(" 7 pommes"), 7);
    EXPECT_EQ(StoredNumber("pommes"), 0);
    EXPECT_EQ(StoredNumber(""), 0);
}

TEST(StorageFile, GroupsAreFoundAndMadeByFirstChildOfEachName)
{
    TiXmlDocument document = Parsed("<a><b n=\"1\" /><b n=\"2\" /></a><x />");
    EXPECT_STREQ(FindGroup(document, {"a", "b"})->Attribute("n"), "1");
    EXPECT_EQ(FindGroup(document, {"a", "c"}), nullptr);
    // The search starts at the top level: b exists, but only below a.
    EXPECT_EQ(FindGroup(document, {"b"}), nullptr);
    // The explicit length 3 keeps the zero byte inside the name. A comparison that stopped there
    // would see "a" and wrongly find the first group.
    EXPECT_EQ(FindGroup(document, {std::string("a\0b", 3)}), nullptr); // the whole name counts
    // An empty path names no group, so the result is null and not the document itself.
    EXPECT_EQ(FindGroup(document, {}), nullptr);

    // A path that already exists gives back the same element, the first b, and adds nothing.
    EXPECT_EQ(MakeGroup(document, {"a", "b"}), FindGroup(document, {"a", "b"}));
    // Only the missing end of the path is made: x is reused, y and z are new. The printed document
    // below also shows that neither b was touched.
    MakeGroup(document, {"x", "y", "z"})->SetAttribute("n", "3");
    EXPECT_EQ(Printed(document), "<a>\n    <b n=\"1\" />\n    <b n=\"2\" />\n</a>\n"
                                 "<x>\n    <y>\n        <z n=\"3\" />\n    </y>\n</x>\n");
}

TEST(StorageFile, TheDeclarationGoesFirstAndNeverTwice)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";
    // The declaration goes ahead of a leading comment too. One that is already there stays as it
    // is, even when it names no encoding.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", declaration},
        {"<a />", declaration + "<a />\n"},
        {"<!-- c --><a />", declaration + "<!-- c -->\n<a />\n"},
        {declaration, declaration},
        {"<?xml version=\"1.0\" ?><a />", "<?xml version=\"1.0\" ?>\n<a />\n"},
    };
    for (const auto& [before, after] : cases)
    {
        TiXmlDocument document = Parsed(before);
        EnsureDeclaration(document);
        EXPECT_EQ(Printed(document), after) << before;
    }
}

TEST(StorageFile, LoadingTellsAFileThatCannotBeOpenedFromOneReadOnlyInPart)
{
    TempDirectory folder;
    WriteFile(folder / "empty.xml", "");
    WriteFile(folder / "whole.xml", "<a><b v=\"1\" /></a>\n");
    // The damage comes after the closed group a, so finding b shows that what was read before the
    // error is kept.
    WriteFile(folder / "corrupt.xml", "<a><b v=\"1\" /></a><c><d");
    WriteFile(folder / "stray.xml", "<a><b v=\"1\" /></a>stray text<c />");
    std::string deep = "<a><b v=\"1\" /></a>";
    // Counting from 0 to maxXmlNesting inclusive opens maxXmlNesting + 1 elements, one level more
    // than the bound. The group a is closed before them and stays readable.
    for (int level = 0; level <= maxXmlNesting; ++level)
        deep += "<c>";
    WriteFile(folder / "deep.xml", deep);
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling.xml");
    WriteFile(folder / "private.xml", "<a><b v=\"1\" /></a>");
    ASSERT_EQ(::chmod((folder / "private.xml").c_str(), 0), 0);
    // The superuser can read a file with no permission bits, so the expected result for
    // private.xml depends on who runs the test.
    const bool rootReadsAnything = ::geteuid() == 0;

    struct Case
    {
        std::string name;
        FileState state;
        bool holdsB;
    };
    // A missing directory and a link to nothing both count as a missing file. Using whole.xml as a
    // directory is a different failure and counts as unreadable.
    const Case cases[] = {
        {"missing.xml", FileState::Missing, false},
        {"missing/save.xml", FileState::Missing, false},
        {"dangling.xml", FileState::Missing, false},
        {"whole.xml/save.xml", FileState::Unreadable, false},
        {"empty.xml", FileState::Loaded, false},
        {"whole.xml", FileState::Loaded, true},
        {"corrupt.xml", FileState::ReadInPart, true},
        {"stray.xml", FileState::ReadInPart, true},
        {"deep.xml", FileState::ReadInPart, true},
        {"private.xml", rootReadsAnything ? FileState::Loaded : FileState::Unreadable, rootReadsAnything},
    };
    for (const Case& c : cases)
    {
        StorageFile file;
        // Keeps what the load prints out of the test output. Google Test allows one capture at a
        // time, so it must be ended before the next round starts.
        testing::internal::CaptureStdout();
        EXPECT_EQ(file.Load(folder / c.name), c.state) << c.name;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(file.Opened(), c.state == FileState::Loaded || c.state == FileState::ReadInPart) << c.name;
        EXPECT_EQ(StorageFileExists(folder / c.name), file.Opened()) << c.name;
        EXPECT_EQ(FindGroup(file.Document(), {"a", "b"}) != nullptr, c.holdsB) << c.name;
        if (!file.Opened())
        {
            EXPECT_STREQ(file.Document().ErrorDesc(), "Failed to open file") << c.name;
        }
    }
}

TEST(StorageFile, FilesPastTheSizeBoundAreNeitherReadNorWritten)
{
    TempDirectory folder;
    const std::string start = "<a><b v=\"1\" /></a>";
    // Padding with blanks brings the file to exactly maxStorageFileBytes, the largest size still
    // accepted. The next file is one byte longer.
    WriteFile(folder / "largest.xml", start + std::string(maxStorageFileBytes - start.size(), ' '));
    WriteFile(folder / "large.xml", start);
    std::filesystem::resize_file(folder / "large.xml", maxStorageFileBytes + 1);

    StorageFile largest;
    EXPECT_EQ(largest.Load(folder / "largest.xml"), FileState::Loaded);
    EXPECT_NE(FindGroup(largest.Document(), {"a", "b"}), nullptr);
    StorageFile large;
    EXPECT_EQ(large.Load(folder / "large.xml"), FileState::TooLarge);
    EXPECT_FALSE(large.Opened());
    EXPECT_EQ(FindGroup(large.Document(), {"a"}), nullptr);
    // Unlike the cases of the loading test, this file exists for StorageFileExists although it was
    // not opened.
    EXPECT_TRUE(StorageFileExists(folder / "large.xml"));

    // A document that would make a larger file is not saved: the old file stays.
    TiXmlDocument document = Parsed("<a />");
    // The attribute value alone is as long as the bound, so the markup around it is enough to pass
    // it.
    document.RootElement()->SetAttribute("texte", std::string(maxStorageFileBytes, 'x'));
    const SaveOutcome outcome = SaveStorageFile(document, folder / "largest.xml");
    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(outcome.tooLarge);
    EXPECT_EQ(std::filesystem::file_size(folder / "largest.xml"), maxStorageFileBytes);
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"large.xml", "largest.xml"}));
}

// The lock another player holds on the directory of the file (of its target through a link).
TEST(StorageFile, TheSaveLockIsTheFileDirectorysAndWaitsOnlySoLong)
{
    TempDirectory folder;
    std::filesystem::create_directory(folder / "real");
    WriteFile(folder / "real/save.xml", "<a />");
    std::filesystem::create_symlink("real/save.xml", folder / "link.xml");
    // An flock lock belongs to the open file description, so this separate open conflicts with the
    // locks taken below just as one in another process would.
    const int otherPlayer = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(otherPlayer, LOCK_EX), 0);
    const std::chrono::milliseconds patience{20};

    SaveLock beside;
    EXPECT_FALSE(beside.Take(folder / "save.xml", patience));
    {
        SaveLock throughLink;
        // The link lies in the locked folder but its target lies in real, so this succeeds only if
        // the lock is taken on the target's directory.
        EXPECT_TRUE(throughLink.Take(folder / "link.xml", patience));
        SaveLock sameTarget;
        // throughLink is still alive and holds real, so the direct path to the same file must
        // fail. This shows that both paths lead to one lock.
        EXPECT_FALSE(sameTarget.Take(folder / "real/save.xml", patience));
    }
    ::close(otherPlayer);
    // Closing the only descriptor of that open released its lock, so the path that failed at first
    // can now be taken.
    SaveLock released;
    EXPECT_TRUE(released.Take(folder / "save.xml", patience));
}

TEST(StorageFile, OnlyRegularFilesAreOpenedAndReadingNeverBlocks)
{
    TempDirectory folder;
    const std::vector<SpecialFile> specials = MakeSpecialFiles(folder.Path().string());
    // Opening a FIFO for reading normally waits for a writer, which would hang the test. The
    // watchdog has to exist before the first load, and its Released tells whether it had to step
    // in.
    const FifoWatchdog watchdog(folder / "fifo");
    for (const SpecialFile& special : specials)
    {
        StorageFile file;
        EXPECT_EQ(file.Load(special.path), FileState::Unreadable) << special.kind;
        EXPECT_FALSE(StorageFileExists(special.path)) << special.kind;
        EXPECT_FALSE(watchdog.Released()) << special.kind << ": the read blocked";
        EXPECT_EQ(FileType(special.path), special.type) << special.kind;
    }
}

TEST(StorageFile, SavingReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempDirectory folder;
    const std::string path = folder / "save.xml";
    WriteFile(path, "old");
    // Group read without access for others differs from both 0600 and 0644, so a new file's usual
    // mode would not pass for the kept one.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    TiXmlDocument document = Parsed("<a />");
    ASSERT_TRUE(SaveStorageFile(document, path).saved);

    EXPECT_EQ(ReadFile(path), "<a />\n");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"save.xml"});
    EXPECT_EQ(Permissions(path), 0640u);
}

TEST(StorageFile, SavingThroughALinkUpdatesItsTarget)
{
    TempDirectory folder;
    std::filesystem::create_directory(folder / "real");
    WriteFile(folder / "real/save.xml", "old");
    std::filesystem::create_symlink("real/save.xml", folder / "link.xml");

    ASSERT_TRUE(SaveStorageFile(Parsed("<a />"), folder / "link.xml").saved);

    // Renaming a new file onto the link itself would have turned it into a regular file and left
    // the target old. The link text is relative and must stay so.
    EXPECT_EQ(std::filesystem::read_symlink(folder / "link.xml"), "real/save.xml");
    EXPECT_EQ(ReadFile(folder / "real/save.xml"), "<a />\n");
    EXPECT_EQ(NamesIn(folder.Path() / "real"), std::vector<std::string>{"save.xml"});
}

TEST(StorageFile, AFailedSaveLeavesNothingBehind)
{
    TempDirectory folder;
    TiXmlDocument document = Parsed("<a />");
    // Passing bytes to keep checks that a save that fails does not leave a copy of them either.
    const std::string kept = "<kept";

    EXPECT_FALSE(SaveStorageFile(document, folder / "missing/save.xml", &kept).saved);
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(SaveStorageFile(document, folder / "taken", &kept).saved);
    EXPECT_FALSE(SaveStorageFile(document, folder / "taken/", &kept).saved);
    {
        // An empty path could be taken as relative to the current directory. Working inside the
        // folder makes any stray file show up in the listing below.
        WorkingDirectory inFolder(folder.Path());
        EXPECT_FALSE(SaveStorageFile(document, "", &kept).saved);
    }

    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken"));
}

// What a save must not replace: a file marked read-only, a link to nothing, anything that is not a
// regular file (as the superuser, a device would otherwise become a regular file).
TEST(StorageFile, SavingReplacesOnlyARegularFileItMayWrite)
{
    TempDirectory folder;
    const std::string readOnly = folder / "read-only.xml";
    WriteFile(readOnly, "<old />");
    // There is no exception for the superuser here, unlike in the loading test: the save must be
    // refused even where the system would allow the write.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    std::filesystem::create_symlink("nowhere.xml", folder / "dangling.xml");
    const std::string kept = "<kept";

    EXPECT_FALSE(SaveStorageFile(Parsed("<a />"), readOnly, &kept).saved);
    EXPECT_EQ(ReadFile(readOnly), "<old />");
    EXPECT_EQ(Permissions(readOnly), 0444u);

    EXPECT_FALSE(SaveStorageFile(Parsed("<a />"), folder / "dangling.xml", &kept).saved);
    EXPECT_EQ(FileType(folder / "dangling.xml"), S_IFLNK);

    const std::vector<SpecialFile> specials = MakeSpecialFiles(folder.Path().string());
    for (const SpecialFile& special : specials)
    {
        const SaveOutcome outcome = SaveStorageFile(Parsed("<a />"), special.path, &kept);
        EXPECT_FALSE(outcome.saved) << special.kind;
        EXPECT_EQ(outcome.keptCopy, "") << special.kind;
        EXPECT_EQ(FileType(special.path), special.type) << special.kind;
    }
    std::vector<std::string> untouched = {"dangling.xml", "read-only.xml"};
    for (const SpecialFile& special : specials)
        untouched.push_back(std::filesystem::path(special.path).filename());
    // The vectors are compared position by position, so the expected names are put in sorted order
    // first.
    std::sort(untouched.begin(), untouched.end());
    EXPECT_EQ(NamesIn(folder.Path()), untouched);
}

// A kill between the temporary's creation and the rename leaves the temporary: the next save of
// that file removes it, and only it.
TEST(StorageFile, SavingRemovesTheTemporariesAKilledSaveOfThatFileLeft)
{
    TempDirectory folder;
    // A temporary is named with a dot, the file name, ".saving-" and six letters or digits.
    const std::vector<std::string> stale = {".save.xml.saving-a1B2c3", ".save.xml.saving-ZZZZZZ"};
    // Near misses that must survive: five or seven characters at the end, a dot among the six, a
    // further extension, another file's name, a missing dot. The name ending in "locked" does fit
    // the pattern, and only its lock protects it.
    const std::vector<std::string> others = {".save.xml.saving-a1B2c",   ".save.xml.saving-a1B2c34",
                                             ".save.xml.saving-a1B2c.",  ".save.xml.saving-a1B2c3.bak",
                                             ".other.xml.saving-a1B2c3", "save.xml.saving-a1B2c3",
                                             ".save.xml.saving-",        ".save.xmlsaving-a1B2c3",
                                             "save.xml.unreadable-1",    ".save.xml.saving-locked"};
    for (const std::string& name : stale)
        WriteFile(folder / name, "<half");
    for (const std::string& name : others)
        WriteFile(folder / name, "mine");
    // "linked" has six letters, so this name fits the pattern as well. It is kept because it is a
    // link and not a regular file.
    std::filesystem::create_symlink("elsewhere", folder / ".save.xml.saving-linked");
    // Held locked, as a save in progress in another player holds its temporary.
    const int busy = ::open((folder / ".save.xml.saving-locked").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(SaveStorageFile(Parsed("<a />"), folder / "save.xml").saved);
    ::close(busy);

    std::vector<std::string> expected = others;
    expected.push_back(".save.xml.saving-linked");
    expected.push_back("save.xml");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder.Path()), expected);
}

TEST(StorageFile, TheBytesToKeepGoBesideTheFileUnderTheFirstFreeNumber)
{
    TempDirectory folder;
    const std::string path = folder / "save.xml";
    const char bytes[] = "<a><b x=\"1\" x=\"2\" /></a>\0\xff";
    // The size is given because the bytes contain a zero, where a plain C string would end.
    // Subtracting 1 leaves out only the terminator the compiler adds.
    const std::string broken(bytes, sizeof bytes - 1);
    WriteFile(path, broken);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    // Number 1 is taken, so the copy must go to number 2 and leave the earlier one intact.
    WriteFile(folder / "save.xml.unreadable-1", "earlier");

    const SaveOutcome outcome = SaveStorageFile(Parsed("<a />"), path, &broken);

    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.keptCopy, folder / "save.xml.unreadable-2");
    EXPECT_EQ(ReadFile(folder / "save.xml.unreadable-2"), broken);
    EXPECT_EQ(Permissions(folder / "save.xml.unreadable-2"), 0604u);
    EXPECT_EQ(ReadFile(folder / "save.xml.unreadable-1"), "earlier");
    EXPECT_EQ(ReadFile(path), "<a />\n");
}

// The temporary and the kept copy add to the name; a name as long as the system allows still saves.
TEST(StorageFile, TheLongestNamesStillSave)
{
    TempDirectory folder;
    // With NAME_MAX characters already used, anything added to the name would be refused by the
    // system, so the names derived from it have to be shortened.
    const std::string path = folder / std::string(NAME_MAX, 'n');
    WriteFile(path, "<a><b");
    const std::string kept = ReadFile(path);

    const SaveOutcome outcome = SaveStorageFile(Parsed("<a />"), path, &kept);

    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(ReadFile(path), "<a />\n");
    // The copy is found through the outcome, since its name cannot be the full file name with a
    // suffix.
    EXPECT_EQ(ReadFile(outcome.keptCopy), kept);
    // Just the saved file and the kept copy: the temporary is gone.
    EXPECT_EQ(NamesIn(folder.Path()).size(), 2u);
}
