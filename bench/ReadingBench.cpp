// Reading a game description already parsed into its document: one scene of 20 models of 50
// sprites each, 3,000 positions and 300 events, every attribute present (nothing is logged).

#include "model/OpenSaveGame.h"
#include "model/XmlReading.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Only the image name varies with index. Each sprite carries two named points, an origin and a
// centre, so reading one sprite means visiting several nested elements.
std::string SpriteXml(int index)
{
    // The common end of four point tags: it starts with a space because it follows a closed
    // attribute, and it closes the tag itself.
    const std::string point = " X=\"3\" Y=\"4\" />";
    return "<Sprite image=\"image" + std::to_string(index) + "\"><Points><Point nom=\"Hand\"" + point +
           "<Point nom=\"Foot\"" + point + "</Points><PointOrigine nom=\"origine\"" + point +
           "<PointCentre nom=\"centre\" automatic=\"true\"" + point + "</Sprite>";
}

// One animation with a single direction holding all 50 sprites, so the 20 models make 1,000
// sprites to read.
std::string ObjectXml(int index)
{
    std::string sprites;
    for (int i = 0; i < 50; ++i)
        sprites += SpriteXml(i);
    return "<Objet nom=\"Model" + std::to_string(index) +
           "\"><Animations><Animation typeNormal=\"true\"><Direction tempsEntre=\"0.1\" boucle=\"true\"><Sprites>" +
           sprites + "</Sprites></Direction></Animation></Animations></Objet>";
}

std::string EventXml()
{
    // The comparison sign is written as an entity because a raw one is not allowed in an XML
    // attribute value; the parser turns it back into the single character.
    const std::string condition =
        "<Condition><Type value=\"PosX\" loc=\"true\" Contraire=\"false\" />"
        "<Parametre value=\"Model1\" /><Parametre value=\"100\" /><Parametre value=\"&lt;\" />"
        "</Condition>";
    const std::string action = "<Action><Type value=\"AddForceXY\" loc=\"true\" /><Parametre value=\"Model1\" />"
                               "<Parametre value=\"OBJ(Model1[dx])\" /><Parametre value=\"0\" />"
                               "<Parametre value=\"0\" /></Action>";
    // The action is added twice, so each event has one condition and two actions: 300 conditions
    // and 600 actions over the scene.
    return "<Event><Type value=\"AND\" /><Conditions>" + condition + "</Conditions><Actions>" + action + action +
           "</Actions></Event>";
}

std::string DescriptionXml()
{
    std::string objects, positions, events;
    // Names the models Model0 to Model19; the positions below rely on that range.
    for (int i = 0; i < 20; ++i)
        objects += ObjectXml(i);
    // The remainder by 20 must match the number of models, so that every position names an
    // existing one. Position 23, for example, is a Model3 at x = 23, and each model gets 150
    // positions.
    for (int i = 0; i < 3000; ++i)
        positions += "<Objet nom=\"Model" + std::to_string(i % 20) + "\" x=\"" + std::to_string(i) +
                     "\" y=\"20\" direction=\"0\" animation=\"0\" plan=\"1\" layer=\"\" />";
    for (int i = 0; i < 300; ++i)
        events += EventXml();
    return "<Game><OVVersion Major=\"1\" Minor=\"0\" Build=\"3143\" Revision=\"15783\" /><Info><Nom value=\"Big\" />"
           "<Auteur value=\"Bench\" /><WindowW value=\"800\" /><WindowH value=\"600\" /><Portable value=\"false\" />"
           "</Info><Images /><Objects /><Scenes><Scene nom=\"Level\" r=\"0\" v=\"0\" b=\"0\" titre=\"Level\"><Objets>" +
           objects + "</Objets><Layers><Layer Name=\"\" Visibility=\"true\" /></Layers><Positions>" + positions +
           "</Positions><Events>" + events + "</Events></Scene></Scenes></Game>";
}

// Building and parsing the text happen once before the loop, so the time measured is that of
// turning the document into a Game. Every iteration reads the same document.
void BM_ReadSceneDescription(benchmark::State& state)
{
    TiXmlDocument document;
    ParseXmlDocument(document, DescriptionXml());
    for (auto _ : state)
    {
        // A new Game each time, so that nothing read earlier adds up. Its construction and
        // destruction fall within the measured time.
        Game game;
        OpenSaveGame(game).OpenDocument(document);
        benchmark::DoNotOptimize(game.scenes.data());
    }
}
BENCHMARK(BM_ReadSceneDescription)->Unit(benchmark::kMillisecond);
} // namespace
