/*
 * Reads whole game documents and compares the resulting Game and the log with what is expected,
 * from the version check through information, images, objects and scenes to empty, malformed,
 * accented and very large input. Most tests are tables of cases run by RunCases; small builders
 * nest a fragment at the right depth, so that a case shows just the part it is about. Missing data
 * is generally logged and replaced by a default while the reading goes on, so messages and values
 * are checked together. Document order matters in several cases, because some lists start at the
 * first element with the expected name and then accept any name.
 */
#include "ReaderFixtures.h"

#include "diagnostics/Latin1.h"

#include <functional>

namespace
{

// The document is complete here, already wrapped by one of the builders. The check may be null
// when the log is all that matters.
struct ReaderCase
{
    const char* name;
    std::string document;
    std::vector<std::string> messages;
    std::function<void(const Game&)> check;
};

// Each case gets its own Game, so nothing read by one case can satisfy the next.
void RunCases(const std::vector<ReaderCase>& cases)
{
    for (const ReaderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game game;
        EXPECT_EQ(ReadGame(game, c.document), Messages(c.messages));
        if (c.check)
            c.check(game);
    }
}

// The list holds pointers, hence the dereference. An index out of range throws and fails the test,
// and the reference is valid as long as the game lives.
const Object& GlobalObject(const Game& game, std::size_t index)
{
    return *game.globalObjects.at(index);
}

// Needs a global object with at least one animation and one direction, which DirectionsDocument
// provides when it is given a direction.
const Direction& FirstDirection(const Game& game)
{
    return GlobalObject(game, 0).GetAnimation(0).GetDirection(0);
}

std::string ObjectsDocument(const std::string& objects)
{
    // The empty Scenes element keeps the log free of the message about missing scenes.
    return GameDocument("<Objects>" + objects + "</Objects><Scenes />");
}

// One object, one animation, holding the given direction elements.
std::string DirectionsDocument(const std::string& directions,
                               const std::string& animationAttributes = "typeNormal=\"true\"")
{
    // The default attribute is there because an animation without typeNormal logs a message, which
    // would disturb cases about something else.
    return ObjectsDocument("<Objet nom=\"A\"><Animations><Animation " + animationAttributes + ">" + directions +
                           "</Animation></Animations></Objet>");
}

// One direction holding the given sprite elements.
std::string SpritesDocument(const std::string& sprites)
{
    // Time and loop are filled in so that the direction itself logs nothing and the messages come
    // from the sprites.
    return DirectionsDocument("<Direction tempsEntre=\"1\" boucle=\"false\"><Sprites>" + sprites +
                              "</Sprites></Direction>");
}

// Reads without a message and has a fixed centre at (5, 6). It is a plain pointer, so one side of
// a + must be a std::string, as the callers arrange.
const char* completeSprite = "<Sprite image=\"img\"><Points /><PointOrigine nom=\"origine\" X=\"1\" Y=\"2\" />"
                             "<PointCentre nom=\"centre\" X=\"5\" Y=\"6\" automatic=\"false\" /></Sprite>";

} // namespace

// The parts are not ranked: a larger Minor, Build or Revision is enough for a message even when
// Major is smaller.
TEST(OpenSaveGame, VersionCheckComparesEachPartOnItsOwn)
{
    // The two texts differ in their first sentence alone. This one belongs to a larger Major, the
    // next one to the other parts.
    const std::string newer = "La version de l'éditeur utilisé pour créer ce jeu semble être une nouvelle version.\n"
                              "Le jeu peut donc ne pas s'ouvrir, ou des données peuvent manquer.\n"
                              "Vous devriez vérifier si une nouvelle version de Orvane est disponible."_latin1;
    const std::string higher = "La version de l'éditeur utilisé pour créer ce jeu semble être supérieure.\n"
                               "Le jeu peut donc ne pas s'ouvrir, ou des données peuvent manquer.\n"
                               "Vous devriez vérifier si une nouvelle version de Orvane est disponible."_latin1;
    struct Case
    {
        const char* version;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"<OVVersion Major=\"1\" Minor=\"0\" Build=\"3143\" Revision=\"15783\" />", {}},
        {"<OVVersion Major=\"1\" Minor=\"0\" Build=\"100\" Revision=\"9\" />", {}},
        {"<OVVersion Major=\"1\" Minor=\"0\" Build=\"4000\" Revision=\"15783\" />", {higher}},
        {"<OVVersion Major=\"1\" Minor=\"0\" Build=\"3143\" Revision=\"15784\" />", {higher}},
        {"<OVVersion Major=\"2\" Minor=\"5\" Build=\"9999\" Revision=\"99999\" />", {newer}},
        {"<OVVersion Major=\"0\" Minor=\"9\" Build=\"0\" Revision=\"0\" />", {higher}},
        {"<AnyName Minor=\"1\" />", {higher}},
        {"", {}}, // the first child is then Scenes, without version attributes
    };
    for (const Case& c : cases)
    {
        // The version element doubles as the case name in a failure.
        SCOPED_TRACE(c.version);
        Game game;
        EXPECT_EQ(ReadGame(game, GameDocument("<Scenes />", c.version)), Messages(c.messages));
    }
}

TEST(OpenSaveGame, GameInformations)
{
    RunCases({
        {"complete",
         GameDocument(
             "<Info><Nom value=\"Pong\" /><Auteur value=\"Moi\" /><WindowW value=\"640\" />"
             "<WindowH value=\"480\" /><Portable value=\"true\" /><Extensions><Extension name=\"Audio\" />"
             "<Extension /><Other name=\"Net\" /></Extensions><FPSmax value=\"30\" /><FPSmin value=\"0\" />"
             "<verticalSync value=\"true\" /><Chargement><Width value=\"300\" /></Chargement></Info><Scenes />"),
         {},
         [](const Game& game)
         {
             EXPECT_EQ(game.name, "Pong");
             EXPECT_EQ(game.author, "Moi");
             EXPECT_EQ(game.windowWidth, 640);
             EXPECT_EQ(game.windowHeight, 480);
             EXPECT_TRUE(game.portable);
             // The Extension without a name is skipped without a message, while the element named
             // Other counts because it has one.
             EXPECT_EQ(game.extensionsUsed, (std::vector<std::string>{"Audio", "Net"}));
             EXPECT_EQ(game.maxFPS, 30);
             // Zero is a valid value here and must not be taken for a missing one, which would
             // give 10.
             EXPECT_EQ(game.minFPS, 0);
             EXPECT_TRUE(game.verticalSync);
             EXPECT_EQ(game.loadingScreen.width, 300);
         }},
        {"every element missing",
         GameDocument("<Info />"),
         {"Les informations concernant le nom manquent.", "Les informations concernant l'auteur manquent.",
          "Les informations concernant la largeur manquent.", "Les informations concernant la hauteur manquent.",
          "Aucune information sur la portabilité du jeu"_latin1, "Les informations concernant les scenes manquent"},
         [](const Game& game)
         {
             // The frame rates fall back to 60 and 10 without a message, unlike name, author,
             // window size and portability.
             EXPECT_EQ(game.windowWidth, 800);
             EXPECT_EQ(game.maxFPS, 60);
             EXPECT_EQ(game.minFPS, 10);
             EXPECT_FALSE(game.portable);
         }},
        {"elements without value, flags compared on their whole text",
         GameDocument("<Info><Nom /><Auteur value=\"\" /><WindowW value=\"large\" /><WindowH value=\" 500px\" />"
                      "<Portable value=\"True\" /><verticalSync value=\"true \" /></Info><Scenes />"),
         {"Les informations concernant le nom manquent."},
         [](const Game& game)
         {
             // "large" holds no number, so the default of 800 stays. In " 500px" the leading space
             // and the trailing letters are ignored, giving 500. Neither is logged, nor is the
             // empty Auteur, whereas Nom without a value attribute is.
             EXPECT_EQ(game.windowWidth, 800);
             EXPECT_EQ(game.windowHeight, 500);
             // "True" and "true " with its trailing space both differ from "true", so the two
             // flags stay false.
             EXPECT_FALSE(game.portable);
             EXPECT_FALSE(game.verticalSync);
         }},
        {"no Info at all", GameDocument("<Scenes />"), {}, [](const Game& game) { EXPECT_EQ(game.name, ""); }},
    });
}

TEST(OpenSaveGame, ImagesAndFolders)
{
    RunCases({
        {"images, any element name",
         GameDocument("<Images><Image nom=\"a\" fichier=\"a.png\" /><Image fichier=\"b.png\" lissage=\"false\" />"
                      "<Img nom=\"c\" lissage=\"False\" /></Images><Scenes />"),
         {"Les informations concernant le nom de l'image manquent.",
          "Les informations concernant le fichier de l'image manquent."},
         [](const Game& game)
         {
             // An image that lacks its name or file is reported and still kept, and the element
             // name Img makes no difference.
             ASSERT_EQ(game.images.size(), 3u);
             EXPECT_EQ(game.images[0].file, "a.png");
             // Smoothing is on unless lissage is exactly "false": absent here and "False" in the
             // third image both leave it on.
             EXPECT_TRUE(game.images[0].smooth);
             EXPECT_EQ(game.images[1].name, "");
             EXPECT_FALSE(game.images[1].smooth);
             EXPECT_EQ(game.images[2].name, "c");
             EXPECT_TRUE(game.images[2].smooth);
         }},
        {"a folder name given twice keeps the first folder",
         GameDocument("<DossierImages><Dossier nom=\"F\"><Contenu><Image nom=\"a\" /><Image /></Contenu></Dossier>"
                      "<Dossier nom=\"F\"><Contenu><Image nom=\"b\" /><Image /></Contenu></Dossier>"
                      "<Dossier><Contenu /></Dossier></DossierImages><Scenes />"),
         {"Les informations concernant le nom d'une image d'un dossier manquent.",
          "Les informations concernant le nom d'un dossier d'images manquent."},
         [](const Game& game)
         {
             // Three folders are given and two remain. The second F disappears along with its
             // content, whose nameless image is not even reported, so that message appears once.
             // The folder without a name is reported but kept.
             ASSERT_EQ(game.imagesFolders.size(), 2u);
             EXPECT_EQ(game.imagesFolders[0].name, "F");
             // A nameless image is left out of the folder, not stored as an empty string.
             EXPECT_EQ(game.imagesFolders[0].images, (std::vector<std::string>{"a"}));
             EXPECT_EQ(game.imagesFolders[1].name, "");
         }},
    });
}

TEST(OpenSaveGame, Objects)
{
    RunCases({
        {"objects start at the first Objet and take every element after it",
         ObjectsDocument("<Other nom=\"X\" /><Objet nom=\"A\"><Animations /></Objet><Thing nom=\"B\"><Animations />"
                         "</Thing><Objet />"),
         {"Les informations concernant le nom de de l'objet manquent.",
          "Les informations concernant les animations de l'objet manquent."},
         [](const Game& game)
         {
             // Other stands before the first Objet and is passed over, while Thing stands after it
             // and is read, so the objects are A, B and the nameless one.
             ASSERT_EQ(game.globalObjects.size(), 3u);
             EXPECT_EQ(GlobalObject(game, 0).GetName(), "A");
             EXPECT_EQ(GlobalObject(game, 1).GetName(), "B");
             EXPECT_EQ(GlobalObject(game, 2).GetName(), "");
             // A missing Animations element is reported and leaves no animation; the empty ones of
             // A and B are silent.
             EXPECT_EQ(GlobalObject(game, 2).GetAnimationsNumber(), 0u);
         }},
        {"three directions make three usable directions, whatever the type",
         DirectionsDocument("<Direction tempsEntre=\"0.5\" boucle=\"true\" /><D tempsEntre=\"1\" boucle=\"false\" />"
                            "<Direction tempsEntre=\"1\" boucle=\"x\" />",
                            "typeNormal=\"false\""),
         {},
         [](const Game& game)
         {
             const Animation& animation = GlobalObject(game, 0).GetAnimation(0);
             EXPECT_FALSE(animation.typeNormal);
             // The count follows the child elements, including the one named D, and not
             // typeNormal. The odd boucle value "x" is present, so it logs nothing.
             EXPECT_EQ(animation.GetDirectionsNumber(), 3u);
             EXPECT_TRUE(animation.GetDirection(0).loop);
             // 0.5 has an exact float value, so an exact comparison holds.
             EXPECT_EQ(animation.GetDirection(0).timeBetweenFrames, 0.5f);
         }},
        {"animation type flag",
         ObjectsDocument("<Objet nom=\"A\"><Animations><Animation typeNormal=\"False\" /><Animation /></Animations>"
                         "</Objet>"),
         {"Les informations sur le type des directions manquent"},
         [](const Game& game)
         {
             // "False" is not "false", so the first animation stays normal silently. The second
             // has no attribute at all, which is what the message reports.
             EXPECT_TRUE(GlobalObject(game, 0).GetAnimation(0).typeNormal);
             EXPECT_TRUE(GlobalObject(game, 0).GetAnimation(1).typeNormal);
             EXPECT_EQ(GlobalObject(game, 0).GetAnimation(1).GetDirectionsNumber(), 0u);
         }},
        {"Images names come before the Sprites",
         DirectionsDocument(std::string("<Direction Images=\"a;b;\" tempsEntre=\"1\" boucle=\"true\"><Sprites>") +
                            completeSprite + "</Sprites></Direction>"),
         {},
         [](const Game& game)
         {
             const Direction& direction = FirstDirection(game);
             // Two names from the attribute and one Sprite element make three. The semicolon after
             // b ends a name and does not start an empty one.
             ASSERT_EQ(direction.sprites.size(), 3u);
             EXPECT_EQ(direction.sprites[0].image, "a");
             EXPECT_EQ(direction.sprites[1].image, "b");
             EXPECT_EQ(direction.sprites[2].image, "img");
         }},
        {"Images is cut at every semicolon",
         DirectionsDocument("<Direction Images=\";x;;y\" tempsEntre=\"1\" boucle=\"true\" />"
                            "<Direction Images=\"\" tempsEntre=\"1\" boucle=\"true\" />"),
         {},
         [](const Game& game)
         {
             std::vector<std::string> images;
             for (const Sprite& sprite : FirstDirection(game).sprites)
                 images.push_back(sprite.image);
             // ";x;;y" is cut into "", "x", "" and "y": empty names between semicolons are kept,
             // and the last name needs no semicolon after it.
             EXPECT_EQ(images, (std::vector<std::string>{"", "x", "", "y"}));
             // An empty attribute gives no sprite at all, not one with an empty name.
             EXPECT_TRUE(GlobalObject(game, 0).GetAnimation(0).GetDirection(1).sprites.empty());
         }},
        {"time between frames that is not a number gives 0 silently",
         DirectionsDocument("<Direction tempsEntre=\"vite\" boucle=\"true\" />"),
         {},
         [](const Game& game) { EXPECT_EQ(FirstDirection(game).timeBetweenFrames, 0); }},
        {"direction without time and loop",
         DirectionsDocument("<Direction />"),
         {"Les informations le \"temps entre\" de la direction manquent",
          "Les informations sur le bouclage de la direction manquent"},
         [](const Game& game)
         {
             // Both values are reported as missing and fall back to 0 and false. A time that is
             // present but not a number gives the same 0 without a message.
             EXPECT_EQ(FirstDirection(game).timeBetweenFrames, 0);
             EXPECT_FALSE(FirstDirection(game).loop);
         }},
    });
}

TEST(OpenSaveGame, SpritesAndPoints)
{
    RunCases({
        {"complete sprite with a fixed centre",
         SpritesDocument(completeSprite),
         {},
         [](const Game& game)
         {
             const Sprite& sprite = FirstDirection(game).sprites.at(0);
             EXPECT_EQ(sprite.origine.x, 1);
             EXPECT_EQ(sprite.origine.y, 2);
             // With automatic set to "false" the coordinates (5, 6) of the document are kept.
             EXPECT_FALSE(sprite.automaticCentre);
             EXPECT_EQ(sprite.centre.x, 5);
             EXPECT_EQ(sprite.centre.y, 6);
             EXPECT_EQ(sprite.centre.name, "centre");
         }},
        {"automatic centre, given or implied",
         SpritesDocument("<Sprite image=\"i\"><Points /><PointOrigine nom=\"o\" X=\"0\" Y=\"0\" />"
                         "<PointCentre nom=\"c\" X=\"5\" Y=\"6\" automatic=\"true\" /></Sprite>"
                         "<Sprite image=\"i\"><Points /><PointOrigine nom=\"o\" X=\"0\" Y=\"0\" />"
                         "<PointCentre nom=\"c\" X=\"5\" Y=\"6\" /></Sprite>"),
         {},
         [](const Game& game)
         {
             // Both sprites give (5, 6), one with automatic set to "true" and one without the
             // attribute; in both the given coordinates must be dropped.
             for (const Sprite& sprite : FirstDirection(game).sprites)
             {
                 // Recomputed at the middle of the image, which has no size until it is bound.
                 EXPECT_TRUE(sprite.automaticCentre);
                 EXPECT_EQ(sprite.centre.x, 0);
                 EXPECT_EQ(sprite.centre.y, 0);
             }
         }},
        {"sprite list starts at the first Sprite",
         SpritesDocument(std::string("<Other image=\"no\" />") + completeSprite +
                         "<S image=\"s2\"><Points />"
                         "<PointOrigine nom=\"o\" X=\"0\" Y=\"0\" /></S>"),
         {},
         [](const Game& game)
         {
             // Other comes before the first Sprite and is passed over; S comes after it and is
             // read, which gives two.
             ASSERT_EQ(FirstDirection(game).sprites.size(), 2u);
             EXPECT_EQ(FirstDirection(game).sprites[1].image, "s2");
             // A sprite without PointCentre gets an automatic centre, and no message reports the
             // absence.
             EXPECT_TRUE(FirstDirection(game).sprites[1].automaticCentre);
         }},
        {"sprite without its parts",
         SpritesDocument("<Sprite />"),
         {"Les informations concernant l'image d'un sprite manquent.", "Les points d'un sprite manquent.",
          "Le point origine d'un sprite manquent."},
         nullptr},
        {"points",
         SpritesDocument("<Sprite image=\"i\"><Points><Point nom=\"main\" X=\"3\" Y=\"-4\" /><P X=\"7\" /></Points>"
                         "<PointOrigine /></Sprite>"),
         {"Les informations concernant le nom d'un point d'un sprite manquent.",
          "Les informations concernant la coordonnée Y d'un point d'un sprite manquent."_latin1,
          "Les informations concernant le nom d'un point d'un sprite manquent.",
          "Les informations concernant la coordonnée X d'un point d'un sprite manquent."_latin1,
          "Les informations concernant la coordonnée Y d'un point d'un sprite manquent."_latin1},
         [](const Game& game)
         {
             const Sprite& sprite = FirstDirection(game).sprites.at(0);
             // The first two messages come from the element P, which has no name and no Y. The
             // last three come from the empty PointOrigine. Incomplete points are kept.
             ASSERT_EQ(sprite.points.size(), 2u);
             // Looked up by name, so this also shows that the name was stored with the right
             // coordinates.
             EXPECT_EQ(sprite.GetPoint("main").y, -4);
             EXPECT_EQ(sprite.points[1].name, "");
             EXPECT_EQ(sprite.points[1].x, 7);
             // An origin without a name in the document keeps its default name.
             EXPECT_EQ(sprite.origine.name, "origine");
         }},
    });
}

TEST(OpenSaveGame, ScenesGroupsPositionsAndLayers)
{
    RunCases({
        {"scene without attributes",
         GameDocument("<Scenes><Scene /><Other nom=\"Deux\" r=\"1\" v=\"2\" b=\"3\" titre=\"\" /></Scenes>"),
         {"Les informations concernant le nom de la scene manquent.",
          "Les informations concernant la couleur de fond de la scene manquent.",
          "Les informations concernant la couleur de fond de la scene manquent.",
          "Les informations concernant la couleur de fond de la scene manquent.",
          "Les informations concernant le titre de la fenêtre de la scene manquent."_latin1},
         [](const Game& game)
         {
             // All five messages come from the first scene: name, three colour components and
             // title. The second has an empty titre, which counts as given, and is read although
             // its element is called Other.
             ASSERT_EQ(game.scenes.size(), 2u);
             EXPECT_EQ(game.scenes[0].backgroundColorR, 125);
             EXPECT_EQ(game.scenes[1].name, "Deux");
             EXPECT_EQ(game.scenes[1].backgroundColorB, 3);
             ASSERT_EQ(game.scenes[0].initialLayers.size(), 1u); // no Layers: the default layer
             EXPECT_EQ(game.scenes[0].initialLayers[0].name, "");
         }},
        {"groups",
         SceneDocument("<GroupesObjets><Groupe nom=\"G\"><Objet nom=\"A\" /><Objet nom=\"A\" /><Objet /></Groupe>"
                       "<Groupe /></GroupesObjets>"),
         {"Les informations concernant le nom d'un objet d'un groupe d'objet manquent.",
          "Les informations concernant le nom d'un groupe d'objet manquent."},
         [](const Game& game)
         {
             const std::vector<ObjectGroup>& groups = game.scenes.at(0).objectGroups;
             ASSERT_EQ(groups.size(), 2u);
             EXPECT_EQ(groups[0].name, "G");
             // The second A is a duplicate and is dropped. The nameless object is reported but
             // stored as an empty string, unlike a nameless image in an image folder.
             EXPECT_EQ(groups[0].objects, (std::vector<std::string>{"A", ""}));
         }},
        {"positions",
         SceneDocument("<Positions><Objet nom=\"A\" x=\"1.5\" y=\"-2\" direction=\"3\" animation=\"1\" plan=\"7\" "
                       "layer=\"Haut\" /><Objet /></Positions>"),
         {"Les informations concernant la position X d'un objet manquent.",
          "Les informations concernant la position Y d'un objet manquent.",
          "Les informations concernant la direction d'un objet manquent.",
          "Les informations concernant l'animation initiale d'un objet manquent.",
          "Les informations concernant le plan d'un objet manquent.",
          "Les informations concernant le nom d'un objet manquent."},
         [](const Game& game)
         {
             const std::vector<Position>& positions = game.scenes.at(0).initialObjectsPositions;
             // The second position is empty and accounts for the six messages, yet it is kept.
             ASSERT_EQ(positions.size(), 2u);
             // 1.5 and -2 are exact in float, so plain equality is enough.
             EXPECT_EQ(positions[0].x, 1.5f);
             EXPECT_EQ(positions[0].y, -2.f);
             EXPECT_EQ(positions[0].direction, 3);
             EXPECT_EQ(positions[0].animation, 1);
             EXPECT_EQ(positions[0].plan, 7);
             EXPECT_EQ(positions[0].layer, "Haut");
             EXPECT_EQ(positions[1].objectName, "");
             // A missing layer attribute is not reported; the empty name it leaves is also the
             // name of the default layer.
             EXPECT_EQ(positions[1].layer, "");
         }},
        {"layers replace the default layer",
         SceneDocument("<Layers><Layer Name=\"Fond\" Visibility=\"false\" /><Layer /><L Name=\"Haut\" "
                       "Visibility=\"False\" /></Layers>"),
         {"Les informations concernant le nom d'un calque manquent.",
          "Les informations concernant la visibilité manquent."_latin1},
         [](const Game& game)
         {
             const std::vector<Layer>& layers = game.scenes.at(0).initialLayers;
             // Three elements give three layers, so the default layer of the scene is not kept in
             // front of them.
             ASSERT_EQ(layers.size(), 3u);
             EXPECT_EQ(layers[0].name, "Fond");
             EXPECT_FALSE(layers[0].visibility);
             // A layer without a name becomes "unnamed" and not "", so it is not mistaken for the
             // default layer.
             EXPECT_EQ(layers[1].name, "unnamed");
             EXPECT_TRUE(layers[1].visibility);
             // "False" is not "false", so the layer stays visible, and nothing is logged because
             // the attribute is present.
             EXPECT_TRUE(layers[2].visibility);
         }},
        {"an empty Layers element leaves no layer",
         SceneDocument("<Layers />"),
         {},
         [](const Game& game) { EXPECT_TRUE(game.scenes.at(0).initialLayers.empty()); }},
        {"scene objects",
         SceneDocument("<Objets><Objet nom=\"Ball\"><Animations /></Objet></Objets>"),
         {},
         [](const Game& game)
         {
             // Objects read inside a scene belong to that scene, so the global list has to stay
             // empty.
             ASSERT_EQ(game.scenes.at(0).initialObjects.size(), 1u);
             EXPECT_EQ(game.scenes[0].initialObjects[0]->GetName(), "Ball");
             EXPECT_TRUE(game.globalObjects.empty());
         }},
    });
}

TEST(OpenSaveGame, DocumentsWithoutGame)
{
    // Empty, blank, plain text and declaration-only input all log the same single message as a
    // game without scenes, with nothing about a malformed document.
    const std::string noScenes = Messages({"Les informations concernant les scenes manquent"});
    for (const char* text : {"", "   ", "du texte", "<?xml version=\"1.0\" ?>"})
    {
        Game game;
        EXPECT_EQ(ReadGame(game, text), noScenes) << text;
        EXPECT_TRUE(game.scenes.empty());
    }
}

TEST(OpenSaveGame, TextsKeepTheirLatin1Bytes)
{
    // The bytes of the document are Latin-1 under both declarations, so a declared UTF-8 must not
    // change how they are read.
    for (const char* encoding : {"ISO-8859-1", "UTF-8"})
    {
        Game game;
        // A hex escape swallows every hex digit after it, so a text edited here must not put 0-9
        // or a-f right behind one; a space or an n follows now.
        const std::string document = std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
                                     "\" ?><Game><Info><Nom value=\"Caf\xE9 &#233;t\xE9 &amp; &lt;\" /></Info>"
                                     "<Scenes><Scene nom=\"Sc\xE8ne\" /></Scenes></Game>";
        ReadGame(game, document);
        // The reference &#233; is 0xE9, since 14 * 16 + 9 = 233, and must become that single byte,
        // not a two-byte UTF-8 sequence.
        EXPECT_EQ(game.name, "Caf\xE9 \xE9t\xE9 & <") << encoding;
        EXPECT_EQ(game.scenes.at(0).name, "Sc\xE8ne") << encoding;
    }
}

TEST(OpenSaveGame, MalformedDocumentKeepsWhatWasRead)
{
    Game game;
    // The text breaks off inside an Event, after the Info element has been closed.
    const std::string log =
        ReadGame(game, "<Game><Info><Nom value=\"Pong\" /></Info><Scenes><Scene nom=\"S\"><Events><Event>");
    EXPECT_EQ(game.name, "Pong");
    // Looks for the start of the message and not the whole log, which is printed if the search
    // fails.
    EXPECT_NE(log.find("Chargement : Le document XML est mal form\xE9"), std::string::npos) << log;
}

TEST(OpenSaveGame, HugeAttributeIsRead)
{
    Game game;
    // 4 * 1024 * 1024 makes 4,194,304 characters in a single attribute value.
    const std::string huge(4 * 1024 * 1024, 'x');
    ReadGame(game, GameDocument("<Info><Nom value=\"" + huge + "\" /></Info><Scenes />"));
    // Comparing sizes keeps a failure from printing megabytes of text.
    EXPECT_EQ(game.name.size(), huge.size());
}
