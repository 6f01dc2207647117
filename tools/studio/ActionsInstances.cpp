// The instances a scene starts with: placed, moved, changed, duplicated and deleted, several at
// once in one action (a drag of a selection is one change).
#include "studio/Actions.h"

#include <tinyxml.h>

#include <algorithm>
#include <set>

namespace
{
TiXmlElement& Positions(TiXmlDocument& document, const json& arguments)
{
    return Ensure(SceneAt(document, arguments), "Positions", sceneOrder);
}

// Writes what the change gives, each attribute in the editor's order.
void Apply(TiXmlElement& position, const json& change)
{
    // Only the keys present in the change are written, so attributes it does not mention keep
    // their values. NewPosition, ChangeInstances and DuplicateInstances all rely on this.
    if (change.contains("object"))
        position.SetAttribute("nom", TextArgument(change, "object"));
    // The cast rounds coordinates to single precision before they become text: 16777217 is written
    // as 16777216.
    for (const char* coordinate : {"x", "y"})
        if (change.contains(coordinate))
            position.SetAttribute(coordinate, NumberText(static_cast<float>(NumberArgument(change, coordinate))));
    for (const char* number : {"direction", "animation", "plan"})
        if (change.contains(number))
            position.SetAttribute(number, IntArgument(change, number));
    if (change.contains("layer"))
        position.SetAttribute("layer", TextArgument(change, "layer"));
}

// Every attribute gets a default first, which fixes their order in the element. Apply then only
// overwrites values in place, whatever order the given keys come in.
TiXmlElement NewPosition(const json& given)
{
    TiXmlElement position("Objet");
    position.SetAttribute("nom", "");
    for (const char* attribute : {"x", "y", "direction", "animation", "plan"})
        position.SetAttribute(attribute, "0");
    position.SetAttribute("layer", "");
    Apply(position, given);
    return position;
}

void AddInstances(ActionContext& context)
{
    TiXmlElement& positions = Positions(context.document, context.arguments);
    // Counted before inserting so that the result holds the old and the new count. With 3
    // instances and 2 added it is [3, 5]: the new ones have indexes 3 and 4.
    const std::size_t before = ChildElements(&positions).size();
    for (const json& given : context.arguments.at("positions"))
        positions.InsertEndChild(NewPosition(given));
    context.result["added"] = {before, ChildElements(&positions).size()};
}

void ChangeInstances(ActionContext& context)
{
    // One list serves all the changes. Apply touches attributes only, so indexes and pointers stay
    // valid, and when an index comes twice the later change wins.
    const std::vector<TiXmlElement*> positions = ChildElements(&Positions(context.document, context.arguments));
    for (const json& change : context.arguments.at("changes"))
        Apply(At(positions, IntArgument(change, "index"), "instance"), change);
}

// The set sorts the indexes and drops repeats: 4, 1, 4 becomes 1, 4. Each bare number is wrapped
// in an object because IntArgument reads a value by its key.
std::set<int> Indices(const json& arguments)
{
    std::set<int> indices;
    for (const json& index : arguments.at("indices"))
        indices.insert(IntArgument(json{{"index", index}}, "index"));
    return indices;
}

void RemoveInstances(ActionContext& context)
{
    const std::vector<TiXmlElement*> positions = ChildElements(&Positions(context.document, context.arguments));
    // All indexes are resolved to elements before the first removal, since removing one shifts
    // those after it. RemoveChild also deletes the node, so an element must not appear here twice;
    // the set from Indices ensures that.
    std::vector<TiXmlElement*> removed;
    for (const int index : Indices(context.arguments))
        removed.push_back(&At(positions, index, "instance"));
    for (TiXmlElement* position : removed)
        position->Parent()->RemoveChild(position);
}

// Copies placed at the end of the list, offset; they are drawn over the others at equal plans.
void DuplicateInstances(ActionContext& context)
{
    TiXmlElement& list = Positions(context.document, context.arguments);
    // Taken before any copy is appended, so the indexes keep meaning the instances that were there
    // at the start.
    const std::vector<TiXmlElement*> positions = ChildElements(&list);
    const double dx = context.arguments.value("dx", 0.0);
    const double dy = context.arguments.value("dy", 0.0);
    const std::set<int> indices = Indices(context.arguments);
    // Repeated indexes count once: with 5 instances and indexes 1, 3, 3 the result is [5, 7].
    context.result["added"] = {positions.size(), positions.size() + indices.size()};
    for (const int index : indices)
    {
        // A detached deep copy, so the offset below leaves the source instance alone.
        TiXmlElement copy = At(positions, index, "instance");
        // A missing or non-numeric coordinate leaves its variable at 0, so the copy then lands at
        // the offset itself.
        double x = 0, y = 0;
        copy.QueryDoubleAttribute("x", &x);
        copy.QueryDoubleAttribute("y", &y);
        Apply(copy, {{"x", x + dx}, {"y", y + dy}});
        list.InsertEndChild(copy);
    }
}
} // namespace

void RegisterInstanceActions(ActionTable& table)
{
    table.insert({
        {"instances.add", {"Place instances", AddInstances}},
        {"instances.set", {"Change instances", ChangeInstances}},
        {"instances.remove", {"Delete instances", RemoveInstances}},
        {"instances.duplicate", {"Duplicate instances", DuplicateInstances}},
    });
}
