#ifndef ORVANE_CHECK_QUIETOUTPUT_H
#define ORVANE_CHECK_QUIETOUTPUT_H

#include <iostream>
#include <sstream>

// The player's reader logs what it misses on standard output, in the player's words; a tool that
// reads a description speaks for itself, so standard output is set aside while it reads.
class QuietStandardOutput
{
public:
    QuietStandardOutput() : saved(std::cout.rdbuf(discarded.rdbuf())) {}
    ~QuietStandardOutput() { std::cout.rdbuf(saved); }
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

private:
    std::ostringstream discarded;
    std::streambuf* saved;
};

#endif
