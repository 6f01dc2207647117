/*
 * Reads one complete game from a string and checks that nothing is reported and that the values
 * arrive where they belong. The checks follow the document: game settings, images and global
 * objects first, then the first scene with its groups, objects, layers, positions and events.
 * Values differ between neighbours where they can, so that a field filled from the wrong attribute
 * or record shows.
 */
#include "ReaderFixtures.h"

namespace
{

// A game as the editor writes it: every element and attribute present.
const char* const pong = R"(<?xml version="1.0" encoding="ISO-8859-1" ?>
<Game>
  <OVVersion Major="1" Minor="0" Build="3143" Revision="15783" />
  <Info>
    <Nom value="Pong" />
    <Auteur value="Orvane" />
    <WindowW value="640" />
    <WindowH value="480" />
    <Portable value="false" />
    <Extensions><Extension name="Sons" /></Extensions>
    <FPSmax value="50" />
    <FPSmin value="5" />
    <verticalSync value="false" />
    <Chargement>
      <Afficher value="true" /><Border value="false" /><Smooth value="true" /><Width value="200" />
      <Height value="60" /><TexteAfficher value="true" /><TexteXPos value="10" /><TexteYPos value="20" />
      <Texte value="Pong arrive" /><PourcentAfficher value="false" /><PourcentXPos value="0" />
      <PourcentYPos value="0" /><ImageAfficher value="false" /><Image value="" />
    </Chargement>
  </Info>
  <DossierImages>
    <Dossier nom="Balles"><Contenu><Image nom="balle" /></Contenu></Dossier>
  </DossierImages>
  <Images>
    <Image nom="balle" fichier="balle.png" lissage="true" />
    <Image nom="raquette" fichier="raquette.png" lissage="false" />
  </Images>
  <Objects>
    <Objet nom="Score">
      <Animations>
        <Animation typeNormal="true">
          <Direction tempsEntre="1" boucle="false">
            <Sprites>
              <Sprite image="balle">
                <Points />
                <PointOrigine nom="origine" X="0" Y="0" />
                <PointCentre nom="centre" X="0" Y="0" automatic="true" />
              </Sprite>
            </Sprites>
          </Direction>
        </Animation>
      </Animations>
    </Objet>
  </Objects>
  <Scenes>
    <Scene nom="Terrain" r="0" v="40" b="0" titre="Pong - terrain">
      <GroupesObjets>
        <Groupe nom="Raquettes"><Objet nom="Gauche" /><Objet nom="Droite" /></Groupe>
      </GroupesObjets>
      <Objets>
        <Objet nom="Balle">
          <Animations>
            <Animation typeNormal="false">
              <Direction tempsEntre="0.1" boucle="true">
                <Sprites>
                  <Sprite image="balle">
                    <Points><Point nom="avant" X="16" Y="8" /></Points>
                    <PointOrigine nom="origine" X="0" Y="0" />
                    <PointCentre nom="centre" X="8" Y="8" automatic="false" />
                  </Sprite>
                </Sprites>
              </Direction>
            </Animation>
          </Animations>
        </Objet>
        <Objet nom="Gauche">
          <Animations>
            <Animation typeNormal="true">
              <Direction tempsEntre="1" boucle="false" Images="raquette;" />
            </Animation>
          </Animations>
        </Objet>
      </Objets>
      <Layers>
        <Layer Name="" Visibility="true" />
        <Layer Name="Interface" Visibility="true" />
      </Layers>
      <Positions>
        <Objet nom="Balle" x="320" y="240" direction="45" animation="0" plan="2" layer="" />
        <Objet nom="Gauche" x="10" y="200" direction="0" animation="0" plan="1" layer="" />
        <Objet nom="Score" x="300" y="10" direction="0" animation="0" plan="5" layer="Interface" />
      </Positions>
      <Events>
        <Event>
          <Type value="Commentaire" />
          <Couleur r="255" v="230" b="109" />
          <Com1 value="La balle rebondit" />
          <Com2 value="" />
        </Event>
        <Event>
          <Type value="AND" />
          <Conditions>
            <Condition>
              <Type value="PosX" loc="true" Contraire="false" />
              <Parametre value="Balle" />
              <Parametre value="0" />
              <Parametre value="&lt;" />
            </Condition>
          </Conditions>
          <Actions>
            <Action>
              <Type value="AddForceXY" loc="true" />
              <Parametre value="Balle" />
              <Parametre value="100" />
              <Parametre value="0" />
              <Parametre value="0" />
            </Action>
          </Actions>
          <Events>
            <Event>
              <Type value="Link" />
              <Limites start="-1" end="-1" />
              <Scene value="Commun" />
            </Event>
          </Events>
        </Event>
      </Events>
    </Scene>
    <Scene nom="Commun" r="0" v="0" b="0" titre="">
      <GroupesObjets /><Objets /><Layers><Layer Name="" Visibility="true" /></Layers><Positions /><Events />
    </Scene>
  </Scenes>
</Game>
)";

} // namespace

// Sizes are checked with ASSERT before the elements are indexed, so a list that came out too short
// ends the test there instead of being read past its end.
TEST(FullGame, CompleteGameLoadsWithoutAnyMessage)
{
    Game game;
    // ReadGame returns what the reading printed, so the empty string means that nothing was
    // reported as lacking. The fields are looked at only after that.
    EXPECT_EQ(ReadGame(game, pong), "");

    EXPECT_EQ(game.name, "Pong");
    EXPECT_EQ(game.maxFPS, 50);
    EXPECT_EQ(game.extensionsUsed, (std::vector<std::string>{"Sons"}));
    EXPECT_FALSE(game.loadingScreen.border);
    EXPECT_EQ(game.loadingScreen.texte, "Pong arrive");
    ASSERT_EQ(game.images.size(), 2u);
    // The first image has lissage="true" and this one "false", so the flag is seen to be read for
    // each image.
    EXPECT_FALSE(game.images[1].smooth);
    ASSERT_EQ(game.imagesFolders.size(), 1u);
    // Only Score stands outside the scenes. Balle and Gauche belong to the first scene and are
    // counted there.
    ASSERT_EQ(game.globalObjects.size(), 1u);
    ASSERT_EQ(game.scenes.size(), 2u);

    const Scene& terrain = game.scenes[0];
    EXPECT_EQ(terrain.title, "Pong - terrain");
    // The attributes are r, v and b, with v for green. It is the only one of this scene's three
    // that is not 0, so mixed-up channels would show.
    EXPECT_EQ(terrain.backgroundColorG, 40);
    // No object called Droite is defined in the document: a group keeps the names it is given,
    // whether or not an object bears them.
    EXPECT_TRUE(terrain.objectGroups.at(0).Find("Droite"));
    ASSERT_EQ(terrain.initialObjects.size(), 2u);
    const Object& balle = *terrain.initialObjects[0];
    EXPECT_FALSE(balle.GetAnimation(0).typeNormal);
    const Direction& rolling = balle.GetAnimation(0).GetDirection(0);
    EXPECT_TRUE(rolling.loop);
    // 0.1 has no exact binary form, so it is compared with a tolerance. The whole numbers below
    // can be compared exactly.
    EXPECT_FLOAT_EQ(rolling.timeBetweenFrames, 0.1f);
    // at() throws on an empty list, so the plain index on the next line is reached only when the
    // sprite exists.
    EXPECT_EQ(rolling.sprites.at(0).GetPoint("avant").x, 16);
    EXPECT_EQ(rolling.sprites[0].centre.x, 8);
    // This direction uses the short form, Images="raquette;", instead of Sprite elements. It must
    // give a sprite just the same, with the semicolon taken off the name.
    EXPECT_EQ(terrain.initialObjects[1]->GetAnimation(0).GetDirection(0).sprites.at(0).image, "raquette");
    ASSERT_EQ(terrain.initialLayers.size(), 2u);
    EXPECT_EQ(terrain.initialLayers[1].name, "Interface");
    ASSERT_EQ(terrain.initialObjectsPositions.size(), 3u);
    // The third position places Score, a global object, in this scene. It is the only one with a
    // layer name; the other two give an empty one.
    EXPECT_EQ(terrain.initialObjectsPositions[2].layer, "Interface");

    // Only the events directly in the scene count here. The Link event lies inside the second and
    // is reached through it below.
    ASSERT_EQ(terrain.events.size(), 2u);
    EXPECT_EQ(terrain.events[0].com1, "La balle rebondit");
    const Event& bounce = terrain.events[1];
    // Written as &lt; in the document, so the entity must be decoded before the text becomes a
    // parameter.
    EXPECT_EQ(bounce.conditions.at(0).parameters.at(2).GetPlainString(), "<");
    EXPECT_EQ(bounce.actions.at(0).parameters.size(), 4u);
    EXPECT_EQ(bounce.events.at(0).sceneLinked, "Commun");
    // From the start attribute of Limites, where a negative number must come through unchanged.
    EXPECT_EQ(bounce.events[0].startEvent, -1);
}
