/*
 * Feeds small XML event descriptions through the game reader and checks both the events built and
 * the exact log written. A table case goes through EventsDocument, which wraps it in a one-scene
 * game, then ReadGame, which captures standard output; the log is compared with Messages, which
 * adds the common prefix. The tables cover standard events, comments, folders and links. Separate
 * tests call OpenEvents directly on a list that already has events, and nest sub-events past the
 * limit.
 */
#include "ReaderFixtures.h"

#include "diagnostics/Latin1.h"

#include <tinyxml.h>

#include <functional>

namespace
{

// One row of a test table: the XML placed inside the scene's Events element, the messages expected
// in order without their prefix, and a function that inspects the resulting list.
struct EventsCase
{
    const char* name;
    std::string events;
    std::vector<std::string> messages;
    std::function<void(const std::vector<Event>&)> check;
};

// Each row reads into a fresh Game, so nothing carries over between rows. The whole log is
// compared, so an extra message fails the row just as a lacking one does.
void RunCases(const std::vector<EventsCase>& cases)
{
    for (const EventsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game game;
        EXPECT_EQ(ReadGame(game, EventsDocument(c.events)), Messages(c.messages));
        // A fatal failure here protects the index below, but it also leaves the function, so the
        // remaining rows do not run.
        ASSERT_EQ(game.scenes.size(), 1u);
        if (c.check)
            c.check(game.scenes[0].events);
    }
}

std::vector<std::string> ParameterTexts(const Instruction& instruction)
{
    std::vector<std::string> texts;
    for (const OVExpression& parameter : instruction.parameters)
        texts.push_back(parameter.GetPlainString());
    return texts;
}

// A standard event with the given conditions and actions and no sub-events.
std::string StandardEvent(const std::string& conditions, const std::string& actions)
{
    return "<Event><Type value=\"AND\" /><Conditions>" + conditions + "</Conditions><Actions>" + actions +
           "</Actions></Event>";
}

} // namespace

TEST(OpenEvents, StandardEventsAndTheirInstructions)
{
    RunCases({
        {"conditions, actions and parameters",
         StandardEvent("<Condition><Type value=\"PosX\" loc=\"false\" Contraire=\"true\" />"
                       "<Parametre value=\"Ball\" /><Parametre value=\"0\" /><Parametre value=\"&lt;\" />"
                       "<Autre value=\"4\" /></Condition>",
                       "<Action><Parametre value=\"before Type\" />"
                       "<Type value=\"AddForceXY\" Contraire=\"true\" /><Parametre value=\"Ball\" /><Parametre />"
                       "</Action>"),
         {},
         [](const std::vector<Event>& events)
         {
             ASSERT_EQ(events.size(), 1u);
             ASSERT_EQ(events[0].conditions.size(), 1u);
             const Instruction& condition = events[0].conditions[0];
             EXPECT_EQ(condition.type, "PosX");
             EXPECT_FALSE(condition.local);
             EXPECT_TRUE(condition.inverted);
             // Autre counts as a parameter too: after Type, the child's tag does not matter. The
             // escaped less-than sign arrives decoded.
             EXPECT_EQ(ParameterTexts(condition), (std::vector<std::string>{"Ball", "0", "<", "4"}));

             ASSERT_EQ(events[0].actions.size(), 1u);
             const Instruction& action = events[0].actions[0];
             EXPECT_EQ(action.type, "AddForceXY");
             EXPECT_TRUE(action.local);
             // Contraire is set to true on this action yet has no effect, unlike on the condition
             // above.
             EXPECT_FALSE(action.inverted);
             // The parameter placed before Type is dropped, while one without a value is kept as
             // an empty text and so holds its position.
             EXPECT_EQ(ParameterTexts(action), (std::vector<std::string>{"Ball", ""}));
         }},
        {"instructions without Type are skipped",
         StandardEvent("<Condition><Parametre value=\"x\" /></Condition>", "<Action />"),
         {"Aucune informations sur les paramètres d'une condition d'un évènement"_latin1,
          "Aucune informations sur les paramètres d'une action d'un évènement"_latin1},
         [](const std::vector<Event>& events)
         {
             // An instruction without Type is left out with a message, but its event stays in the
             // list.
             EXPECT_TRUE(events.at(0).conditions.empty());
             EXPECT_TRUE(events.at(0).actions.empty());
         }},
        {"a condition without Contraire is not inverted",
         StandardEvent("<Condition><Type value=\"Toujours\" /></Condition>",
                       "<Action><Type value=\"Quit\" /></Action>"),
         {"Les informations sur le type-contraire d'un évènement manquent"_latin1},
         [](const std::vector<Event>& events)
         {
             // One message for two instructions: the Quit action lacks Contraire as well, and that
             // is not reported.
             EXPECT_FALSE(events.at(0).conditions.at(0).inverted);
             EXPECT_TRUE(events.at(0).conditions.at(0).local);
             EXPECT_TRUE(events.at(0).conditions.at(0).parameters.empty());
         }},
        {"flags compared on their whole text",
         StandardEvent("<Condition><Type value=\"C\" loc=\"False\" Contraire=\"TRUE\" /></Condition>", ""),
         {},
         [](const std::vector<Event>& events)
         {
             // Case matters: False does not clear the local flag and TRUE does not set the
             // inverted one, and neither is reported.
             EXPECT_TRUE(events.at(0).conditions.at(0).local);
             EXPECT_FALSE(events.at(0).conditions.at(0).inverted);
         }},
        {"an event without Type is a standard event",
         "<Event><Conditions><Condition><Type value=\"C\" Contraire=\"false\" /></Condition></Conditions>"
         "<Actions><Action><Type value=\"A\" /></Action></Actions></Event>",
         {"Les informations concernant le type d'un évènement manquent."_latin1},
         [](const std::vector<Event>& events)
         {
             EXPECT_EQ(events.at(0).type, "AND");
             EXPECT_EQ(events[0].conditions.size(), 1u);
             EXPECT_EQ(events[0].actions.size(), 1u);
         }},
        {"empty lists give no message, missing ones do",
         "<Event><Type value=\"OR\" /><Conditions /><Actions /></Event><E><Type value=\"XOR\" /></E>",
         {"Aucune informations sur les conditions d'un évènement"_latin1,
          "Aucune informations sur les actions d'un évènement"_latin1},
         [](const std::vector<Event>& events)
         {
             // Both messages come from the second event, which has no list elements at all. Its
             // tag E shows that the element name does not matter.
             ASSERT_EQ(events.size(), 2u);
             EXPECT_EQ(events[0].type, "OR");
             EXPECT_EQ(events[1].type, "XOR");
         }},
        {"sub-events",
         "<Event><Type value=\"AND\" /><Conditions /><Actions /><Events>" + StandardEvent("", "") +
             StandardEvent("", "") + "</Events></Event>",
         {},
         [](const std::vector<Event>& events) { EXPECT_EQ(events.at(0).events.size(), 2u); }},
    });
}

TEST(OpenEvents, CommentsFoldersAndLinks)
{
    RunCases({
        {"complete comment",
         "<Event><Type value=\"Commentaire\" /><Couleur r=\"1\" v=\"2\" b=\"3\" /><Com1 value=\"Un\" />"
         "<Com2 value=\"Deux\" /><Conditions /></Event>",
         {},
         [](const std::vector<Event>& events)
         {
             const Event& comment = events.at(0);
             // Couleur names its parts r, v and b, and v fills colorG. The Conditions element
             // inside a comment is passed over without a message.
             EXPECT_EQ(comment.colorR, 1u);
             EXPECT_EQ(comment.colorG, 2u);
             EXPECT_EQ(comment.colorB, 3u);
             EXPECT_EQ(comment.com1, "Un");
             EXPECT_EQ(comment.com2, "Deux");
         }},
        {"empty comment",
         "<Event><Type value=\"Commentaire\" /><Couleur v=\"2\" /></Event>",
         {"Les informations concernant la couleur d'un commentaire manquent.",
          "Les informations concernant la couleur d'un commentaire manquent.",
          "Les informations concernant le texte 1 d'un commentaire manquent.",
          "Les informations concernant le texte 2 d'un commentaire manquent."},
         [](const std::vector<Event>& events)
         {
             // The two absent colour parts are reported one by one and leave 255 and 109 in place,
             // while the v given is still read.
             EXPECT_EQ(events.at(0).colorR, 255u);
             EXPECT_EQ(events.at(0).colorG, 2u);
             EXPECT_EQ(events.at(0).colorB, 109u);
         }},
        {"folder with sub-events, folder end without",
         "<Event><Type value=\"Dossier\" /><Couleur r=\"1\" v=\"2\" b=\"3\" /><Com1 value=\"Nom\" /><Com2 value=\"\" />"
         "<Events>" +
             StandardEvent("", "") +
             "</Events></Event>"
             "<Event><Type value=\"DossierFin\" /><Events>" +
             StandardEvent("", "") + "</Events></Event>",
         {"Les informations concernant la couleur d'un dossier manquent.",
          "Les informations concernant la couleur d'un dossier manquent.",
          "Les informations concernant la couleur d'un dossier manquent.",
          "Les informations concernant le nom d'un dossier manquent.",
          "Les informations concernant le texte d'un dossier manquent."},
         [](const std::vector<Event>& events)
         {
             ASSERT_EQ(events.size(), 2u);
             // The folder is complete, and an empty Com2 value counts as present, so the five
             // messages all belong to the folder end.
             EXPECT_EQ(events[0].com1, "Nom");
             EXPECT_EQ(events[0].events.size(), 1u);
             // A folder end is read without its sub-events, even when the text holds some.
             EXPECT_TRUE(events[1].events.empty());
         }},
        {"link",
         "<Event><Type value=\"Link\" /><Limites start=\"2\" end=\"5\" /><Scene value=\"Menu\" /></Event>"
         "<Event><Type value=\"Link\" /><Scene value=\"Menu\" /></Event><Event><Type value=\"Link\" /></Event>",
         {"Les informations concernant le départ d'un lien manquent."_latin1,
          "Les informations concernant la fin d'un lien manquent.",
          "Les informations concernant le départ d'un lien manquent."_latin1,
          "Les informations concernant la fin d'un lien manquent.",
          "Les informations concernant le nom de la scène liée."_latin1},
         [](const std::vector<Event>& events)
         {
             ASSERT_EQ(events.size(), 3u);
             EXPECT_EQ(events[0].sceneLinked, "Menu");
             EXPECT_EQ(events[0].startEvent, 2);
             EXPECT_EQ(events[0].endEvent, 5);
             // Without Limites the start and the end are reported separately and both stay 0; the
             // third link adds the scene message.
             EXPECT_EQ(events[1].startEvent, 0);
             EXPECT_EQ(events[1].endEvent, 0);
         }},
    });
}

TEST(OpenEvents, AppendsToTheList)
{
    // The document owns the nodes, so it has to outlive the call that receives its root element.
    TiXmlDocument document;
    document.Parse(("<Events>" + StandardEvent("", "") + "</Events>").c_str());
    Game game;
    std::vector<Event> events(2);
    OpenSaveGame(game).OpenEvents(events, document.RootElement());
    EXPECT_EQ(events.size(), 3u);
}

namespace
{
// Follows the first sub-event at each level: an event without sub-events counts as 1, one with a
// single childless sub-event as 2. A loop keeps the stack flat however deep the nest is.
int Nesting(const Event& event)
{
    int levels = 1;
    for (const Event* current = &event; !current->events.empty(); current = &current->events[0])
        ++levels;
    return levels;
}
} // namespace

TEST(OpenEvents, SubEventsNestedTooDeeplyAreDropped)
{
    const int levels = OpenSaveGame::maxEventsNesting + 50;
    std::string events;
    for (int i = 0; i < levels; ++i)
        events += "<Event><Type value=\"AND\" /><Conditions /><Actions /><Events>";
    for (int i = 0; i < levels; ++i)
        events += "</Events></Event>";

    Game game;
    const std::string log = ReadGame(game, EventsDocument(events));
    // The message appears once, though fifty levels are lost.
    EXPECT_EQ(log, Messages({"Des sous-évènements imbriqués sur plus de 1000 niveaux sont ignorés."_latin1}));
    ASSERT_EQ(game.scenes.size(), 1u);
    // The top event is level 1, so the nest kept is exactly as deep as the limit.
    EXPECT_EQ(Nesting(game.scenes[0].events.at(0)), OpenSaveGame::maxEventsNesting);

    const Scene copy(game.scenes[0]);
    EXPECT_EQ(Nesting(copy.events.at(0)), OpenSaveGame::maxEventsNesting);
}
