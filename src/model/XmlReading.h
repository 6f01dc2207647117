#ifndef ORVANE_MODEL_XMLREADING_H
#define ORVANE_MODEL_XMLREADING_H

#include <tinyxml.h>

#include <cstddef>
#include <string>

// Parsing and forgiving reading of the player's XML documents. Every reader logs what is missing
// under "Chargement" and keeps the default.

// The parser recurses once per nested element, and compares each attribute of an element with
// those before it; the text is cut before an element nested deeper, or carrying more attributes,
// than these, so that the parser can neither exhaust the stack nor take hours.
constexpr int maxXmlNesting = 5000;
constexpr std::size_t maxXmlAttributes = 100;

// What the parser will meet in a text, counted the way it reads it.
struct XmlShape
{
    int nesting = 0;            // deepest element nesting
    std::size_t elements = 0;   // elements in all
    std::size_t attributes = 0; // most attributes on one element
    std::size_t cutAt = 0;      // where the first element past a bound starts; the text's size when none is
};

// Counting stops as soon as one figure exceeds its bound in stopAbove.
XmlShape MeasureXml(const std::string& text, const XmlShape& stopAbove);
int ElementNesting(const std::string& text, int stopAbove);

// Parses the text keeping its bytes as they are (Latin-1, never transcoded). A document that is
// not well formed keeps what was parsed before the error; one cut before an element past the bounds
// above keeps what comes before that element. Both are logged. Returns whether the whole text was
// read: an empty or blank text is, one where the parser silently stops early (at a NUL byte, at
// text outside the elements) is not.
bool ParseXmlDocument(TiXmlDocument& document, const std::string& text);

namespace xmlread
{

// What to log when an attribute or element is missing, made into text only when it is logged:
// reading a document checks thousands of attributes that are there. A literal is the source's
// UTF-8 and is logged in Latin-1; a text is logged as it is and must outlive the call it is
// passed to. An empty message logs nothing (absences the format allows silently).
class MissingMessage
{
public:
    MissingMessage() = default;
    MissingMessage(const char* literal) : literal(literal) {}
    MissingMessage(const std::string& text) : text(&text) {}

    // The Latin-1 text of the message.
    std::string Text() const;

private:
    const char* literal = nullptr;
    const std::string* text = nullptr;
};

// Logs under "Chargement"; an empty message logs nothing.
void LogMissing(const MissingMessage& message);

// The child element of that name; null when the parent or the child is absent.
const TiXmlElement* Child(const TiXmlElement* parent, const char* name);

// The attribute's text; null when the element or the attribute is absent.
const char* Attribute(const TiXmlElement* element, const char* name);

// Each reads one attribute into its target and returns true; when the attribute (or the element)
// is absent, logs the message and returns false with the target unchanged. Numbers are read as
// TinyXML reads them: a text that does not begin with a number leaves the target unchanged too.
bool ReadText(const TiXmlElement* element, const char* name, std::string& target, MissingMessage message = {});
bool ReadInt(const TiXmlElement* element, const char* name, int& target, MissingMessage message = {});
bool ReadUnsigned(const TiXmlElement* element, const char* name, unsigned& target, MissingMessage message = {});
bool ReadDouble(const TiXmlElement* element, const char* name, double& target, MissingMessage message = {});
bool ReadFloat(const TiXmlElement* element, const char* name, float& target, MissingMessage message = {});

// A flag compares its whole text: when it defaults to true only "false" makes it false, when it
// defaults to false only "true" makes it true. The target takes the default first.
bool ReadFlag(const TiXmlElement* element, const char* name, bool defaultValue, bool& target,
              MissingMessage message = {});

// Calls visit for each child element, whatever its name, in document order.
template <class Visit> void ForEachChild(const TiXmlElement* parent, Visit visit)
{
    if (!parent)
        return;
    for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
        visit(child);
}

// Calls visit for the first child named firstName and for every element after it, whatever its
// name: the format's lists start at their first named item.
template <class Visit> void ForEachFrom(const TiXmlElement* parent, const char* firstName, Visit visit)
{
    for (const TiXmlElement* child = Child(parent, firstName); child; child = child->NextSiblingElement())
        visit(child);
}

} // namespace xmlread

#endif
