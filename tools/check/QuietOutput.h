#ifndef ORVANE_CHECK_QUIETOUTPUT_H
#define ORVANE_CHECK_QUIETOUTPUT_H

#include <iostream>
#include <sstream>

// While it lives, what is written on the stream is set aside, unread. The player's reader logs
// what it misses on standard output, in the player's words, and the libraries say on their error
// stream why they refuse a file: a tool that reads a description speaks for itself.
class QuietStream
{
public:
    explicit QuietStream(std::ostream& stream) : stream(stream), saved(stream.rdbuf(discarded.rdbuf())) {}
    ~QuietStream() { stream.rdbuf(saved); }
    QuietStream(const QuietStream&) = delete;
    QuietStream& operator=(const QuietStream&) = delete;

private:
    std::ostream& stream;
    std::ostringstream discarded;
    std::streambuf* saved;
};

// Standard output set aside while a tool reads a description.
class QuietStandardOutput : public QuietStream
{
public:
    QuietStandardOutput() : QuietStream(std::cout) {}
};

#endif
