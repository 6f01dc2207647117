#ifndef ORVANE_STUDIO_STUDIO_H
#define ORVANE_STUDIO_STUDIO_H

// One game open in the studio: its description as a document, the history of its changes, what
// the checker finds in the unsaved document, and the file on disk it is saved to. Every call
// takes the studio's lock: the server answers requests on several threads.

#include "model/Game.h"
#include "studio/Elements.h"
#include "studio/GameFolder.h"
#include "studio/History.h"

#include <nlohmann/json.hpp>
#include <tinyxml.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class Studio
{
public:
    // The folder's game.xml; a folder without one (or that does not exist yet) holds a new game,
    // unsaved until the first save makes the folder and the file.
    explicit Studio(const std::filesystem::path& folder);

    // Everything the page shows: the document's view, the findings, the history's state.
    nlohmann::json State();
    // The history's state and whether the file changed on disk, for the page's polling.
    nlohmann::json Status();

    // One action of the table: the new state, with what the action tells ("unchanged" for a
    // rename). An EditError when the action is refused; the document is then as it was.
    nlohmann::json Apply(const std::string& name, const nlohmann::json& arguments);
    nlohmann::json Undo();
    nlohmann::json Redo();

    // Writes the document to game.xml, and its loading screen to loadingscreen.xml. A file
    // changed on disk since it was read is only overwritten when `overwrite` says so: otherwise
    // {"conflict": true}. A document with errors is saved all the same.
    nlohmann::json Save(bool overwrite);
    // The file on disk becomes the current document, as one more change (undo goes back).
    nlohmann::json Reload();

    // The XML text of events, conditions or actions of the current document, to copy.
    std::string Copy(const nlohmann::json& arguments);
    // The checker's findings on an expression written in a parameter of that scene, with the
    // names the current document gives: {"findings": [{"severity", "message", "position"}]}.
    nlohmann::json CheckExpressionText(int scene, const std::string& text, bool number);

    bool Unsaved();
    // The name of the scene at that index, in Latin-1; nothing when there is no such scene.
    std::optional<std::string> SceneName(int index);
    // The unsaved description, as it would be saved.
    std::string Text();
    const GameFolder& Folder() const { return folder; }

private:
    void Show(const std::string& text); // makes the text the current document
    void Examine();                     // the game, the view and the findings of the current document
    nlohmann::json StateLocked();
    nlohmann::json StatusLocked();
    bool ChangedOnDisk();
    std::optional<std::string> ReadDisk() const;

    GameFolder folder;
    History history;
    TiXmlDocument document;
    std::unique_ptr<Game> game; // the document as the player's reader opens it
    nlohmann::json view;
    nlohmann::json findings;
    unsigned revision = 0;
    std::optional<std::string> onDisk; // the file as last read or written; none while there is none
    std::mutex mutex;
};

// The description of a new game named after its folder: one scene with its base layer, and the
// default loading screen.
std::string NewGameText(const std::string& name);

#endif
