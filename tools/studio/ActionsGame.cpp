// The game's own settings: name, author, window, frame rates, the loading screen, extensions.
#include "studio/Actions.h"

#include <tinyxml.h>

#include <climits>

namespace
{
// Passed to Ensure for children of Info, Chargement and Extensions among them. Each element that
// gameFields places directly under Info is listed here. Portable is listed too but has no row
// there, so game.set cannot reach it.
const std::initializer_list<const char*> infoOrder = {"Nom",        "Auteur", "WindowW", "WindowH",      "Portable",
                                                      "Extensions", "FPSmax", "FPSmin",  "verticalSync", "Chargement"};
const std::initializer_list<const char*> loadingOrder = {
    "Afficher",  "Border", "Smooth",           "Width",        "Height",       "TexteAfficher", "TexteXPos",
    "TexteYPos", "Texte",  "PourcentAfficher", "PourcentXPos", "PourcentYPos", "ImageAfficher", "Image"};

enum class FieldKind
{
    Text,
    Integer,
    Flag
};

// One setting of the game: the page's field, its element under Info (or Info/Chargement) and
// the values it takes.
struct GameField
{
    const char* field;
    const char* element;
    FieldKind kind;
    // True puts the element under Info/Chargement and pairs it with loadingOrder; false puts it
    // directly under Info with infoOrder.
    bool loading;
    // Both bounds are inclusive and are read for Integer fields only. The defaults accept any int,
    // so loading.texteXPos may be negative.
    int least = INT_MIN;
    int most = INT_MAX;
};

// FieldNamed returns the first row that matches, so field names must stay unique.
const GameField gameFields[] = {
    {"name", "Nom", FieldKind::Text, false},
    {"author", "Auteur", FieldKind::Text, false},
    {"windowWidth", "WindowW", FieldKind::Integer, false, 1, 16384},
    {"windowHeight", "WindowH", FieldKind::Integer, false, 1, 16384},
    {"maxFPS", "FPSmax", FieldKind::Integer, false, 0, 1000},
    {"minFPS", "FPSmin", FieldKind::Integer, false, 0, 1000},
    {"verticalSync", "verticalSync", FieldKind::Flag, false},
    {"loading.afficher", "Afficher", FieldKind::Flag, true},
    {"loading.border", "Border", FieldKind::Flag, true},
    {"loading.smooth", "Smooth", FieldKind::Flag, true},
    {"loading.width", "Width", FieldKind::Integer, true, 1, 4096},
    {"loading.height", "Height", FieldKind::Integer, true, 1, 4096},
    {"loading.texteAfficher", "TexteAfficher", FieldKind::Flag, true},
    {"loading.texte", "Texte", FieldKind::Text, true},
    {"loading.texteXPos", "TexteXPos", FieldKind::Integer, true},
    {"loading.texteYPos", "TexteYPos", FieldKind::Integer, true},
    {"loading.imageAfficher", "ImageAfficher", FieldKind::Flag, true},
    {"loading.image", "Image", FieldKind::Text, true},
};

// The reference points into the static table and stays valid after the call. An absent "field"
// argument arrives as an empty string, which matches no row and throws.
const GameField& FieldNamed(const std::string& name)
{
    for (const GameField& field : gameFields)
        if (name == field.field)
            return field;
    throw EditError("the game has no setting \"" + name + "\"");
}

// Text and Flag return inside the switch, while Integer breaks out to the range check. For
// windowWidth, 16384 gives "16384" and 0 throws "windowWidth takes 1 to 16384".
std::string ValueText(const GameField& field, const json& arguments)
{
    switch (field.kind)
    {
    case FieldKind::Text:
        return TextArgument(arguments, "value");
    case FieldKind::Flag:
        return FlagArgument(arguments, "value") ? "true" : "false";
    case FieldKind::Integer:
        break;
    }
    const int value = IntArgument(arguments, "value");
    if (value < field.least || value > field.most)
        throw EditError(std::string(field.field) + " takes " + std::to_string(field.least) + " to " +
                            std::to_string(field.most),
                        field.field);
    return std::to_string(value);
}

TiXmlElement& Info(TiXmlDocument& document)
{
    return Ensure(RootOf(document), "Info", rootOrder);
}

void SetGameField(ActionContext& context)
{
    // The field and its value are checked before Ensure is called on the document, so a refused
    // value changes nothing.
    const GameField& field = FieldNamed(context.arguments.value("field", ""));
    const std::string value = ValueText(field, context.arguments);
    TiXmlElement& info = Info(context.document);
    TiXmlElement& parent = field.loading ? Ensure(info, "Chargement", infoOrder) : info;
    Ensure(parent, field.element, field.loading ? loadingOrder : infoOrder).SetAttribute("value", value);
}

// Replaces the whole list instead of adding to it, so a call without "names" leaves Extensions
// empty.
void SetExtensions(ActionContext& context)
{
    TiXmlElement& extensions = Ensure(Info(context.document), "Extensions", infoOrder);
    extensions.Clear();
    // value returns a temporary; binding it to a const reference keeps it alive for the loop.
    const json& names = context.arguments.value("names", json::array());
    for (const json& given : names)
    {
        // Empty names are dropped but repeated ones are kept: "a", "", "a" gives two Extension
        // elements.
        const std::string name = TextValue(given, "names");
        if (name.empty())
            continue;
        TiXmlElement extension("Extension");
        extension.SetAttribute("name", name);
        extensions.InsertEndChild(extension);
    }
}
} // namespace

void RegisterGameActions(ActionTable& table)
{
    table.insert({
        {"game.set", {"Change a setting of the game", SetGameField}},
        {"game.extensions", {"Change the extensions", SetExtensions}},
    });
}
