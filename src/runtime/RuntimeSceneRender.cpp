// Drawing a frame: layer after layer through their cameras, objects by plan, then the texts. Objects
// that follow each other with the same texture and camera are drawn together.
// Drawing an object is also when it moves and animates, so what is not drawn stays still.
#include "runtime/RuntimeScene.h"

#include "runtime/GameMedia.h"
#include "runtime/SceneWindow.h"
#include "runtime/SpriteBatch.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace
{
sf::Uint8 ColorComponent(int value)
{
    return static_cast<sf::Uint8>(value);
}

constexpr std::size_t prefetchDistance = 4;

void Prefetch(const RuntimeObject& object)
{
    const char* bytes = reinterpret_cast<const char*>(&object);
    for (std::size_t line = 0; line < sizeof(RuntimeObject); line += 64)
        __builtin_prefetch(bytes + line);
}

// Moves, animates, draws, then damps the forces: what one frame does to a visible object. The
// motion is the one the action "MoveObjects" (instructions/Position.cpp) gives every object at
// once, and whatever moves an object in between is seen here. The drawable is placed again only if
// the object moved or changed.
void StepAndDraw(RuntimeObject& object, float seconds, SpriteBatch* batch)
{
    object.MoveByForces(seconds);
    object.UpdateTime(seconds);
    object.RefreshPlacement();
    if (batch && !object.IsHidden())
        batch->Add(object.GetCurrentSprite(), object.PlacementStamp());
    object.UpdateForce(seconds);
}

bool SameCamera(const sf::View& a, const sf::View& b)
{
    return a.getCenter() == b.getCenter() && a.getSize() == b.getSize() && a.getRotation() == b.getRotation() &&
           a.getViewport() == b.getViewport();
}
} // namespace

bool RuntimeScene::OrdreAffichageObjets(std::vector<PlanObjet>& order) const
{
    order.clear();
    order.reserve(objects.size());
    for (unsigned i = 0; i < objects.size(); ++i)
        order.push_back({i, objects[i]->GetPlan()});
    // Equal plans keep the scene's order: later objects are drawn on top, and the frame visits the
    // objects in the order they lie in memory.
    std::stable_sort(order.begin(), order.end(),
                     [](const PlanObjet& a, const PlanObjet& b) { return a.plan < b.plan; });
    return true;
}

const std::vector<PlanObjet>& RuntimeScene::DrawingOrder()
{
    const bool samePlans =
        drawingOrderVersion == objects.Version() &&
        std::all_of(drawingOrder.begin(), drawingOrder.end(),
                    [&](const PlanObjet& entry) { return objects[entry.index]->GetPlan() == entry.plan; });
    if (!samePlans)
    {
        OrdreAffichageObjets(drawingOrder);
        drawingOrderVersion = objects.Version();
    }
    return drawingOrder;
}

bool RuntimeScene::AfficheTexte(const std::string& layerName)
{
    if (!renderWindow)
        return true;
    sf::RenderTarget& target = renderWindow->Target();
    for (Text& text : texts)
        if (text.layer == layerName)
        {
            // The objects queued so far lie under the text.
            batch.Flush();
            text.Draw(target, Media().fonts);
        }
    return true;
}

void RuntimeScene::Render()
{
    sf::RenderTarget* target = renderWindow ? &renderWindow->Target() : nullptr;
    if (target)
    {
        target->clear(sf::Color(ColorComponent(backgroundColorR), ColorComponent(backgroundColorG),
                                ColorComponent(backgroundColorB)));
        batch.Begin(*target);
    }
    SpriteBatch* drawing = target ? &batch : nullptr;

    const std::vector<PlanObjet>& order = DrawingOrder();

    const float seconds = realElapsedTime * timeScale;
    for (const Layer& layer : initialLayers)
    {
        if (!layer.visibility)
            continue;
        // Layers seen through the same camera go on drawing in the same batch.
        if (target && !SameCamera(target->getView(), layer.view))
        {
            batch.Flush();
            target->setView(layer.view);
        }
        for (std::size_t i = 0; i < order.size(); ++i)
        {
            // Instances lie apart in memory: the objects drawn next are fetched early.
            if (i + prefetchDistance < order.size())
                Prefetch(*objects[order[i + prefetchDistance].index]);
            RuntimeObject& object = *objects[order[i].index];
            if (object.GetLayer() == layer.name)
                StepAndDraw(object, seconds, drawing);
        }
        AfficheTexte(layer.name);
    }
    if (target)
        batch.Flush();

    // A text is shown for one frame; one on a hidden or unknown layer goes unseen.
    texts.clear();
    if (renderWindow)
        renderWindow->Display();
}
