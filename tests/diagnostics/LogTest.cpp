#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(Log, BannerNamesVersionBuildDateAndTarget)
{
    CaptureStdout();
    EXPECT_TRUE(InitLog());
    EXPECT_EQ(GetCapturedStdout(),
              "Orvane - 1.0.3143.15783 Beta\nBuild du 03/11/2009\nSysteme cible : Linux\n\n");
}

TEST(Log, LinesAreWrittenUnchanged)
{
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
    report.Add("Canal absent", "img", "Other", 3, 2);
    report.Add("Autre", "img.png", "Ball", 7, 2);
    const std::string out = GetCapturedStdout();

    EXPECT_EQ(out, "Erreur report\xE9" "e : Canal absent\n"
                   "     concernant : Image : , Objet :, Event n\xB0-1\n"
                   "Erreur report\xE9" "e : Autre\n"
                   "     concernant : Image : img.png, Objet :Ball, Event n\xB0" "7\n");
    ASSERT_EQ(report.errorMessages.size(), 2u);
    EXPECT_EQ(report.errorObjects[0], "");
    EXPECT_EQ(report.errorEvents[1], 7);
    EXPECT_EQ(report.errorLevels[1], 2);
}
