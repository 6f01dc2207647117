#include "launcher/TerminalLog.h"

#include "diagnostics/Log.h"
#include "package/FileWriting.h"

#include <clocale>
#include <cstring>
#include <initializer_list>
#include <iostream>

#include <langinfo.h>
#include <unistd.h>

namespace
{
// Writes the Latin-1 bytes as the terminal shows them to `out`, which holds four times as many, and
// returns its size: in UTF-8 when it reads UTF-8, and with the control characters but the line end
// and the tab written "\x1B", so that a game's text cannot command the terminal.
std::size_t ForTerminal(const char* bytes, std::size_t size, bool utf8, char* out)
{
    static const char digits[] = "0123456789ABCDEF";
    std::size_t length = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || (byte >= 0x7F && byte <= 0x9F))
        {
            for (const char shown : {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]})
                out[length++] = shown;
        }
        else if (byte < 0x80 || !utf8)
            out[length++] = static_cast<char>(byte);
        else
        {
            out[length++] = static_cast<char>(0xC0 | (byte >> 6));
            out[length++] = static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return length;
}
} // namespace

bool TerminalIsUtf8()
{
    // Copied, because the next setlocale call may overwrite the text returned.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

TerminalLog::TerminalLog(int terminal_, bool utf8_, int copy_) : terminal(terminal_), utf8(utf8_), copy(copy_)
{
    setp(text, text + sizeof text);
}

TerminalLog::~TerminalLog()
{
    // The descriptors must still be open here.
    WriteOut();
}

TerminalLog::int_type TerminalLog::overflow(int_type byte)
{
    WriteOut();
    // An end-of-file value asks only for the flush; otherwise the byte that did not fit goes into
    // the emptied buffer.
    if (traits_type::eq_int_type(byte, traits_type::eof()))
        return traits_type::not_eof(byte);
    *pptr() = traits_type::to_char_type(byte);
    pbump(1);
    return byte;
}

int TerminalLog::sync()
{
    WriteOut();
    return 0;
}

TerminalLog::int_type TerminalLog::CopyOnlyBuffer::overflow(int_type byte)
{
    if (traits_type::eq_int_type(byte, traits_type::eof()))
        return traits_type::not_eof(byte);
    log.PutCopyOnly(traits_type::to_char_type(byte));
    return byte;
}

void TerminalLog::PutCopyOnly(char byte)
{
    // A full buffer, or no range left to note where the terminal's text resumes: written out first.
    if (pptr() == epptr() || rangeCount == maxRanges)
        WriteOut();
    const std::size_t at = static_cast<std::size_t>(pptr() - pbase());
    if (rangeCount > 0 && copyOnlyRanges[rangeCount - 1].end == at)
        ++copyOnlyRanges[rangeCount - 1].end;
    else
        copyOnlyRanges[rangeCount++] = {at, at + 1};
    *pptr() = byte;
    pbump(1);
}

void TerminalLog::WriteToTerminal(const char* bytes, std::size_t size)
{
    WriteAll(terminal, converted, ForTerminal(bytes, size, utf8, converted));
}

void TerminalLog::WriteOut()
{
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    if (copy >= 0)
        WriteAll(copy, pbase(), size);
    std::size_t shown = 0;
    for (std::size_t i = 0; i < rangeCount; ++i)
    {
        WriteToTerminal(pbase() + shown, copyOnlyRanges[i].start - shown);
        shown = copyOnlyRanges[i].end;
    }
    WriteToTerminal(pbase() + shown, size - shown);
    rangeCount = 0;
    setp(text, text + sizeof text);
}

GameLogOnTerminal::GameLogOnTerminal(int copy, bool verbose)
    : log(STDOUT_FILENO, TerminalIsUtf8(), copy), toLog(std::cout, log), progress(&log.CopyOnly())
{
    SetProgressLog(verbose ? nullptr : &progress);
}

GameLogOnTerminal::~GameLogOnTerminal()
{
    FlushLog();
    SetProgressLog(nullptr);
}
