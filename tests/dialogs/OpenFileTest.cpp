// The file chooser: listing and sorting, the path buttons, folders it cannot enter, the answers of
// "Ok" and "Cancel", and resizing; through its handlers and through real clicks.
#include "ScreenDriver.h"

#include "dialogs/Buttons.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/FolderListing.h"
#include "dialogs/ListBox.h"
#include "dialogs/MessageText.h"
#include "dialogs/OpenFile.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace screen;
namespace fs = std::filesystem;

namespace
{
using Names = std::vector<std::string>;

// Permissions only bind users other than root: a test run as root looks through nobody's eyes.
class AsUnprivilegedUser
{
public:
    AsUnprivilegedUser()
    {
        // Root can list a folder whatever its mode, so the refusals tested below would not happen.
        // Only the effective user changes, which lets the destructor return to root. For any other
        // user nothing is changed.
        if (geteuid() == 0)
            changed = seteuid(65534) == 0;
    }
    ~AsUnprivilegedUser()
    {
        // Root must be back before TearDown removes a folder that root created. Test bodies hold
        // this object as a local, so it ends in time.
        if (changed)
        {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // One object undoes one change of user; a copy would undo it a second time.
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    bool changed = false;
};

// A folder of sub-folders and files, made the working directory while the test runs:
//   Alpha/inner/deep.txt  beta/  Charlie/  locked/ (no permission)  A.txt  b.txt  C.txt  "new\nline"
class DialogFileChooser : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nw::OpenDisplay());
        // An array, not a pointer to a literal, because mkdtemp writes the final name over the
        // X's.
        char pattern[] = "/tmp/orvane-chooser-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // mkdtemp lets only the owner in. The tests that give up root must still be able to list
        // this folder.
        chmod(folder.c_str(), 0755);
        for (const char* sub : {"Alpha/inner", "beta", "Charlie", "locked"})
            fs::create_directories(folder / sub);
        for (const char* file : {"A.txt", "b.txt", "C.txt", "new\nline", "Alpha/inner/deep.txt"})
            std::ofstream(folder / file) << "x";
        // With no permission bits left, only root can list this folder.
        chmod((folder / "locked").c_str(), 0);
        previous = fs::current_path();
        fs::current_path(folder);
    }

    void TearDown() override
    {
        // The working directory is left before it is deleted, and "locked" gets its permissions
        // back so that an ordinary user can list and remove it too.
        fs::current_path(previous);
        chmod((folder / "locked").c_str(), 0755);
        fs::remove_all(folder);
    }

    // The folder's path below the root, as the chooser keeps it.
    std::string Below(const fs::path& path) const { return path.string().substr(1) + "/"; }

    static Names Captions(const nw::OpenFile& chooser)
    {
        Names captions;
        // In the order of the path, from the folder just below the root to the deepest one.
        for (const auto* button : chooser.pathButtons)
            captions.push_back(button->label());
        return captions;
    }

    static int IndexOf(const nw::ListBox& list, const std::string& name)
    {
        const auto found = std::find(list.Items().begin(), list.Items().end(), name);
        // A missing name fails the test but does not stop it, and the index returned is then the
        // number of items, one past the last row.
        EXPECT_NE(found, list.Items().end()) << name;
        return static_cast<int>(found - list.Items().begin());
    }

    fs::path folder;
    fs::path previous;
    std::string answer = "untouched";
};

TEST(DialogNameOrder, CaseIsIgnoredAndABeginningComesFirst)
{
    // The last pair fixes which case is compared: the underscore comes before lower-case letters
    // but after capitals, so "a_b" is less than "aab" only if letters are folded to lower case.
    const struct
    {
        const char* less;
        const char* more;
    } cases[] = {{"A", "b"}, {"b", "C"}, {"a", "ab"}, {"ab", "Abc"}, {"", "a"}, {"Zeta", "zetas"}, {"a_b", "aab"}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(nw::NameLess(c.less, c.more)) << c.less << " < " << c.more;
        EXPECT_FALSE(nw::NameLess(c.more, c.less)) << c.more << " < " << c.less;
    }
    // Names that differ only in case are equal, neither less than the other, as sorting requires.
    EXPECT_FALSE(nw::NameLess("abc", "ABC"));
}

TEST_F(DialogFileChooser, ListsFoldersAndFilesApartInCaseInsensitiveOrder)
{
    const auto contents = nw::ListFolder(folder.string());
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->folders, (Names{"Alpha", "beta", "Charlie", "locked"}));
    EXPECT_EQ(contents->files, (Names{"A.txt", "b.txt", "C.txt", "new\nline"}));

    fs::create_symlink(folder / "beta", folder / "toBeta");
    fs::create_symlink(folder / "A.txt", folder / "toA");
    // The target does not exist, so this link is neither a folder nor a file and must appear in
    // neither list. The other two are listed by what they point to.
    fs::create_symlink(folder / "gone", folder / "dangling");
    const auto withLinks = nw::ListFolder(folder.string());
    EXPECT_EQ(withLinks->folders, (Names{"Alpha", "beta", "Charlie", "locked", "toBeta"}));
    EXPECT_EQ(withLinks->files, (Names{"A.txt", "b.txt", "C.txt", "new\nline", "toA"}));

    // Only from here on: the links above had to be created with the rights of the folder's owner.
    AsUnprivilegedUser nobody;
    // A folder that cannot be read gives no listing at all, which callers can tell from the
    // listing of an empty folder.
    EXPECT_FALSE(nw::ListFolder((folder / "locked").string()));
    EXPECT_FALSE(nw::ListFolder((folder / "missing").string()));
}

TEST_F(DialogFileChooser, StartsInTheWorkingDirectoryWithOnePathButtonPerFolder)
{
    nw::OpenFile chooser("Ouvrir", true, answer);
    Names expected;
    // The path without its leading slash, one name per button: /tmp/x gives "tmp" and "x", and the
    // current button is number 1.
    for (const auto& part : folder.relative_path())
        expected.push_back(part.string());
    EXPECT_EQ(Captions(chooser), expected);
    EXPECT_EQ(chooser.CurrentPath(), Below(folder));
    EXPECT_EQ(chooser.CurrentButton(), static_cast<int>(expected.size()) - 1);
    EXPECT_TRUE(chooser.pathButtons.back()->Checked());
    EXPECT_FALSE(chooser.root->Checked());
    EXPECT_EQ(chooser.dirs->Items(), (Names{"Alpha", "beta", "Charlie", "locked"}));
    EXPECT_EQ(chooser.files->Items(), (Names{"A.txt", "b.txt", "C.txt", "new\nline"}));
    // Each path button 5 pixels right of the one before, on the root button's row.
    const Fl_Widget* before = chooser.root;
    for (const auto* button : chooser.pathButtons)
    {
        EXPECT_EQ(button->x(), before->x() + before->w() + 5);
        EXPECT_EQ(button->y(), chooser.root->y());
        before = button;
    }
}

TEST_F(DialogFileChooser, StartSkipsFoldersOnTheWayThatCannotBeListed)
{
    chmod((folder / "Alpha").c_str(), 0311); // entered, not listed
    // Entering needs only the execute bit, so the working directory can lie below a folder that
    // cannot be listed.
    fs::current_path(folder / "Alpha" / "inner");
    AsUnprivilegedUser nobody;
    nw::OpenFile chooser("", true, answer);
    // "Alpha" is dropped, and "inner" is not in the folder the chooser stands in.
    EXPECT_EQ(chooser.CurrentPath(), Below(folder));
}

TEST_F(DialogFileChooser, PathButtonsLeadBackAndStayUntilAnotherFolderIsEntered)
{
    nw::OpenFile chooser("", true, answer);
    const std::size_t start = chooser.pathButtons.size();
    chooser.on_dirs_click(IndexOf(*chooser.dirs, "Alpha"));
    // The row is looked up again because the first click has replaced the list with the folders
    // inside "Alpha".
    chooser.on_dirs_click(IndexOf(*chooser.dirs, "inner"));
    EXPECT_EQ(chooser.CurrentPath(), Below(folder) + "Alpha/inner/");
    EXPECT_EQ(chooser.files->Items(), Names{"deep.txt"});
    ASSERT_EQ(chooser.pathButtons.size(), start + 2);
    EXPECT_TRUE(chooser.pathButtons.back()->Checked());

    // Buttons count from 0, so start - 1 is the test folder, start is "Alpha" and start + 1 is
    // "inner". Going back moves the mark but keeps the two deeper buttons.
    chooser.on_path_button_click(start - 1);
    EXPECT_EQ(chooser.CurrentPath(), Below(folder));
    EXPECT_EQ(chooser.files->Items(), (Names{"A.txt", "b.txt", "C.txt", "new\nline"}));
    EXPECT_EQ(chooser.pathButtons.size(), start + 2);
    EXPECT_TRUE(chooser.pathButtons[start - 1]->Checked());
    EXPECT_FALSE(chooser.pathButtons.back()->Checked());

    // Going forward again through a kept button.
    chooser.on_path_button_click(start + 1);
    EXPECT_EQ(chooser.CurrentPath(), Below(folder) + "Alpha/inner/");

    chooser.on_path_button_click(start - 1);
    // Entering a folder drops the buttons beyond the current one before adding its own: start + 2
    // buttons become start + 1, with "beta" where "Alpha" was.
    chooser.on_dirs_click(IndexOf(*chooser.dirs, "beta"));
    Names captions = Captions(chooser);
    EXPECT_EQ(captions.size(), start + 1);
    EXPECT_EQ(captions.back(), "beta");

    // The root has its own button outside the row, hence the empty path and the index -1. The row
    // itself stays, as with any step back.
    chooser.on_root_click();
    EXPECT_EQ(chooser.CurrentPath(), "");
    EXPECT_TRUE(chooser.root->Checked());
    EXPECT_EQ(chooser.CurrentButton(), -1);
    EXPECT_EQ(chooser.pathButtons.size(), start + 1);
    EXPECT_NE(std::find(chooser.dirs->Items().begin(), chooser.dirs->Items().end(), "tmp"),
              chooser.dirs->Items().end());
}

TEST_F(DialogFileChooser, AFolderThatCannotBeListedLeavesTheChooserWhereItWas)
{
    AsUnprivilegedUser nobody;
    nw::OpenFile chooser("", true, answer);
    chooser.on_dirs_click(IndexOf(*chooser.dirs, "Alpha"));
    // Steps back out of "Alpha" so that a button is kept beyond the current one. A refused folder
    // must not drop that button either, which means the listing has to succeed before the row is
    // changed.
    chooser.on_path_button_click(chooser.pathButtons.size() - 2);
    const Names captions = Captions(chooser);
    const std::string path = chooser.CurrentPath();

    chooser.on_dirs_click(IndexOf(*chooser.dirs, "locked"));
    chooser.enter_folder("missing");
    EXPECT_EQ(Captions(chooser), captions);
    EXPECT_EQ(chooser.CurrentPath(), path);
    EXPECT_TRUE(chooser.pathButtons[chooser.CurrentButton()]->Checked());
    EXPECT_EQ(chooser.dirs->Items(), (Names{"Alpha", "beta", "Charlie", "locked"}));
    EXPECT_FALSE(chooser.set_dir((folder / "locked").string()));
}

TEST_F(DialogFileChooser, OkAnswersTheFullPathOfTheNameInTheField)
{
    {
        nw::OpenFile chooser("", true, answer);
        chooser.on_open_click(); // nothing selected, nothing typed
        // Nothing here calls show, so the constructor has already opened the window.
        EXPECT_TRUE(chooser.shown());
        EXPECT_EQ(answer, "untouched");

        chooser.fileName->value("not-yet.txt");
        chooser.on_open_click();
        EXPECT_FALSE(chooser.shown());
        // The file does not have to exist. The answer starts with a slash although the chooser
        // keeps its path without one.
        EXPECT_EQ(answer, (folder / "not-yet.txt").string());
    }
    {
        nw::OpenFile chooser("", true, answer);
        // Selecting a row copies its name to the field unchanged, line break included, and Ok
        // reads it from there.
        chooser.on_files_click(IndexOf(*chooser.files, "new\nline"));
        EXPECT_STREQ(chooser.fileName->value(), "new\nline");
        chooser.on_open_click();
        EXPECT_EQ(answer, (folder / "new\nline").string());
    }
    {
        nw::OpenFile chooser("", true, answer);
        // Works without a click handler before it: the double click chooses the row, answers and
        // closes by itself.
        chooser.on_files_double_click(IndexOf(*chooser.files, "b.txt"));
        EXPECT_FALSE(chooser.shown());
        EXPECT_EQ(answer, (folder / "b.txt").string());
    }
    answer = "untouched";
    {
        // A selected file with the field emptied closes without an answer.
        nw::OpenFile chooser("", true, answer);
        // The selected row is what differs from the first block, where Ok with an empty field left
        // the window open. The check at the end of the test covers the answer here too.
        chooser.on_files_click(0);
        chooser.fileName->value("");
        chooser.on_open_click();
        EXPECT_FALSE(chooser.shown());
    }
    nw::OpenFile chooser("", true, answer);
    chooser.fileName->value("typed");
    chooser.on_cancel_click();
    EXPECT_FALSE(chooser.shown());
    EXPECT_EQ(answer, "untouched");
}

TEST_F(DialogFileChooser, LayoutKeepsTheListsSideBySideAndTheButtonsAtTheRight)
{
    nw::OpenFile chooser("", true, answer);
    EXPECT_EQ(chooser.w(), 500);
    EXPECT_EQ(chooser.h(), 300);
    // The start size, a larger one and a smaller one. The odd width shows who gets the spare
    // pixel: half of 801 is 400, so the files list is 401 wide and no column stays empty.
    for (const auto& size : {std::pair{500, 300}, std::pair{801, 450}, std::pair{300, 200}})
    {
        // Called directly, so the new layout must be complete when resize returns, without the
        // event loop.
        chooser.resize(chooser.x(), chooser.y(), size.first, size.second);
        const int half = size.first / 2;
        EXPECT_EQ(chooser.dirs->x(), 0);
        EXPECT_EQ(chooser.dirs->w(), half);
        EXPECT_EQ(chooser.files->x(), half);
        EXPECT_EQ(chooser.files->w(), size.first - half);
        EXPECT_EQ(chooser.files->y(), chooser.dirs->y());
        EXPECT_EQ(chooser.files->h(), chooser.dirs->h());
        EXPECT_EQ(chooser.dirs->y(), chooser.dirsLabel->y() + chooser.dirsLabel->h());
        EXPECT_EQ(chooser.dirsLabel->y(), chooser.root->y() + chooser.root->h() + 5);
        EXPECT_EQ(chooser.filesLabel->x(), half);
        EXPECT_EQ(chooser.fileLabel->y(), chooser.dirs->y() + chooser.dirs->h() + 8);
        EXPECT_EQ(chooser.fileName->x(), half + chooser.fileLabel->w());
        EXPECT_EQ(chooser.fileName->x() + chooser.fileName->w(), size.first - 5);
        EXPECT_EQ(chooser.ok->x() + chooser.ok->w(), size.first - 25);
        EXPECT_EQ(chooser.ok->y(), chooser.fileName->y() + chooser.fileName->h() + 5);
        EXPECT_EQ(chooser.cancel->x() + chooser.cancel->w(), chooser.ok->x() - 5);
        // The rows are chained from the top and this one ends at the window's bottom edge, so the
        // lists have to take up any change in height.
        EXPECT_EQ(chooser.cancel->y() + chooser.cancel->h(), size.second);
    }
}

class DialogFileChooserOnScreen : public DialogFileChooser
{
protected:
    // Clicks the row of the list showing that name.
    static Xdotool ClickRow(nw::OpenFile& chooser, nw::ListBox& list, const std::string& name, int clicks = 1)
    {
        const int row = IndexOf(list, name);
        // RowTop already counts from the top of the window, so only x needs the list's position
        // added. Half a row further down is the middle of the row.
        return ClickIn(chooser, list.x() + 20, list.RowTop(row) + list.RowHeight() / 2, clicks);
    }

    // Runs the loop until the condition holds, for at most two seconds.
    template <typename Condition> static bool Within(Condition condition)
    {
        for (int i = 0; i < 200 && !condition(); ++i)
            Fl::wait(0.01);
        // Asked once more after the last wait, so a change that arrives in that wait still counts.
        return condition();
    }
};

TEST_F(DialogFileChooserOnScreen, ClicksEnterFoldersGoBackAndChooseAFile)
{
    nw::OpenFile chooser("Choisir", true, answer);
    WaitUntilShown(chooser);
    const std::size_t start = chooser.pathButtons.size();

    ClickRow(chooser, *chooser.dirs, "Alpha");
    // The click is handled only while the loop runs, so the path is polled, not compared at once.
    EXPECT_TRUE(Within([&] { return chooser.CurrentPath() == Below(folder) + "Alpha/"; }));
    ASSERT_EQ(chooser.pathButtons.size(), start + 1);

    const nw::ToggleButton& back = *chooser.pathButtons[start - 1];
    ClickIn(chooser, CentreX(back), CentreY(back));
    EXPECT_TRUE(Within([&] { return chooser.CurrentPath() == Below(folder); }));
    EXPECT_EQ(chooser.pathButtons.size(), start + 1);

    // Ok with nothing chosen keeps the window open.
    ClickIn(chooser, CentreX(*chooser.ok), CentreY(*chooser.ok)).Wait();
    // Passes only if the window is still open when the wait runs out, so this line takes the full
    // time.
    EXPECT_FALSE(Within([&] { return !chooser.shown(); }));

    ClickRow(chooser, *chooser.files, "C.txt").Wait();
    // Ok reads the field, so the name must have arrived there before the next click.
    EXPECT_TRUE(Within([&] { return std::string(chooser.fileName->value()) == "C.txt"; }));
    ClickIn(chooser, CentreX(*chooser.ok), CentreY(*chooser.ok));
    RunUntilHidden(chooser);
    EXPECT_EQ(answer, (folder / "C.txt").string());
}

TEST_F(DialogFileChooserOnScreen, DoubleClickChoosesAndCloseOrCancelAnswerNothing)
{
    {
        nw::OpenFile chooser("", true, answer);
        WaitUntilShown(chooser);
        // Two clicks 50 milliseconds apart, close enough for FLTK to count them as a double click.
        ClickRow(chooser, *chooser.files, "b.txt", 2);
        RunUntilHidden(chooser);
        EXPECT_EQ(answer, (folder / "b.txt").string());
    }
    answer = "untouched";
    {
        nw::OpenFile chooser("", true, answer);
        WaitUntilShown(chooser);
        // Gives the window something it could answer with, so that an untouched answer shows the
        // name was ignored.
        chooser.fileName->value("typed");
        RequestClose(chooser);
        RunUntilHidden(chooser);
    }
    nw::OpenFile chooser("", true, answer);
    WaitUntilShown(chooser);
    chooser.fileName->value("typed");
    ClickIn(chooser, CentreX(*chooser.cancel), CentreY(*chooser.cancel));
    RunUntilHidden(chooser);
    EXPECT_EQ(answer, "untouched");
}

TEST_F(DialogFileChooserOnScreen, ResizedByTheWindowSystemItLaysItselfOutAgain)
{
    nw::OpenFile chooser("", true, answer);
    WaitUntilShown(chooser);
    ResizeFromOutside(chooser, 700, 420);
    // The request goes over another connection, and the window learns its new size only through an
    // event. The layout is checked after that: half of 700 is 350, and Ok ends at 700 - 25 = 675.
    EXPECT_TRUE(Within([&] { return chooser.w() == 700 && chooser.h() == 420; }));
    EXPECT_EQ(chooser.dirs->w(), 350);
    EXPECT_EQ(chooser.files->x(), 350);
    EXPECT_EQ(chooser.ok->x() + chooser.ok->w(), 675);
}
} // namespace
