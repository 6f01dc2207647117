// Object models, of a scene or global: their animations, directions, sprites and points.
#include "studio/Actions.h"

#include "studio/References.h"

#include <tinyxml.h>

namespace
{
// The children of a Sprite, in the order NewSprite inserts them; passed to Ensure when one of them
// may be absent.
const std::initializer_list<const char*> spriteOrder = {"Points", "PointOrigine", "PointCentre"};

TiXmlElement NewDirection()
{
    TiXmlElement direction("Direction");
    direction.SetAttribute("tempsEntre", "1");
    direction.SetAttribute("boucle", "false");
    direction.InsertEndChild(TiXmlElement("Sprites"));
    return direction;
}

// A new animation already holds one direction with an empty Sprites, so a sprite can be added
// without calling direction.add first.
TiXmlElement NewAnimation()
{
    TiXmlElement animation("Animation");
    animation.SetAttribute("typeNormal", "true");
    animation.InsertEndChild(NewDirection());
    return animation;
}

// Shared by the origin, the centre and the named points, which differ only in their element name
// and in the centre's extra "automatic" attribute.
TiXmlElement NamedPoint(const char* element, const std::string& name, int x, int y)
{
    TiXmlElement point(element);
    point.SetAttribute("nom", name);
    point.SetAttribute("X", x);
    point.SetAttribute("Y", y);
    return point;
}

TiXmlElement NewSprite(const std::string& image)
{
    TiXmlElement sprite("Sprite");
    sprite.SetAttribute("image", image);
    sprite.InsertEndChild(TiXmlElement("Points"));
    sprite.InsertEndChild(NamedPoint("PointOrigine", "origine", 0, 0));
    TiXmlElement centre = NamedPoint("PointCentre", "centre", 0, 0);
    // Only the centre carries this attribute. It stays true until PlacePoint or SetCentreAutomatic
    // changes it.
    centre.SetAttribute("automatic", "true");
    sprite.InsertEndChild(centre);
    return sprite;
}

void AddObject(ActionContext& context)
{
    TiXmlElement& list = ObjectListAt(context.document, context.arguments);
    const std::string name = TextArgument(context.arguments, "name");
    // The name has to be new within this list only, the one ObjectListAt picks from the arguments.
    // A scene object may therefore share its name with a global one, a case ScenesReaching allows
    // for.
    RequireNewName(ChildElementsFrom(&list, "Objet"), "nom", name, "object");
    TiXmlElement object("Objet");
    object.SetAttribute("nom", name);
    // InsertEndChild stores a copy, so the tree is filled from the inside out: animations must
    // have its content before it goes into object, and object before it goes into the list. A
    // later change to a local would not reach the document.
    TiXmlElement animations("Animations");
    animations.InsertEndChild(NewAnimation());
    object.InsertEndChild(animations);
    list.InsertEndChild(object);
}

// The scenes where instructions and instances reach this object by its name: its own, or, for a
// global object, every scene without an object of that name of its own.
std::vector<int> ScenesReaching(TiXmlDocument& document, const json& arguments, const std::string& name)
{
    // Any scope other than "global", a missing one included, means the single scene given in the
    // arguments.
    if (arguments.value("scope", "") != "global")
        return {IntArgument(arguments, "scene")};
    std::vector<int> scenes;
    const std::vector<TiXmlElement*> all = SceneElements(document);
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        // A scene's own object hides the global one of the same name. With three scenes where only
        // scene 1 has its own "Hero", the global "Hero" reaches 0 and 2.
        bool own = false;
        for (TiXmlElement* object : ChildElementsFrom(all[i]->FirstChildElement("Objets"), "Objet"))
            own = own || name == AttributeText(*object, "nom");
        if (!own)
            scenes.push_back(static_cast<int>(i));
    }
    // These are positions in the list from SceneElements, which RenameObject uses to index its own
    // call of the same function.
    return scenes;
}

// Covers the two places in a scene that name objects directly, instances and group members. Names
// inside instruction parameters are left to RenameInParameters. The comparison is on the whole
// name.
void RenameInScene(TiXmlElement& scene, const std::string& from, const std::string& to)
{
    for (TiXmlElement* position : ChildElements(scene.FirstChildElement("Positions")))
        if (from == AttributeText(*position, "nom"))
            position->SetAttribute("nom", to);
    for (TiXmlElement* group : ChildElementsFrom(scene.FirstChildElement("GroupesObjets"), "Groupe"))
        for (TiXmlElement* member : ChildElementsFrom(group, "Objet"))
            if (from == AttributeText(*member, "nom"))
                member->SetAttribute("nom", to);
}

void RenameObject(ActionContext& context)
{
    TiXmlElement& object = ObjectAt(context.document, context.arguments);
    // Rename changes the model itself and yields the old and new names, which the rest of the
    // method carries to the references. When it yields nothing, no reference is touched.
    const auto renamed =
        Rename(object, "nom", ChildElementsFrom(&ObjectListAt(context.document, context.arguments), "Objet"), "object",
               context.arguments);
    if (!renamed)
        return;
    json unchanged = json::array();
    const std::vector<TiXmlElement*> scenes = SceneElements(context.document);
    // ScenesReaching is given the old name, since that is what the scenes still use at this point.
    // Scenes with their own object of that name are left out, so their instances keep pointing to
    // it.
    for (const int scene : ScenesReaching(context.document, context.arguments, renamed->from))
    {
        RenameInScene(*scenes[static_cast<std::size_t>(scene)], renamed->from, renamed->to);
        for (json& item :
             RenameInParameters(context.document, ParameterKind::Object, scene, renamed->from, renamed->to))
            unchanged.push_back(item);
    }
    // Gathers what RenameInParameters returned for every scene reached, and is set even when
    // empty, so a completed rename always reports an array.
    context.result["unchanged"] = unchanged;
}

// Only the model goes. Instances, group members and instruction parameters that name it are not
// edited here, unlike in RenameObject.
void RemoveObject(ActionContext& context)
{
    TiXmlElement& object = ObjectAt(context.document, context.arguments);
    object.Parent()->RemoveChild(&object);
}

void AddAnimation(ActionContext& context)
{
    TiXmlElement& object = ObjectAt(context.document, context.arguments);
    // Ensure lets the action work on an object that has no Animations element yet.
    Ensure(object, "Animations").InsertEndChild(NewAnimation());
}

void RemoveAnimation(ActionContext& context)
{
    TiXmlElement& animation = AnimationAt(context.document, context.arguments);
    // RemoveChild deletes the node, so the reference must not be used after this line. The other
    // remove actions follow the same rule.
    animation.Parent()->RemoveChild(&animation);
}

// The attribute stores the opposite of the argument: rotating true writes typeNormal "false".
void SetRotating(ActionContext& context)
{
    AnimationAt(context.document, context.arguments)
        .SetAttribute("typeNormal", FlagArgument(context.arguments, "rotating") ? "false" : "true");
}

void AddDirection(ActionContext& context)
{
    TiXmlElement& animation = AnimationAt(context.document, context.arguments);
    // Checked before inserting, so an animation with seven directions accepts one more and one
    // with eight refuses.
    if (ChildElements(&animation).size() >= 8)
        throw EditError("an animation has eight directions at most");
    animation.InsertEndChild(NewDirection());
}

void RemoveDirection(ActionContext& context)
{
    TiXmlElement& direction = DirectionAt(context.document, context.arguments);
    direction.Parent()->RemoveChild(&direction);
}

void SetDirection(ActionContext& context)
{
    TiXmlElement& direction = DirectionAt(context.document, context.arguments);
    const json& arguments = context.arguments;
    // Loop and time are independent: a key left out keeps its attribute as it was.
    if (arguments.contains("loop"))
        direction.SetAttribute("boucle", FlagArgument(arguments, "loop") ? "true" : "false");
    if (arguments.contains("time"))
    {
        const double seconds = NumberArgument(arguments, "time");
        // Zero is accepted; only negative times are refused.
        if (seconds < 0)
            throw EditError("the time between sprites cannot be negative", "time");
        direction.SetAttribute("tempsEntre", NumberText(seconds));
    }
}

void AddSprite(ActionContext& context)
{
    TiXmlElement& direction = DirectionAt(context.document, context.arguments);
    const std::vector<TiXmlElement*> sprites = SpritesOf(direction);
    const std::string image = TextArgument(context.arguments, "image");
    // The new sprite follows the last one that SpritesOf finds. With no sprite yet there is
    // nothing to follow, and null is passed because back() on an empty vector is undefined.
    InsertAfter(Ensure(direction, "Sprites"), sprites.empty() ? nullptr : sprites.back(), NewSprite(image));
}

void RemoveSprite(ActionContext& context)
{
    TiXmlElement& sprite = SpriteAt(context.document, context.arguments);
    sprite.Parent()->RemoveChild(&sprite);
}

void MoveSprite(ActionContext& context)
{
    TiXmlElement& direction = DirectionAt(context.document, context.arguments);
    // Both indexes refer to the list of this one direction, so a sprite cannot be moved into
    // another direction.
    MoveAmong(SpritesOf(direction), IntArgument(context.arguments, "sprite"), IntArgument(context.arguments, "to"));
}

void SetSpriteImage(ActionContext& context)
{
    SpriteAt(context.document, context.arguments).SetAttribute("image", TextArgument(context.arguments, "image"));
}

// The origin, or the centre, placed at a pixel; a placed centre is no longer automatic.
void PlacePoint(ActionContext& context)
{
    TiXmlElement& sprite = SpriteAt(context.document, context.arguments);
    // Any value other than "centre", or none at all, selects the origin.
    const bool centre = context.arguments.value("which", "") == "centre";
    TiXmlElement& point = Ensure(sprite, centre ? "PointCentre" : "PointOrigine", spriteOrder);
    // Written every time, so that a point element without a name gets one. SetCentreAutomatic
    // takes a missing "nom" to mean that the centre has not been filled in.
    point.SetAttribute("nom", centre ? "centre" : "origine");
    point.SetAttribute("X", IntArgument(context.arguments, "x"));
    point.SetAttribute("Y", IntArgument(context.arguments, "y"));
    // The attribute belongs to the centre alone, so placing the origin leaves the centre's
    // automatic setting unchanged.
    if (centre)
        point.SetAttribute("automatic", "false");
}

void SetCentreAutomatic(ActionContext& context)
{
    TiXmlElement& sprite = SpriteAt(context.document, context.arguments);
    TiXmlElement& centre = Ensure(sprite, "PointCentre", spriteOrder);
    // A centre without a name is filled with the default name and coordinates 0, 0. Assigning
    // copies the content into the existing node, which keeps its place in the sprite, so the
    // reference stays valid. A named centre keeps its X and Y, even when it becomes automatic
    // again.
    if (!centre.Attribute("nom"))
        centre = NamedPoint("PointCentre", "centre", 0, 0);
    centre.SetAttribute("automatic", FlagArgument(context.arguments, "automatic") ? "true" : "false");
}

TiXmlElement& Points(TiXmlElement& sprite)
{
    return Ensure(sprite, "Points", spriteOrder);
}

void AddPoint(ActionContext& context)
{
    TiXmlElement& points = Points(SpriteAt(context.document, context.arguments));
    const std::string name = TextArgument(context.arguments, "name");
    // Only the Point elements under Points are compared. The origin and centre are siblings of
    // Points, so their names are not part of this check.
    RequireNewName(ChildElementsFrom(&points, "Point"), "nom", name, "point");
    points.InsertEndChild(
        NamedPoint("Point", name, IntArgument(context.arguments, "x"), IntArgument(context.arguments, "y")));
}

// The index counts the Point elements of the sprite only, so it never selects the origin or the
// centre.
TiXmlElement& PointAt(ActionContext& context)
{
    TiXmlElement& points = Points(SpriteAt(context.document, context.arguments));
    return At(ChildElementsFrom(&points, "Point"), IntArgument(context.arguments, "point"), "point");
}

void SetPoint(ActionContext& context)
{
    TiXmlElement& point = PointAt(context);
    const json& arguments = context.arguments;
    if (arguments.contains("name"))
    {
        const std::string name = TextArgument(arguments, "name");
        // An unchanged name skips the check, because the point is itself in the list and would
        // clash with its own name. A page can thus send the current name along with a new x.
        if (name != AttributeText(point, "nom"))
            RequireNewName(ChildElementsFrom(point.Parent()->ToElement(), "Point"), "nom", name, "point");
        point.SetAttribute("nom", name);
    }
    // Each coordinate is optional, so a point can be moved along one axis while the other keeps
    // its value.
    if (arguments.contains("x"))
        point.SetAttribute("X", IntArgument(arguments, "x"));
    if (arguments.contains("y"))
        point.SetAttribute("Y", IntArgument(arguments, "y"));
}

void RemovePoint(ActionContext& context)
{
    TiXmlElement& point = PointAt(context);
    point.Parent()->RemoveChild(&point);
}
} // namespace

void RegisterObjectActions(ActionTable& table)
{
    // The functions above are in an unnamed namespace, so other files reach them only through this
    // table. Each entry pairs the action's name with a label and its function.
    table.insert({
        {"object.add", {"Add an object", AddObject}},
        {"object.rename", {"Rename an object", RenameObject}},
        {"object.remove", {"Delete an object", RemoveObject}},
        {"animation.add", {"Add an animation", AddAnimation}},
        {"animation.remove", {"Delete an animation", RemoveAnimation}},
        {"animation.rotating", {"Change an animation's kind", SetRotating}},
        {"direction.add", {"Add a direction", AddDirection}},
        {"direction.remove", {"Delete a direction", RemoveDirection}},
        {"direction.set", {"Change a direction", SetDirection}},
        {"sprite.add", {"Add a sprite", AddSprite}},
        {"sprite.remove", {"Delete a sprite", RemoveSprite}},
        {"sprite.move", {"Reorder sprites", MoveSprite}},
        {"sprite.image", {"Change a sprite's image", SetSpriteImage}},
        {"point.place", {"Place a point", PlacePoint}},
        {"point.automatic", {"Change the automatic centre", SetCentreAutomatic}},
        {"point.add", {"Add a point", AddPoint}},
        {"point.set", {"Change a point", SetPoint}},
        {"point.remove", {"Delete a point", RemovePoint}},
    });
}
