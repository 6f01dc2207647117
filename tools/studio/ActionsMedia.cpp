// The game's images: added from files of the folder, smoothed or not, renamed with every sprite
// and folder that names them, removed.
#include "studio/Actions.h"

#include <tinyxml.h>

namespace
{
TiXmlElement& Images(TiXmlDocument& document)
{
    return Ensure(RootOf(document), "Images", rootOrder);
}

TiXmlElement& ImageAt(TiXmlDocument& document, const json& arguments)
{
    return At(ChildElements(&Images(document)), IntArgument(arguments, "image"), "image");
}

// Calls visit for every element of that name under `element`, at any depth.
template <class Visit> void ForEachNamed(TiXmlElement* element, const char* name, Visit visit)
{
    for (TiXmlElement* child = element ? element->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement())
    {
        if (child->ValueStr() == name)
            visit(*child);
        ForEachNamed(child, name, visit);
    }
}

// The sprites of every object model, global or of a scene, and the image folders.
template <class Visit> void ForEachImageReference(TiXmlDocument& document, Visit visit)
{
    TiXmlElement& root = RootOf(document);
    ForEachNamed(root.FirstChildElement("Objects"), "Sprite", [&](TiXmlElement& sprite) { visit(sprite, "image"); });
    for (TiXmlElement* scene : ChildElements(root.FirstChildElement("Scenes")))
        ForEachNamed(scene->FirstChildElement("Objets"), "Sprite",
                     [&](TiXmlElement& sprite) { visit(sprite, "image"); });
    for (TiXmlElement* folder : ChildElements(root.FirstChildElement("DossierImages")))
        for (TiXmlElement* member : ChildElements(folder->FirstChildElement("Contenu")))
            visit(*member, "nom");
}

void AddImage(ActionContext& context)
{
    const std::string name = TextArgument(context.arguments, "name");
    const std::string file = TextArgument(context.arguments, "file");
    TiXmlElement& images = Images(context.document);
    RequireNewName(ChildElements(&images), "nom", name, "image");
    TiXmlElement image("Image");
    image.SetAttribute("nom", name);
    image.SetAttribute("fichier", file);
    image.SetAttribute("lissage", context.arguments.value("smooth", true) ? "true" : "false");
    images.InsertEndChild(image);
}

void SmoothImage(ActionContext& context)
{
    ImageAt(context.document, context.arguments)
        .SetAttribute("lissage", FlagArgument(context.arguments, "smooth") ? "true" : "false");
}

void RenameImage(ActionContext& context)
{
    TiXmlElement& image = ImageAt(context.document, context.arguments);
    const auto renamed = Rename(image, "nom", ChildElements(&Images(context.document)), "image", context.arguments);
    if (!renamed)
        return;
    ForEachImageReference(context.document,
                          [&](TiXmlElement& element, const char* attribute)
                          {
                              const char* value = element.Attribute(attribute);
                              if (value && renamed->from == value)
                                  element.SetAttribute(attribute, renamed->to);
                          });
}

void RemoveImage(ActionContext& context)
{
    TiXmlElement& image = ImageAt(context.document, context.arguments);
    const std::string removed = AttributeText(image, "nom");
    Images(context.document).RemoveChild(&image);
    // Folders only sort images: the removed one leaves them. Sprites that showed it are the
    // checker's to report, and the page listed them before asking.
    for (TiXmlElement* folder : ChildElements(RootOf(context.document).FirstChildElement("DossierImages")))
        for (TiXmlElement* member : ChildElements(folder->FirstChildElement("Contenu")))
            if (const char* value = member->Attribute("nom"); value && removed == value)
                member->Parent()->RemoveChild(member);
}
} // namespace

void RegisterMediaActions(ActionTable& table)
{
    table.insert({
        {"image.add", {"Add an image", AddImage}},
        {"image.smooth", {"Change an image's smoothing", SmoothImage}},
        {"image.rename", {"Rename an image", RenameImage}},
        {"image.remove", {"Remove an image", RemoveImage}},
    });
}
