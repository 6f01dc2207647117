/*
 * Holds the table of edits and the lookups they share, which turn the indices in an action's JSON
 * arguments into elements of the document. The lookups form a chain, scene, object list, object,
 * animation, direction, sprite, each one calling the one before and reading its own argument. They
 * return references into the document itself, so an edit through them changes it directly, and
 * removing the element ends their use.
 */
#include "studio/Actions.h"

#include <tinyxml.h>

#include <algorithm>
#include <sstream>

const std::initializer_list<const char*> rootOrder = {"OVVersion", "Info",    "DossierImages",
                                                      "Images",    "Objects", "Scenes"};
const std::initializer_list<const char*> sceneOrder = {"GroupesObjets", "Objets", "Layers", "Positions", "Events"};

const ActionTable& StudioActions()
{
    // The lambda runs once, at the first call; later calls share its table.
    static const ActionTable table = []
    {
        ActionTable made;
        RegisterGameActions(made);
        RegisterMediaActions(made);
        RegisterObjectActions(made);
        RegisterSceneActions(made);
        RegisterInstanceActions(made);
        RegisterEventActions(made);
        return made;
    }();
    return table;
}

TiXmlElement& SceneAt(TiXmlDocument& document, const json& arguments)
{
    TiXmlElement& root = RootOf(document);
    return At(ChildElements(root.FirstChildElement("Scenes")), IntArgument(arguments, "scene"), "scene");
}

TiXmlElement& ObjectListAt(TiXmlDocument& document, const json& arguments)
{
    // The argument "scene" is read only when the scope is not global; a missing scope counts as
    // the scene's.
    if (arguments.is_object() && arguments.value("scope", "") == "global")
        return Ensure(RootOf(document), "Objects", rootOrder);
    return Ensure(SceneAt(document, arguments), "Objets", sceneOrder);
}

TiXmlElement& ObjectAt(TiXmlDocument& document, const json& arguments)
{
    return At(ChildElementsFrom(&ObjectListAt(document, arguments), "Objet"), IntArgument(arguments, "object"),
              "object");
}

TiXmlElement& AnimationAt(TiXmlDocument& document, const json& arguments)
{
    TiXmlElement& object = ObjectAt(document, arguments);
    return At(ChildElements(object.FirstChildElement("Animations")), IntArgument(arguments, "animation"), "animation");
}

TiXmlElement& DirectionAt(TiXmlDocument& document, const json& arguments)
{
    return At(ChildElements(&AnimationAt(document, arguments)), IntArgument(arguments, "direction"), "direction");
}

std::vector<TiXmlElement*> SpritesOf(TiXmlElement& direction)
{
    // Even a lookup can change the document here: a direction with this attribute is rewritten
    // before its sprites are counted, so sprite indices cover the images it listed too.
    if (const char* images = direction.Attribute("Images"))
    {
        // Cut as the reader cuts it: at every ";", a final ";" giving no empty piece.
        std::vector<std::string> names;
        std::istringstream pieces(images);
        for (std::string piece; std::getline(pieces, piece, ';');)
            names.push_back(piece);
        TiXmlElement& sprites = Ensure(direction, "Sprites");
        // The sprite that was first before the loop stays the reference, so the names keep their
        // order and precede the sprites already there: "a;b" before c gives a, b, c.
        TiXmlElement* first = sprites.FirstChildElement("Sprite");
        for (const std::string& name : names)
        {
            TiXmlElement sprite("Sprite");
            sprite.SetAttribute("image", name);
            first ? sprites.InsertBeforeChild(first, sprite) : sprites.InsertEndChild(sprite);
        }
        // Without this the next call would add the same images again.
        direction.RemoveAttribute("Images");
    }
    return ChildElementsFrom(direction.FirstChildElement("Sprites"), "Sprite");
}

TiXmlElement& SpriteAt(TiXmlDocument& document, const json& arguments)
{
    return At(SpritesOf(DirectionAt(document, arguments)), IntArgument(arguments, "sprite"), "sprite");
}

void RequireNewName(const std::vector<TiXmlElement*>& elements, const char* attribute, const std::string& name,
                    const char* what, bool emptyAllowed)
{
    if (name.empty() && !emptyAllowed)
        throw EditError(std::string("a ") + what + " needs a name", "name");
    const bool taken = std::any_of(elements.begin(), elements.end(),
                                   [&](const TiXmlElement* element)
                                   {
                                       const char* value = element->Attribute(attribute);
                                       // An element without the attribute takes no name, not even
                                       // the empty one.
                                       return value && name == value;
                                   });
    if (taken)
        throw EditError(std::string("a ") + what + " is already named \"" + ToPage(name) + "\"", "name");
}

std::optional<Renaming> Rename(TiXmlElement& element, const char* attribute, const std::vector<TiXmlElement*>& list,
                               const char* what, const json& arguments, bool emptyAllowed)
{
    Renaming renaming{AttributeText(element, attribute), TextArgument(arguments, "name")};
    // Returns before the check for a taken name, which would find this element itself when it is
    // in the list.
    if (renaming.from == renaming.to)
        return std::nullopt;
    RequireNewName(list, attribute, renaming.to, what, emptyAllowed);
    element.SetAttribute(attribute, renaming.to);
    return renaming;
}
