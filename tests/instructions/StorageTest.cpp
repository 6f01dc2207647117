/*
 * Runs the storage actions and conditions on real files in a temporary folder, then checks the
 * exact bytes on disk, the scene variables filled by reading, and the messages gathered in the
 * scene. A test writes through the two helpers or puts raw content at the path, then reads,
 * deletes or looks for a group by instruction name. Messages add up during a test, so an expected
 * list also covers its earlier steps, and an outcome missing from that list was silent. Listing
 * the folder shows whether a step left a copy or a temporary file behind.
 */
#include "instructions/InstructionFixture.h"

#include "diagnostics/Latin1.h"
#include "events/VariableChange.h"
#include "instructions/NonRegularFiles.h"
#include "instructions/StorageFile.h"
#include "model/XmlReading.h"
#include "player/TestFiles.h"

#include <tinyxml.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// First line of a file that a write instruction creates. Files put down raw by a test have none
// until a write adds it.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

class StorageTest : public InstructionFixture
{
protected:
    void WriteNumber(const std::string& path, const std::string& value)
    {
        Action("EcrireFichierExp", {file, path, value});
    }

    void WriteText(const std::string& path, const std::string& text) { Action("EcrireFichierTxt", {file, path, text}); }

    // Null means the scene has no such variable, which lets a test tell a variable that was never
    // created from one holding an empty or zero value.
    const Variable* SceneVariable(const std::string& name) const { return FindVariable(scene.variables, name); }

    std::vector<std::string> Errors() const { return scene.errors.errorMessages; }

    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so the names are sorted to be
        // comparable with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDirectory folder;
    // Built from the folder above it: members are initialised in declaration order, so swapping
    // the two would use the folder before it exists.
    const std::string file = folder / "save.xml";
};

TEST_F(StorageTest, WritesTheExampleLayoutByteForByte)
{
    WriteNumber("Joueur/Score", "12.5");
    // The second write has to find the element made by the first and add to it; a separate second
    // element of the same name would fail the byte comparison. Numbers are stored with six
    // decimals, so 12.5 becomes 12.500000.
    WriteText("Joueur/Nom", "Bob");
    EXPECT_EQ(ReadFile(file), declaration + "<Joueur>\n"
                                            "    <Score value=\"12.500000\" />\n"
                                            "    <Nom texte=\"Bob\" />\n"
                                            "</Joueur>\n");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StorageTest, EmptyGroupNamesAreDropped)
{
    // Splitting at the slashes gives a, an empty name, b and an empty name; without the empty ones
    // the path is a then b. The next path, with its leading slash, reaches the same element, so 2
    // replaces 1.
    WriteNumber("a//b/", "1");
    WriteNumber("/a/b", "2");
    EXPECT_EQ(ReadFile(file), declaration + "<a>\n    <b value=\"2.000000\" />\n</a>\n");

    // Only empty names here, so no group is left to hold the value: the write is refused with a
    // message and the file keeps its content.
    WriteNumber("//", "3");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Aucun groupe dans lequel enregistrer la valeur."});
    EXPECT_EQ(ReadFile(file), declaration + "<a>\n    <b value=\"2.000000\" />\n</a>\n");
}

TEST_F(StorageTest, AnotherFirstGroupIsASecondTopLevelElement)
{
    WriteNumber("a/k", "1");
    WriteText("x/y", "z");
    // Two top-level elements are not a well-formed XML document, yet the storage layout allows
    // them and the reader must take both back, as the checks below show.
    EXPECT_EQ(ReadFile(file), declaration + "<a>\n    <k value=\"1.000000\" />\n</a>\n"
                                            "<x>\n    <y texte=\"z\" />\n</x>\n");
    EXPECT_TRUE(Condition("GroupExists", {file, "x/y"}));
    EXPECT_TRUE(Condition("GroupExists", {file, "a"}));
    // The path is followed from the top: y exists, but under x, so looking for it under a fails.
    EXPECT_FALSE(Condition("GroupExists", {file, "a/y"}));
    EXPECT_TRUE(Condition("GroupExists", {file, "a/y"}, true));
    // An empty path names no group and holds as soon as the file can be read.
    EXPECT_TRUE(Condition("GroupExists", {file, ""}));

    Action("LireFichierTxt", {file, "x/y", "read"});
    EXPECT_EQ(SceneVariable("read")->Gettexte(), "z");
}

TEST_F(StorageTest, ANumberThenATextKeepBothAttributes)
{
    WriteNumber("p/s", "0.1");
    WriteText("p/s", "abc");
    // Writing the number again must replace the value attribute alone and leave texte as the
    // second write set it.
    WriteNumber("p/s", "0.1");
    EXPECT_EQ(ReadFile(file), declaration + "<p>\n    <s value=\"0.100000\" texte=\"abc\" />\n</p>\n");

    Action("LireFichierExp", {file, "p/s", "n"});
    Action("LireFichierTxt", {file, "p/s", "t"});
    // Exact equality is meant: the stored 0.100000 parses to the same double as the literal 0.1.
    EXPECT_EQ(SceneVariable("n")->Getvalue(), 0.1);
    EXPECT_EQ(SceneVariable("t")->Gettexte(), "abc");
}

TEST_F(StorageTest, ReadingWithoutTheAttributeLeavesTheVariableAlone)
{
    WriteNumber("p/only", "4");
    WriteText("p/word", "7 nains");

    // The group exists but has only a texte attribute. The variable is not even created, and its
    // absence is what the next check sees.
    Action("LireFichierExp", {file, "p/word", "missing"});
    EXPECT_EQ(SceneVariable("missing"), nullptr);
    FindOrCreateVariable(scene.variables, "kept").Settexte("old");
    Action("LireFichierTxt", {file, "p/only", "kept"});
    EXPECT_EQ(SceneVariable("kept")->Gettexte(), "old");
    // Reading with an empty path also changes nothing and reports nothing, unlike writing to a
    // path without groups.
    Action("LireFichierExp", {file, "", "missing"});
    EXPECT_EQ(SceneVariable("missing"), nullptr);
    EXPECT_TRUE(Errors().empty());

    Action("LireFichierExp", {file, "p/only", "created"});
    EXPECT_EQ(SceneVariable("created")->Getvalue(), 4);
    // One stored number can be read from the variable in both forms: its text is the short 4, not
    // the 4.000000 found in the file.
    EXPECT_EQ(SceneVariable("created")->Gettexte(), "4");
    Action("LireFichierTxt", {file, "p/word", "text"});
    EXPECT_EQ(SceneVariable("text")->Gettexte(), "7 nains");
    // The variable's number comes from the digits that start its text: "7 nains" gives 7.
    EXPECT_EQ(SceneVariable("text")->Getvalue(), 7);
}

TEST_F(StorageTest, ReadingReportsAMissingFileOrGroup)
{
    const std::string missing = folder / "none.xml";
    Action("LireFichierExp", {missing, "a", "v"});
    EXPECT_FALSE(Condition("GroupExists", {missing, "a"}));
    // An inverted condition turns the result round even when the file cannot be opened, so a
    // missing file makes this one true.
    EXPECT_TRUE(Condition("GroupExists", {missing, "a"}, true));
    WriteNumber("a/b", "1");
    // The file and group a exist by now, so the failure is about c and gets the second message,
    // which names both path and file.
    Action("LireFichierTxt", {file, "a/c", "v"});

    // Three attempts on the missing file leave a single message. The accented text is compared in
    // Latin-1, one byte per accented letter, as the messages hold it.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Impossible d'ouvrir le fichier " + missing + " : Failed to open file",
                                        "Impossible d'accéder à a/c dans le fichier "_latin1 + file}));
    // The report keeps parallel lists with one entry per message, so two errors mean two entries
    // in each of them.
    EXPECT_EQ(scene.errors.errorEvents, (std::vector<int>{-1, -1}));
    EXPECT_EQ(scene.errors.errorLevels, (std::vector<int>{2, 2}));
    EXPECT_EQ(scene.errors.errorImages, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(SceneVariable("v"), nullptr);
}

TEST_F(StorageTest, TextsKeepTheirBytesAndSpecialCharacters)
{
    // Mixes what a round trip through an XML attribute can spoil: a byte that is not valid UTF-8,
    // both kinds of quote, markup characters, a tab, a NUL and a line end of two characters.
    const char bytes[] = "Zo\xe9 & \"Al\" <'x'>\ttab\0\r\n.";
    // The length is given because of the NUL in the middle, where a string built from the pointer
    // alone would end. One is taken off for the terminator that the compiler adds to the literal.
    const std::string text(bytes, sizeof bytes - 1);
    WriteText("t", text);
    Action("LireFichierTxt", {file, "t", "v"});
    EXPECT_EQ(SceneVariable("v")->Gettexte(), text);
}

TEST_F(StorageTest, DeletingAGroupTakesItsContentAndKeepsItsSiblings)
{
    WriteNumber("a/b/c", "1");
    WriteNumber("a/d", "2");
    Action("DeleteGroupFichier", {file, "a/b"});
    EXPECT_EQ(ReadFile(file), declaration + "<a>\n    <d value=\"2.000000\" />\n</a>\n");

    Action("DeleteGroupFichier", {file, "a/nothing"}); // silently nothing
    // No group is left after splitting, which gives the first message expected below. The next
    // call gives the second, since z, the parent of d, is missing; only a missing last group under
    // an existing parent is silent.
    Action("DeleteGroupFichier", {file, "/"});
    Action("DeleteGroupFichier", {file, "z/d"});
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Aucun groupe disponible à supprimer"_latin1,
                                                  "Impossible d'accéder au groupe à supprimer"_latin1}));

    // Removing the last top-level element leaves the file in place with its declaration alone.
    Action("DeleteGroupFichier", {file, "a"});
    EXPECT_EQ(ReadFile(file), declaration);
    WriteNumber("a", "3"); // the declaration is not written twice
    EXPECT_EQ(ReadFile(file), declaration + "<a value=\"3.000000\" />\n");
}

// One duplicated attribute in the middle: the reader stops there, and rewriting what it read
// would lose every group after it. The file is kept beside before it is replaced.
TEST_F(StorageTest, AFileReadOnlyInPartIsKeptBesideBeforeItIsRewritten)
{
    // The second x inside c is the error. Elements a and c come before or at that point and are
    // kept, c with its first x only, while d comes after it and is lost to the reader.
    const std::string broken = "<a><b value=\"5\" /></a><c x=\"1\" x=\"2\" /><d value=\"6\" />";
    WriteFile(file, broken);
    testing::internal::CaptureStdout();
    Action("LireFichierExp", {file, "a/b", "v"});
    EXPECT_TRUE(Condition("FileExists", {file}));
    // False although d is in the file, because reading stopped at c. No message comes from this or
    // from the reads around it.
    EXPECT_FALSE(Condition("GroupExists", {file, "d"}));
    EXPECT_EQ(SceneVariable("v")->Getvalue(), 5);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"save.xml"}); // reading changes nothing

    WriteNumber("x", "1");
    // The first write left a file that can be read in full, so this one makes no further copy: the
    // folder ends with a single one.
    WriteNumber("x", "2");
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(ReadFile(file + ".unreadable-1"), broken);
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"save.xml", "save.xml.unreadable-1"}));
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Le fichier " + file +
                                       " n'a pu être lu qu'en partie : son contenu d'avant est gardé dans "_latin1 +
                                       file + ".unreadable-1"});
    // The write added the declaration that the raw content lacked. Group d is gone from here and
    // survives only in the copy.
    EXPECT_EQ(ReadFile(file),
              declaration + "<a>\n    <b value=\"5\" />\n</a>\n<c x=\"1\" />\n<x value=\"2.000000\" />\n");

    // Deleting a group is a write too; an earlier copy is never replaced.
    WriteFile(file, broken);
    testing::internal::CaptureStdout();
    Action("DeleteGroupFichier", {file, "a/b"});
    testing::internal::GetCapturedStdout();
    // The broken content was put back, so it is copied again, under the next free number.
    EXPECT_EQ(ReadFile(file + ".unreadable-2"), broken);
    EXPECT_EQ(ReadFile(file + ".unreadable-1"), broken);
    // Deleting, unlike writing, adds no declaration to a file that had none. Group a stays as an
    // empty element once b is gone.
    EXPECT_EQ(ReadFile(file), "<a />\n<c x=\"1\" />\n");
    EXPECT_EQ(Errors().size(), 2u);
}

// A well-formed file holding one element nested deeper than the reader goes: what comes before it
// is read. Written back with one indentation per level, the levels the reader took would make a
// file of a hundred megabytes, larger than any storage file may be: it is not replaced.
TEST_F(StorageTest, AFileNestedTooDeeplyIsReadUpToThereAndKeptAsItIs)
{
    std::string deep = "<k value=\"1\" />";
    // Counting from 0 up to and including the maximum opens one level too many, so the element h
    // lies beyond what the reader reaches, while k, in front, can still be read.
    for (int level = 0; level <= maxXmlNesting; ++level)
        deep += "<g>";
    deep += "<h value=\"2\" />";
    for (int level = 0; level <= maxXmlNesting; ++level)
        deep += "</g>";
    WriteFile(file, deep);

    testing::internal::CaptureStdout();
    Action("LireFichierExp", {file, "k", "v"});
    // With four spaces per level, n levels need about 4 × n²/2 spaces for the opening tags and as
    // many for the closing ones: for 5000 levels, some 50 million each.
    WriteNumber("n", "3");
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(SceneVariable("v")->Getvalue(), 1);
    EXPECT_EQ(ReadFile(file), deep);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"save.xml"});
    // The size refusal is the only message. The copy of a partly read file goes with its
    // replacement, so a refused save makes none.
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Impossible d'enregistrer dans le fichier " + file + " : il ferait plus de " +
                                       std::to_string(storage::maxStorageFileBytes) + " octets."});
}

TEST_F(StorageTest, AFileMarkedReadOnlyIsNeverReplaced)
{
    const std::string broken = "<a><b value=\"1\" /></a><c x=\"1\" x=\"2\" />";
    WriteFile(file, broken);
    // On POSIX, renaming over a file asks for write permission on its folder, not on the file, so
    // a read-only mode does not by itself prevent a replacement.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    testing::internal::CaptureStdout();
    WriteNumber("a/b", "2");
    Action("DeleteGroupFichier", {file, "a/b"});
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(ReadFile(file), broken);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"save.xml"});
    // Writing and deleting fail with the same text, which is listed once. The content is also
    // readable only in part, yet no copy is made, since nothing replaces it.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Impossible d'enregistrer dans le fichier " + file});
}

// The game's package and the player's own files are never saved into, by their name or through a
// link to them (a home's link to the user's package); the files beside them still are.
TEST_F(StorageTest, TheGamesOwnFilesAreNeverSavedInto)
{
    const std::string package = folder / "package.eov";
    WriteFile(package, "EXEOV0.1 the user's package");
    std::filesystem::create_symlink(package, folder / "gam.eov");
    // Only the link is reserved here, yet the loop below also expects a refusal under the
    // package's own path: the reservation covers the file that the link leads to.
    storage::ReserveFromSaves(folder / "gam.eov");

    for (const std::string& target : {folder / "gam.eov", package})
    {
        Action("EcrireFichierExp", {target, "a/b", "1"});
        Action("DeleteGroupFichier", {target, "a/b"});
    }
    WriteNumber("a/b", "2");
    EXPECT_EQ(ReadFile(package), "EXEOV0.1 the user's package");
    // Replacing the link by a regular file would leave the package intact too, so the link itself
    // has to be checked.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "gam.eov"));
    const std::string refused =
        " : c'est un fichier du jeu ou du programme qui le joue, qu'une sauvegarde ne remplace jamais.";
    // Each reported once: the report drops a message repeated at once.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Impossible d'enregistrer dans le fichier " + folder / "gam.eov" + refused,
                            "Impossible d'enregistrer dans le fichier " + package + refused,
                        }));
    EXPECT_NE(ReadFile(file).find("<b value=\"2.000000\" />"), std::string::npos);
}

// A FIFO, a socket or a device at the path is no file to the game: nothing opens it, nothing blocks
// and nothing replaces it.
TEST_F(StorageTest, WhatIsNotARegularFileIsNeitherReadNorReplaced)
{
    const std::vector<SpecialFile> specials = MakeSpecialFiles(folder.Path().string());
    // Opening a FIFO for reading normally waits for a writer and could hang the whole run. The
    // watchdog must live through the loop; its Released() then tells whether a read had to be
    // freed.
    const FifoWatchdog watchdog(folder / "fifo");
    std::vector<std::string> expected;
    for (const SpecialFile& special : specials)
    {
        EXPECT_FALSE(Condition("FileExists", {special.path})) << special.kind;
        EXPECT_TRUE(Condition("FileExists", {special.path}, true)) << special.kind;
        // The empty path is true for any file that can be read, so false here means that the path
        // was not read at all.
        EXPECT_FALSE(Condition("GroupExists", {special.path, ""})) << special.kind;
        Action("LireFichierTxt", {special.path, "a", "v"});
        Action("EcrireFichierTxt", {special.path, "a", "x"});
        Action("DeleteGroupFichier", {special.path, "a"});
        // The type is compared after all three actions, since a save that replaced the path would
        // have left a regular file there.
        EXPECT_EQ(FileType(special.path), special.type) << special.kind;
        expected.push_back("Impossible d'ouvrir le fichier " + special.path + " : Failed to open file");
        expected.push_back("Impossible d'enregistrer dans le fichier " + special.path);
        // This message names no file, so its text is the same for every kind and is expected only
        // once, after the first kind's two messages. The other two contain the path and so differ
        // each time.
        if (expected.size() == 2)
            expected.push_back("Impossible d'accéder au groupe à supprimer"_latin1);
    }
    EXPECT_EQ(Errors(), expected);
    EXPECT_FALSE(watchdog.Released()) << "a read blocked";
    EXPECT_EQ(SceneVariable("v"), nullptr);
}

TEST_F(StorageTest, AFilePastTheSizeBoundIsNeitherReadNorReplaced)
{
    WriteFile(file, "<a><b value=\"1\" texte=\"t\" /></a>");
    // Growing the file fills it with zero bytes up to one byte past the limit. The readable XML
    // stays at its start, so only the size can be the reason for refusing it.
    std::filesystem::resize_file(file, storage::maxStorageFileBytes + 1);
    // Taken after the resize, which changes the time itself; a later difference can then come only
    // from the instructions.
    const auto modified = std::filesystem::last_write_time(file);

    EXPECT_TRUE(Condition("FileExists", {file}));
    EXPECT_FALSE(Condition("GroupExists", {file, "a"}));
    Action("LireFichierExp", {file, "a/b", "n"});
    WriteNumber("a/b", "2");
    Action("DeleteGroupFichier", {file, "a/b"});

    const std::string size = std::to_string(storage::maxStorageFileBytes);
    // Here "il fait" speaks of the size of the file found on disk; a result that would grow too
    // large is reported with "il ferait" instead. The two failed reads share the first message,
    // the write and the delete the second.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Impossible d'ouvrir le fichier " + file + " : il fait plus de " + size + " octets.",
                  "Impossible d'enregistrer dans le fichier " + file + " : il fait plus de " + size + " octets."}));
    EXPECT_EQ(SceneVariable("n"), nullptr);
    EXPECT_EQ(std::filesystem::file_size(file), storage::maxStorageFileBytes + 1);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"save.xml"});
}

TEST_F(StorageTest, ATextLongerThanAVariableHoldsIsNotRead)
{
    // One byte more than a variable may hold. Writing has no such limit and succeeds without a
    // message; only the read into the variable is refused.
    WriteText("a", std::string(maxVariableTextLength + 1, 'x'));
    WriteText("b", "short");
    FindOrCreateVariable(scene.variables, "v").Settexte("before");
    Action("LireFichierTxt", {file, "a", "v"});
    EXPECT_EQ(SceneVariable("v")->Gettexte(), "before");
    Action("LireFichierTxt", {file, "b", "v"});
    EXPECT_EQ(SceneVariable("v")->Gettexte(), "short");
    // A hexadecimal escape runs on as long as hexadecimal digits follow. These end at a space and
    // at a p; a letter from a to f right after one would be swallowed.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Le texte de la variable v n'est pas chang\xE9 : il d\xE9passerait " +
                                                 std::to_string(maxVariableTextLength) + " octets."});
}

// Another player saving the same file holds the lock of its directory longer than a save waits.
TEST_F(StorageTest, ASaveThatCannotHaveTheLockInTimeIsReportedAndChangesNothing)
{
    WriteNumber("a", "1");
    const int otherPlayer = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A flock lock belongs to the open file description, not to the process, so this separate
    // descriptor stands in the way of the save even though the same process runs both.
    ASSERT_EQ(::flock(otherPlayer, LOCK_EX), 0);
    WriteNumber("b", "2");
    ::close(otherPlayer);

    EXPECT_EQ(ReadFile(file), declaration + "<a value=\"1.000000\" />\n");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Impossible d'enregistrer dans le fichier " + file +
                                                 " : un autre programme l'enregistre en ce moment."});
    // Closing the descriptor released the lock, so the same write now goes through.
    WriteNumber("b", "2");
    EXPECT_TRUE(Condition("GroupExists", {file, "b"}));
}

TEST_F(StorageTest, AFailedSaveKeepsTheOldFileAndReports)
{
    // The folder of the path does not exist, and the listing at the end shows that a save does not
    // create it.
    const std::string inMissingFolder = folder / "missing/save.xml";
    Action("EcrireFichierExp", {inMissingFolder, "a", "1"});
    std::filesystem::create_directory(folder / "dir");
    Action("EcrireFichierTxt", {folder / "dir", "a", "x"});

    EXPECT_EQ(Errors(), (std::vector<std::string>{"Impossible d'enregistrer dans le fichier " + inMissingFolder,
                                                  "Impossible d'enregistrer dans le fichier " + folder / "dir"}));
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"dir"});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "dir"));
}

TEST_F(StorageTest, GroupNamesTheFileCouldNotBeReadWithAreRefused)
{
    WriteNumber("a/b", "1");
    const std::string before = ReadFile(file);
    // An XML element name may hold no space and may not start with a digit. The message quotes
    // only the group at fault, b c, not the whole path, and the valid a in front of it is not
    // written either.
    WriteNumber("a/b c", "2");
    WriteText("1a", "x");
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Impossible d'enregistrer dans le fichier " + file +
                                                      " : \"b c\" n'est pas un nom de groupe valide."_latin1,
                                                  "Impossible d'enregistrer dans le fichier " + file +
                                                      " : \"1a\" n'est pas un nom de groupe valide."_latin1}));
}

// Each level indents its line by four more spaces: a thousand levels make a file of 4 MB, the most a
// storage file holds, and the reader reads no deeper than maxXmlNesting.
TEST_F(StorageTest, PathsNestedDeeperThanTheReaderReadsOrThanTheFileHoldsAreRefused)
{
    // path(3) gives "g/g/g/"; the empty name after the last slash is dropped, leaving three
    // groups.
    const auto path = [](int levels)
    {
        std::string groups;
        for (int level = 0; level < levels; ++level)
            groups += "g/";
        return groups;
    };
    // Just under the bound: the opening lines take 4 × (0 + … + 999) = 1998000 spaces and the
    // closing ones 1994004. With the tags that makes about 4.0 million bytes, against 4194304
    // allowed.
    WriteNumber(path(1000), "7");
    Action("LireFichierExp", {file, path(1000), "v"});
    ASSERT_NE(SceneVariable("v"), nullptr);
    EXPECT_EQ(SceneVariable("v")->Getvalue(), 7);

    std::filesystem::remove(file);
    // The depth is still allowed here, so the size is what refuses it.
    WriteNumber(path(maxXmlNesting), "8");
    // Adding g without a slash gives one group more than the maximum. The message is then about
    // the number of groups, although the file would be too large as well.
    const std::string tooDeep = path(maxXmlNesting) + "g";
    WriteNumber(tooDeep, "9");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The limits are spelled out as numbers, so changing either constant breaks this test, while
    // others build their text from the constant.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Impossible d'enregistrer dans le fichier " + file +
                                                      " : il ferait plus de 4194304 octets.",
                                                  "Impossible d'enregistrer dans le fichier " + file + " : le chemin " +
                                                      tooDeep + " a plus de 5000 groupes."}));
}

TEST_F(StorageTest, RelativePathsStartAtTheWorkingDirectory)
{
    WorkingDirectory inFolder(folder.Path());
    Action("EcrireFichierExp", {"relative.xml", "a", "1"});
    EXPECT_TRUE(std::filesystem::exists(folder / "relative.xml"));
    EXPECT_TRUE(Condition("FileExists", {"relative.xml"}));
    Action("DeleteFichier", {"relative.xml"});
    EXPECT_FALSE(std::filesystem::exists(folder / "relative.xml"));
}

TEST_F(StorageTest, FileExistsAndDeleteFichier)
{
    WriteFile(file, "");
    EXPECT_TRUE(Condition("FileExists", {file}));
    EXPECT_FALSE(Condition("FileExists", {file}, true));
    // An empty file counts as readable: it has no groups, yet the empty path holds.
    EXPECT_TRUE(Condition("GroupExists", {file, ""}));

    Action("DeleteFichier", {file});
    EXPECT_FALSE(Condition("FileExists", {file}));
    EXPECT_TRUE(Condition("FileExists", {file}, true));
    Action("DeleteFichier", {file}); // missing: nothing happens

    std::filesystem::create_directory(folder / "dir");
    // The folder is empty, and the C library's remove would delete an empty folder, so the action
    // has to tell it from a file. It does so without a message.
    Action("DeleteFichier", {folder / "dir"});
    EXPECT_FALSE(Condition("FileExists", {folder / "dir"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StorageTest, NoInstructionFailsOnOddParameters)
{
    WorkingDirectory inFolder(folder.Path());
    // The sets range from no parameters at all to fewer or more than an instruction uses, with
    // markup, a lone quote, paths made only of slashes, and the root folder as the file.
    const std::vector<std::vector<std::string>> parameterSets = {
        {}, {"", "", ""}, {"odd.xml", "<a>/&b;", "\""}, {"odd.xml", "a/b", ""}, {"/", "///", "x"},
    };
    testing::internal::CaptureStdout();
    for (const auto& parameters : parameterSets)
    {
        for (const std::string type : {"FileExists", "GroupExists"})
            for (bool inverted : {false, true})
                Condition(type, parameters, inverted);
        // Deleting the file comes last on purpose: whatever a set managed to write is gone again
        // before the next set and before the folder is checked.
        for (const std::string type : {"LireFichierExp", "LireFichierTxt", "EcrireFichierExp", "EcrireFichierTxt",
                                       "DeleteGroupFichier", "DeleteFichier"})
            Action(type, parameters);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(FilesInFolder().empty()); // written, deleted, and no temporary file left
}
} // namespace
