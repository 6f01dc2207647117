/*
 * Lists a scene's instances as text for the overlay, either those of a chosen object or those
 * under the mouse. The instances are numbered over the whole scene first and filtered afterwards,
 * so an instance has the same number in both lists. The choice and the mouse lie in the shared
 * overlay state, read anew by each call of Lines; a click on the heading clears the choice, and
 * the next lines follow the mouse.
 */
#include "launcher/InstancesPanel.h"

#include "player/GameRunner.h"
#include "runtime/RuntimeScene.h"
#include "runtime/ViewMapping.h"

#include <algorithm>
#include <unordered_map>

namespace
{
struct Numbered
{
    // Borrowed from the scene, so a Numbered must not outlive the scene's objects.
    RuntimeObject* instance;
    std::size_t number; // among the instances of its name, in scene order
};

// Every instance with its number, in scene order.
std::vector<Numbered> NumberedInstances(const RuntimeScene& scene)
{
    // A name's count starts at 0: Box, Coin, Box become Box #0, Coin #0, Box #1. Instances without
    // a name are left out.
    std::unordered_map<std::string, std::size_t> counts;
    std::vector<Numbered> numbered;
    for (const auto& instance : scene.objects)
        if (!instance->GetName().empty())
            numbered.push_back({instance.get(), counts[instance->GetName()]++});
    return numbered;
}

// The layer of that name, none when the scene has no such layer (the instance is not drawn).
const Layer* FindLayer(const RuntimeScene& scene, const std::string& name)
{
    for (const Layer& layer : scene.initialLayers)
        if (layer.name == name)
            return &layer;
    return nullptr;
}

// Whether the instance is drawn at that window pixel.
bool DrawnAt(const RuntimeScene& scene, RuntimeObject& instance, sf::Vector2i mouse)
{
    const Layer* layer = FindLayer(scene, instance.GetLayer());
    if (instance.IsHidden() || !layer || !layer->visibility)
        return false;
    // Each layer has its own view, so one window pixel can be a different point of the world on
    // each layer.
    const WorldPoint point = PixelToWorld(layer->view, scene.WindowSize(), mouse.x, mouse.y);
    // The bounds are an upright rectangle around the sprite, so transparent parts and the empty
    // corners around a rotated sprite count as hits too.
    return instance.GetCurrentSprite().getGlobalBounds().contains(static_cast<float>(point.x),
                                                                  static_cast<float>(point.y));
}

// Those drawn at the pixel, the one drawn last (on top) first.
std::vector<Numbered> UnderTheMouse(RuntimeScene& scene, sf::Vector2i mouse)
{
    std::vector<Numbered> under;
    for (const Numbered& numbered : NumberedInstances(scene))
        if (DrawnAt(scene, *numbered.instance, mouse))
            under.push_back(numbered);
    // Drawn by ascending plan, in scene order within a plan.
    std::stable_sort(under.begin(), under.end(),
                     [](const Numbered& a, const Numbered& b)
                     { return a.instance->GetPlan() < b.instance->GetPlan(); });
    // The sort has to be stable for this: A on plan 1, then B and C both on plan 2, stay A, B, C
    // and turn into C, B, A, with the later C on top.
    std::reverse(under.begin(), under.end());
    return under;
}

// %g drops trailing zeros and keeps six significant digits: 12.50 shows as 12.5.
std::string Number(double value)
{
    return Formatted("%g", value);
}

void AddInstance(std::vector<std::string>& lines, const Numbered& numbered)
{
    const RuntimeObject& instance = *numbered.instance;
    lines.push_back(Shown(instance.GetName()) + " #" + std::to_string(numbered.number) + " at " +
                    Number(instance.GetX()) + ", " + Number(instance.GetY()) + " (layer \"" +
                    Shown(instance.GetLayer()) + "\", plan " + std::to_string(instance.GetPlan()) + ")");
    lines.push_back("  animation " + std::to_string(instance.GetAnim()) + ", direction " +
                    std::to_string(instance.GetDirec()) + ", sprite " + std::to_string(instance.GetSpriteIndex()) +
                    (instance.IsAnimationPaused() ? ", paused" : "") + (instance.IsHidden() ? ", hidden" : ""));
    if (instance.variables.variables.empty())
        lines.push_back("  no variables");
    for (const Variable& variable : instance.variables.variables)
        lines.push_back("  " + Shown(variable.GetName()) + " = " + Shown(variable.Gettexte()));
}

std::string Count(std::size_t count)
{
    return count == 1 ? "1 instance" : std::to_string(count) + " instances";
}
} // namespace

std::vector<std::string> InstanceLines(RuntimeScene& scene, const std::string& chosenObject,
                                       std::optional<sf::Vector2i> mouse)
{
    std::vector<Numbered> shown;
    std::vector<std::string> lines;
    if (!chosenObject.empty())
    {
        for (const Numbered& numbered : NumberedInstances(scene))
            if (numbered.instance->GetName() == chosenObject)
                shown.push_back(numbered);
        lines.push_back(Shown(chosenObject) + ": " + Count(shown.size()) + " (click: the mouse's)");
    }
    else if (!mouse)
        lines.push_back("Point at an instance, or click a name in State");
    else
    {
        shown = UnderTheMouse(scene, *mouse);
        lines.push_back("Under the mouse at " + std::to_string(mouse->x) + ", " + std::to_string(mouse->y) + ": " +
                        Count(shown.size()));
    }
    for (const Numbered& numbered : shown)
        AddInstance(lines, numbered);
    return lines;
}

std::vector<std::string> InstancesPanel::Lines()
{
    if (!state.runner)
        return {};
    return InstanceLines(state.runner->CurrentScene(), state.chosenObject, state.controls.mouse);
}

void InstancesPanel::LineClicked(std::size_t line)
{
    if (line == 0)
        state.chosenObject.clear();
}
