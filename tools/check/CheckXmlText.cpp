// The description's text as the XML reader takes it, byte by byte: games are Latin-1, and the
// reader silently drops or changes entity references it cannot resolve.

#include "check/CheckContext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
// The length of the valid UTF-8 sequence of two to four bytes at `at`, or 0 when none starts there.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range; overlong and surrogate forms are invalid
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

unsigned long CodePoint(const std::string& sequence)
{
    const unsigned char leadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    unsigned long code = static_cast<unsigned char>(sequence[0]) & leadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return code;
}

// "é" written "Ã©", or "U+2019 written in 3 bytes" for a character Latin-1 lacks.
std::string Shown(const std::string& sequence)
{
    const unsigned long code = CodePoint(sequence);
    if (code <= 0xFF)
        return Quoted(std::string(1, static_cast<char>(code))) + " written " + Quoted(sequence);
    char name[24];
    std::snprintf(name, sizeof name, "U+%04lX", code);
    return std::string(name) + " written in " + std::to_string(sequence.size()) + " bytes";
}

// Where the markup whose text the reader takes as it is (comments, CDATA sections, declarations)
// that starts at `at` ends; `at` itself when none starts there.
std::size_t AfterRawMarkup(const std::string& xml, std::size_t at)
{
    static const std::pair<const char*, const char*> markups[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
    for (const auto& [open, close] : markups)
        if (xml.compare(at, std::char_traits<char>::length(open), open) == 0)
        {
            const std::size_t end = xml.find(close, at);
            return end == std::string::npos ? xml.size() : end + std::char_traits<char>::length(close);
        }
    return at;
}

// What the reader makes of a character reference it takes silently, when that is not the
// character written.
std::optional<std::string> CharacterFault(const std::string& written, const std::string& digits, bool hex)
{
    const unsigned long code = digits.size() > 8 ? 0x100000000ul : std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    if (code >= 1 && code <= 0xFF)
        return std::nullopt;
    const std::string fault = Quoted(written) + " is no Latin-1 character: the XML reader silently ";
    const unsigned long kept = code & 0xFF; // the reader keeps the low byte
    if (kept == 0)
        return fault + "ends the text there";
    return fault + "reads it as &#" + std::to_string(kept) + ";";
}

// What goes wrong with the reference starting with the "&" at `at`, or nothing when the reader
// takes it as written.
std::optional<std::string> EntityFault(const std::string& xml, std::size_t at)
{
    for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (xml.compare(at, std::char_traits<char>::length(entity), entity) == 0)
            return std::nullopt;
    if (xml.compare(at, 2, "&#") == 0)
    {
        const bool hex = xml.compare(at + 2, 1, "x") == 0;
        const std::size_t first = at + 2 + (hex ? 1 : 0);
        std::size_t end = first;
        while (end < xml.size() && (hex ? std::isxdigit(static_cast<unsigned char>(xml[end]))
                                        : std::isdigit(static_cast<unsigned char>(xml[end]))))
            ++end;
        if (end > first && end < xml.size() && xml[end] == ';')
            return CharacterFault(xml.substr(at, end + 1 - at), xml.substr(first, end - first), hex);
        return Quoted(xml.substr(at, end - at)) +
               " is no character reference ending with \";\": the XML reader silently drops the text from it to "
               "the next \";\"";
    }
    const std::size_t end = std::min(xml.find_first_of(" \t\r\n\"'<", at + 1), at + 12);
    return Quoted(xml.substr(at, end - at)) +
           ": the XML reader silently drops a \"&\" that starts no entity; write \"&amp;\" for \"&\"";
}
} // namespace

void CheckEncoding(Report& report, const std::string& xml)
{
    int line = 1;
    for (std::size_t i = 0; i < xml.size(); ++i)
        if (xml[i] == '\n')
            ++line;
        else if (const std::size_t length = Utf8SequenceAt(xml, i))
            return report.Warning(line, "the text looks UTF-8-encoded (" + Shown(xml.substr(i, length)) +
                                            "), but games are Latin-1: the player shows every byte as a character; "
                                            "save the file as ISO-8859-1 (the first such line)");
}

void CheckEntities(Report& report, const std::string& xml)
{
    int line = 1;
    for (std::size_t i = 0; i < xml.size(); ++i)
    {
        const std::size_t after = AfterRawMarkup(xml, i);
        if (after > i)
        {
            line += static_cast<int>(std::count(xml.begin() + static_cast<std::ptrdiff_t>(i),
                                                xml.begin() + static_cast<std::ptrdiff_t>(after), '\n'));
            i = after - 1;
        }
        else if (xml[i] == '\n')
            ++line;
        else if (xml[i] == '&')
            if (const auto fault = EntityFault(xml, i))
                report.Error(line, *fault);
    }
}
