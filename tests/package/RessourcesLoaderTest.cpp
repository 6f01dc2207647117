/*
 * Checks how RessourcesLoader finds images, sounds, fonts, music and texts, in a package first and
 * on disk otherwise, and what it prints when that fails. The fixture gives each test a temporary
 * working folder, where relative names such as gam.eov and made.png end up. UsePackage writes a
 * package there and hands it to the loader, and the loads that follow ask for entries by name.
 * Failures show as messages on the standard output, so several tests capture it and expect it to
 * be empty after a good load.
 */
#include "package/RessourcesLoader.h"
#include "diagnostics/Latin1.h"
#include "package/Packager.h"
#include "player/TestFiles.h"
#include "runtime/MediaLoaders.h"
#include "runtime/Music.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The bytes of a font linked into the program. The C linkage and the types must match the
// definition, and the size comes as a symbol of its own because the array is declared without one.
extern "C" const unsigned char orvane_default_font_data[];
extern "C" const unsigned long long orvane_default_font_size;

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// Every test runs in an empty folder, which the disk lookups see as the player's directory.
class RessourcesLoaderTest : public testing::Test
{
protected:
    // A package holding these entries, read by the loader.
    void UsePackage(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // Each source has an empty path and its bytes in place, so an entry needs no file on disk.
        std::vector<PackageSource> sources;
        for (const auto& [name, bytes] : entries)
            sources.push_back({name, "", bytes});
        ASSERT_TRUE(DatFile::Write(sources, "gam.eov"));
        loader.SetExeOV("gam.eov");
    }

    // The picture is encoded by saving it and reading the file back. This leaves made.png in the
    // working folder, where MediaLoadFromPackageAndDisk loads it as a loose file.
    static std::string PngBytes()
    {
        sf::Image image;
        image.create(4, 3, sf::Color::Red);
        image.saveToFile("made.png");
        return ReadFile("made.png");
    }

    // Eight samples on one channel at 8000 per second, the figures checked after loading. As with
    // the picture, made.wav stays in the folder.
    static std::string WavBytes()
    {
        const sf::Int16 samples[8] = {0, 1000, -1000, 0, 500, -500, 0, 0};
        sf::SoundBuffer sound;
        sound.loadFromSamples(samples, 8, 1, 8000);
        sound.saveToFile("made.wav");
        return ReadFile("made.wav");
    }

    static std::string FontBytes()
    {
        return std::string(reinterpret_cast<const char*>(orvane_default_font_data), orvane_default_font_size);
    }

    // The order of these members matters: inFolder needs the path of folder, so folder comes
    // first. They are destroyed in reverse, so the temporary folder outlives both the loader and
    // the stay in it.
    TempDirectory folder;
    WorkingDirectory inFolder{folder.Path()};
    RessourcesLoader loader;
};

struct MessageCase
{
    const char* what;
    std::function<void(RessourcesLoader&)> load;
    std::string message;
};

// The output is captured anew for each case and compared whole, so a message too many, or one from
// another loader, fails the case it belongs to.
void ExpectMessages(RessourcesLoader& loader, const std::vector<MessageCase>& cases)
{
    for (const MessageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CaptureStdout();
        c.load(loader);
        EXPECT_EQ(GetCapturedStdout(), c.message);
    }
}

// All five ask for the same name, "res", so that one package entry, or its absence, serves for
// every kind of resource. The text loader also has to return an empty string.
const std::function<void(RessourcesLoader&)> image = [](RessourcesLoader& l) { l.LoadImage("res"); };
const std::function<void(RessourcesLoader&)> sound = [](RessourcesLoader& l) { LoadSoundBuffer(l, "res"); };
const std::function<void(RessourcesLoader&)> font = [](RessourcesLoader& l) { l.LoadFont("res"); };
const std::function<void(RessourcesLoader&)> music = [](RessourcesLoader& l) { LoadMusic(l, "res"); };
const std::function<void(RessourcesLoader&)> text = [](RessourcesLoader& l) { EXPECT_EQ(l.LoadPlainText("res"), ""); };

TEST_F(RessourcesLoaderTest, MissingEverywhereSaysExternal)
{
    ExpectMessages(loader, {
                               {"image", image, "Erreur lors du chargement externe de l'image res\n"},
                               {"sound", sound, "Erreur lors du chargement externe du son res\n"},
                               {"font", font, "Erreur lors du chargement externe de la police res\n"},
                               {"music", music, "Erreur lors du chargement externe de la musique res\n"},
                               {"text", text, "fichier externe\nErreur lors de la lecture externe du fichier res\n"},
                           });
}

TEST_F(RessourcesLoaderTest, UndecodablePackageEntrySaysInternal)
{
    // Found in the package but of no media format, so the messages speak of an internal failure.
    // There is no text case, since these bytes are a valid text.
    UsePackage({{"res", "not a media file"}});
    ExpectMessages(loader, {
                               {"image", image, "Erreur lors du chargement interne de l'imageres\n"_latin1},
                               {"sound", sound, "Erreur lors du chargement interne du son res\n"},
                               {"font", font, "Erreur lors du chargement interne de la policeres\n"},
                               {"music", music, "Erreur lors du chargement interne de la musique res\n"},
                           });
}

TEST_F(RessourcesLoaderTest, EntryThatCannotBeExtractedSaysRetrievalThenInternal)
{
    UsePackage({{"res", PngBytes()}});
    // The package is cut short only after the loader has been given it. The entry is still found,
    // as the internal messages show, but its bytes can no longer be taken out. Images, sounds and
    // fonts then report twice, for the extraction and for the decoding; music and text report
    // once.
    std::filesystem::resize_file("gam.eov", 12 + 1032);
    ExpectMessages(
        loader,
        {
            {"image", image,
             "Erreur lors de la récupération interne de l'image res\nErreur lors du chargement interne de l'imageres\n"_latin1},
            {"sound", sound,
             "Erreur lors de la récupération interne du son res\nErreur lors du chargement interne du son res\n"_latin1},
            {"font", font,
             "Erreur lors de la récupération interne de la police res\n"
             "Erreur lors du chargement interne de la policeres\n"_latin1},
            {"music", music, "Erreur lors du chargement interne de la musique res\n"},
            {"text", text, "Erreur lors de la récupération interne du fichier res\n"_latin1},
        });
}

TEST_F(RessourcesLoaderTest, PackageEntryWinsOverTheDiskFile)
{
    // The same name in both places with different contents, so the text returned tells which one
    // was read.
    WriteFile("res.txt", "from disk");
    UsePackage({{"res.txt", "from package"}, {"img.png", PngBytes()}});
    CaptureStdout();
    EXPECT_EQ(loader.LoadPlainText("res.txt"), "from package");
    EXPECT_EQ(loader.LoadImage("img.png").getSize(), sf::Vector2u(4, 3));
    // A text read from disk announces itself with "fichier externe", so silence also shows that
    // the disk was not used.
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(RessourcesLoaderTest, MediaLoadFromPackageAndDisk)
{
    const std::string png = PngBytes();
    const std::string wav = WavBytes();
    // The package has only the "p." names and the disk only the "made." ones, so each load below
    // has a single place to succeed from.
    UsePackage({{"p.png", png}, {"p.wav", wav}});
    CaptureStdout();
    EXPECT_EQ(loader.LoadImage("p.png").getPixel(0, 0), sf::Color::Red);
    EXPECT_EQ(loader.LoadImage("made.png").getSize(), sf::Vector2u(4, 3));
    EXPECT_EQ(LoadSoundBuffer(loader, "p.wav").getSampleCount(), 8u);
    EXPECT_EQ(LoadSoundBuffer(loader, "made.wav").getSampleRate(), 8000u);
    LoadMusic(loader, "p.wav");
    LoadMusic(loader, "made.wav");
    EXPECT_EQ(GetCapturedStdout(), "");
}

// The font reads its bytes lazily, glyph by glyph: it must keep working once the bytes extracted
// from the package are gone and their memory reused (by an extraction of the same size, which the
// allocator tends to place where they were).
TEST_F(RessourcesLoaderTest, FontFromPackageOutlivesTheExtractionBuffer)
{
    UsePackage({{"f.ttf", FontBytes()}, {"other", std::string(FontBytes().size(), '\0')}});
    const sf::Font font = loader.LoadFont("f.ttf");
    // Extracts as many zero bytes as the font has. If the font still read from the freed buffer,
    // the glyph asked for next could come from these zeros.
    ASSERT_TRUE(loader.GetDatFile().GetFile("other"));
    EXPECT_GT(font.getGlyph('W', 30, false).advance, 0.f);
    const sf::Font again = loader.LoadFont("f.ttf");
    ASSERT_TRUE(loader.GetDatFile().GetFile("other"));
    EXPECT_GT(again.getGlyph('Q', 30, false).advance, 0.f);
}

// A game folder's subfolders become part of the names: "sprites/ball.png" in the package, and
// the same path on disk for a game run from loose files.
TEST_F(RessourcesLoaderTest, ImagesInSubfoldersLoadPackedAndLoose)
{
    std::filesystem::create_directories("game/sprites");
    WriteFile("game/game.xml", "<Game />");
    WriteFile("game/sprites/ball.png", PngBytes());
    std::string error;
    ASSERT_TRUE(PackGame("game", "gam.eov", error)) << error;
    loader.SetExeOV("gam.eov");
    CaptureStdout();
    EXPECT_EQ(loader.LoadImage("sprites/ball.png").getSize(), sf::Vector2u(4, 3));
    EXPECT_EQ(GetCapturedStdout(), ""); // from the package: there is no sprites folder here

    std::filesystem::rename("game/sprites", "sprites");
    // A loader that is never given a package, so the name is looked up on disk, where the folder
    // has just been moved to.
    RessourcesLoader loose;
    CaptureStdout();
    EXPECT_EQ(loose.LoadImage("sprites/ball.png").getSize(), sf::Vector2u(4, 3));
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(RessourcesLoaderTest, PackagedTextStopsAtItsFirstZeroByte)
{
    // The length is passed because a string built from the literal alone would already end at the
    // zero byte. The second entry shows that a packaged text keeps its line breaks.
    UsePackage({{"t", std::string("ab\0cd", 5)}, {"whole", "ab\ncd"}});
    EXPECT_EQ(loader.LoadPlainText("t"), "ab");
    EXPECT_EQ(loader.LoadPlainText("whole"), "ab\ncd");
}

TEST_F(RessourcesLoaderTest, TextFromDiskDropsItsLineBreaks)
{
    // Unlike a packaged text, one read from disk has its lines joined with nothing between them,
    // and the empty line vanishes.
    WriteFile("src", "a\nb\n\nc");
    CaptureStdout();
    EXPECT_EQ(loader.LoadPlainText("src"), "abc");
    EXPECT_EQ(GetCapturedStdout(), "fichier externe\n");
}

TEST_F(RessourcesLoaderTest, FolderIsNotAText)
{
    // On Linux a folder can be opened for reading and only the read fails, so a successful open is
    // not enough to tell that there is a text.
    std::filesystem::create_directory("src");
    CaptureStdout();
    EXPECT_EQ(loader.LoadPlainText("src"), "");
    EXPECT_EQ(GetCapturedStdout(), "fichier externe\nErreur lors de la lecture externe du fichier src\n");
}
} // namespace
