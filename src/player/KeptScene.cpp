#include "player/KeptScene.h"

#include "model/XmlReading.h"
#include "package/GameDescriptionCodec.h"
#include "player/LoadedGame.h"
#include "runtime/RuntimeScene.h"

#include <sstream>

namespace
{
void Append(std::string& text, const TiXmlNode* node)
{
    if (node)
    {
        TiXmlPrinter printer;
        node->Accept(&printer);
        text += printer.CStr();
    }
    text += '\n';
}

// What a scene of the description plays from, as text: the window's size, the global objects and
// the scene's own element. Empty when the description cannot be read whole (it was read already,
// and what it had to say was logged then) or has no scene of that index.
std::string SceneFootprint(const std::string& source, int index)
{
    std::string xml, error;
    std::ostringstream notices;
    if (!DecodeGameDescription(source, xml, error, notices))
        return "";
    // Parsed as the reader parses it, within the same bounds.
    const XmlShape shape = MeasureXml(xml, {maxXmlNesting, static_cast<std::size_t>(-1), maxXmlAttributes, 0});
    if (shape.cutAt < xml.size())
        return "";
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error())
        return "";
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* info = xmlread::Child(root, "Info");
    const TiXmlElement* scenes = xmlread::Child(root, "Scenes");
    const TiXmlElement* scene = scenes ? scenes->FirstChildElement() : nullptr;
    for (int i = 0; scene && i < index; ++i)
        scene = scene->NextSiblingElement();
    if (!scene || index < 0)
        return "";
    std::string footprint;
    Append(footprint, xmlread::Child(info, "WindowW"));
    Append(footprint, xmlread::Child(info, "WindowH"));
    Append(footprint, xmlread::Child(root, "Objects"));
    Append(footprint, scene);
    return footprint;
}
} // namespace

KeptScene::KeptScene(const RuntimeScene& scene, int index, const LoadedGame& game)
    : footprint(SceneFootprint(game.source, index)), variables(scene.variables), timers(scene.timers),
      layers(scene.initialLayers), timeFromStart(scene.timeFromStart), timeScale(scene.timeScale)
{
    if (scene.gameVariables)
        gameVariables = *scene.gameVariables;
    for (const auto& instance : scene.objects)
        if (!MustBeDeleted(instance))
            instances.push_back(std::make_shared<RuntimeObject>(*instance));
}

bool KeptScene::Fits(const LoadedGame& game, int index) const
{
    return !footprint.empty() && SceneFootprint(game.source, index) == footprint;
}

void KeptScene::Restore(RuntimeScene& scene) const
{
    // The model of each name that placing takes.
    const ModelsByName models = scene.IndexModels();
    scene.objects.clear();
    for (const auto& kept : instances)
    {
        const auto model = models.find(kept->Model().GetName());
        if (model == models.end())
            continue;
        auto instance = std::make_shared<RuntimeObject>(*kept);
        instance->UseModel(model->second);
        instance->ReportTo(&scene.errors);
        scene.objects.push_back(instance);
    }
    scene.variables = variables;
    if (scene.gameVariables)
        *scene.gameVariables = gameVariables;
    scene.timers = timers;
    scene.initialLayers = layers;
    scene.timeFromStart = timeFromStart;
    scene.timeScale = timeScale;
    scene.firstLoop = false;
}
