/*
 * Reads game descriptions that stay within or go past the reader's limits, and checks what is
 * accepted, what is printed and what is left in the game. Small helpers wrap XML fragments from
 * the inside out into a whole document; ReadWith then reads it and returns the result, the
 * captured output and the game together. The first two tests use tiny limits of their own. The
 * last keeps the default ones and reads in a child process, so that memory growth can be measured
 * as well.
 */
#include "ReaderFixtures.h"

#include "diagnostics/Latin1.h"
#include "e2e/Process.h"

namespace
{
// Small limits, so that each case is a few records past one of them.
DescriptionLimits SmallLimits()
{
    // The element limit is far above what the cases for the other limits contain, so that only the
    // case written for it meets it.
    DescriptionLimits limits;
    limits.elements = 60;
    limits.scenes = 2;
    limits.objects = 2;
    limits.groups = 2;
    limits.spritesPerDirection = 3;
    limits.sprites = 4;
    limits.positions = 2;
    limits.events = 3;
    limits.instructions = 3;
    limits.parameterBytes = 10;
    return limits;
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

std::string SceneXml(const std::string& content)
{
    return "<Scene nom=\"S\">" + content + "</Scene>";
}

// One object with one animation holds the directions. The empty scene is there because an accepted
// game is expected to have at least one scene.
std::string Directions(const std::string& directions)
{
    return GameDocument("<Objects><Objet nom=\"O\"><Animations><Animation>" + directions +
                        "</Animation></Animations></Objet></Objects><Scenes>" + SceneXml("") + "</Scenes>");
}

std::string Events(const std::string& events)
{
    return GameDocument("<Scenes>" + SceneXml("<Events>" + events + "</Events>") + "</Scenes>");
}

std::string EventXml(const std::string& content)
{
    return "<Event><Type value=\"AND\" />" + content + "</Event>";
}

// Without parameters a condition counts as one instruction and adds nothing to the parameter
// bytes.
std::string Condition(const std::string& parameters = "")
{
    return "<Condition><Type value=\"Toujours\" />" + parameters + "</Condition>";
}

struct Read
{
    bool accepted;
    std::string out;
    Game game;
};

// The capture takes the whole process's standard output, so it must start before the reading and
// be ended before returning; two captures cannot overlap. The game is kept in the result to be
// inspected after a refusal too.
Read ReadWith(const DescriptionLimits& limits, const std::string& document)
{
    Read read;
    testing::internal::CaptureStdout();
    read.accepted = OpenSaveGame(read.game, limits).OpenFromString(document);
    read.out = testing::internal::GetCapturedStdout();
    return read;
}

// The message is in Latin-1, so the reason must be as well: reasons with accents carry the suffix,
// plain ASCII ones are the same bytes without it.
std::string Refusal(const std::string& reason)
{
    return "Chargement : La description du jeu est refusée : elle dépasse "_latin1 + reason + ".\n";
}
} // namespace

// Each limit: a description at the limit is read, one record more and the whole description is
// refused with one message naming the limit, leaving nothing to play.
TEST(DescriptionLimits, ADescriptionPastALimitIsRefusedWhole)
{
    // Several totals run over the whole game, not per parent. One global object and one in a scene
    // make 2, and a second in the scene makes 3; groups and positions add up over two scenes in
    // the same way.
    struct Case
    {
        std::string reason;
        std::string atTheLimit;
        std::string pastIt;
    };
    // Names in the Images attribute and Sprite elements count together: "a;b" and two elements
    // make 4 in one direction, past its 3 while the game's total of 4 still holds. A closing
    // semicolon adds nothing, so "a;b;" and two elements make just 4. Empty names do count:
    // "a;b;c" and ";;" make 5.
    const std::string sprites = "<Sprite image=\"a\" />";
    // Nested events count like the others: 2 + 1 is allowed, 2 + 2 is not. Conditions and actions
    // share one count, 2 + 1 against 3 + 1. Parameter bytes add up over instructions, 5 + 5
    // against 5 + 6, and empty values cost none. For the elements, 56 small ones and the 4 around
    // them make 60.
    const Case cases[] = {
        {"2 scènes"_latin1, GameDocument("<Scenes><Scene /><Scene /></Scenes>"),
         GameDocument("<Scenes><Scene /><Scene /><Scene /></Scenes>")},
        {"2 objets",
         GameDocument("<Objects><Objet /></Objects><Scenes>" + SceneXml("<Objets><Objet /></Objets>") + "</Scenes>"),
         GameDocument("<Objects><Objet /></Objects><Scenes>" + SceneXml("<Objets><Objet /><Objet /></Objets>") +
                      "</Scenes>")},
        {"2 groupes d'objets",
         GameDocument("<Scenes>" + SceneXml("<GroupesObjets><Groupe /></GroupesObjets>") +
                      SceneXml("<GroupesObjets><Groupe /></GroupesObjets>") + "</Scenes>"),
         GameDocument("<Scenes>" + SceneXml("<GroupesObjets><Groupe /></GroupesObjets>") +
                      SceneXml("<GroupesObjets><Groupe /><Groupe /></GroupesObjets>") + "</Scenes>")},
        {"3 sprites dans une direction", Directions("<Direction Images=\"a;b;c\" />"),
         Directions("<Direction Images=\"a;b\"><Sprites>" + Repeated(sprites, 2) + "</Sprites></Direction>")},
        {"4 sprites",
         Directions("<Direction Images=\"a;b;\" /><Direction><Sprites>" + Repeated(sprites, 2) +
                    "</Sprites></Direction>"),
         Directions("<Direction Images=\"a;b;c\" /><Direction Images=\";;\" />")},
        {"2 positions d'objets",
         GameDocument("<Scenes>" + SceneXml("<Positions><Objet /><Objet /></Positions>") + "</Scenes>"),
         GameDocument("<Scenes>" + SceneXml("<Positions><Objet /></Positions>") +
                      SceneXml("<Positions><Objet /><Objet /></Positions>") + "</Scenes>")},
        {"3 évènements"_latin1, Events(EventXml("<Events>" + EventXml("") + "</Events>") + EventXml("")),
         Events(EventXml("<Events>" + EventXml("") + "</Events>") + EventXml("<Events>" + EventXml("") + "</Events>"))},
        {"3 conditions et actions",
         Events(EventXml("<Conditions>" + Repeated(Condition(), 2) +
                         "</Conditions><Actions><Action><Type /></Action></Actions>")),
         Events(EventXml("<Conditions>" + Repeated(Condition(), 3) + "</Conditions>") +
                EventXml("<Actions><Action><Type /></Action></Actions>"))},
        {"10 octets de paramètres"_latin1,
         Events(EventXml("<Conditions>" + Condition("<P value=\"12345\" /><P value=\"\" /><P />") +
                         Condition("<P value=\"12345\" />") + "</Conditions>")),
         Events(EventXml("<Conditions>" + Condition("<P value=\"12345\" />") + Condition("<P value=\"123456\" />") +
                         "</Conditions>"))},
        {"60 éléments XML"_latin1, GameDocument("<Scenes>" + SceneXml(Repeated("<a />", 56)) + "</Scenes>"),
         GameDocument("<Scenes>" + SceneXml(Repeated("<a />", 57)) + "</Scenes>")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        const Read within = ReadWith(SmallLimits(), c.atTheLimit);
        EXPECT_TRUE(within.accepted);
        // "refus" is the stem of the refusal, so this catches a refusal for any limit, not only
        // the one under test.
        EXPECT_EQ(within.out.find("refus"), std::string::npos) << within.out;
        EXPECT_FALSE(within.game.scenes.empty());

        const Read past = ReadWith(SmallLimits(), c.pastIt);
        EXPECT_FALSE(past.accepted);
        // One message; the record being read when the limit was met may still log what it lacks.
        const std::size_t refusal = past.out.find(Refusal(c.reason));
        EXPECT_NE(refusal, std::string::npos) << past.out;
        // The search starts after the first message, so a second refusal for any reason would be
        // found.
        EXPECT_EQ(past.out.find("refus", refusal + Refusal(c.reason).size()), std::string::npos) << past.out;
        EXPECT_TRUE(past.game.scenes.empty());
        EXPECT_TRUE(past.game.globalObjects.empty());
    }
}

TEST(DescriptionLimits, ARefusedDescriptionGivesBackItsImagesAndObjects)
{
    // The images and the object come before the scenes in the document, and only the third scene
    // passes a limit. What stood before it must not be left in the game.
    const Read read =
        ReadWith(SmallLimits(), GameDocument("<Images><Image nom=\"a\" /></Images><Objects><Objet /></Objects>"
                                             "<Scenes><Scene /><Scene /><Scene /></Scenes>"));
    EXPECT_FALSE(read.accepted);
    EXPECT_TRUE(read.game.images.empty());
    EXPECT_TRUE(read.game.globalObjects.empty());
}

// Descriptions of a few kilobytes that once took gigabytes: refused with their message, in a few
// megabytes and at once.
TEST(DescriptionLimits, SmallHostileDescriptionsAreRefusedInLittleMemory)
{
    struct Case
    {
        std::string reason;
        std::string document;
    };
    // Each case passes one default limit by far and keeps clear of the element limit unless it is
    // the one tested: 200000 scenes against 10000, 2000000 sprites against 10000, 5000000 elements
    // against 1000000. The scenes are called S, since an element of any name counts there.
    const Case cases[] = {
        {"10000 scènes"_latin1, GameDocument("<Scenes>" + Repeated("<S/>", 200000) + "</Scenes>")},
        {"10000 sprites dans une direction", Directions("<Direction Images=\"" + Repeated("a;", 2000000) + "\" />")},
        {"1000000 éléments XML"_latin1, GameDocument("<Scenes><S>" + Repeated("<a/>", 5000000) + "</S></Scenes>")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        // Peak memory belongs to a process and does not fall again by itself, so each case gets a
        // child of its own. The document is built beforehand and the child only reads it.
        const ChildRun run = RunInChild(
            [&c]
            {
                Game game;
                OpenSaveGame(game).OpenFromString(c.document);
            });
        EXPECT_TRUE(run.finished);
        // In kilobytes, so 100 MB; the longest document is itself about 20 MB.
        EXPECT_LT(run.peakGrowthKB, 100 * 1024);
        EXPECT_NE(run.out.find(Refusal(c.reason)), std::string::npos) << run.out.substr(0, 500);
    }
}
