/*
 * Reads typed arguments from the page's JSON and finds, makes and moves elements of the TinyXML
 * tree. Argument readers fetch their value through Member, and texts then pass through FromPage,
 * so what reaches the tree is already Latin-1. Refusals are thrown as EditError. Element pointers
 * and references point into the tree, which owns the nodes, and hold only until that node is
 * removed.
 */
#include "studio/Elements.h"

#include "diagnostics/Latin1.h"
#include "model/NumberText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

std::string ToPage(const std::string& latin1)
{
    return Latin1ToUtf8(latin1);
}

std::string FromPage(const std::string& utf8, const std::string& field)
{
    // Decoded by hand: the shared conversion replaces what Latin-1 cannot hold, and the author's
    // text must not change silently.
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80)
        {
            latin1 += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A lead byte of the form 110xxxxx with a byte after it gives 5 + 6 bits: C3 A9 becomes (3
        // << 6) | 0x29 = 0xE9, one Latin-1 byte. C4 80 gives 0x100, just past the range, and is
        // refused. Longer sequences leave twoBytes false and are refused too.
        const bool twoBytes = (lead & 0xE0) == 0xC0 && i + 1 < utf8.size();
        const unsigned code = twoBytes ? ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) : 0;
        if (!twoBytes || code > 0xFF)
        {
            // Takes in the continuation bytes (10xxxxxx) so that the message quotes the whole
            // character: E2 82 AC is cut as 3 bytes, not in the middle.
            std::size_t length = 1;
            while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80)
                ++length;
            throw EditError("\"" + utf8.substr(i, length) +
                                "\" cannot be written: the game description holds only Latin-1 characters",
                            field);
        }
        latin1 += static_cast<char>(code);
        i += 2;
    }
    return latin1;
}

namespace
{
// Arguments that are not an object count as lacking the member. The reference points into the
// caller's JSON and lasts only as long as that does.
const json& Member(const json& arguments, const char* name)
{
    if (!arguments.is_object() || !arguments.contains(name))
        throw EditError(std::string("missing argument \"") + name + "\"");
    return arguments.at(name);
}

// The element and every element after it.
std::vector<TiXmlElement*> SiblingsFrom(TiXmlElement* first)
{
    // The list is a snapshot, so callers may insert or remove siblings without upsetting a walk; a
    // removed element's pointer is dead, though.
    std::vector<TiXmlElement*> elements;
    for (TiXmlElement* element = first; element; element = element->NextSiblingElement())
        elements.push_back(element);
    return elements;
}
} // namespace

std::string TextValue(const json& value, const std::string& field)
{
    if (!value.is_string())
        throw EditError("\"" + field + "\" must be a text", field);
    return FromPage(value.get<std::string>(), field);
}

std::string TextArgument(const json& arguments, const char* name)
{
    return TextValue(Member(arguments, name), name);
}

double NumberArgument(const json& arguments, const char* name)
{
    const json& value = Member(arguments, name);
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw EditError(std::string("argument \"") + name + "\" must be a number", name);
    return value.get<double>();
}

int IntArgument(const json& arguments, const char* name)
{
    const double number = NumberArgument(arguments, name);
    // Judged by value, not by JSON type: 3.0 passes as 3 and 3.5 is refused. The limit is the same
    // on both sides, so the cast below cannot overflow.
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0)
        throw EditError(std::string("argument \"") + name + "\" must be a whole number", name);
    return static_cast<int>(number);
}

bool FlagArgument(const json& arguments, const char* name)
{
    const json& value = Member(arguments, name);
    if (!value.is_boolean())
        throw EditError(std::string("argument \"") + name + "\" must be true or false", name);
    return value.get<bool>();
}

TiXmlElement& RootOf(TiXmlDocument& document)
{
    TiXmlElement* root = document.RootElement();
    if (!root)
        throw EditError("the description has no root element");
    return *root;
}

// The pointer belongs to the element, so copy the text before changing that attribute.
const char* AttributeText(const TiXmlElement& element, const char* attribute)
{
    const char* value = element.Attribute(attribute);
    return value ? value : "";
}

TiXmlElement& Ensure(TiXmlElement& parent, const char* name, std::initializer_list<const char*> order)
{
    if (TiXmlElement* found = parent.FirstChildElement(name))
        return *found;
    const TiXmlElement made(name);
    const auto position =
        std::find_if(order.begin(), order.end(), [&](const char* item) { return item == std::string(name); });
    // A name that `order` does not hold, as with the default empty order, goes last.
    if (position == order.end())
        return *parent.InsertEndChild(made)->ToElement();
    // The last sibling that the editor writes before this one.
    TiXmlElement* after = nullptr;
    // The search stops short of `position`, so only names that come earlier match, and the last
    // match wins. With order A, B, C and children A, C, a new B goes after A.
    for (TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement())
        if (std::find_if(order.begin(), position, [&](const char* item) { return child->ValueStr() == item; }) !=
            position)
            after = child;
    // No earlier sibling exists, so the new element goes before the first one, or becomes the only
    // one in an empty parent.
    if (!after)
    {
        TiXmlElement* first = parent.FirstChildElement();
        return first ? *parent.InsertBeforeChild(first, made)->ToElement() : *parent.InsertEndChild(made)->ToElement();
    }
    return *parent.InsertAfterChild(after, made)->ToElement();
}

std::vector<TiXmlElement*> ChildElements(TiXmlElement* parent)
{
    return SiblingsFrom(parent ? parent->FirstChildElement() : nullptr);
}

std::vector<TiXmlElement*> ChildElementsFrom(TiXmlElement* parent, const char* first)
{
    return SiblingsFrom(parent ? parent->FirstChildElement(first) : nullptr);
}

TiXmlElement& At(const std::vector<TiXmlElement*>& elements, int index, const char* what)
{
    // The sign is tested first: cast to an unsigned size, -1 would turn into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
        throw EditError(std::string("there is no ") + what + " " + std::to_string(index));
    return *elements[static_cast<std::size_t>(index)];
}

// Both indexes are checked before the tree is touched, so a refused move changes nothing.
void MoveAmong(const std::vector<TiXmlElement*>& elements, int from, int to)
{
    TiXmlElement& moved = At(elements, from, "item");
    At(elements, to, "place");
    if (from == to)
        return;
    TiXmlNode* parent = moved.Parent();
    const TiXmlElement copy = moved;
    TiXmlElement* reference = elements[static_cast<std::size_t>(to)];
    // Index `to` is the final place, counted once the original is gone. Moving 0 to 2 in A, B, C
    // inserts after C and gives B, C, A; moving 2 to 0 inserts before A and gives C, A, B.
    if (to < from)
        parent->InsertBeforeChild(reference, copy);
    else
        parent->InsertAfterChild(reference, copy);
    // The original goes last, and its pointer in `elements` is dead from here on: the moved
    // element is now the copy.
    parent->RemoveChild(&moved);
}

TiXmlElement& InsertAfter(TiXmlElement& parent, TiXmlElement* reference, const TiXmlElement& element)
{
    // TinyXML inserts a clone, so later changes must go through the returned reference, not
    // through `element`.
    TiXmlNode* placed = reference ? parent.InsertAfterChild(reference, element) : parent.InsertEndChild(element);
    return *placed->ToElement();
}

std::string NumberText(double number)
{
    // Whole numbers are written without a decimal part, 3.0 as "3". The bound keeps the cast
    // within long long; larger numbers and fractions such as 2.5 go to ShortestText.
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    return ShortestText(number);
}
