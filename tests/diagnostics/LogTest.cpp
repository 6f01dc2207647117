/*
 * Captures standard output around calls to the log and to `ErrorReport`, then compares the text
 * written and what stays in memory. An error report writes two lines the first time its message is
 * seen and nothing after that, which the tests use to count reports by their newlines. The
 * recent-line store is shared by the whole process, so the tests that switch it on set it back to
 * zero before ending.
 */
#include "diagnostics/Log.h"
#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(Log, BannerNamesVersionBuildDateAndTarget)
{
    CaptureStdout();
    EXPECT_TRUE(InitLog());
    EXPECT_EQ(GetCapturedStdout(), "Orvane - 1.0.3143.15783 Beta\nBuild du 03/11/2009\nSysteme cible : Linux\n\n");
}

TEST(Log, LinesAreWrittenUnchanged)
{
    // The percent signs must come out as they are, so the text can't be used as a format string.
    // The 50 given to `MessageLoading` doesn't show in the line.
    CaptureStdout();
    EcrireLog("Cat", "100%d %s");
    MessageLoading("Image x", 50);
    EXPECT_EQ(GetCapturedStdout(), "Cat : 100%d %s\nChargement : Image x\n");
}

TEST(Log, FrenchLiteralsBecomeLatin1Bytes)
{
    EXPECT_EQ("scène n°"_latin1, std::string("sc\xE8ne n\xB0"));
    EXPECT_EQ("plain"_latin1, "plain");
}

TEST(ErrorReport, EachMessageIsKeptAndLoggedOnce)
{
    ErrorReport report;
    CaptureStdout();
    report.Add("Canal absent", "", "", -1, 1);
    // Only the message decides what is a repeat: this one differs in image, object, event and
    // level, yet is dropped, and the first report's details stay.
    report.Add("Canal absent", "img", "Other", 3, 2);
    report.Add("Autre", "img.png", "Ball", 7, 2);
    const std::string out = GetCapturedStdout();

    // The literals are split after \xE9 and \xB0 because a hexadecimal escape takes in every hex
    // digit that follows, here the "e" and the "7".
    EXPECT_EQ(out, "Erreur report\xE9"
                   "e : Canal absent\n"
                   "     concernant : Image : , Objet :, Event n\xB0-1\n"
                   "Erreur report\xE9"
                   "e : Autre\n"
                   "     concernant : Image : img.png, Objet :Ball, Event n\xB0"
                   "7\n");
    ASSERT_EQ(report.errorMessages.size(), 2u);
    // The lists run in parallel: one index gives the message, object, event and level of the same
    // report.
    EXPECT_EQ(report.errorObjects[0], "");
    EXPECT_EQ(report.errorEvents[1], 7);
    EXPECT_EQ(report.errorLevels[1], 2);
}

namespace
{
std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}
} // namespace

// A game meeting a thousand new errors every frame: each is logged once, the lists stop growing at
// their bound, and a hundred thousand reports take no longer than their logging.
TEST(ErrorReport, PastItsBoundNewMessagesAreLoggedOnceButNotKept)
{
    ErrorReport report;
    // Enough distinct messages to fill both the kept list and the memory of those beyond it.
    const std::size_t total = ErrorReport::maxKeptErrors + ErrorReport::maxRememberedBeyond;
    CaptureStdout();
    for (std::size_t i = 0; i < total; ++i)
        report.Add("Erreur " + std::to_string(i), "", "", -1, 1);
    // Repeats one kept message, one just past the bound and the last one remembered; none may add
    // a line.
    for (const std::size_t again : {std::size_t(0), ErrorReport::maxKeptErrors + 7, total - 1})
        report.Add("Erreur " + std::to_string(again), "", "", -1, 1);
    const std::string out = GetCapturedStdout();

    EXPECT_EQ(Lines(out), 2 * total);
    ASSERT_EQ(report.errorMessages.size(), ErrorReport::maxKeptErrors);
    // The earliest messages are the ones kept, so the last entry is the one just under the bound.
    EXPECT_EQ(report.errorMessages.back(), "Erreur " + std::to_string(ErrorReport::maxKeptErrors - 1));
    EXPECT_EQ(report.errorLevels.size(), ErrorReport::maxKeptErrors);
}

TEST(ErrorReport, LongMessagesStopBeingKeptAtTheBoundOnTheirText)
{
    ErrorReport report;
    const std::string megabyte(1024 * 1024, 'x');
    CaptureStdout();
    // Eight distinct messages of 1,048,577 bytes each. Four would take 4,194,308 bytes, four more
    // than 4 MiB, so the fourth is no longer kept.
    for (char c = 'a'; c <= 'h'; ++c)
        report.Add(c + megabyte, "", "", -1, 1);
    // "a" was kept and "h" was not, but both are known, so the output stays at 16 lines.
    report.Add("a" + megabyte, "", "", -1, 1);
    report.Add("h" + megabyte, "", "", -1, 1);
    const std::string out = GetCapturedStdout();

    EXPECT_EQ(Lines(out), 2u * 8);
    EXPECT_EQ(report.errorMessages.size(), 3u); // 4 MiB hold three messages of a megabyte and a byte
}

TEST(Log, KeepsTheLatestLinesOnlyOnceAsked)
{
    CaptureStdout();
    EcrireLog("Cat", "before");
    KeepRecentLogLines(3);
    EXPECT_TRUE(RecentLogLines().empty());
    EcrireLog("Cat", "one");
    LogLine("two");
    EcrireLog("Cat", "three");
    EcrireLog("Cat", "four");
    // The text isn't needed, but the capture has to be ended before another can start.
    GetCapturedStdout();
    // With room for three, the fourth line pushes out "one"; "before" came ahead of the request
    // and was never stored.
    EXPECT_EQ(RecentLogLines(), (std::vector<std::string>{"two", "Cat : three", "Cat : four"}));
    // Zero both empties the store and stops it, as "five" shows.
    KeepRecentLogLines(0);
    EcrireLog("Cat", "five");
    EXPECT_TRUE(RecentLogLines().empty());
}

// However many files a loading goes through, the warnings and errors before it stay kept.
TEST(Log, KeepsTheLatestWarningsAndErrorsApartFromTheLoadingProgress)
{
    CaptureStdout();
    KeepRecentLogLines(2);
    EcrireLog("Cat", "one");
    LogLine("two");
    for (int i = 0; i < 5; ++i)
        MessageLoading("image " + std::to_string(i), 0);
    GetCapturedStdout();
    // Each list has its own bound of two: five loading lines push one another out but leave the
    // problems alone.
    EXPECT_EQ(RecentLogLines(), (std::vector<std::string>{"Chargement : image 3", "Chargement : image 4"}));
    EXPECT_EQ(RecentLogProblems(), (std::vector<std::string>{"Cat : one", "two"}));
    KeepRecentLogLines(0);
}
