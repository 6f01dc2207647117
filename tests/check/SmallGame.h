/*
 * Gives the checker tests a complete game description as text, in a new string at each call, so
 * that a test can spoil its copy without touching another's. The parts refer to each other by
 * name: events and positions name objects, the group, layers and scenes, "Level" changes to
 * "Menu", and "Menu" links back to an event of "Level". A name changed in one place must be
 * changed in the others, and the image and sound paths must match the files the tests supply, or
 * the game is no longer free of findings.
 */
#ifndef ORVANE_TESTS_CHECK_SMALLGAME_H
#define ORVANE_TESTS_CHECK_SMALLGAME_H

#include <string>

// A small game the checker finds nothing wrong with: two scenes, images, objects, a group, two
// layers, initial positions and events using every kind of parameter the checks look at, and a
// timer tested once and made to run twice. Each mistake a test makes in it replaces a text that
// stands on one line.
inline std::string SmallGame()
{
    return R"xml(<?xml version="1.0" encoding="ISO-8859-1" ?>
<Game>
    <OVVersion Major="1" Minor="0" Build="3143" Revision="15783" />
    <Info>
        <Nom value="Small" />
        <Auteur value="Tests" />
        <WindowW value="320" />
        <WindowH value="240" />
        <Portable value="false" />
    </Info>
    <Images>
        <Image nom="ball" fichier="sprites/ball.png" lissage="true" />
    </Images>
    <Objects>
        <Objet nom="Score"><Animations><Animation typeNormal="true"><Direction tempsEntre="1" boucle="false"><Sprites><Sprite image="ball"><Points /><PointOrigine nom="origine" X="0" Y="0" /><PointCentre nom="centre" X="0" Y="0" /></Sprite></Sprites></Direction></Animation></Animations></Objet>
    </Objects>
    <Scenes>
        <Scene nom="Level" r="0" v="0" b="0" titre="Level">
            <GroupesObjets>
                <Groupe nom="Things"><Objet nom="Ball" /></Groupe>
            </GroupesObjets>
            <Objets>
                <Objet nom="Ball"><Animations><Animation typeNormal="true"><Direction tempsEntre="1" boucle="false"><Sprites><Sprite image="ball"><Points /><PointOrigine nom="origine" X="0" Y="0" /><PointCentre nom="centre" X="8" Y="8" /></Sprite></Sprites></Direction></Animation></Animations></Objet>
            </Objets>
            <Layers>
                <Layer Name="" Visibility="true" />
                <Layer Name="HUD" Visibility="true" />
            </Layers>
            <Positions>
                <Objet nom="Ball" x="10" y="20" direction="0" animation="0" plan="0" layer="" />
                <Objet nom="Score" x="0" y="0" direction="0" animation="0" plan="0" layer="HUD" />
            </Positions>
            <Events>
                <Event>
                    <Type value="AND" />
                    <Conditions>
                        <Condition>
                            <Type value="PosX" loc="true" Contraire="false" />
                            <Parametre value="Ball" />
                            <Parametre value="OBJ(Score[x]) + VAL(timeDelta[])" />
                            <Parametre value="&lt;" />
                        </Condition>
                        <Condition>
                            <Type value="Layer" loc="true" Contraire="false" />
                            <Parametre value="Things" />
                            <Parametre value="" />
                        </Condition>
                    </Conditions>
                    <Actions>
                        <Action>
                            <Type value="ModVarScene" loc="true" />
                            <Parametre value="score" />
                            <Parametre value="VAL(score[]) + OBJ(Ball[count][Ball]) * GBL(bonus[])" />
                            <Parametre value="+" />
                        </Action>
                        <Action>
                            <Type value="ModVarGlobal" loc="true" />
                            <Parametre value="bonus" />
                            <Parametre value="max(1, VAL(random[3]))" />
                            <Parametre value="=" />
                        </Action>
                        <Action>
                            <Type value="ChangeLayer" loc="true" />
                            <Parametre value="Ball" />
                            <Parametre value="HUD" />
                        </Action>
                        <Action>
                            <Type value="TestPlaySound" loc="true" />
                            <Parametre value="sounds/hit.wav" />
                            <Parametre value="yes" />
                        </Action>
                        <Action>
                            <Type value="EcrireFichierTxt" loc="true" />
                            <Parametre value="save.xml" />
                            <Parametre value="Best/Score" />
                            <Parametre value="Score: CAL&quot;VAL(score[]) * 2&quot;" />
                        </Action>
                        <Action>
                            <Type value="Scene" loc="true" />
                            <Parametre value="Menu" />
                        </Action>
                    </Actions>
                </Event>
                <Event>
                    <Type value="OR" />
                    <Conditions>
                        <Condition>
                            <Type value="KeyPressed" loc="true" Contraire="false" />
                            <Parametre value="Space" />
                        </Condition>
                        <Condition>
                            <Type value="SourisBouton" loc="true" Contraire="false" />
                            <Parametre value="Left" />
                        </Condition>
                        <Condition>
                            <Type value="JoystickAxis" loc="true" Contraire="true" />
                            <Parametre value="1" />
                            <Parametre value="AxisX" />
                            <Parametre value="50" />
                            <Parametre value="&gt;" />
                        </Condition>
                        <Condition>
                            <Type value="Timer" loc="true" Contraire="false" />
                            <Parametre value="2" />
                            <Parametre value="spawn" />
                        </Condition>
                    </Conditions>
                    <Actions>
                        <Action>
                            <Type value="ResetTimer" loc="true" />
                            <Parametre value="spawn" />
                        </Action>
                        <Action>
                            <Type value="UnPauseTimer" loc="true" />
                            <Parametre value="spawn" />
                        </Action>
                        <Action>
                            <Type value="ChangeColor" loc="true" />
                            <Parametre value="Ball" />
                            <Parametre value="255;220;0" />
                        </Action>
                        <Action>
                            <Type value="ChangeAnimation" loc="true" />
                            <Parametre value="Ball" />
                            <Parametre value="0" />
                            <Parametre value="=" />
                        </Action>
                    </Actions>
                </Event>
            </Events>
        </Scene>
        <Scene nom="Menu" r="0" v="0" b="0" titre="Menu">
            <Events>
                <Event>
                    <Type value="Link" />
                    <Limites start="1" end="1" />
                    <Scene value="Level" />
                </Event>
            </Events>
        </Scene>
    </Scenes>
</Game>
)xml";
}

#endif
