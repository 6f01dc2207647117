// Events: their types, links, and every condition and action with its parameters.

#include "check/CheckContext.h"

#include "check/Catalogue.h"
#include "check/NearestName.h"
#include "events/ChercherScene.h"
#include "events/ExecutorInstructions.h"
#include "events/InstructionTable.h"
#include "model/XmlReading.h"

#include <tinyxml.h>

#include <algorithm>
#include <optional>

using namespace xmlread;

namespace
{
// Names offered as suggestions for an unknown instruction: those of the table for that kind, plus
// the flow ones.
std::vector<std::string> KnownNames(const InstructionTable& table, bool condition)
{
    std::vector<std::string> names;
    for (const auto& row : condition ? table.conditions : table.actions)
        names.push_back(row.first);
    // The flow instructions come from lists of their own: left out, a misspelt one would only be
    // compared with the table's names.
    for (const auto& flow : condition ? ConditionFlows() : ActionFlows())
        names.push_back(flow.first);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Kind(bool condition)
{
    return condition ? "condition" : "action";
}

// Called once InstructionParameters has found no parameters for the type under its own kind. The
// cases run from most to least specific, and exactly one finding is reported.
void ReportUnknown(const SceneContext& context, const std::string& type, bool condition, int row)
{
    Report& report = context.game.report;
    // The colon is tested first, so an extension's instruction gets a warning and is neither
    // looked up under the other kind nor given a suggestion.
    if (type.find(':') != std::string::npos)
        report.Warning(row, "the " + Kind(condition) + " " + Quoted(type) +
                                " belongs to an extension: it does nothing in the player");
    else if (InstructionParameters(type, !condition, context.game.table))
        report.Error(row, Quoted(type) + " is " + (condition ? "an action" : "a condition") + ", not " +
                              (condition ? "a condition" : "an action"));
    else
        report.Error(row, "unknown " + Kind(condition) + " " + Quoted(type) +
                              Suggestion(type, KnownNames(context.game.table, condition)));
}

std::string ParameterNames(const std::vector<ParameterInfo>& parameters)
{
    std::string names;
    for (const ParameterInfo& parameter : parameters)
        names += (names.empty() ? "" : ", ") + parameter.name;
    return names;
}

void CheckCount(const SceneContext& context, const std::string& type, const std::vector<ParameterInfo>& parameters,
                std::size_t given, int row)
{
    // One past the last mandatory parameter, not the number of mandatory ones: parameters are
    // matched by position, so an optional one before a mandatory one must be present too. With
    // mandatory, optional, mandatory, this gives 3.
    std::size_t required = 0;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!parameters[i].optional)
            required = i + 1;
    const std::string reads = Quoted(type) + " reads " + std::to_string(parameters.size()) + " parameter" +
                              (parameters.size() == 1 ? "" : "s") +
                              (parameters.empty() ? "" : " (" + ParameterNames(parameters) + ")");
    // Too few is an error, too many only a warning. A count from `required` to the full size
    // passes, the trailing optional ones being left out.
    if (given < required)
        context.game.report.Error(row, reads + "; it has " + std::to_string(given));
    else if (given > parameters.size())
    {
        // Cannot wrap, as `given` is larger here: 5 given where 3 are read makes 2 ignored.
        const std::size_t extra = given - parameters.size();
        context.game.report.Warning(row, reads + "; " + std::to_string(extra) + " more " + (extra == 1 ? "is" : "are") +
                                             " ignored");
    }
}

// A flag of the Type element compares its whole text: any text but the one that changes it keeps
// the default.
void CheckFlag(const SceneContext& context, const Instruction& instruction, const TiXmlElement* type, const char* flag,
               bool defaultValue, int row)
{
    const char* text = Attribute(type, flag);
    // The comparison is exact, so "True" is reported as well. A null text is not reported.
    if (text && std::string(text) != "true" && std::string(text) != "false")
        context.game.report.Error(row, std::string(flag) + " " + Quoted(text) + " of " + Quoted(instruction.type) +
                                           " is neither \"true\" nor \"false\": it reads as " +
                                           (defaultValue ? "true" : "false") + Suggestion(text, {"true", "false"}));
}

// Stops at an unknown type, since flags, count and parameters can only be judged against the
// parameters the type is known to read.
void CheckInstruction(const SceneContext& context, const Instruction& instruction, const TiXmlElement* element,
                      bool condition)
{
    const TiXmlElement* type = Child(element, "Type");
    // The row of Type when there is one, else that of the instruction's element, else 0.
    const int row = RowOf(type, RowOf(element, 0));
    const auto parameters = InstructionParameters(instruction.type, condition, context.game.table);
    if (!parameters)
        return ReportUnknown(context, instruction.type, condition, row);
    CheckFlag(context, instruction, type, "loc", true, row);
    // Only conditions are checked for this flag; "loc" is checked for both kinds.
    if (condition)
        CheckFlag(context, instruction, type, "Contraire", false, row);
    CheckCount(context, instruction.type, *parameters, instruction.parameters.size(), row);

    // The reader takes every element after Type as one parameter, in order.
    const TiXmlElement* parameterElement = type ? type->NextSiblingElement() : nullptr;
    // Ends with the shorter of the two lists: CheckCount has already dealt with missing and extra
    // parameters, and CheckParameter indexes both lists with `i`.
    for (std::size_t i = 0; i < instruction.parameters.size() && i < parameters->size(); ++i)
    {
        CheckParameter(context, {instruction, *parameters, i, condition, RowOf(parameterElement, row)});
        // Moves in step with `i`. Once the elements run out it stays null, and the remaining
        // parameters are reported at the instruction's row.
        parameterElement = parameterElement ? parameterElement->NextSiblingElement() : nullptr;
    }
}

// The reader skips the elements without a Type: the instructions are paired with the others.
void CheckInstructions(const SceneContext& context, const std::vector<Instruction>& instructions,
                       const TiXmlElement* list, bool condition)
{
    // Without a list the instructions are still checked, at row 0.
    const TiXmlElement* element = list ? list->FirstChildElement() : nullptr;
    for (const Instruction& instruction : instructions)
    {
        // For elements with Type, without Type, with Type there are two instructions: without this
        // skip the second would be reported at the row of the middle element.
        while (element && !Child(element, "Type"))
            element = element->NextSiblingElement();
        CheckInstruction(context, instruction, element, condition);
        element = element ? element->NextSiblingElement() : nullptr;
    }
}

// Reports at most one finding per link: the bounds are tested before their order, so a range
// outside the scene is not also called reversed.
void CheckLinkRange(const SceneContext& context, const Event& link, const Scene& linked, int row)
{
    const int count = static_cast<int>(linked.events.size());
    const std::string scene = "scene " + Quoted(linked.name);
    Report& report = context.game.report;
    // Both must be -1 to mean the whole scene. A single -1 goes on to the range test, becomes -2
    // there and is reported.
    if (link.startEvent == -1 && link.endEvent == -1)
    {
        if (count == 0)
            report.Error(row, "the link inserts the events of " + scene + ", which has none");
        return;
    }
    // The link counts events from 1, the test from 0. In a scene of 4 events, 1 to 4 becomes 0 to
    // 3 and passes, while 4 to 5 becomes 3 to 4 and fails.
    const int from = link.startEvent - 1;
    const int to = link.endEvent - 1;
    if (from < 0 || from >= count || to < 0 || to >= count)
        report.Error(row, "the link's events " + std::to_string(link.startEvent) + " to " +
                              std::to_string(link.endEvent) + " are not all among the " + std::to_string(count) +
                              " events of " + scene + " (counted from 1; -1 and -1 for all)");
    else if (to < from)
        report.Error(row, "the link ends (" + std::to_string(link.endEvent) + ") before it starts (" +
                              std::to_string(link.startEvent) + ")");
}

void CheckLink(const SceneContext& context, const Event& link, const TiXmlElement* element)
{
    const int row = RowOf(element, 0);
    const int linked = ChercherScene(context.game.game.scenes, link.sceneLinked);
    // Returning here keeps negative indexes out of `linkedScenes` and out of the scene lookup
    // below.
    if (linked < 0)
        return context.game.report.Error(RowOf(Child(element, "Scene"), row),
                                         "the link names no scene: " + Quoted(link.sceneLinked) +
                                             "; neither its events nor the later events of this list are inserted" +
                                             Suggestion(link.sceneLinked, context.game.SceneNames()));
    // Recorded before the range is checked, so a link with wrong limits still counts as linking
    // the scene.
    context.uses.linkedScenes.push_back(linked);
    CheckLinkRange(context, link, context.game.game.scenes[linked], RowOf(Child(element, "Limites"), row));
}

void CheckEvent(const SceneContext& context, const Event& event, const TiXmlElement* element)
{
    // Nothing inside these two types is checked, not even nested events.
    if (event.type == "Commentaire" || event.type == "DossierFin")
        return;
    if (event.type == "Link")
        return CheckLink(context, event, element);
    // A "Dossier" skips conditions and actions and goes straight to its nested events.
    if (event.type != "Dossier")
    {
        // An unknown type is reported, yet its conditions, actions and nested events are still
        // checked like those of AND and OR.
        if (event.type != "AND" && event.type != "OR")
            context.game.report.Error(
                RowOf(Child(element, "Type"), RowOf(element, 0)),
                "unknown event type " + Quoted(event.type) + ": its conditions cannot make it false" +
                    Suggestion(event.type, {"AND", "OR", "Commentaire", "Dossier", "DossierFin", "Link"}));
        CheckInstructions(context, event.conditions, Child(element, "Conditions"), true);
        CheckInstructions(context, event.actions, Child(element, "Actions"), false);
    }
    // Recursion by way of CheckEventList, as deep as the events are nested.
    CheckEventList(context, event.events, Child(element, "Events"));
}
} // namespace

// Pairs events with elements purely by position, skipping none, so both lists must have the same
// order. Events left without an element are still checked, at row 0.
void CheckEventList(const SceneContext& context, const std::vector<Event>& events, const TiXmlElement* list)
{
    const TiXmlElement* element = list ? list->FirstChildElement() : nullptr;
    for (const Event& event : events)
    {
        CheckEvent(context, event, element);
        element = element ? element->NextSiblingElement() : nullptr;
    }
}
