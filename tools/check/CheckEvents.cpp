// Events: their types, links, and every condition and action with its parameters.

#include "check/CheckContext.h"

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
// The parameters a condition or an action reads, when the player knows it by that name.
std::optional<std::vector<ParameterInfo>> KnownParameters(const InstructionTable& table, const std::string& name,
                                                          bool condition)
{
    const auto& rows = condition ? table.conditions : table.actions;
    if (const auto found = rows.find(name); found != rows.end())
        return ParseParameters(found->second.parameters).value_or(std::vector<ParameterInfo>{});
    const FlowTable& flows = condition ? ConditionFlows() : ActionFlows();
    if (const auto found = flows.find(name); found != flows.end())
        return ParseParameters(found->second.parameters).value_or(std::vector<ParameterInfo>{});
    return std::nullopt;
}

std::vector<std::string> KnownNames(const InstructionTable& table, bool condition)
{
    std::vector<std::string> names;
    for (const auto& row : condition ? table.conditions : table.actions)
        names.push_back(row.first);
    for (const auto& flow : condition ? ConditionFlows() : ActionFlows())
        names.push_back(flow.first);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Kind(bool condition)
{
    return condition ? "condition" : "action";
}

void ReportUnknown(const SceneContext& context, const std::string& type, bool condition, int row)
{
    Report& report = context.game.report;
    if (type.find(':') != std::string::npos)
        report.Warning(row, "the " + Kind(condition) + " " + Quoted(type) +
                                " belongs to an extension: it does nothing in the player");
    else if (KnownParameters(context.game.table, type, !condition))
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
    std::size_t required = 0;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!parameters[i].optional)
            required = i + 1;
    const std::string reads = Quoted(type) + " reads " + std::to_string(parameters.size()) + " parameter" +
                              (parameters.size() == 1 ? "" : "s") +
                              (parameters.empty() ? "" : " (" + ParameterNames(parameters) + ")");
    if (given < required)
        context.game.report.Error(row, reads + "; it has " + std::to_string(given));
    else if (given > parameters.size())
    {
        const std::size_t extra = given - parameters.size();
        context.game.report.Warning(row, reads + "; " + std::to_string(extra) + " more " + (extra == 1 ? "is" : "are") +
                                             " ignored");
    }
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> texts)
{
    return std::any_of(texts.begin(), texts.end(), [&text](const char* one) { return text == one; });
}

void CheckFileName(const SceneContext& context, const std::string& text, const std::string& what, int row)
{
    if (IsLiteralText(text) && !context.game.exists(text))
        context.game.report.Error(row, what + Quoted(text) + " is neither in the game's folder or package nor on disk");
}

void CheckParameter(const SceneContext& context, const ParameterInfo& parameter, const std::string& type,
                    const std::string& text, int row)
{
    Report& report = context.game.report;
    const std::string what = parameter.name + " of " + Quoted(type) + ": ";
    switch (parameter.kind)
    {
    case ParameterKind::Object:
        if (IsLiteralText(text) && !context.HasObject(text))
            report.Error(row, what + Quoted(text) + " is no object or group of " + context.Named() +
                                  Suggestion(text, context.ObjectNames()));
        break;
    case ParameterKind::Number:
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        {
            if (!parameter.optional)
                report.Warning(row, what + "the number is empty: it reads as 0");
        }
        else
            CheckNumberExpression(context, text, row);
        break;
    case ParameterKind::Text:
        CheckTextExpression(context, text, row);
        break;
    case ParameterKind::Compare:
        if (!IsOneOf(text, {"=", "<", ">", "<=", ">=", "!="}))
            report.Error(row, what + Quoted(text) +
                                  " is not a comparison sign, so the comparison is always false: use =, <, >, <=, "
                                  ">= or !=");
        break;
    case ParameterKind::Modify:
        if (!IsOneOf(text, {"=", "+", "-", "*", "/"}) && !(text.empty() && parameter.optional))
            report.Error(row,
                         what + Quoted(text) + " is not a modification sign, so nothing changes: use =, +, -, * or /");
        break;
    case ParameterKind::YesNo:
        if (!IsOneOf(text, {"oui", "yes", "non", "no", ""}))
            report.Warning(row, what + Quoted(text) + " reads as no: only \"yes\" or \"oui\" mean yes");
        break;
    case ParameterKind::Layer:
        if (IsLiteralText(text) && !context.HasLayer(text))
            report.Error(row, what + "no layer " + Quoted(text) + " in " + context.Named() +
                                  Suggestion(text, context.LayerNames()));
        break;
    case ParameterKind::Scene:
        if (IsLiteralText(text) && ChercherScene(context.game.game.scenes, text) < 0)
            report.Error(row, what + "no scene is named " + Quoted(text) + ", so nothing happens" +
                                  Suggestion(text, context.game.SceneNames()));
        break;
    case ParameterKind::Sound:
    case ParameterKind::Music:
        CheckFileName(context, text, what + "the file ", row);
        break;
    case ParameterKind::Font: // an empty name stands for the default font
        if (!text.empty())
            CheckFileName(context, text, what + "the font ", row);
        break;
    case ParameterKind::Key:
    case ParameterKind::MouseButton:
    case ParameterKind::Axis:
    case ParameterKind::Plain:
        break;
    }
}

void CheckInstruction(const SceneContext& context, const Instruction& instruction, const TiXmlElement* element,
                      bool condition)
{
    const TiXmlElement* type = Child(element, "Type");
    const int row = RowOf(type, RowOf(element, 0));
    const auto parameters = KnownParameters(context.game.table, instruction.type, condition);
    if (!parameters)
        return ReportUnknown(context, instruction.type, condition, row);
    CheckCount(context, instruction.type, *parameters, instruction.parameters.size(), row);

    // The reader takes every element after Type as one parameter, in order.
    const TiXmlElement* parameterElement = type ? type->NextSiblingElement() : nullptr;
    for (std::size_t i = 0; i < instruction.parameters.size() && i < parameters->size(); ++i)
    {
        CheckParameter(context, (*parameters)[i], instruction.type, instruction.parameters[i].GetPlainString(),
                       RowOf(parameterElement, row));
        parameterElement = parameterElement ? parameterElement->NextSiblingElement() : nullptr;
    }
}

// The reader skips the elements without a Type: the instructions are paired with the others.
void CheckInstructions(const SceneContext& context, const std::vector<Instruction>& instructions,
                       const TiXmlElement* list, bool condition)
{
    const TiXmlElement* element = list ? list->FirstChildElement() : nullptr;
    for (const Instruction& instruction : instructions)
    {
        while (element && !Child(element, "Type"))
            element = element->NextSiblingElement();
        CheckInstruction(context, instruction, element, condition);
        element = element ? element->NextSiblingElement() : nullptr;
    }
}

void CheckLinkRange(const SceneContext& context, const Event& link, const Scene& linked, int row)
{
    const int count = static_cast<int>(linked.events.size());
    const std::string scene = "scene " + Quoted(linked.name);
    Report& report = context.game.report;
    if (link.startEvent == -1 && link.endEvent == -1)
    {
        if (count == 0)
            report.Error(row, "the link inserts the events of " + scene + ", which has none");
        return;
    }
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
    if (linked < 0)
        return context.game.report.Error(RowOf(Child(element, "Scene"), row),
                                         "the link names no scene: " + Quoted(link.sceneLinked) +
                                             "; neither its events nor the later events of this list are inserted" +
                                             Suggestion(link.sceneLinked, context.game.SceneNames()));
    CheckLinkRange(context, link, context.game.game.scenes[linked], RowOf(Child(element, "Limites"), row));
}

void CheckEvent(const SceneContext& context, const Event& event, const TiXmlElement* element)
{
    if (event.type == "Commentaire" || event.type == "DossierFin")
        return;
    if (event.type == "Link")
        return CheckLink(context, event, element);
    if (event.type != "Dossier")
    {
        if (event.type != "AND" && event.type != "OR")
            context.game.report.Error(
                RowOf(Child(element, "Type"), RowOf(element, 0)),
                "unknown event type " + Quoted(event.type) + ": its conditions cannot make it false" +
                    Suggestion(event.type, {"AND", "OR", "Commentaire", "Dossier", "DossierFin", "Link"}));
        CheckInstructions(context, event.conditions, Child(element, "Conditions"), true);
        CheckInstructions(context, event.actions, Child(element, "Actions"), false);
    }
    CheckEventList(context, event.events, Child(element, "Events"));
}
} // namespace

void CheckEventList(const SceneContext& context, const std::vector<Event>& events, const TiXmlElement* list)
{
    const TiXmlElement* element = list ? list->FirstChildElement() : nullptr;
    for (const Event& event : events)
    {
        CheckEvent(context, event, element);
        element = element ? element->NextSiblingElement() : nullptr;
    }
}
