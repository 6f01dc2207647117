// How a finding reads: as orvane-check prints it, and message first for the overlay's narrow panel.
#include "check/Finding.h"

#include <gtest/gtest.h>

TEST(Finding, MessageFirstNamesTheFileFromTheGameFolder)
{
    using Severity = Finding::Severity;
    const struct
    {
        Finding finding;
        const char* printed;
        const char* messageFirst;
    } cases[] = {
        {{Severity::Error, "/home/a/game/game.xml", 12, "Action \"Foo\" inconnue", std::nullopt},
         "/home/a/game/game.xml:12: error: Action \"Foo\" inconnue",
         "error: Action \"Foo\" inconnue (game.xml:12)"},
        {{Severity::Warning, "/home/a/game/sons/bip.wav", 0, "son vide \xe9", std::nullopt},
         "/home/a/game/sons/bip.wav: warning: son vide \xc3\xa9",
         "warning: son vide \xc3\xa9 (sons/bip.wav)"},
        // Outside the folder, and in a folder whose name merely starts the same: named whole.
        {{Severity::Error, "/home/a/game2/game.xml", 3, "x", std::nullopt},
         "/home/a/game2/game.xml:3: error: x",
         "error: x (/home/a/game2/game.xml:3)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FormatFinding(c.finding), c.printed);
        EXPECT_EQ(FormatFindingMessageFirst(c.finding, "/home/a/game"), c.messageFirst);
    }
}
