/*
 * Turns a game description's XML text into a list of findings, reading it with the player's own
 * limits and reader. CheckGame opens the source and hands its text to CheckGameDescription, which
 * parses it, fills a Game through OpenSaveGame, then walks the model and the XML side by side: the
 * model gives the contents, the elements give the rows. The checks share one GameContext, whose
 * report gathers the findings and whose per-scene uses are compared once the scenes are done.
 * CheckExpression runs the expression checks alone, on a game already loaded.
 */
#include "check/Checker.h"

#include "check/CheckContext.h"
#include "check/GameSource.h"
#include "check/QuietOutput.h"
#include "model/OpenSaveGame.h"
#include "model/XmlReading.h"
#include "package/GameDescriptionCodec.h"

#include <tinyxml.h>

#include <algorithm>

using namespace xmlread;

namespace
{
// Parses as the player does; false, reported, when the player would not read the whole text.
bool Parse(const std::string& xml, TiXmlDocument& document, Report& report)
{
    bool whole = false;
    {
        // The caller holds a QuietStandardOutput too, so two are alive at once here and the class
        // must bear nesting. The block ends this one before anything is reported.
        QuietStandardOutput quiet;
        whole = ParseXmlDocument(document, xml);
    }
    if (whole && document.RootElement())
        return true;
    // The player cuts a text nested too deeply before its parser sees it: the error it then meets
    // is the cut, not the author's.
    const std::size_t unbounded = static_cast<std::size_t>(-1);
    const XmlShape shape = MeasureXml(xml, {maxXmlNesting, unbounded, maxXmlAttributes, 0});
    // The limits are tested before the parser's own error, since a cut text also fails to parse
    // and would pass for malformed XML. Nesting of exactly maxXmlNesting is accepted. An empty
    // text, or one that holds only a comment, falls through to the last branch.
    if (shape.nesting > maxXmlNesting)
        report.Error(0, "the elements are nested more than " + std::to_string(maxXmlNesting) +
                            " deep: the player reads only what comes before the first one too deep");
    else if (shape.attributes > maxXmlAttributes)
        report.Error(0, "an element has more than " + std::to_string(maxXmlAttributes) +
                            " attributes: the player reads only what comes before it");
    else if (document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
        report.Error(document.ErrorRow(), std::string("malformed XML: ") + document.ErrorDesc() + " (column " +
                                              std::to_string(document.ErrorCol()) +
                                              "); the player reads only what comes before");
    else
        report.Error(0, "no XML element: the player finds no game");
    return false;
}

// What the player would not read whole, past one of its reader's limits; false when it refuses the
// whole description.
bool CheckReaderLimits(const OpenSaveGame& reader, Report& report)
{
    if (reader.DroppedDeepEvents())
        report.Error(0, "sub-events are nested more than " + std::to_string(OpenSaveGame::maxEventsNesting) +
                            " deep: the player drops the deeper ones");
    // Dropped sub-events still leave a game to check, so they alone return true; a refusal returns
    // false and ends the checks.
    if (!reader.RefusedPast())
        return true;
    report.Error(0, "the description holds more than " + std::to_string(reader.RefusedPast()->limit) + " " +
                        reader.RefusedPast()->records + ": the player refuses it whole");
    return false;
}

// Gathers the plain text of every condition and action parameter, going down into sub-events; the
// set merges repeated texts.
void AddParameterTexts(const std::vector<Event>& events, std::set<std::string>& texts)
{
    for (const Event& event : events)
    {
        for (const auto* instructions : {&event.conditions, &event.actions})
            for (const Instruction& instruction : *instructions)
                for (const OVExpression& parameter : instruction.parameters)
                    texts.insert(parameter.GetPlainString());
        AddParameterTexts(event.events, texts);
    }
}

void CheckScene(GameContext& context, std::size_t index, const TiXmlElement* element)
{
    const Scene& scene = context.game.scenes[index];
    const SceneContext sceneContext{context, scene, context.sceneUses[index]};
    CheckObjects(context, scene.initialObjects, Child(element, "Objets"), "object of " + sceneContext.Named());
    CheckGroups(sceneContext, Child(element, "GroupesObjets"));
    CheckPositions(sceneContext, Child(element, "Positions"));
    CheckEventList(sceneContext, scene.events, Child(element, "Events"));
}

void CheckScenes(GameContext& context, const TiXmlElement* root)
{
    const TiXmlElement* scenes = Child(root, "Scenes");
    if (context.game.scenes.empty())
        context.report.Error(RowOf(scenes, root->Row()), "the game has no scene: the player stops at once");
    // Sized before the loop because CheckScene indexes it, and because links between scenes are
    // followed as indices into it.
    context.sceneUses.resize(context.game.scenes.size());
    std::vector<std::pair<std::string, int>> namesAndRows;
    std::size_t index = 0;
    ForEachChild(scenes,
                 [&](const TiXmlElement* element)
                 {
                     // Elements and scenes are paired by position. With two scenes read and three
                     // elements, the third arrives with index 2 and is skipped, which keeps both
                     // vectors in range.
                     if (index >= context.game.scenes.size())
                         return;
                     namesAndRows.emplace_back(context.game.scenes[index].name, element->Row());
                     CheckScene(context, index++, element);
                 });
    CheckNamesOnce(context, namesAndRows, "scene");
    // Has to follow the loop: it joins the uses of linked scenes, and a scene may link to a later
    // one.
    CheckTimers(context);
}
} // namespace

std::vector<Finding> CheckGameDescription(const std::string& xml, const std::string& file, const ResourceLookup& find,
                                          const InstructionTable& table)
{
    Report report(file);
    if (xml.size() > maxGameDescriptionBytes)
    {
        report.Error(0, "the description is " + std::to_string(xml.size()) + " bytes long, more than the " +
                            std::to_string(maxGameDescriptionBytes) + " the player reads: it refuses it whole");
        return report.Findings();
    }
    Game game;
    OpenSaveGame reader(game);
    TiXmlDocument document;
    bool parsed = false;
    {
        QuietStandardOutput quiet;
        // A text past the element limit is never parsed, and Parse then reports nothing itself.
        parsed = reader.WithinElementLimit(xml) && Parse(xml, document, report);
        if (parsed)
            reader.OpenDocument(document);
    }
    // CheckReaderLimits stands first so that it runs even when parsing failed or was not reached;
    // swapped, a refusal by the element limit would go unreported.
    if (!CheckReaderLimits(reader, report) || !parsed)
        return report.Findings();
    // The parameter texts of all scenes are gathered before the first check, so a check of the
    // first scene already sees those of the last.
    GameContext context{game, table, find, report, {}, {}, {}};
    for (const Scene& scene : game.scenes)
        AddParameterTexts(scene.events, context.parameterTexts);

    // These two take the raw text, since in the parsed document TinyXML has already replaced the
    // entity references.
    CheckEncoding(report, xml);
    CheckEntities(report, xml);
    const TiXmlElement* root = document.RootElement();
    CheckImages(context, root);
    CheckObjects(context, game.globalObjects, Child(root, "Objects"), "global object");
    CheckScenes(context, root);
    return report.Findings();
}

std::vector<Finding> CheckGame(const std::string& path)
{
    GameSource source;
    std::string error;
    if (!OpenGameSource(path, source, error))
        return {{Finding::Severity::Error, source.file, 0, error, std::nullopt}};
    return CheckGameDescription(source.xml, source.file, source.find);
}

// Checks one expression as if it stood in the given scene. A scene index out of range gives an
// empty list, the same as an expression without findings.
std::vector<Finding> CheckExpression(const Game& game, std::size_t scene, const std::string& text, bool number)
{
    Report report("");
    if (scene >= game.scenes.size())
        return report.Findings();
    const ResourceLookup nothing = [](const std::string&) { return FoundFile(); };
    GameContext context{game, GetInstructionTable(), nothing, report, {}, {}, {}};
    for (const Scene& each : game.scenes)
        AddParameterTexts(each.events, context.parameterTexts);
    // Scratch uses, dropped on return: no timer check follows, and context.sceneUses stays empty,
    // so nothing called from here may index it.
    SceneUses uses;
    const SceneContext sceneContext{context, game.scenes[scene], uses};
    if (number)
        CheckNumberExpression(sceneContext, text, 0);
    else
        CheckTextExpression(sceneContext, text, 0);
    return report.Findings();
}

// Warnings alone, or an empty list, give false.
bool HasErrors(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.severity == Finding::Severity::Error; });
}
