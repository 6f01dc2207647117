// File storage: numbers and texts kept between runs in small XML files, under paths of nested
// groups. Every instruction opens the file, works on it and, when it changed it, saves it at once.
#include "diagnostics/Latin1.h"
#include "events/VariableChange.h"
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "instructions/StorageFile.h"
#include "model/XmlReading.h"
#include "runtime/RuntimeScene.h"

#include <unistd.h>

using namespace storage;

namespace
{
// ---- Shared rules --------------------------------------------------------------------------

void Report(RuntimeScene& scene, const std::string& message)
{
    scene.errors.Add(message, "", "", -1, 2);
}

void ReportCannotOpen(RuntimeScene& scene, const BoundInstruction& instruction, StorageFile& stored)
{
    const std::string reason = StateReason(stored.State());
    Report(scene, "Impossible d'ouvrir le fichier " + PlainParam(instruction, 0) + " : " +
                      (reason.empty() ? stored.Document().ErrorDesc() : reason));
}

// The reason, when there is one, follows the file name after " : ".
void ReportCannotSave(RuntimeScene& scene, const BoundInstruction& instruction, const std::string& reason = "")
{
    Report(scene, "Impossible d'enregistrer dans le fichier " + PlainParam(instruction, 0) +
                      (reason.empty() ? "" : " : " + reason));
}

// A path the file could hold and still be read back: names the reader accepts, nested no deeper
// than it reads. Reports the first fault.
bool CheckStorablePath(RuntimeScene& scene, const BoundInstruction& action, const std::vector<std::string>& groups)
{
    if (groups.size() > static_cast<std::size_t>(maxXmlNesting))
    {
        ReportCannotSave(scene, action,
                         "le chemin " + PlainParam(action, 1) + " a plus de " + std::to_string(maxXmlNesting) +
                             " groupes.");
        return false;
    }
    for (const std::string& group : groups)
        if (!IsStorableGroupName(group))
        {
            ReportCannotSave(scene, action, "\"" + group + "\" n'est pas un nom de groupe valide."_latin1);
            return false;
        }
    return true;
}

// Saves the changed file and reports a failure, or where the bytes of a file that could be read
// only in part were kept before it was replaced.
void SaveAndReport(RuntimeScene& scene, const BoundInstruction& action, const StorageFile& stored)
{
    const SaveOutcome outcome = stored.Save();
    if (outcome.tooLarge)
        return ReportCannotSave(scene, action, "il ferait plus de " + std::to_string(maxStorageFileBytes) + " octets.");
    if (!outcome.saved)
        return ReportCannotSave(scene, action);
    if (!outcome.keptCopy.empty())
        Report(scene, "Le fichier " + PlainParam(action, 0) +
                          " n'a pu être lu qu'en partie : son contenu d'avant est gardé dans "_latin1 +
                          outcome.keptCopy);
}

// P0 file, P1 group path: sets the attribute of the path's last element to text(), creating the
// file and the missing groups, then saves. text() is evaluated only when the path can be written.
template <typename Text>
void WriteAttribute(RuntimeScene& scene, const BoundInstruction& action, const Evaluateur& eval, const char* attribute,
                    Text text)
{
    const std::string file = TextParam(action, 0, eval);
    const std::vector<std::string> groups = SplitGroupPath(TextParam(action, 1, eval));
    if (groups.empty())
        return Report(scene, "Aucun groupe dans lequel enregistrer la valeur.");
    if (!CheckStorablePath(scene, action, groups))
        return;

    StorageFile stored;
    // A file that is there but cannot be read is kept, never replaced by a new one.
    if (const FileState state = stored.LoadToChange(file); !stored.Opened() && state != FileState::Missing)
        return ReportCannotSave(scene, action, StateReason(state));
    EnsureDeclaration(stored.Document());
    MakeGroup(stored.Document(), groups)->SetAttribute(attribute, text());
    SaveAndReport(scene, action, stored);
}

// P0 file, P1 group path: the path's last element, or null after reporting why there is none. A
// path without groups reaches nothing and reports nothing.
const TiXmlElement* ReadGroup(RuntimeScene& scene, const BoundInstruction& action, const Evaluateur& eval,
                              StorageFile& stored)
{
    stored.Load(TextParam(action, 0, eval));
    if (!stored.Opened())
    {
        ReportCannotOpen(scene, action, stored);
        return nullptr;
    }
    const std::vector<std::string> groups = SplitGroupPath(TextParam(action, 1, eval));
    if (groups.empty())
        return nullptr;
    const TiXmlElement* element = FindGroup(stored.Document(), groups);
    if (!element)
        Report(scene,
               "Impossible d'accéder à "_latin1 + PlainParam(action, 1) + " dans le fichier " + PlainParam(action, 0));
    return element;
}

// P2 names the scene variable, as written; it is created only when the attribute is there.
Variable* VariableForAttribute(RuntimeScene& scene, const BoundInstruction& action, const TiXmlElement* element,
                               const char* attribute)
{
    if (!element || !element->Attribute(attribute))
        return nullptr;
    return &FindOrCreateVariable(scene.variables, PlainParam(action, 2));
}

// ---- Actions -------------------------------------------------------------------------------

// "EcrireFichierExp": P0 file, P1 group path, P2 number.
bool ActEcrireFichierExp(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    WriteAttribute(scene, action, eval, "value", [&] { return StoredNumberText(NumberParam(action, 2, eval)); });
    return true;
}

// "EcrireFichierTxt": P0 file, P1 group path, P2 text.
bool ActEcrireFichierTxt(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    WriteAttribute(scene, action, eval, "texte", [&] { return TextParam(action, 2, eval); });
    return true;
}

// "LireFichierExp": P0 file, P1 group path, P2 scene variable name.
bool ActLireFichierExp(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    StorageFile stored;
    const TiXmlElement* element = ReadGroup(scene, action, eval, stored);
    if (Variable* variable = VariableForAttribute(scene, action, element, "value"))
        *variable = StoredNumber(element->Attribute("value"));
    return true;
}

// "LireFichierTxt": P0 file, P1 group path, P2 scene variable name.
bool ActLireFichierTxt(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    StorageFile stored;
    const TiXmlElement* element = ReadGroup(scene, action, eval, stored);
    if (Variable* variable = VariableForAttribute(scene, action, element, "texte"))
        SetVariableText(*variable, *element->Attribute(std::string("texte")), scene.errors); // NUL bytes too
    return true;
}

// "DeleteGroupFichier": P0 file, P1 group path; the last group goes with everything inside it.
bool ActDeleteGroupFichier(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action,
                           const Evaluateur& eval)
{
    StorageFile stored;
    const FileState state = stored.LoadToChange(TextParam(action, 0, eval));
    if (!StateReason(state).empty())
    {
        ReportCannotSave(scene, action, StateReason(state));
        return true;
    }
    TiXmlDocument& document = stored.Document();
    const std::vector<std::string> groups = SplitGroupPath(TextParam(action, 1, eval));
    if (groups.empty())
    {
        Report(scene, "Aucun groupe disponible à supprimer"_latin1);
        return true;
    }
    if (!FindGroup(document, {groups.front()}))
    {
        Report(scene, "Impossible d'accéder au groupe à supprimer"_latin1);
        return true;
    }
    TiXmlElement* element = FindGroup(document, groups);
    if (!element)
        return true;
    element->Parent()->RemoveChild(element);
    SaveAndReport(scene, action, stored);
    return true;
}

// "DeleteFichier": P0 file; a missing file is no error, and a directory is never removed.
bool ActDeleteFichier(RuntimeScene&, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    ::unlink(TextParam(action, 0, eval).c_str());
    return true;
}

// ---- Conditions ----------------------------------------------------------------------------

// "FileExists": P0 file; a file that does not parse still exists, but only a regular file can be
// read: a FIFO, a device or a directory is no file to the game.
bool CondFileExists(RuntimeScene&, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return StorageFileExists(TextParam(condition, 0, eval)) != condition.inverted;
}

// "GroupExists": P0 file, P1 group path; an empty path is found. A file that cannot be opened is
// reported and makes the condition false before the inversion.
bool CondGroupExists(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    StorageFile stored;
    stored.Load(TextParam(condition, 0, eval));
    if (!stored.Opened())
    {
        ReportCannotOpen(scene, condition, stored);
        return condition.inverted;
    }
    const std::vector<std::string> groups = SplitGroupPath(TextParam(condition, 1, eval));
    const bool found = groups.empty() || FindGroup(stored.Document(), groups);
    return found != condition.inverted;
}
} // namespace

void RegisterStorageInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"FileExists",
         {CondFileExists, "text File", "True when the file can be opened, whether or not it holds valid XML.",
          "the file {File} exists"}},
        {"GroupExists",
         {CondGroupExists, "text File, grouppath Path",
          "True when every group of Path (\"a/b/c\") exists in the storage file, each inside the previous one.",
          "the group {Path} exists in the file {File}"}},
    });
    table.AddActions({
        {"LireFichierExp",
         {ActLireFichierExp, "text File, grouppath Path, plain Variable",
          "Reads the number stored at Path into the scene variable, when the file holds one there.",
          "read the number at {Path} of the file {File} into the scene variable {Variable}"}},
        {"LireFichierTxt",
         {ActLireFichierTxt, "text File, grouppath Path, plain Variable",
          "Reads the text stored at Path into the scene variable, when the file holds one there.",
          "read the text at {Path} of the file {File} into the scene variable {Variable}"}},
        {"EcrireFichierExp",
         {ActEcrireFichierExp, "text File, grouppath Path, number Value",
          "Stores the number at Path in the storage file, creating the file and its groups as needed.",
          "store the number {Value} at {Path} in the file {File}"}},
        {"EcrireFichierTxt",
         {ActEcrireFichierTxt, "text File, grouppath Path, text Text",
          "Stores the text at Path in the storage file, creating the file and its groups as needed.",
          "store the text {Text} at {Path} in the file {File}"}},
        {"DeleteFichier",
         {ActDeleteFichier, "text File", "Deletes the file; a missing file is no error.", "delete the file {File}"}},
        {"DeleteGroupFichier",
         {ActDeleteGroupFichier, "text File, grouppath Path",
          "Removes the last group of Path, with everything inside it, from the storage file.",
          "remove the group {Path} from the file {File}"}},
    });
}
