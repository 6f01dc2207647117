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
// place among the other lines.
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
    // Writes every byte it is given into the log's buffer, for the copy alone.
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

    // Bytes of the buffer, from `start` to before `end`, that the terminal does not show.
    struct Range
    {
        std::size_t start;
        std::size_t end;
    };
    static constexpr std::size_t maxRanges = 1024;

    void PutCopyOnly(char byte);
    void WriteOut();
    void WriteToTerminal(const char* bytes, std::size_t size);

    int terminal;
    bool utf8;
    int copy;
    CopyOnlyBuffer copyOnly{*this};
    Range copyOnlyRanges[maxRanges];
    std::size_t rangeCount = 0;
    char text[1 << 16];
    char converted[4 << 16]; // a control character is shown in four bytes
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

// For as long as it lives, the log of a game played in this process (standard output's stream)
// reaches the terminal (standard output) in its encoding and the copy as it is written (see
// TerminalLog); unless `verbose`, the banner and the loading progress reach the copy alone, the
// terminal showing the warnings and errors. Everything is written out when it goes.
class GameLogOnTerminal
{
public:
    // `copy` is a file descriptor or -1 for none; it is not closed here.
    GameLogOnTerminal(int copy, bool verbose);
    ~GameLogOnTerminal();
    GameLogOnTerminal(const GameLogOnTerminal&) = delete;
    GameLogOnTerminal& operator=(const GameLogOnTerminal&) = delete;

private:
    TerminalLog log;
    StreamRedirection toLog;
    std::ostream progress;
};

#endif
