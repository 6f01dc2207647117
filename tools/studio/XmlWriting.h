#ifndef ORVANE_STUDIO_XMLWRITING_H
#define ORVANE_STUDIO_XMLWRITING_H

#include <string>

class TiXmlDocument;

// The document as text, laid out as the editor and TinyXML's printer write it (one element a
// line, four spaces a level, apostrophes left as they are inside the double quotes), so that a
// description written once is written again byte for byte and a change shows as the lines it
// touched. Texts keep their Latin-1 bytes; unlike TinyXML's printer, every "&" is escaped, so that
// a text holding "&#x41;" reads back as itself.
std::string WriteXml(const TiXmlDocument& document);

#endif
