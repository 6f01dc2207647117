/*
 * Fills a LoadingScreen from the child elements of one XML element. Three tables pair an element
 * name with a field, one table for each field type, and OpenFromElement runs through them, reading
 * the "value" attribute of each child. Children are looked up by name, so their order in the XML
 * does not matter.
 */
#include "model/OpenSaveLoadingScreen.h"

#include "model/XmlReading.h"

#include <tinyxml.h>

namespace
{

struct FlagElement
{
    const char* element;
    // A pointer to member, applied to the actual screen with .* when the table is read; a new flag
    // therefore needs only a new row.
    bool LoadingScreen::*field;
    bool defaultValue;
};

struct IntElement
{
    const char* element;
    int LoadingScreen::*field;
};

struct TextElement
{
    const char* element;
    std::string LoadingScreen::*field;
};

const FlagElement flags[] = {
    {"Afficher", &LoadingScreen::afficher, true},
    {"Border", &LoadingScreen::border, true},
    {"Smooth", &LoadingScreen::smooth, true},
    {"TexteAfficher", &LoadingScreen::texteAfficher, true},
    {"PourcentAfficher", &LoadingScreen::pourcentAfficher, false},
    {"ImageAfficher", &LoadingScreen::imageAfficher, false},
};

const IntElement numbers[] = {
    {"Width", &LoadingScreen::width},
    {"Height", &LoadingScreen::height},
    {"TexteXPos", &LoadingScreen::texteXPos},
    {"TexteYPos", &LoadingScreen::texteYPos},
    {"PourcentXPos", &LoadingScreen::pourcentXPos},
    {"PourcentYPos", &LoadingScreen::pourcentYPos},
};

const TextElement texts[] = {
    {"Texte", &LoadingScreen::texte},
    {"Image", &LoadingScreen::image},
};

} // namespace

bool OpenSaveLoadingScreen::OpenFromElement(const TiXmlElement* element)
{
    using namespace xmlread;
    // A missing element leaves the screen as it was and still counts as success.
    if (!element)
        return true;

    for (const FlagElement& flag : flags)
        ReadFlag(Child(element, flag.element), "value", flag.defaultValue, loadingScreen.*flag.field);
    for (const IntElement& number : numbers)
        ReadInt(Child(element, number.element), "value", loadingScreen.*number.field);
    for (const TextElement& text : texts)
        ReadText(Child(element, text.element), "value", loadingScreen.*text.field);
    return true;
}

bool OpenSaveLoadingScreen::OpenFromString(const std::string& text)
{
    TiXmlDocument document;
    ParseXmlDocument(document, text);
    // A document with no root element gives null here, which also leaves the screen unchanged and
    // returns true.
    return OpenFromElement(document.RootElement());
}
