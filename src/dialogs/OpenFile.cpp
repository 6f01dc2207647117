/*
 * Builds a file chooser window whose answer is a full path written into the caller's string.
 * Moving to another folder refills both lists through set_dir and updates path, current and the
 * row of path buttons, which have to agree. Clicking a file only fills the name field; confirming
 * joins rootName, path and that field. After a step back the row may hold buttons beyond current,
 * and they stay until another folder is entered.
 */
#include "dialogs/OpenFile.h"

#include "dialogs/Buttons.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/DialogText.h"
#include "dialogs/FolderListing.h"
#include "dialogs/ListBox.h"
#include "dialogs/MessageText.h"
#include "dialogs/Styles.h"

#include <FL/Fl_Input.H>

#include <algorithm>
#include <filesystem>

namespace nw
{
namespace
{
constexpr int initialWidth = 500;
constexpr int initialHeight = 300;
constexpr int smallestWidth = 200;
constexpr int smallestHeight = 150;

// The non-empty components of a path, separated by "/" or "\".
std::vector<std::string> Components(const std::string& fullPath)
{
    // The added "/" flushes the last component, and empty ones are dropped: "/home//user" gives
    // "home" and "user".
    std::vector<std::string> components;
    std::string component;
    for (const char c : fullPath + "/")
        if (c == '/' || c == '\\')
        {
            if (!component.empty())
                components.push_back(component);
            component.clear();
        }
        else
            component += c;
    return components;
}

} // namespace

// Keeps a reference to answer, so the caller's string must outlive the window.
OpenFile::OpenFile(const std::string& title, bool fileNameField, std::string& answer)
    : Fl_Double_Window(initialWidth, initialHeight), answer(answer)
{
    RegisterStyles();
    copy_label(DialogTitle(title).c_str());
    color(ToFlColor(windowColour));
    // The window's own callback runs when the user closes it, so closing acts as "Cancel".
    callback(CallHandler<OpenFile, &OpenFile::on_cancel_click>, this);

    root = new ToggleButton(5, 5, rootName);
    root->callback(CallHandler<OpenFile, &OpenFile::on_root_click>, this);
    dirsLabel = new MessageText(0, 0, "Directories:");
    filesLabel = new MessageText(0, 0, "Files:");
    fileLabel = new MessageText(0, 0, "File: ");
    dirs = new ListBox(0, 0, 1, 1);
    dirs->onClick = [this](int index) { on_dirs_click(index); };
    files = new ListBox(0, 0, 1, 1);
    files->onClick = [this](int index) { on_files_click(index); };
    files->onDoubleClick = [this](int index) { on_files_double_click(index); };
    fileName = new Fl_Input(0, 0, 1, TextFieldHeight());
    ok = new Button(0, 0, "Ok");
    ok->callback(CallHandler<OpenFile, &OpenFile::on_open_click>, this);
    cancel = new Button(0, 0, "Cancel");
    cancel->callback(CallHandler<OpenFile, &OpenFile::on_cancel_click>, this);
    if (!fileNameField)
    {
        // Even hidden, the field receives the name of a clicked file, because on_open_click reads
        // it from there.
        fileLabel->hide();
        fileName->hide();
    }
    // Widgets built since the base constructor became children of the window by themselves; from
    // here on, AddPathButton has to add its buttons explicitly.
    end();
    // Resizing lays the widgets out again rather than stretching them.
    resizable(nullptr);
    size_range(smallestWidth, smallestHeight);
    // The widgets were built with placeholder places and sizes, so this gives them their first
    // real layout.
    set_sizes();

    StartInWorkingDirectory();
    ShowTitled(*this, title);
}

void OpenFile::StartInWorkingDirectory()
{
    // Sets path and current to the root first, since each enter_folder below works relative to
    // them.
    on_root_click();
    std::error_code error;
    // With an error code, current_path returns an empty path instead of throwing; there are then
    // no components and the chooser stays at the root.
    const std::string workingDirectory = std::filesystem::current_path(error).string();
    for (const std::string& component : Components(workingDirectory))
        enter_folder(component);
}

void OpenFile::set_sizes()
{
    const int width = w();
    const int top = root->y() + root->h() + 5;
    const int listTop = top + dirsLabel->h();
    // The 10 is the two gaps of 5, above the name field and above the buttons, so the buttons end
    // at the window's bottom edge unless the height is clamped to 0.
    const int listHeight = std::max(0, h() - listTop - cancel->h() - TextFieldHeight() - 10);
    const int half = width / 2;
    dirsLabel->position(0, top);
    dirs->resize(0, listTop, half, listHeight);
    filesLabel->position(half, top);
    // Takes the odd pixel: a width of 501 gives 250 to dirs and 251 to files.
    files->resize(half, listTop, width - half, listHeight);
    const int listBottom = listTop + listHeight;
    fileLabel->position(half, listBottom + 8);
    const int fieldLeft = half + fileLabel->w();
    fileName->resize(fieldLeft, listBottom + 5, std::max(1, width - 5 - fieldLeft), TextFieldHeight());
    ok->position(width - ok->w() - 25, fileName->y() + fileName->h() + 5);
    cancel->position(ok->x() - 5 - cancel->w(), ok->y());
    redraw();
}

void OpenFile::resize(int newX, int newY, int newW, int newH)
{
    // Compared before the base call, which overwrites w() and h(). A mere move skips the layout.
    const bool resized = newW != w() || newH != h();
    Fl_Double_Window::resize(newX, newY, newW, newH);
    if (resized)
        on_window_resized();
}

void OpenFile::on_window_resized()
{
    set_sizes();
}

bool OpenFile::set_dir(const std::string& fullPath)
{
    std::optional<FolderContents> contents = ListFolder(fullPath);
    if (!contents)
        return false;
    dirs->Load(std::move(contents->folders));
    files->Load(std::move(contents->files));
    return true;
}

// Works through current, so it must run before current changes; otherwise the old button would
// stay checked.
void OpenFile::UncheckAll()
{
    root->SetChecked(false);
    if (current >= 0)
        pathButtons[current]->SetChecked(false);
}

void OpenFile::CheckCurrent()
{
    if (current >= 0)
        pathButtons[current]->SetChecked(true);
    else
        root->SetChecked(true);
}

void OpenFile::on_root_click()
{
    UncheckAll();
    path.clear();
    current = -1;
    CheckCurrent();
    set_dir(rootName);
}

void OpenFile::enter_folder(std::string name)
{
    // Listed first, so that a folder that cannot be listed leaves everything as it was.
    if (!set_dir(rootName + path + name + "/"))
        return;
    // The order matters: uncheck with the old current, drop the buttons beyond it, then append the
    // new one, which becomes current as the last in the row.
    UncheckAll();
    RemovePathButtonsAfter(current);
    AddPathButton(name);
    path += name + "/";
    current = static_cast<int>(pathButtons.size()) - 1;
    CheckCurrent();
}

void OpenFile::RemovePathButtonsAfter(int index)
{
    // An index of -1 empties the row. With buttons a, b, c and index 0, c and then b go, and
    // pathNames shrinks in step.
    while (static_cast<int>(pathButtons.size()) > index + 1)
    {
        ToggleButton* button = pathButtons.back();
        remove(button);
        delete button;
        pathButtons.pop_back();
        pathNames.pop_back();
    }
    redraw();
}

void OpenFile::AddPathButton(const std::string& name)
{
    const Fl_Widget& last = pathButtons.empty() ? static_cast<Fl_Widget&>(*root) : *pathButtons.back();
    // Only the caption goes through Printable; pathNames keeps the raw name, from which paths are
    // rebuilt.
    auto* button = new ToggleButton(last.x() + last.w() + 5, root->y(), Printable(name));
    button->callback(PathButtonClicked, this);
    add(button);
    pathButtons.push_back(button);
    pathNames.push_back(name);
}

void OpenFile::PathButtonClicked(Fl_Widget* button, void* data)
{
    auto* chooser = static_cast<OpenFile*>(data);
    // The position is looked up at each click, as the callback data carries only the window.
    const auto found = std::find(chooser->pathButtons.begin(), chooser->pathButtons.end(), button);
    if (found != chooser->pathButtons.end())
        chooser->on_path_button_click(static_cast<std::size_t>(found - chooser->pathButtons.begin()));
}

void OpenFile::on_path_button_click(std::size_t index)
{
    if (index >= pathButtons.size())
        return;
    // Rebuilds the path up to the clicked button: with home, user, src and index 1 it is
    // "home/user/", and the src button remains.
    std::string clicked;
    for (std::size_t i = 0; i <= index; ++i)
        clicked += pathNames[i] + "/";
    // A folder that can no longer be listed leaves the chooser where it was.
    if (clicked != path && !set_dir(rootName + clicked))
        return;
    UncheckAll();
    path = clicked;
    current = static_cast<int>(index);
    CheckCurrent();
}

void OpenFile::on_dirs_click(int index)
{
    if (index >= 0 && index < static_cast<int>(dirs->Items().size()))
        enter_folder(dirs->Items()[index]);
}

void OpenFile::on_files_click(int index)
{
    if (index < 0 || index >= static_cast<int>(files->Items().size()))
        return;
    files->Select(index);
    fileName->value(files->Items()[index].c_str());
}

void OpenFile::on_files_double_click(int index)
{
    // Fills the name field first, because on_open_click takes the answer from it.
    on_files_click(index);
    on_open_click();
}

void OpenFile::on_open_click()
{
    const std::string typed = fileName->value();
    if (typed.empty() && files->Selected() < 0)
        return;
    if (!typed.empty())
        answer = rootName + path + typed;
    hide();
}

// Leaves answer as the caller set it.
void OpenFile::on_cancel_click()
{
    hide();
}
} // namespace nw
