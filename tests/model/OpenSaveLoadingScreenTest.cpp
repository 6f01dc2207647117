/*
 * Checks how a loading screen record is filled from XML text. Each reading goes through Read,
 * which hands a private copy of a record to OpenSaveLoadingScreen, requires success with nothing
 * printed, and returns the copy for inspection. Tests start either from a default record or from
 * Changed(), whose reversed flags make a reset to the defaults distinguishable from a value left
 * alone.
 */
#include "model/OpenSaveLoadingScreen.h"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// A record far from the defaults, as a first reading could leave it.
LoadingScreen Changed()
{
    // The six flags are the reverse of their defaults, so a flag that the reader resets is bound
    // to change.
    LoadingScreen screen;
    screen.afficher = false;
    screen.border = false;
    screen.smooth = false;
    screen.texteAfficher = false;
    screen.pourcentAfficher = true;
    screen.imageAfficher = true;
    screen.width = 300;
    screen.texte = "Patientez";
    screen.image = "fond.png";
    return screen;
}

// The record is taken by value and the reader changes this copy in place, so the result has to be
// returned; the caller's record stays as it was.
LoadingScreen Read(LoadingScreen screen, const std::string& text)
{
    CaptureStdout();
    EXPECT_TRUE(OpenSaveLoadingScreen(screen).OpenFromString(text));
    // Fetching the output also ends the capture. Googletest allows one stdout capture at a time,
    // so the next call of Read depends on this.
    EXPECT_EQ(GetCapturedStdout(), ""); // absences are silent
    return screen;
}
} // namespace

TEST(OpenSaveLoadingScreen, ReadsEveryElement)
{
    // The flags again reverse their defaults, so a skipped element would fail its check. The -3
    // shows that positions may be negative.
    const LoadingScreen screen =
        Read(LoadingScreen(), "<LoadingScreen><Afficher value=\"false\" /><Border value=\"false\" />"
                              "<Smooth value=\"false\" /><Width value=\"400\" /><Height value=\"90\" />"
                              "<TexteAfficher value=\"false\" /><TexteXPos value=\"12\" /><TexteYPos value=\"-3\" />"
                              "<Texte value=\"Un instant\" /><PourcentAfficher value=\"true\" />"
                              "<PourcentXPos value=\"7\" /><PourcentYPos value=\"8\" />"
                              "<ImageAfficher value=\"true\" /><Image value=\"logo.png\" /></LoadingScreen>");
    EXPECT_FALSE(screen.afficher);
    EXPECT_FALSE(screen.border);
    EXPECT_FALSE(screen.smooth);
    EXPECT_EQ(screen.width, 400);
    EXPECT_EQ(screen.height, 90);
    EXPECT_FALSE(screen.texteAfficher);
    EXPECT_EQ(screen.texteXPos, 12);
    EXPECT_EQ(screen.texteYPos, -3);
    EXPECT_EQ(screen.texte, "Un instant");
    EXPECT_TRUE(screen.pourcentAfficher);
    EXPECT_EQ(screen.pourcentXPos, 7);
    EXPECT_EQ(screen.pourcentYPos, 8);
    EXPECT_TRUE(screen.imageAfficher);
    EXPECT_EQ(screen.image, "logo.png");
}

TEST(OpenSaveLoadingScreen, FlagsTakeTheirDefaultsFirst)
{
    // Smooth is present but has no value, and is treated like an absent flag: it goes from false
    // in Changed() to true. Width goes from 300 to 200.
    const LoadingScreen screen = Read(Changed(), "<LoadingScreen><Width value=\"200\" /><Smooth /></LoadingScreen>");
    EXPECT_TRUE(screen.afficher);
    EXPECT_TRUE(screen.border);
    EXPECT_TRUE(screen.smooth);
    EXPECT_TRUE(screen.texteAfficher);
    EXPECT_FALSE(screen.pourcentAfficher);
    EXPECT_FALSE(screen.imageAfficher);
    // Absent numbers and texts keep their values.
    EXPECT_EQ(screen.width, 200);
    EXPECT_EQ(screen.texte, "Patientez");
    EXPECT_EQ(screen.image, "fond.png");
}

TEST(OpenSaveLoadingScreen, FlagsComparedOnTheirWholeText)
{
    // Only the exact lowercase words count: "False" and "0" leave true flags true, and "TRUE"
    // leaves a false flag false. A width that is not a number keeps the 170 it had.
    const LoadingScreen screen =
        Read(LoadingScreen(), "<L><Afficher value=\"False\" /><Border value=\"0\" /><PourcentAfficher value=\"TRUE\" />"
                              "<ImageAfficher value=\"true\" /><Width value=\"large\" /></L>");
    EXPECT_TRUE(screen.afficher);
    EXPECT_TRUE(screen.border);
    EXPECT_FALSE(screen.pourcentAfficher);
    EXPECT_TRUE(screen.imageAfficher);
    EXPECT_EQ(screen.width, 170);
}

TEST(OpenSaveLoadingScreen, OnlyBorderFalse)
{
    const LoadingScreen screen = Read(LoadingScreen(), "<LoadingScreen><Border value=\"false\" /></LoadingScreen>");
    // Comparing with a fresh record avoids repeating the default sizes here.
    const LoadingScreen defaults;
    EXPECT_FALSE(screen.border);
    EXPECT_TRUE(screen.afficher);
    EXPECT_EQ(screen.width, defaults.width);
    EXPECT_EQ(screen.height, defaults.height);
    EXPECT_EQ(screen.texte, "Chargement");
    EXPECT_EQ(screen.texteXPos, 0);
    EXPECT_EQ(screen.texteYPos, 5);
}

TEST(OpenSaveLoadingScreen, RootMayHaveAnyName)
{
    const LoadingScreen screen = Read(
        LoadingScreen(), "<?xml version=\"1.0\" ?><Ecran><Image value=\"fond.png\" /><Height value=\"60\" /></Ecran>");
    EXPECT_EQ(screen.image, "fond.png");
    EXPECT_FALSE(screen.imageAfficher); // the name is kept, nothing is drawn from it
    EXPECT_EQ(screen.height, 60);
}

TEST(OpenSaveLoadingScreen, NoElementChangesNothing)
{
    // None of these texts holds an element. The reading still succeeds, but the flags are not
    // reset: the defaults apply only once there is an element to read.
    for (const char* text : {"", "du texte", "<?xml version=\"1.0\" ?>"})
    {
        const LoadingScreen screen = Read(Changed(), text);
        EXPECT_FALSE(screen.afficher) << text;
        EXPECT_TRUE(screen.imageAfficher) << text;
        EXPECT_EQ(screen.width, 300) << text;
    }
    LoadingScreen screen = Changed();
    // A null element is accepted in the same way: success, and border keeps its false.
    EXPECT_TRUE(OpenSaveLoadingScreen(screen).OpenFromElement(nullptr));
    EXPECT_FALSE(screen.border);
}
