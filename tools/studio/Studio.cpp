/*
 * Keeps the edited game in several forms that must agree: the XML document, the history of its
 * texts, and the game model, page view and findings derived from them. An action changes the
 * document, which is written to text and pushed on the history if it differs; Show then parses
 * that text again and Examine rebuilds the derived forms. Calls from the server take the mutex
 * first. Helpers such as StateLocked, Show and Examine do not lock, because a std::mutex must not
 * be locked twice by one thread.
 */
#include "studio/Studio.h"

#include "check/Checker.h"
#include "check/GameSource.h"
#include "check/QuietOutput.h"
#include "model/OpenSaveGame.h"
#include "model/XmlReading.h"
#include "package/FileWriting.h"
#include "studio/Actions.h"
#include "studio/DocumentView.h"
#include "studio/Findings.h"
#include "studio/XmlWriting.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// No value means there is no regular file at the path, while an empty file gives an empty string.
// Callers rely on the difference to tell a new game from an existing one.
std::optional<std::string> ReadWhole(const fs::path& path)
{
    std::error_code failure;
    if (!fs::is_regular_file(path, failure))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool WriteFileSafely(const fs::path& path, const std::string& bytes, std::string& error)
{
    if (ReplaceFile(path.string(), [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }))
        return true;
    // errno must be read straight after the failed write, since any further library call may
    // overwrite it.
    error = std::strerror(errno);
    return false;
}

// The blank image the player loads beside every game: one transparent pixel.
const unsigned char blankImage[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x08,
                                    0xd7, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01, 0xe2, 0x26, 0x05, 0x9b,
                                    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A new game, its name and its scene's title left to fill in.
const char* const newGame = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Game>\n"
                            "<OVVersion Major=\"1\" Minor=\"0\" Build=\"3143\" Revision=\"15783\" />\n<Info>\n"
                            "<Nom value=\"\" /><Auteur value=\"\" /><WindowW value=\"800\" /><WindowH value=\"600\" />"
                            "<Portable value=\"false\" /><Extensions /><FPSmax value=\"60\" />"
                            "<FPSmin value=\"10\" /><verticalSync value=\"false\" /><Chargement>"
                            "<Afficher value=\"true\" /><Border value=\"true\" /><Smooth value=\"true\" />"
                            "<Width value=\"170\" /><Height value=\"50\" /><TexteAfficher value=\"true\" />"
                            "<TexteXPos value=\"0\" /><TexteYPos value=\"5\" /><Texte value=\"Chargement\" />"
                            "<PourcentAfficher value=\"false\" /><PourcentXPos value=\"0\" />"
                            "<PourcentYPos value=\"0\" /><ImageAfficher value=\"false\" /><Image value=\"\" />"
                            "</Chargement></Info><DossierImages /><Images /><Objects /><Scenes>"
                            "<Scene nom=\"Scene\" r=\"125\" v=\"125\" b=\"125\" titre=\"\">"
                            "<GroupesObjets /><Objets /><Layers><Layer Name=\"\" Visibility=\"true\" /></Layers>"
                            "<Positions /><Events /></Scene></Scenes></Game>\n";

// The loading screen file beside the description, which the player reads before the window
// opens: the description's own settings under the root the editor gives it.
std::optional<std::string> LoadingScreenText(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* info = root ? root->FirstChildElement("Info") : nullptr;
    const TiXmlElement* loading = info ? info->FirstChildElement("Chargement") : nullptr;
    // A description without the "Chargement" element gives no text, and Save then leaves the
    // loading screen file alone.
    if (!loading)
        return std::nullopt;
    TiXmlDocument file;
    file.InsertEndChild(TiXmlDeclaration("1.0", "ISO-8859-1", ""));
    // A deep copy, so only the copy's root is renamed and the edited document keeps its
    // "Chargement" element.
    TiXmlElement copy = *loading;
    copy.SetValue("LoadingScreen");
    file.InsertEndChild(copy);
    return WriteXml(file);
}
} // namespace

std::string NewGameText(const std::string& name)
{
    TiXmlDocument document;
    ParseXmlDocument(document, newGame);
    TiXmlElement& root = *document.RootElement();
    // The chained lookups are not tested for null because newGame above contains each of these
    // elements; a change to that text must keep them.
    root.FirstChildElement("Info")->FirstChildElement("Nom")->SetAttribute("value", name);
    root.FirstChildElement("Scenes")->FirstChildElement("Scene")->SetAttribute("titre", name);
    return WriteXml(document);
}

// The history begins with a placeholder, since its real first text depends on whether onDisk found
// a game file. The body then replaces it.
Studio::Studio(const fs::path& path) : folder(path), history("", false), onDisk(ReadWhole(folder.GameFile()))
{
    // Kept as read: the first save may lay the file out anew, and only then.
    history = onDisk ? History(*onDisk, true) : History(NewGameText(folder.Root().filename().string()), false);
    Show(history.Current());
}

void Studio::Show(const std::string& text)
{
    // Replacing the document destroys its old nodes, so element pointers taken before this call
    // must not be used after it.
    document = TiXmlDocument();
    ParseXmlDocument(document, text);
    Examine();
}

void Studio::Examine()
{
    // Goes up with each rebuild, so a caller can compare the number from Status with the one it
    // holds and fetch the full state only when they differ.
    ++revision;
    game = std::make_unique<Game>();
    {
        // The braces end this object's life as soon as the game is loaded, so it does not cover
        // the checks that follow.
        QuietStandardOutput quiet;
        OpenSaveGame(*game).OpenDocument(document);
    }
    view = DocumentView(*game, document, folder);
    // Checked as the text it saves to, so that each finding's line names an element of it.
    const std::string written = WriteXml(document);
    ResourceLookup find;
    std::string error;
    const std::vector<Finding> found =
        GameFolderLookup(folder.Root().string(), find, error)
            ? CheckGameDescription(written, "game.xml", find)
            : std::vector<Finding>{{Finding::Severity::Error, ".orvaneignore", 0, error, std::nullopt}};
    // The elements of the text are placed only for findings to point at: most games have none.
    findings = json::array();
    if (found.empty())
        return;
    // The nodes of `document` keep the rows of the text they were parsed from, which may be laid
    // out differently from `written`. Parsing `written` gives rows that match the findings' lines.
    TiXmlDocument rows;
    ParseXmlDocument(rows, written);
    findings = FindingsView(found, rows);
}

// Not just a read of memory: ChangedOnDisk reads the whole game file on each call.
json Studio::StatusLocked()
{
    return {
        {"revision", revision},         {"unsaved", !history.Saved()},      {"canUndo", history.CanUndo()},
        {"canRedo", history.CanRedo()}, {"changedOnDisk", ChangedOnDisk()}, {"folder", ToPage(folder.Root().string())}};
}

json Studio::StateLocked()
{
    json state = StatusLocked();
    state["document"] = view;
    state["findings"] = findings;
    state["media"] = folder.Media();
    return state;
}

json Studio::State()
{
    std::lock_guard<std::mutex> lock(mutex);
    return StateLocked();
}

json Studio::Status()
{
    std::lock_guard<std::mutex> lock(mutex);
    return StatusLocked();
}

json Studio::Apply(const std::string& name, const json& arguments)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = StudioActions().find(name);
    if (found == StudioActions().end())
        throw EditError("the studio has no action \"" + name + "\"");
    json result = json::object();
    ActionContext context{document, arguments, result};
    try
    {
        // An action may throw after changing part of the document, so both handlers below restore
        // it from the history. The view and findings need no rebuild, as they still describe that
        // text.
        found->second.perform(context);
    }
    catch (const json::exception& failure)
    {
        document = TiXmlDocument();
        ParseXmlDocument(document, history.Current());
        throw EditError(std::string("wrong arguments: ") + failure.what());
    }
    catch (...)
    {
        document = TiXmlDocument();
        ParseXmlDocument(document, history.Current());
        throw;
    }
    std::string text = WriteXml(document);
    // An action that leaves the text as it was adds no undo step and does not raise the revision.
    if (text != history.Current())
    {
        history.Push(std::move(text));
        Show(history.Current());
    }
    json state = StateLocked();
    state["result"] = result;
    return state;
}

json Studio::Undo()
{
    std::lock_guard<std::mutex> lock(mutex);
    // With nothing to undo the rebuild is skipped and the present state is returned, not an error.
    if (history.Undo())
        Show(history.Current());
    return StateLocked();
}

json Studio::Redo()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (history.Redo())
        Show(history.Current());
    return StateLocked();
}

std::optional<std::string> Studio::ReadDisk() const
{
    return ReadWhole(folder.GameFile());
}

bool Studio::ChangedOnDisk()
{
    // Compares contents, not times: a file rewritten with the same bytes is unchanged, while one
    // deleted or newly created differs because one side has no value.
    return ReadDisk() != onDisk;
}

json Studio::Save(bool overwrite)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Tested before anything is written, so a conflict leaves the folder untouched and the page
    // can ask again with overwrite.
    if (ChangedOnDisk() && !overwrite)
        return {{"conflict", true}, {"state", StateLocked()}};
    const std::string text = WriteXml(document);
    std::error_code failure;
    // The result is not tested here; if the folder cannot be made, the writes below fail and
    // report their reason.
    fs::create_directories(folder.Root(), failure);
    std::string error;
    const fs::path blank = folder.Root() / "vide.png";
    // symlink_status does not follow links, so even a link to nothing counts as present and is not
    // replaced.
    if (!onDisk && !fs::exists(fs::symlink_status(blank, failure)) &&
        !WriteFileSafely(blank, std::string(std::begin(blankImage), std::end(blankImage)), error))
        return {{"error", "vide.png could not be saved: " + error}, {"state", StateLocked()}};
    if (!WriteFileSafely(folder.GameFile(), text, error))
        return {{"error", "game.xml could not be saved: " + error}, {"state", StateLocked()}};
    // A new game's folder holds the blank image now: what the checker finds may change.
    if (!onDisk)
        Examine();
    // Recorded as soon as game.xml is written. If the loading screen then fails, the next save
    // sees no conflict with our own file, yet the game still counts as unsaved because MarkSaved
    // was not reached.
    onDisk = text;
    const fs::path loadingFile = folder.Root() / "loadingscreen.xml";
    // A missing file compares as different and is written; an identical one is left as it is.
    if (const auto loading = LoadingScreenText(document);
        loading && ReadWhole(loadingFile) != loading && !WriteFileSafely(loadingFile, *loading, error))
        return {{"error", "loadingscreen.xml could not be saved: " + error}, {"state", StateLocked()}};
    history.MarkSaved();
    return {{"saved", true}, {"state", StateLocked()}};
}

json Studio::Reload()
{
    std::lock_guard<std::mutex> lock(mutex);
    onDisk = ReadDisk();
    if (onDisk && *onDisk != history.Current())
    {
        // The text from disk goes on top of the history, so Undo can bring back the edits it
        // replaced. If the file is gone, the document stays as it is.
        history.Push(*onDisk);
        Show(history.Current());
    }
    if (onDisk)
        history.MarkSaved();
    return StateLocked();
}

std::string Studio::Copy(const json& arguments)
{
    std::lock_guard<std::mutex> lock(mutex);
    // CopyEvents gets its own document, so nothing it does can reach the one being edited.
    TiXmlDocument copy = document;
    return CopyEvents(copy, arguments);
}

json Studio::CheckExpressionText(int scene, const std::string& text, bool number)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The index is tested against the loaded game, since that is what CheckExpression reads.
    if (scene < 0 || static_cast<std::size_t>(scene) >= game->scenes.size())
        throw EditError("there is no scene " + std::to_string(scene));
    json found = json::array();
    for (const Finding& finding : CheckExpression(*game, static_cast<std::size_t>(scene), text, number))
        found.push_back({{"severity", finding.severity == Finding::Severity::Error ? "error" : "warning"},
                         {"message", ToPage(finding.message)},
                         {"position", finding.position ? json(*finding.position) : json(nullptr)}});
    return {{"findings", found}};
}

bool Studio::Unsaved()
{
    std::lock_guard<std::mutex> lock(mutex);
    return !history.Saved();
}

std::optional<std::string> Studio::SceneName(int index)
{
    std::lock_guard<std::mutex> lock(mutex);
    const json& scenes = view["scenes"];
    if (index < 0 || static_cast<std::size_t>(index) >= scenes.size())
        return std::nullopt;
    // The view holds names in the form sent to the page, so the name is converted back before it
    // is handed to a program.
    return FromPage(scenes[static_cast<std::size_t>(index)]["name"].get<std::string>(), "scene");
}

std::string Studio::Text()
{
    std::lock_guard<std::mutex> lock(mutex);
    return WriteXml(document);
}
