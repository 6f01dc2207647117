#include "instructions/StorageFile.h"

#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace storage;

namespace
{

std::vector<std::string> FilesIn(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TiXmlDocument Parsed(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return document;
}

std::string Printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

} // namespace

TEST(StorageFile, GroupPathsDropEmptyNames)
{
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
    for (const std::string name : {"a", "Joueur", "_x", "x1", "a-b.c:d", "\xe9t\xe9"})
        EXPECT_TRUE(IsStorableGroupName(name)) << name;
    for (const std::string name : {"", "1a", "-a", ".a", ":a", "a b", "a<b", "a>", "a=\"x\"", "a&b", "!--"})
        EXPECT_FALSE(IsStorableGroupName(name)) << name;
}

TEST(StorageFile, NumbersAreWrittenWithSixDecimalsAndReadFromTheirStart)
{
    EXPECT_EQ(StoredNumberText(12.5), "12.500000");
    EXPECT_EQ(StoredNumberText(0.1), "0.100000");
    EXPECT_EQ(StoredNumberText(-3), "-3.000000");
    EXPECT_EQ(StoredNumberText(1e20), "100000000000000000000.000000");
    EXPECT_DOUBLE_EQ(StoredNumber("0.100000"), 0.1);
    EXPECT_DOUBLE_EQ(StoredNumber(" 7 pommes"), 7);
    EXPECT_EQ(StoredNumber("pommes"), 0);
    EXPECT_EQ(StoredNumber(""), 0);
}

TEST(StorageFile, GroupsAreFoundAndMadeByFirstChildOfEachName)
{
    TiXmlDocument document = Parsed("<a><b n=\"1\" /><b n=\"2\" /></a><x />");
    EXPECT_STREQ(FindGroup(document, {"a", "b"})->Attribute("n"), "1");
    EXPECT_EQ(FindGroup(document, {"a", "c"}), nullptr);
    EXPECT_EQ(FindGroup(document, {"b"}), nullptr);
    EXPECT_EQ(FindGroup(document, {}), nullptr);

    EXPECT_EQ(MakeGroup(document, {"a", "b"}), FindGroup(document, {"a", "b"}));
    MakeGroup(document, {"x", "y", "z"})->SetAttribute("n", "3");
    EXPECT_EQ(Printed(document), "<a>\n    <b n=\"1\" />\n    <b n=\"2\" />\n</a>\n"
                                 "<x>\n    <y>\n        <z n=\"3\" />\n    </y>\n</x>\n");
}

TEST(StorageFile, TheDeclarationGoesFirstAndNeverTwice)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";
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

TEST(StorageFile, LoadingTellsAFileThatCannotBeOpenedFromOneThatDoesNotParse)
{
    TempDirectory folder;
    TiXmlDocument document;

    EXPECT_EQ(LoadStorageFile(folder / "missing.xml", document), FileState::Missing);
    EXPECT_STREQ(document.ErrorDesc(), "Failed to open file");
    EXPECT_FALSE(StorageFileExists(folder / "missing.xml"));
    EXPECT_EQ(LoadStorageFile(folder / "missing/save.xml", document), FileState::Missing);
    EXPECT_EQ(LoadStorageFile(folder.Path().string(), document), FileState::Unreadable);
    EXPECT_STREQ(document.ErrorDesc(), "Failed to open file");
    EXPECT_FALSE(StorageFileExists(folder.Path().string()));

    WriteFile(folder / "empty.xml", "");
    EXPECT_EQ(LoadStorageFile(folder / "empty.xml", document), FileState::Loaded);
    EXPECT_EQ(document.FirstChild(), nullptr);
    EXPECT_TRUE(StorageFileExists(folder / "empty.xml"));

    WriteFile(folder / "corrupt.xml", "<a><b v=\"1\" /></a><c><d");
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadStorageFile(folder / "corrupt.xml", document), FileState::Loaded);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(FindGroup(document, {"a", "b"}), nullptr);
}

TEST(StorageFile, SavingReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempDirectory folder;
    const std::string path = folder / "save.xml";
    WriteFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    TiXmlDocument document = Parsed("<a />");
    ASSERT_TRUE(SaveStorageFile(document, path));

    EXPECT_EQ(ReadFile(path), "<a />\n");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"save.xml"});
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(StorageFile, SavingThroughALinkUpdatesItsTarget)
{
    TempDirectory folder;
    std::filesystem::create_directory(folder / "real");
    WriteFile(folder / "real/save.xml", "old");
    std::filesystem::create_symlink(folder / "real/save.xml", folder / "link.xml");

    ASSERT_TRUE(SaveStorageFile(Parsed("<a />"), folder / "link.xml"));

    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.xml"));
    EXPECT_EQ(ReadFile(folder / "real/save.xml"), "<a />\n");
    EXPECT_EQ(FilesIn(folder.Path() / "real"), std::vector<std::string>{"save.xml"});
}

TEST(StorageFile, AFailedSaveLeavesNothingBehind)
{
    TempDirectory folder;
    TiXmlDocument document = Parsed("<a />");

    EXPECT_FALSE(SaveStorageFile(document, folder / "missing/save.xml"));
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(SaveStorageFile(document, folder / "taken"));
    {
        WorkingDirectory inFolder(folder.Path());
        EXPECT_FALSE(SaveStorageFile(document, ""));
    }

    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken"));
}
