// Scenes, their layers and object groups. A rename follows every reference the instruction
// table tells of; the computed ones are listed.
#include "studio/Actions.h"

#include "studio/References.h"

#include <tinyxml.h>

#include <algorithm>

namespace
{
// Looks the list up afresh on each call and makes it where rootOrder places it when the root has
// none, so callers get an element they can insert into. A document without a root is refused by
// RootOf.
TiXmlElement& Scenes(TiXmlDocument& document)
{
    return Ensure(RootOf(document), "Scenes", rootOrder);
}

// Returned by value because TinyXML inserts a copy: the caller's InsertEndChild clones this
// element into the document. An empty name makes the base layer.
TiXmlElement NewLayer(const std::string& name)
{
    TiXmlElement layer("Layer");
    layer.SetAttribute("Name", name);
    layer.SetAttribute("Visibility", "true");
    return layer;
}

void AddScene(ActionContext& context)
{
    const std::string name = TextArgument(context.arguments, "name");
    TiXmlElement& scenes = Scenes(context.document);
    // The name is checked before the scene is built, so a refused name adds no scene to the list.
    RequireNewName(ChildElements(&scenes), "nom", name, "scene");
    TiXmlElement scene("Scene");
    scene.SetAttribute("nom", name);
    scene.SetAttribute("r", 125);
    scene.SetAttribute("v", 125);
    scene.SetAttribute("b", 125);
    scene.SetAttribute("titre", name);
    // Each part the editor writes in a scene is made empty and in its order. sceneOrder must hold
    // "Layers", because the next step follows the pointer to that child without a test.
    for (const char* part : sceneOrder)
        scene.InsertEndChild(TiXmlElement(part));
    scene.FirstChildElement("Layers")->InsertEndChild(NewLayer(""));
    // InsertEndChild stores a copy, so the scene has to be complete here: later changes to the
    // local element would not reach the document.
    scenes.InsertEndChild(scene);
}

// References are followed only when Rename gives back an old and a new name. What
// RenameInParameters returns goes to the page as "unchanged". Layers and groups pass their scene's
// index where this passes -1, since a scene's name does not belong to one scene.
void RenameScene(ActionContext& context)
{
    TiXmlElement& scene = SceneAt(context.document, context.arguments);
    if (const auto renamed = Rename(scene, "nom", ChildElements(&Scenes(context.document)), "scene", context.arguments))
        context.result["unchanged"] =
            RenameInParameters(context.document, ParameterKind::Scene, -1, renamed->from, renamed->to);
}

void MoveScene(ActionContext& context)
{
    MoveAmong(ChildElements(&Scenes(context.document)), IntArgument(context.arguments, "scene"),
              IntArgument(context.arguments, "to"));
}

void RemoveScene(ActionContext& context)
{
    TiXmlElement& scene = SceneAt(context.document, context.arguments);
    // SceneAt has already run, so a bad index is reported before this rule. The count takes every
    // child element of the list, as SceneAt's siblings are counted in MoveScene.
    if (ChildElements(&Scenes(context.document)).size() == 1)
        throw EditError("a game needs a scene: this is its last one");
    // RemoveChild deletes the node, so the reference must not be used after this.
    scene.Parent()->RemoveChild(&scene);
}

// A field left out of the arguments keeps its value in the scene. A colour, when given, needs all
// three components, since IntArgument refuses a missing one.
void SetScene(ActionContext& context)
{
    TiXmlElement& scene = SceneAt(context.document, context.arguments);
    const json& arguments = context.arguments;
    if (arguments.contains("title"))
        scene.SetAttribute("titre", TextArgument(arguments, "title"));
    if (arguments.contains("colour"))
    {
        const json& colour = arguments.at("colour");
        // The same three keys name the argument's members and the scene's attributes; green is "v"
        // in both.
        const char* parts[] = {"r", "v", "b"};
        for (int i = 0; i < 3; ++i)
        {
            const int component = IntArgument(colour, parts[i]);
            if (component < 0 || component > 255)
                throw EditError("a colour component takes 0 to 255", "colour");
            scene.SetAttribute(parts[i], component);
        }
    }
}

// The scene's layers; a scene without a Layers element has the one base layer, which the
// element must then hold before anything is added beside it.
TiXmlElement& Layers(TiXmlElement& scene)
{
    // An element that exists is returned as it stands, even when it is empty; only one made here
    // receives the base layer.
    if (TiXmlElement* layers = scene.FirstChildElement("Layers"))
        return *layers;
    TiXmlElement& layers = Ensure(scene, "Layers", sceneOrder);
    layers.InsertEndChild(NewLayer(""));
    return layers;
}

// Going through Layers makes index 0 valid in a scene that has no Layers element: the element and
// its base layer are then made, so a mere lookup can add to the document.
TiXmlElement& LayerAt(TiXmlElement& scene, const json& arguments)
{
    return At(ChildElements(&Layers(scene)), IntArgument(arguments, "layer"), "layer");
}

void AddLayer(ActionContext& context)
{
    // In a scene without a Layers element this first writes the base layer, so adding "Front"
    // leaves two layers, the base one and then "Front".
    TiXmlElement& layers = Layers(SceneAt(context.document, context.arguments));
    const std::string name = TextArgument(context.arguments, "name");
    RequireNewName(ChildElements(&layers), "Name", name, "layer");
    layers.InsertEndChild(NewLayer(name));
}

// A layer is referred to by name from two places, the scene's instances and the instruction
// parameters, and both are updated. The parameter pass is given the scene's index, because a
// layer's name means something only within its scene.
void RenameLayer(ActionContext& context)
{
    TiXmlElement& scene = SceneAt(context.document, context.arguments);
    TiXmlElement& layer = LayerAt(scene, context.arguments);
    // The base layer's name is empty: any layer may take it while no other has it.
    const auto renamed = Rename(layer, "Name", ChildElements(&Layers(scene)), "layer", context.arguments, true);
    if (!renamed)
        return;
    // A missing Positions element gives an empty list. An instance without a "layer" attribute
    // reads as "", so it matches the base layer: renaming "" to "Back" writes layer="Back" on it,
    // which keeps it on the layer it was on.
    for (TiXmlElement* position : ChildElements(scene.FirstChildElement("Positions")))
        if (renamed->from == AttributeText(*position, "layer"))
            position->SetAttribute("layer", renamed->to);
    context.result["unchanged"] = RenameInParameters(
        context.document, ParameterKind::Layer, IntArgument(context.arguments, "scene"), renamed->from, renamed->to);
}

void MoveLayer(ActionContext& context)
{
    TiXmlElement& scene = SceneAt(context.document, context.arguments);
    MoveAmong(ChildElements(&Layers(scene)), IntArgument(context.arguments, "layer"),
              IntArgument(context.arguments, "to"));
}

void RemoveLayer(ActionContext& context)
{
    TiXmlElement& layer = LayerAt(SceneAt(context.document, context.arguments), context.arguments);
    layer.Parent()->RemoveChild(&layer);
}

// The argument must be a JSON boolean, but the attribute holds the words "true" and "false", as
// NewLayer writes them.
void SetLayerVisible(ActionContext& context)
{
    LayerAt(SceneAt(context.document, context.arguments), context.arguments)
        .SetAttribute("Visibility", FlagArgument(context.arguments, "visible") ? "true" : "false");
}

TiXmlElement& Groups(TiXmlElement& scene)
{
    return Ensure(scene, "GroupesObjets", sceneOrder);
}

// Index 0 is the first "Groupe" child, and elements before it are not counted. Adding and renaming
// take their siblings from the same kind of list, so names are compared among the elements that
// can be indexed.
TiXmlElement& GroupAt(TiXmlElement& scene, const json& arguments)
{
    return At(ChildElementsFrom(&Groups(scene), "Groupe"), IntArgument(arguments, "group"), "group");
}

void AddGroup(ActionContext& context)
{
    TiXmlElement& groups = Groups(SceneAt(context.document, context.arguments));
    const std::string name = TextArgument(context.arguments, "name");
    RequireNewName(ChildElementsFrom(&groups, "Groupe"), "nom", name, "group");
    TiXmlElement group("Groupe");
    group.SetAttribute("nom", name);
    groups.InsertEndChild(group);
}

// Instructions name a group in the same parameters as an object, hence ParameterKind::Object. The
// scene's index goes with it, as groups belong to one scene.
void RenameGroup(ActionContext& context)
{
    TiXmlElement& scene = SceneAt(context.document, context.arguments);
    TiXmlElement& group = GroupAt(scene, context.arguments);
    if (const auto renamed =
            Rename(group, "nom", ChildElementsFrom(&Groups(scene), "Groupe"), "group", context.arguments))
        context.result["unchanged"] =
            RenameInParameters(context.document, ParameterKind::Object, IntArgument(context.arguments, "scene"),
                               renamed->from, renamed->to);
}

void RemoveGroup(ActionContext& context)
{
    TiXmlElement& group = GroupAt(SceneAt(context.document, context.arguments), context.arguments);
    group.Parent()->RemoveChild(&group);
}

// The given list replaces the old one whole. When "objects" is left out, the default is an empty
// array and the group ends up with no members.
void SetGroupObjects(ActionContext& context)
{
    TiXmlElement& group = GroupAt(SceneAt(context.document, context.arguments), context.arguments);
    // Copied into a string because AttributeText returns a pointer into the element itself, which
    // is about to be changed.
    const std::string kept = AttributeText(group, "nom");
    group.Clear();
    group.SetAttribute("nom", kept);
    std::vector<std::string> members;
    for (const json& given : context.arguments.value("objects", json::array()))
    {
        const std::string member = TextValue(given, "objects");
        // A repeated name is written once, at its first place: "a", "b", "a" gives "a", "b". The
        // comparison is made on the Latin-1 text, the form that is stored.
        if (std::find(members.begin(), members.end(), member) != members.end())
            continue;
        members.push_back(member);
        TiXmlElement element("Objet");
        element.SetAttribute("nom", member);
        group.InsertEndChild(element);
    }
}
} // namespace

// The key is the action's name, paired with a label and the function that runs it. Each function
// takes its input from context.arguments and edits context.document in place.
void RegisterSceneActions(ActionTable& table)
{
    table.insert({
        {"scene.add", {"Add a scene", AddScene}},
        {"scene.rename", {"Rename a scene", RenameScene}},
        {"scene.move", {"Reorder scenes", MoveScene}},
        {"scene.remove", {"Delete a scene", RemoveScene}},
        {"scene.set", {"Change a scene", SetScene}},
        {"layer.add", {"Add a layer", AddLayer}},
        {"layer.rename", {"Rename a layer", RenameLayer}},
        {"layer.move", {"Reorder layers", MoveLayer}},
        {"layer.remove", {"Delete a layer", RemoveLayer}},
        {"layer.visible", {"Show or hide a layer", SetLayerVisible}},
        {"group.add", {"Add a group", AddGroup}},
        {"group.rename", {"Rename a group", RenameGroup}},
        {"group.remove", {"Delete a group", RemoveGroup}},
        {"group.objects", {"Change a group's objects", SetGroupObjects}},
    });
}
