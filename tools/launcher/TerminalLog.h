#ifndef ORVANE_LAUNCHER_TERMINALLOG_H
#define ORVANE_LAUNCHER_TERMINALLOG_H

#include <ostream>
#include <streambuf>

// Whether the user's locale writes text in UTF-8 (read from the environment, as the terminal
// shows it). The program's own locale is left as it was, so the game formats numbers as ever.
bool TerminalIsUtf8();

// Where a game played by the launcher writes its log (standard output's stream): the lines go to
// a file descriptor, the terminal, in its encoding with control characters escaped, and unchanged,
// Latin-1, to a copy (a file). What is written through CopyOnly() goes to the copy alone, in its
// place among the other lines (the loading progress a quiet terminal leaves out).
// Text collects in a fixed buffer written out when the stream is flushed (at the end of every
// frame) or the buffer is full: writing needs no memory of its own, even when it has run out.
class TerminalLog : public std::streambuf
{
public:
    // `copy` is a file descriptor or -1 for none; neither descriptor is closed here.
    TerminalLog(int terminal, bool utf8, int copy);
    ~TerminalLog() override;
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

    std::streambuf& CopyOnly() { return copyOnly; }

protected:
    int_type overflow(int_type byte) override;
    int sync() override;

private:
    // Hands every byte it is given to the log, for the copy alone.
    class CopyOnlyBuffer : public std::streambuf
    {
    public:
        explicit CopyOnlyBuffer(TerminalLog& log) : log(log) {}

    protected:
        int_type overflow(int_type byte) override;
        int sync() override { return log.sync(); }

    private:
        TerminalLog& log;
    };

    // The buffer holds text for both or for the copy alone, never a mix: text of the other kind
    // first writes out what it holds. While it holds the copy's, the put area is empty, so that
    // the stream's next byte comes through overflow.
    void PutCopyOnly(char byte);
    void WriteOut();

    int terminal;
    bool utf8;
    int copy;
    char text[1 << 16];
    char converted[4 << 16];       // a control character is shown in four bytes
    std::size_t copyOnlyBytes = 0; // the copy's alone at the start of `text`
    CopyOnlyBuffer copyOnly{*this};
};

// While it exists, the stream writes into another buffer; the stream's own comes back after.
class StreamRedirection
{
public:
    StreamRedirection(std::ostream& stream, std::streambuf& into) : stream(stream), own(stream.rdbuf(&into)) {}
    ~StreamRedirection()
    {
        stream.flush();
        stream.rdbuf(own);
    }
    StreamRedirection(const StreamRedirection&) = delete;
    StreamRedirection& operator=(const StreamRedirection&) = delete;

private:
    std::ostream& stream;
    std::streambuf* own;
};

#endif
