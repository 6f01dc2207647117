/*
 * Turns a TinyXML tree into text by walking it depth first and appending to one string. WriteXml
 * hands over the top-level nodes at depth 0; Node and Element then call each other, one level
 * deeper for each generation of children. Text and attribute values go through Escape, while CDATA
 * sections, comments and unknown nodes are copied as they are.
 */
#include "studio/XmlWriting.h"

#include <tinyxml.h>

#include <cstdio>

namespace
{
void Escape(const std::string& text, std::string& out)
{
    for (const char c : text)
    {
        // Where char is signed, the Latin-1 byte 0xE9 would compare as -23 and be taken for a
        // control character; unsigned, it is 233 and is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // A line feed, byte 10, becomes "&#x0A;", so that a parser doesn't treat it as layout
            // white space. That is six characters and the ending null, which fit the eight of the
            // buffer.
            if (byte < 32)
            {
                char reference[8];
                std::snprintf(reference, sizeof reference, "&#x%02X;", byte);
                out += reference;
            }
            else
                out += c;
        }
    }
}

class Writer
{
public:
    explicit Writer(std::string& out) : out(out) {}

    void Node(const TiXmlNode& node, int depth)
    {
        // Elements leave before the indent and the line end below, because Element writes its own.
        if (const TiXmlElement* element = node.ToElement())
            return Element(*element, depth);
        Indent(depth);
        if (const TiXmlText* text = node.ToText())
        {
            // References aren't decoded inside a CDATA section, so escaping here would change the
            // text when it is read back.
            if (text->CDATA())
                out += "<![CDATA[" + text->ValueStr() + "]]>";
            else
                Escape(text->ValueStr(), out);
        }
        else if (const TiXmlDeclaration* declaration = node.ToDeclaration())
            Declaration(*declaration);
        else if (node.ToComment())
            out += "<!--" + node.ValueStr() + "-->";
        else
            out += "<" + node.ValueStr() + ">";
        out += '\n';
    }

private:
    void Indent(int depth) { out.append(static_cast<std::size_t>(depth) * 4, ' '); }

    void Declaration(const TiXmlDeclaration& declaration)
    {
        out += "<?xml ";
        const std::pair<const char*, const char*> parts[] = {{"version", declaration.Version()},
                                                             {"encoding", declaration.Encoding()},
                                                             {"standalone", declaration.Standalone()}};
        // Missing or empty parts are left out, and each written part brings its trailing space: a
        // version alone gives <?xml version="1.0" ?>.
        for (const auto& [name, value] : parts)
            if (value && *value)
            {
                out += std::string(name) + "=\"";
                Escape(value, out);
                out += "\" ";
            }
        out += "?>";
    }

    void Element(const TiXmlElement& element, int depth)
    {
        Indent(depth);
        out += "<" + element.ValueStr();
        for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        {
            out += " " + attribute->NameTStr() + "=\"";
            Escape(attribute->ValueStr(), out);
            out += "\"";
        }
        const TiXmlNode* first = element.FirstChild();
        if (!first)
        {
            out += " />\n";
            return;
        }
        // A lone text stays on the element's line, as TinyXML prints it.
        if (first == element.LastChild() && first->ToText() && !first->ToText()->CDATA())
        {
            out += ">";
            Escape(first->ValueStr(), out);
            out += "</" + element.ValueStr() + ">\n";
            return;
        }
        // Child elements, mixed content and a lone CDATA section come here, each child on a line
        // of its own.
        out += ">\n";
        for (const TiXmlNode* child = first; child; child = child->NextSibling())
            Node(*child, depth + 1);
        Indent(depth);
        out += "</" + element.ValueStr() + ">\n";
    }

    // Belongs to the caller and must outlive the writer.
    std::string& out;
};
} // namespace

std::string WriteXml(const TiXmlDocument& document)
{
    std::string out;
    Writer writer(out);
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling())
        writer.Node(*node, 0);
    return out;
}
