/*
 * Runs the launch with an error stream that is both passed on and remembered, then builds a
 * message box from what was remembered if the code isn't 0. The stream and its buffers live only
 * for this call, so `launch` must not keep a reference to them.
 */
#include "launcher/FailureBox.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/MessageBoxes.h"

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace
{
// Writes every byte to two buffers.
class TeeBuffer : public std::streambuf
{
public:
    TeeBuffer(std::streambuf& first, std::streambuf& second) : first(first), second(second) {}

protected:
    // No put area is ever set, so every byte written comes through here.
    int_type overflow(int_type byte) override
    {
        // An eof argument carries no byte to write; the answer must be something other than eof,
        // which would mean failure.
        if (traits_type::eq_int_type(byte, traits_type::eof()))
            return traits_type::not_eof(byte);
        first.sputc(traits_type::to_char_type(byte));
        second.sputc(traits_type::to_char_type(byte));
        return byte;
    }
    int sync() override { return first.pubsync(); }

private:
    std::streambuf& first;
    std::streambuf& second;
};

// What the launcher said, each line without the program's name before it (UTF-8).
std::string Reason(const std::string& said)
{
    std::istringstream lines(said);
    std::string reason;
    for (std::string line; std::getline(lines, line);)
    {
        // Searching backwards from position 0 can match only at the start of the line, so the same
        // text further on is kept.
        if (line.rfind("orvane: ", 0) == 0)
            line.erase(0, 8);
        reason += (reason.empty() ? "" : "\n") + line;
    }
    return reason;
}

// The last lines of the game's log (Latin-1).
std::string LastLogLines()
{
    std::string text;
    for (const std::string& line : RecentLogLines())
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

constexpr std::size_t logLinesShown = 6;
} // namespace

int SayFailureOnScreen(std::ostream& err, const std::function<int(std::ostream&)>& launch)
{
    std::stringbuf said;
    TeeBuffer both(*err.rdbuf(), said);
    std::ostream errAndKept(&both);
    // Asked for before the launch, so that the lines are there if it fails.
    KeepRecentLogLines(logLinesShown);
    const int code = launch(errAndKept);
    errAndKept.flush();
    if (code == 0)
        return code;
    // The box's text is Latin-1: the log is so already, while what the launcher said is converted
    // from UTF-8.
    const std::string reason = said.str().empty() ? LastLogLines() : Utf8TextToLatin1(Reason(said.str()));
    nw::ShowModal<nw::MsgBox>("Orvane", "The game cannot be played.\n\n" + reason);
    return code;
}
