// The scenes' events: adding, removing and moving events and their conditions and actions,
// pasting them from XML, inverting conditions and editing parameters. An event is found by its
// path, the indices from the scene's list down through the sub-events: [3, 0] is the first
// sub-event of the fourth event.
#include "studio/Actions.h"

#include "check/Catalogue.h"
#include "studio/EventsClipboard.h"
#include "studio/EventsView.h"

#include <tinyxml.h>

#include <algorithm>

namespace
{
// The child order passed to Ensure for events with conditions; notes and folders use the next one.
// The two differ in what stands between Type and Events.
const std::initializer_list<const char*> standardOrder = {"Type", "Conditions", "Actions", "Events"};
const std::initializer_list<const char*> folderOrder = {"Type", "Couleur", "Com1", "Com2", "Events"};

// Reads a list of indices and checks its shape only; whether each index exists is found out when
// the path is followed. An empty list passes, since for "parent" it means the scene's own list.
std::vector<int> PathArgument(const json& arguments, const char* name)
{
    if (!arguments.is_object() || !arguments.contains(name) || !arguments.at(name).is_array())
        throw EditError(std::string("argument \"") + name + "\" must be a list of indices");
    std::vector<int> path;
    // Each index is wrapped in a small object so that IntArgument, which looks a value up by name,
    // reads it like any other argument.
    for (const json& index : arguments.at(name))
        path.push_back(IntArgument(json{{"index", index}}, "index"));
    return path;
}

// Goes through Ensure, so a scene without an Events element can be given one, and the callers have
// a list to insert into.
TiXmlElement& SceneEvents(TiXmlDocument& document, const json& arguments)
{
    return Ensure(SceneAt(document, arguments), "Events", sceneOrder);
}

// Follows the path from the given list: the first index picks among its elements, each later one
// among the Events child of the event reached so far. Nothing is created on the way, unlike in
// SubEventsOf.
TiXmlElement& EventOnPath(TiXmlElement& list, const std::vector<int>& path)
{
    if (path.empty())
        throw EditError("an event's path names at least one index");
    TiXmlElement* event = &At(ChildElements(&list), path[0], "event");
    for (std::size_t i = 1; i < path.size(); ++i)
        event = &At(ChildElements(event->FirstChildElement("Events")), path[i], "sub-event");
    return *event;
}

// Whether events of that type hold conditions, actions and sub-events.
bool IsStandard(const std::string& type)
{
    return type == "AND" || type == "OR";
}

// The argument's name can be changed by the caller; the path under it counts from the list of the
// scene that "scene" names.
TiXmlElement& EventAt(TiXmlDocument& document, const json& arguments, const char* name = "event")
{
    return EventOnPath(SceneEvents(document, arguments), PathArgument(arguments, name));
}

// The list an event's sub-events go in, made when missing; only standard events and folders have one.
TiXmlElement& SubEventsOf(TiXmlElement& event)
{
    const std::string type = EventType(event);
    if (type == "Dossier")
        return Ensure(event, "Events", folderOrder);
    if (IsStandard(type))
        return Ensure(event, "Events", standardOrder);
    throw EditError("only an event with conditions, or a folder, holds sub-events");
}

// The list named by "parent": the scene's own for an empty path, else that event's sub-events.
TiXmlElement& EventListAt(TiXmlDocument& document, const json& arguments)
{
    // Read before the scene's list is fetched, so a malformed "parent" throws before Ensure can
    // touch the document.
    const std::vector<int> parent = PathArgument(arguments, "parent");
    TiXmlElement& events = SceneEvents(document, arguments);
    return parent.empty() ? events : SubEventsOf(EventOnPath(events, parent));
}

// The element before which new items go: the one at `at` (the end for -1 or past the end),
// skipping those that are about to move away.
TiXmlElement* Reference(const std::vector<TiXmlElement*>& list, int at, const std::vector<TiXmlElement*>& moving = {})
{
    // With the list A, B, C and `at` 1 the result is B; if B is moving it is C, and if C moves as
    // well it is null, the end. A reference that was itself moving would be deleted before the
    // insertion.
    for (std::size_t i = at < 0 ? list.size() : static_cast<std::size_t>(at); i < list.size(); ++i)
        if (std::find(moving.begin(), moving.end(), list[i]) == moving.end())
            return list[i];
    return nullptr;
}

// Inserts copies of the elements before `reference` (at the end when null); their indices among
// the parent's children.
std::vector<int> InsertBefore(TiXmlElement& parent, TiXmlElement* reference, const std::vector<TiXmlElement>& elements)
{
    // The reference stays the same for each insertion, so the copies keep their order in front of
    // it. TinyXML inserts a copy and returns the new node, which is what is remembered here.
    std::vector<TiXmlNode*> placed;
    for (const TiXmlElement& element : elements)
        placed.push_back(reference ? parent.InsertBeforeChild(reference, element) : parent.InsertEndChild(element));
    // Looked up after the last insertion, when the positions are final, by comparing node
    // addresses; equal contents elsewhere in the list cannot be mistaken for the new ones.
    std::vector<int> indices;
    const std::vector<TiXmlElement*> children = ChildElements(&parent);
    for (const TiXmlNode* node : placed)
        indices.push_back(static_cast<int>(std::find(children.begin(), children.end(), node) - children.begin()));
    return indices;
}

TiXmlElement TypeElement(const std::string& value)
{
    TiXmlElement type("Type");
    type.SetAttribute("value", value);
    return type;
}

// Builds an event outside the document, which the caller then inserts as a copy. The children are
// added in the order the lists above give, and an unknown kind throws before anything is inserted.
TiXmlElement NewEvent(const std::string& kind, const json& arguments)
{
    TiXmlElement event("Event");
    if (kind == "standard")
    {
        event.InsertEndChild(TypeElement("AND"));
        event.InsertEndChild(TiXmlElement("Conditions"));
        event.InsertEndChild(TiXmlElement("Actions"));
    }
    else if (kind == "comment" || kind == "folder")
    {
        event.InsertEndChild(TypeElement(kind == "comment" ? "Commentaire" : "Dossier"));
        TiXmlElement colour("Couleur");
        colour.SetAttribute("r", 255);
        colour.SetAttribute("v", 230);
        colour.SetAttribute("b", 109);
        event.InsertEndChild(colour);
        TiXmlElement first("Com1");
        first.SetAttribute("value", arguments.contains("com1") ? TextArgument(arguments, "com1") : "");
        event.InsertEndChild(first);
        TiXmlElement second("Com2");
        second.SetAttribute("value", "");
        event.InsertEndChild(second);
        // A comment and a folder are built alike up to here; only the folder gets a list for
        // sub-events, in line with SubEventsOf.
        if (kind == "folder")
            event.InsertEndChild(TiXmlElement("Events"));
    }
    else if (kind == "link")
    {
        event.InsertEndChild(TypeElement("Link"));
        TiXmlElement limits("Limites");
        limits.SetAttribute("start", -1);
        limits.SetAttribute("end", -1);
        event.InsertEndChild(limits);
        TiXmlElement scene("Scene");
        scene.SetAttribute("value", arguments.contains("linkScene") ? TextArgument(arguments, "linkScene") : "");
        event.InsertEndChild(scene);
    }
    else
        throw EditError("a new event is standard, comment, folder or link, not \"" + ToPage(kind) + "\"");
    return event;
}

// "events.add": new events in the list of "parent" at "at": pasted from "xml", or one of "kind".
void AddEvents(ActionContext& context)
{
    const json& arguments = context.arguments;
    std::vector<TiXmlElement> events;
    // "xml" wins over "kind" when both are given.
    if (arguments.contains("xml"))
    {
        Pasted pasted = ReadPasted(arguments.at("xml").get<std::string>());
        // Refused before the target list is looked up, as that lookup may add an empty list to the
        // document.
        if (pasted.kind != PastedKind::Events)
            throw EditError("the pasted XML holds conditions or actions: select an event to paste them into", "paste");
        events = std::move(pasted.elements);
    }
    else
        events.push_back(NewEvent(arguments.value("kind", "standard"), arguments));
    // Found once the new events are ready; "at" counts among the children of this list as they
    // stand before the insertion.
    TiXmlElement& list = EventListAt(context.document, arguments);
    const std::vector<TiXmlElement*> children = ChildElements(&list);
    context.result["added"] = InsertBefore(list, Reference(children, IntArgument(arguments, "at")), events);
}

// The event elements of "events", a list of paths, in document order and without repeats; an
// event inside another of the list counts with it.
std::vector<TiXmlElement*> EventsAt(TiXmlDocument& document, const json& arguments)
{
    if (!arguments.contains("events") || !arguments.at("events").is_array())
        throw EditError("argument \"events\" must be a list of paths");
    std::vector<TiXmlElement*> events;
    // Each path is wrapped under a name of its own, so that PathArgument checks it as it checks a
    // single "event". The paths are resolved while nothing has been removed, so they refer to one
    // state of the document.
    for (const json& path : arguments.at("events"))
        events.push_back(&EventOnPath(SceneEvents(document, arguments), PathArgument(json{{"path", path}}, "path")));
    // Climbs from the event's parent to the root and looks for another listed event on the way.
    // Starting at the parent keeps an event from counting as inside itself.
    auto inside = [&](const TiXmlElement* event)
    {
        for (const TiXmlNode* above = event->Parent(); above; above = above->Parent())
            if (std::find(events.begin(), events.end(), above) != events.end())
                return true;
        return false;
    };
    // Follows the order of the paths in the argument. For [2], [2, 0] and [2] again the result is
    // the one event at [2]: the second lies inside it and the third repeats it. Removing both an
    // event and its sub-event would use a deleted node.
    std::vector<TiXmlElement*> outermost;
    for (TiXmlElement* event : events)
        if (!inside(event) && std::find(outermost.begin(), outermost.end(), event) == outermost.end())
            outermost.push_back(event);
    return outermost;
}

// "events.move": the events, in the order given, into the list of "parent" before the event at "at".
void MoveEvents(ActionContext& context)
{
    // The events, the target list and the reference are found before anything is removed, because
    // a removal shifts the indices that the remaining arguments are written in.
    const std::vector<TiXmlElement*> moving = EventsAt(context.document, context.arguments);
    TiXmlElement& list = EventListAt(context.document, context.arguments);
    // Starts at the list itself, an Events element, whose ancestors include the event it belongs
    // to. If one of these were moving, the list would be deleted with it before the copies could
    // be inserted.
    for (const TiXmlNode* above = &list; above; above = above->Parent())
        if (std::find(moving.begin(), moving.end(), above) != moving.end())
            throw EditError("an event cannot move into its own sub-events");
    TiXmlElement* reference = Reference(ChildElements(&list), IntArgument(context.arguments, "at"), moving);
    // RemoveChild deletes the node, so the contents, sub-events included, are copied first. The
    // reference survives the removal: it is not a moving event, and its list lies outside the
    // moving ones.
    std::vector<TiXmlElement> copies;
    for (TiXmlElement* event : moving)
        copies.push_back(*event);
    for (TiXmlElement* event : moving)
        event->Parent()->RemoveChild(event);
    // The page gets the new indices, which can differ from "at": moving the first of A, B, C to 2
    // puts it before C, at index 1.
    context.result["added"] = InsertBefore(list, reference, copies);
}

void SetText(TiXmlElement& event, const char* child, const std::string& value)
{
    Ensure(event, child, folderOrder).SetAttribute("value", value);
}

// "event.set": an event's own settings: "type" (AND, OR), a note's "colour", "com1" and "com2", a
// link's "linkScene", "start" and "end".
void SetEvent(ActionContext& context)
{
    // Each setting is optional and changes only when its argument is present, so one call can
    // carry several of them. The type is read once, before any change.
    TiXmlElement& event = EventAt(context.document, context.arguments);
    const json& arguments = context.arguments;
    const std::string type = EventType(event);
    if (arguments.contains("type"))
    {
        const std::string wanted = TextArgument(arguments, "type");
        // Both the present and the wanted type must be AND or OR, as other types hold different
        // children and a new Type alone would not convert them.
        if (!IsStandard(type) || !IsStandard(wanted))
            throw EditError("only an event with conditions changes between AND and OR", "type");
        Ensure(event, "Type", standardOrder).SetAttribute("value", wanted);
    }
    if (arguments.contains("colour"))
    {
        TiXmlElement& colour = Ensure(event, "Couleur", folderOrder);
        // Values outside a byte's range are brought to its nearest end: 300 is stored as 255 and
        // -5 as 0.
        for (const char* part : {"r", "v", "b"})
            colour.SetAttribute(part, std::clamp(IntArgument(arguments.at("colour"), part), 0, 255));
    }
    for (const char* text : {"com1", "com2"})
        if (arguments.contains(text))
            SetText(event, text[3] == '1' ? "Com1" : "Com2", TextArgument(arguments, text));
    const std::initializer_list<const char*> linkOrder = {"Type", "Limites", "Scene"};
    if (arguments.contains("linkScene"))
        Ensure(event, "Scene", linkOrder).SetAttribute("value", TextArgument(arguments, "linkScene"));
    // The argument and the attribute share their name, so one loop serves both, and giving one
    // leaves the other as it was.
    for (const char* limit : {"start", "end"})
        if (arguments.contains(limit))
            Ensure(event, "Limites", linkOrder).SetAttribute(limit, IntArgument(arguments, limit));
}

// ---- Conditions and actions ----------------------------------------------------------------

bool ConditionsList(const json& arguments)
{
    // A missing "list" reads as an empty string and is refused like an unknown one, so the callers
    // need not handle a third case.
    const std::string list = arguments.value("list", "");
    if (list != "conditions" && list != "actions")
        throw EditError("argument \"list\" is \"conditions\" or \"actions\"");
    return list == "conditions";
}

// The type is checked before Ensure, so that a note, folder or link is not given a list of
// conditions.
TiXmlElement& InstructionListOf(TiXmlElement& event, bool conditions)
{
    if (!IsStandard(EventType(event)))
        throw EditError("only an event with conditions holds conditions and actions");
    return Ensure(event, conditions ? "Conditions" : "Actions", standardOrder);
}

// The instructions of the list, as the reader counts them: the elements with a Type.
std::vector<TiXmlElement*> InstructionsOf(TiXmlElement& list)
{
    std::vector<TiXmlElement*> instructions;
    // Elements without a Type are left out, so an index here can be lower than the element's index
    // among the children; AddInstructions converts between the two.
    for (TiXmlElement* element : ChildElements(&list))
        if (element->FirstChildElement("Type"))
            instructions.push_back(element);
    return instructions;
}

TiXmlElement NewInstruction(const std::string& type, bool condition)
{
    // The catalogue decides both whether the type exists and how many parameters it has; a name
    // known only as an action is looked up as a condition when `condition` is set.
    const auto parameters = InstructionParameters(type, condition);
    if (!parameters)
        throw EditError("the player knows no " + std::string(condition ? "condition" : "action") + " \"" +
                            ToPage(type) + "\"",
                        "type");
    TiXmlElement instruction(condition ? "Condition" : "Action");
    TiXmlElement typeElement = TypeElement(type);
    typeElement.SetAttribute("loc", "true");
    // Only conditions carry the inversion, here and in MoveInstructions; a new one starts not
    // inverted.
    if (condition)
        typeElement.SetAttribute("Contraire", "false");
    instruction.InsertEndChild(typeElement);
    for (const ParameterInfo& parameter : *parameters)
    {
        // A required comparison or modification starts with the sign "=" instead of an empty
        // value; an optional one stays empty, as do parameters of other kinds. One element is
        // added per catalogue entry, in its order, as parameters are found by position.
        const bool sign = parameter.kind == ParameterKind::Compare || parameter.kind == ParameterKind::Modify;
        TiXmlElement element("Parametre");
        element.SetAttribute("value", sign && !parameter.optional ? "=" : "");
        instruction.InsertEndChild(element);
    }
    return instruction;
}

// "instructions.add": into the "list" of "event" before the instruction at "at": pasted from "xml"
// (conditions go to the conditions, actions to the actions), or one new of "type".
void AddInstructions(ActionContext& context)
{
    const json& arguments = context.arguments;
    TiXmlElement& event = EventAt(context.document, arguments);
    bool conditions = ConditionsList(arguments);
    std::vector<TiXmlElement> instructions;
    if (arguments.contains("xml"))
    {
        Pasted pasted = ReadPasted(arguments.at("xml").get<std::string>());
        if (pasted.kind == PastedKind::Events)
            throw EditError("the pasted XML holds events: they go in the sheet, not in an event's conditions", "paste");
        // The pasted kind overrides the list asked for, and the page is told through "list" only
        // when the two differ. The flag must change before the target list is chosen below.
        if ((pasted.kind == PastedKind::Conditions) != conditions)
        {
            conditions = pasted.kind == PastedKind::Conditions;
            context.result["list"] = conditions ? "conditions" : "actions";
        }
        // Gives the pasted elements the tag that belongs to their list.
        for (TiXmlElement& element : pasted.elements)
            element.SetValue(conditions ? "Condition" : "Action");
        instructions = std::move(pasted.elements);
    }
    else
        instructions.push_back(NewInstruction(TextArgument(arguments, "type"), conditions));
    TiXmlElement& list = InstructionListOf(event, conditions);
    // "at" counts instructions, not children, so the reference is chosen among these.
    const std::vector<TiXmlElement*> present = InstructionsOf(list);
    const std::vector<int> children =
        InsertBefore(list, Reference(present, IntArgument(arguments, "at")), instructions);
    const std::vector<TiXmlElement*> now = InstructionsOf(list);
    const std::vector<TiXmlElement*> elements = ChildElements(&list);
    // InsertBefore returns child indices, while the page counts instructions. With children X (no
    // Type), A and B, a new N at 1 goes before B: its child index is 2, but among A, N, B its
    // index is 1, which is what is returned.
    std::vector<int> added;
    for (const int child : children)
    {
        const TiXmlElement* placed = elements[static_cast<std::size_t>(child)];
        added.push_back(static_cast<int>(std::find(now.begin(), now.end(), placed) - now.begin()));
    }
    context.result["added"] = added;
}

// An instruction found in the document and the list it came from. The pointer belongs to the
// document and ends with the element's removal.
struct InstructionPlace
{
    TiXmlElement* element;
    bool condition;
};

// The instructions of "items": each {"event": path, "list": ..., "index": i}, without repeats.
std::vector<InstructionPlace> InstructionsAt(TiXmlDocument& document, const json& arguments)
{
    if (!arguments.contains("items") || !arguments.at("items").is_array())
        throw EditError("argument \"items\" must be a list of conditions and actions");
    std::vector<InstructionPlace> places;
    for (const json& item : arguments.at("items"))
    {
        json at = item;
        // An item names its event but not its scene; the scene of the whole request is written
        // into the copy, so that EventAt can read it like an action's own arguments.
        at["scene"] = arguments.at("scene");
        const bool condition = ConditionsList(at);
        TiXmlElement& list = InstructionListOf(EventAt(document, at), condition);
        TiXmlElement* element = &At(InstructionsOf(list), IntArgument(at, "index"), condition ? "condition" : "action");
        // Compared by address, so an instruction listed twice is kept once; a second removal would
        // use a deleted node, and a second inversion would undo the first.
        if (std::none_of(places.begin(), places.end(),
                         [&](const InstructionPlace& place) { return place.element == element; }))
            places.push_back({element, condition});
    }
    return places;
}

void RemoveInstructions(ActionContext& context)
{
    // The places are found in full before the first removal, so items 0 and 1 of one list mean the
    // two instructions that stood there at the start, not the first and the third.
    for (const InstructionPlace& place : InstructionsAt(context.document, context.arguments))
        place.element->Parent()->RemoveChild(place.element);
}

// "events.remove": the "events" and the conditions and actions of "items" (either may be left
// out), in one change: the instructions go first, so that none is inside an event already gone.
void RemoveEvents(ActionContext& context)
{
    const json& arguments = context.arguments;
    // Found before the instructions go; removing conditions and actions does not move or delete
    // the events these pointers lead to.
    const std::vector<TiXmlElement*> events =
        arguments.contains("events") ? EventsAt(context.document, arguments) : std::vector<TiXmlElement*>{};
    if (arguments.contains("items"))
        RemoveInstructions(context);
    for (TiXmlElement* event : events)
        event->Parent()->RemoveChild(event);
}

// "instructions.move": into the "list" of "event" before the instruction at "at". A condition
// becomes an action there and an action a condition; its inversion stays with the conditions.
void MoveInstructions(ActionContext& context)
{
    const std::vector<InstructionPlace> moving = InstructionsAt(context.document, context.arguments);
    const bool conditions = ConditionsList(context.arguments);
    TiXmlElement& list = InstructionListOf(EventAt(context.document, context.arguments), conditions);
    std::vector<TiXmlElement*> elements;
    for (const InstructionPlace& place : moving)
        elements.push_back(place.element);
    // Chosen with the moving instructions skipped, so it is still in the list after the removal
    // below; null puts the copies at the end.
    TiXmlElement* reference = Reference(InstructionsOf(list), IntArgument(context.arguments, "at"), elements);
    std::vector<TiXmlElement> copies;
    for (const InstructionPlace& place : moving)
    {
        TiXmlElement copy = *place.element;
        // An instruction that stays among its own kind is copied unchanged, inversion included;
        // only a change of list rewrites the tag and the attribute.
        if (place.condition != conditions)
        {
            copy.SetValue(conditions ? "Condition" : "Action");
            // Not null: InstructionsOf lets through only elements with a Type child.
            TiXmlElement* type = copy.FirstChildElement("Type");
            if (conditions)
                type->SetAttribute("Contraire", "false");
            else
                type->RemoveAttribute("Contraire");
        }
        copies.push_back(copy);
    }
    // The originals go only after the last copy is made, as removal deletes them.
    for (TiXmlElement* element : elements)
        element->Parent()->RemoveChild(element);
    InsertBefore(list, reference, copies);
}

void InvertConditions(ActionContext& context)
{
    for (const InstructionPlace& place : InstructionsAt(context.document, context.arguments))
    {
        if (!place.condition)
            throw EditError("only a condition is inverted; an action is not");
        TiXmlElement* type = place.element->FirstChildElement("Type");
        const char* inverted = type->Attribute("Contraire");
        // A missing attribute counts as not inverted, so the first inversion writes "true"; a
        // value other than "true" is treated the same way.
        type->SetAttribute("Contraire", inverted && std::string(inverted) == "true" ? "false" : "true");
    }
}

// "instruction.set": parameter "parameter" of the instruction becomes "value", exactly as given;
// missing parameters before it are added empty.
void SetParameter(ActionContext& context)
{
    const json& arguments = context.arguments;
    // Rebuilt as a list of one item to share the lookup and its checks with the other edits.
    // InstructionsAt throws or returns that one place, so taking [0] is within range.
    json item = {
        {"event", arguments.at("event")}, {"list", arguments.value("list", "")}, {"index", arguments.at("index")}};
    const InstructionPlace place =
        InstructionsAt(context.document, {{"scene", arguments.at("scene")}, {"items", {item}}})[0];
    const int index = IntArgument(arguments, "parameter");
    // The upper bound also limits the padding below, which would otherwise add as many elements as
    // the request asked for.
    if (index < 0 || index > 63)
        throw EditError("there is no parameter " + std::to_string(index));
    std::vector<TiXmlElement*> parameters;
    // Parameters are the elements after Type, whatever their tag, counted from 0.
    for (TiXmlElement* parameter = place.element->FirstChildElement("Type")->NextSiblingElement(); parameter;
         parameter = parameter->NextSiblingElement())
        parameters.push_back(parameter);
    // With one parameter present and index 3, three empty ones are added, so that the list holds
    // four and the index is valid. InsertEndChild returns the node in the document, not the local
    // `empty`, so the value set below reaches the document.
    while (parameters.size() <= static_cast<std::size_t>(index))
    {
        TiXmlElement empty("Parametre");
        empty.SetAttribute("value", "");
        parameters.push_back(place.element->InsertEndChild(empty)->ToElement());
    }
    parameters[static_cast<std::size_t>(index)]->SetAttribute("value", TextArgument(arguments, "value"));
}
} // namespace

// The keys are the names by which an edit is asked for, the labels what the history and the page
// show. The functions stay private to this unit and are reached through the table alone.
void RegisterEventActions(ActionTable& table)
{
    table["events.add"] = {"Add events", AddEvents};
    table["events.remove"] = {"Delete events", RemoveEvents};
    table["events.move"] = {"Move events", MoveEvents};
    table["event.set"] = {"Change an event", SetEvent};
    table["instructions.add"] = {"Add conditions or actions", AddInstructions};
    table["instructions.remove"] = {"Delete conditions or actions", RemoveInstructions};
    table["instructions.move"] = {"Move conditions or actions", MoveInstructions};
    table["instructions.invert"] = {"Invert conditions", InvertConditions};
    table["instruction.set"] = {"Change a parameter", SetParameter};
}

std::string CopyEvents(TiXmlDocument& document, const json& arguments)
{
    if (arguments.contains("items"))
    {
        const std::vector<InstructionPlace> places = InstructionsAt(document, arguments);
        std::vector<const TiXmlElement*> elements;
        // The first item decides the kind, and items of the other kind are left out, because the
        // copied text is marked with a single kind. With no items at all the result is an empty
        // list of actions.
        bool condition = !places.empty() && places.front().condition;
        for (const InstructionPlace& place : places)
            if (place.condition == condition)
                elements.push_back(place.element);
        return CopiedText(condition ? PastedKind::Conditions : PastedKind::Actions, elements);
    }
    // An event listed along with one of its ancestors is copied once, within that ancestor.
    const std::vector<TiXmlElement*> events = EventsAt(document, arguments);
    return CopiedText(PastedKind::Events, {events.begin(), events.end()});
}
