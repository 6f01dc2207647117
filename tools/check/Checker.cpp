#include "check/Checker.h"

#include "check/CheckContext.h"
#include "check/GameSource.h"
#include "model/OpenSaveGame.h"
#include "model/XmlReading.h"

#include <tinyxml.h>

#include <algorithm>
#include <iostream>
#include <sstream>

using namespace xmlread;

namespace
{
// The reader logs what it misses on standard output, in the player's words; the checker speaks
// for itself.
class QuietStandardOutput
{
public:
    QuietStandardOutput() : saved(std::cout.rdbuf(discarded.rdbuf())) {}
    ~QuietStandardOutput() { std::cout.rdbuf(saved); }
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

private:
    std::ostringstream discarded;
    std::streambuf* saved;
};

// Parses as the player does; false, reported, when the player would not read the whole text.
bool Parse(const std::string& xml, TiXmlDocument& document, Report& report)
{
    bool whole = false;
    {
        QuietStandardOutput quiet;
        whole = ParseXmlDocument(document, xml);
    }
    if (whole && document.RootElement())
        return true;
    // The player cuts a text nested too deeply before its parser sees it: the error it then meets
    // is the cut, not the author's.
    if (ElementNesting(xml, maxXmlNesting) > maxXmlNesting)
        report.Error(0, "the elements are nested more than " + std::to_string(maxXmlNesting) +
                            " deep: the player reads only what comes before the first one too deep");
    else if (document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
        report.Error(document.ErrorRow(), std::string("malformed XML: ") + document.ErrorDesc() + " (column " +
                                              std::to_string(document.ErrorCol()) +
                                              "); the player reads only what comes before");
    else
        report.Error(0, "no XML element: the player finds no game");
    return false;
}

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

void CheckScene(GameContext& context, const Scene& scene, const TiXmlElement* element)
{
    const SceneContext sceneContext{context, scene};
    CheckObjects(context, scene.initialObjects, Child(element, "Objets"));
    CheckPositions(sceneContext, Child(element, "Positions"));
    CheckEventList(sceneContext, scene.events, Child(element, "Events"));
}

void CheckScenes(GameContext& context, const TiXmlElement* root)
{
    const TiXmlElement* scenes = Child(root, "Scenes");
    if (context.game.scenes.empty())
        context.report.Error(RowOf(scenes, root->Row()), "the game has no scene: the player stops at once");
    std::size_t index = 0;
    ForEachChild(scenes,
                 [&](const TiXmlElement* element)
                 {
                     if (index < context.game.scenes.size())
                         CheckScene(context, context.game.scenes[index++], element);
                 });
}
} // namespace

std::vector<Finding> CheckGameDescription(const std::string& xml, const std::string& file, const ResourceLookup& exists,
                                          const InstructionTable& table)
{
    Report report(file);
    TiXmlDocument document;
    if (!Parse(xml, document, report))
        return report.Findings();

    Game game;
    {
        QuietStandardOutput quiet;
        OpenSaveGame(game).OpenDocument(document);
    }
    GameContext context{game, table, exists, report, {}};
    for (const Scene& scene : game.scenes)
        AddParameterTexts(scene.events, context.parameterTexts);

    const TiXmlElement* root = document.RootElement();
    CheckImages(context, root);
    CheckObjects(context, game.globalObjects, Child(root, "Objects"));
    CheckScenes(context, root);
    return report.Findings();
}

std::vector<Finding> CheckGame(const std::string& path)
{
    GameSource source;
    std::string error;
    if (!OpenGameSource(path, source, error))
        return {{Finding::Severity::Error, source.file, 0, error}};
    return CheckGameDescription(source.xml, source.file, source.exists);
}

bool HasErrors(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.severity == Finding::Severity::Error; });
}
