#include "model/XmlReading.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{

bool StartsWith(const std::string& text, std::size_t at, const char* prefix)
{
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// The parser starts an element at '<' followed by a letter, '_' or any byte above 126.
bool StartsElement(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalpha(byte) || c == '_';
}

std::size_t After(const std::string& text, std::size_t from, const char* terminator)
{
    const std::size_t at = text.find(terminator, from);
    return at == std::string::npos ? text.size() : at + std::strlen(terminator);
}

// Skips a start tag whose name begins at from, counting its attributes by their '='; quoted
// attribute values may hold '>' and '='.
std::size_t AfterStartTag(const std::string& text, std::size_t from, bool& empty, std::size_t& attributes)
{
    char previous = 0;
    attributes = 0;
    for (std::size_t i = from; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"' || c == '\'')
        {
            i = text.find(c, i + 1);
            if (i == std::string::npos)
                break;
        }
        else if (c == '=')
            ++attributes;
        else if (c == '>')
        {
            empty = previous == '/';
            return i + 1;
        }
        previous = text[i];
    }
    empty = false;
    return text.size();
}

bool Exceeds(const XmlShape& shape, const XmlShape& bound)
{
    return shape.nesting > bound.nesting || shape.elements > bound.elements || shape.attributes > bound.attributes;
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The parser stops without an error at a NUL byte and before text outside any element; what
// follows is silently not read. `end` is where it stopped (null at a NUL).
bool ReadToTheEnd(const TiXmlDocument& document, const std::string& text, const char* end)
{
    if (text.find('\0') != std::string::npos)
        return false;
    if (document.Error())
        return document.ErrorId() == TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY && IsBlank(text);
    return !end || *end == '\0';
}

} // namespace

// Follows the parser's own reading of markup: comments, CDATA sections, declarations and other
// "<!"/"<?" markup hold no elements; everything else between tags is text. Past a point where the
// parser stops on an error the count goes on, which can only refuse more documents, never fewer.
XmlShape MeasureXml(const std::string& text, const XmlShape& stopAbove)
{
    XmlShape shape;
    shape.cutAt = text.size();
    int depth = 0;
    std::size_t i = text.find('<');
    while (i != std::string::npos && i + 1 < text.size() && !Exceeds(shape, stopAbove))
    {
        if (StartsWith(text, i, "<!--"))
            i = After(text, i, "-->");
        else if (StartsWith(text, i, "<![CDATA["))
            i = After(text, i, "]]>");
        else if (text[i + 1] == '/')
        {
            if (depth > 0)
                --depth;
            i = After(text, i, ">");
        }
        else if (StartsElement(text[i + 1]))
        {
            const std::size_t start = i;
            bool empty = false;
            std::size_t attributes = 0;
            i = AfterStartTag(text, i + 1, empty, attributes);
            // An empty element is one level deeper while the parser reads it.
            shape.nesting = std::max(shape.nesting, depth + 1);
            shape.attributes = std::max(shape.attributes, attributes);
            ++shape.elements;
            if (Exceeds(shape, stopAbove))
                shape.cutAt = start;
            if (!empty)
                ++depth;
        }
        else
            i = After(text, i, ">");
        i = text.find('<', i);
    }
    return shape;
}

int ElementNesting(const std::string& text, int stopAbove)
{
    const std::size_t unbounded = static_cast<std::size_t>(-1);
    return MeasureXml(text, {stopAbove, unbounded, unbounded, 0}).nesting;
}

bool ParseXmlDocument(TiXmlDocument& document, const std::string& text)
{
    document.Clear();
    const XmlShape shape = MeasureXml(text, {maxXmlNesting, static_cast<std::size_t>(-1), maxXmlAttributes, 0});
    if (shape.cutAt < text.size())
    {
        if (shape.nesting > maxXmlNesting)
            EcrireLog("Chargement", "Le document XML a des éléments imbriqués sur plus de "_latin1 +
                                        std::to_string(maxXmlNesting) + " niveaux : seul le début est lu."_latin1);
        else
            EcrireLog("Chargement", "Le document XML a un élément de plus de "_latin1 +
                                        std::to_string(maxXmlAttributes) + " attributs : seul le début est lu."_latin1);
        document.Parse(text.substr(0, shape.cutAt).c_str(), nullptr, TIXML_ENCODING_LEGACY);
        return false;
    }

    // Legacy encoding: bytes are kept as they are, whatever encoding the declaration names.
    const char* end = document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
        EcrireLog("Chargement",
                  "Le document XML est mal formé ("_latin1 + document.ErrorDesc() + ") : seul le début est lu."_latin1);
    return ReadToTheEnd(document, text, end);
}

namespace xmlread
{

std::string MissingMessage::Text() const
{
    if (literal)
        return Utf8ToLatin1(literal, std::strlen(literal));
    return text ? *text : std::string();
}

void LogMissing(const MissingMessage& message)
{
    const std::string text = message.Text();
    if (!text.empty())
        EcrireLog("Chargement", text);
}

// TinyXML's own number reading; a text that is not a number leaves the target as it was.
template <class Number>
bool ReadNumber(const TiXmlElement* element, const char* name, Number& target, const MissingMessage& message,
                int (TiXmlElement::*query)(const char*, Number*) const)
{
    if (!element || (element->*query)(name, &target) == TIXML_NO_ATTRIBUTE)
    {
        LogMissing(message);
        return false;
    }
    return true;
}

const TiXmlElement* Child(const TiXmlElement* parent, const char* name)
{
    return parent ? parent->FirstChildElement(name) : nullptr;
}

const char* Attribute(const TiXmlElement* element, const char* name)
{
    return element ? element->Attribute(name) : nullptr;
}

bool ReadText(const TiXmlElement* element, const char* name, std::string& target, MissingMessage message)
{
    const char* text = Attribute(element, name);
    if (!text)
    {
        LogMissing(message);
        return false;
    }
    target = text;
    return true;
}

bool ReadInt(const TiXmlElement* element, const char* name, int& target, MissingMessage message)
{
    return ReadNumber(element, name, target, message, &TiXmlElement::QueryIntAttribute);
}

bool ReadUnsigned(const TiXmlElement* element, const char* name, unsigned& target, MissingMessage message)
{
    int value = static_cast<int>(target);
    const bool present = ReadInt(element, name, value, message);
    target = static_cast<unsigned>(value);
    return present;
}

bool ReadDouble(const TiXmlElement* element, const char* name, double& target, MissingMessage message)
{
    return ReadNumber(element, name, target, message, &TiXmlElement::QueryDoubleAttribute);
}

bool ReadFloat(const TiXmlElement* element, const char* name, float& target, MissingMessage message)
{
    double value = target;
    const bool present = ReadDouble(element, name, value, message);
    target = static_cast<float>(value);
    return present;
}

bool ReadFlag(const TiXmlElement* element, const char* name, bool defaultValue, bool& target, MissingMessage message)
{
    target = defaultValue;
    const char* text = Attribute(element, name);
    if (!text)
    {
        LogMissing(message);
        return false;
    }
    target = defaultValue ? std::strcmp(text, "false") != 0 : std::strcmp(text, "true") == 0;
    return true;
}

} // namespace xmlread
