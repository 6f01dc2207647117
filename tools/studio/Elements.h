#ifndef ORVANE_STUDIO_ELEMENTS_H
#define ORVANE_STUDIO_ELEMENTS_H

// Finding and making the elements of a game description as the player's reader finds them, for
// the studio's edits. A text from the page is UTF-8; the description keeps Latin-1.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

using json = nlohmann::json;

// An edit the studio refuses, with the field of the page it is about ("" for none).
class EditError : public std::runtime_error
{
public:
    EditError(const std::string& message, std::string field = "") : std::runtime_error(message), field(std::move(field))
    {
    }
    std::string field;
};

// The text for the page, in UTF-8.
std::string ToPage(const std::string& latin1);
// The page's text in Latin-1; an EditError naming the field when a character has no Latin-1 form.
std::string FromPage(const std::string& utf8, const std::string& field);

// A text value of the page in Latin-1, refused with an EditError naming the field otherwise.
std::string TextValue(const json& value, const std::string& field);
// Arguments of an edit, refused with an EditError when missing or of the wrong type.
std::string TextArgument(const json& arguments, const char* name);
int IntArgument(const json& arguments, const char* name);
double NumberArgument(const json& arguments, const char* name);
bool FlagArgument(const json& arguments, const char* name);

TiXmlElement& RootOf(TiXmlDocument& document);

// The attribute's text; "" when the element has no such attribute.
const char* AttributeText(const TiXmlElement& element, const char* attribute);

// The child of that name; when absent it is made, placed among its siblings in `order` (the
// order in which the editor writes them), after the last one that comes before it.
TiXmlElement& Ensure(TiXmlElement& parent, const char* name, std::initializer_list<const char*> order = {});

// Every child element, whatever its name; from the first one named `first` on.
std::vector<TiXmlElement*> ChildElements(TiXmlElement* parent);
std::vector<TiXmlElement*> ChildElementsFrom(TiXmlElement* parent, const char* first);

// The element at that index of the list; an EditError naming `what` when there is none.
TiXmlElement& At(const std::vector<TiXmlElement*>& elements, int index, const char* what);

// Moves the element to index `to` among `elements` (its siblings of the same list).
void MoveAmong(const std::vector<TiXmlElement*>& elements, int from, int to);

// A new element after `reference` (or as the last child when null); the placed copy.
TiXmlElement& InsertAfter(TiXmlElement& parent, TiXmlElement* reference, const TiXmlElement& element);

// Numbers as the description writes them: the shortest text that reads back the same.
std::string NumberText(double number);

#endif
