#ifndef ORVANE_DIALOGS_OPENFILE_H
#define ORVANE_DIALOGS_OPENFILE_H

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

class Fl_Input;

namespace nw
{
class Button;
class ListBox;
class MessageText;
class ToggleButton;

// The file chooser: a root button and a row of path buttons, one per folder of the current path;
// the current folder's sub-folders and files side by side; a file name field; "Ok" and "Cancel".
// It starts in the working directory and shows itself as it is built. "Ok" answers the full path
// of the name in the field (the name as it is on disk, or as typed).
class OpenFile : public Fl_Double_Window
{
public:
    OpenFile(const std::string& title, bool fileNameField, std::string& answer);

    void on_root_click();
    void on_dirs_click(int index);
    void on_files_click(int index);
    void on_files_double_click(int index);
    void on_path_button_click(std::size_t index);
    void on_open_click();
    void on_cancel_click();
    void on_window_resized();

    // Shows the folder's contents; false, with the lists as they were, when it cannot be listed.
    bool set_dir(const std::string& fullPath);
    // Enters a sub-folder of the current path; a folder that cannot be listed changes nothing.
    // Takes its own copy of the name: listing the folder replaces the names of the lists.
    void enter_folder(std::string name);
    // Lays the widgets out for the window's size.
    void set_sizes();

    void resize(int x, int y, int w, int h) override;

    // The current path below the root: folder names each followed by "/".
    const std::string& CurrentPath() const { return path; }
    // Index of the checked path button; -1 while the root is shown.
    int CurrentButton() const { return current; }

    // Widgets, owned by the window; callers and tests read their places.
    ToggleButton* root;
    std::vector<ToggleButton*> pathButtons; // captioned with the folders of the path, in order
    MessageText* dirsLabel;
    MessageText* filesLabel;
    MessageText* fileLabel;
    ListBox* dirs;
    ListBox* files;
    Fl_Input* fileName;
    Button* ok;
    Button* cancel;

private:
    void UncheckAll();
    void CheckCurrent();
    void AddPathButton(const std::string& name);
    void RemovePathButtonsAfter(int index);
    void StartInWorkingDirectory();
    static void PathButtonClicked(Fl_Widget* button, void* chooser);

    std::string& answer;
    const std::string rootName = "/";
    std::string path;
    int current = -1;
    std::vector<std::string> pathNames; // the folder of each path button, exactly as on disk
};
} // namespace nw

#endif
