#include "launcher/TerminalLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
std::string Contents(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes += static_cast<char>(c);
    return bytes;
}
} // namespace

// Lines for the copy alone keep their place among the others there, and never reach the terminal,
// however many alternate before the buffer is written out.
TEST(TerminalLog, CopyOnlyLinesReachOnlyTheCopyInTheirPlace)
{
    std::FILE* terminal = std::tmpfile();
    std::FILE* copy = std::tmpfile();
    std::string expectedTerminal, expectedCopy;
    {
        TerminalLog log(fileno(terminal), true, fileno(copy));
        std::ostream shown(&log);
        std::ostream hidden(&log.CopyOnly());
        for (int i = 0; i < 3000; ++i)
        {
            const std::string error = "Erreur " + std::to_string(i) + " \xE9\n";
            const std::string progress = "Chargement " + std::to_string(i) + "\n";
            shown << error;
            hidden << progress;
            expectedTerminal += "Erreur " + std::to_string(i) + " \xC3\xA9\n";
            expectedCopy += error + progress;
        }
        shown.flush();
    }
    EXPECT_EQ(Contents(terminal), expectedTerminal);
    EXPECT_EQ(Contents(copy), expectedCopy);
    std::fclose(terminal);
    std::fclose(copy);
}
