#ifndef ORVANE_LAUNCHER_INSTANCESPANEL_H
#define ORVANE_LAUNCHER_INSTANCESPANEL_H

#include "launcher/OverlayPanel.h"

class RuntimeScene;

// The instances the author looks at: those under the mouse, the one drawn on top first, or all of
// the object chosen in the state panel, in the scene's order. For each its name and number among
// those of its name (as the dump counts them), position, layer and plan, animation, direction and
// sprite, and its variables. A click on the first line gives the choice back to the mouse.
class InstancesPanel : public OverlayPanel
{
public:
    explicit InstancesPanel(OverlayState& state) : state(state) {}

    std::string Title() const override { return "Instances"; }
    std::vector<std::string> Lines() override;
    void LineClicked(std::size_t line) override;

private:
    OverlayState& state;
};

// The panel's lines for that scene: the instances of `chosenObject` (Latin-1), or when it is empty
// those under the mouse (game pixels), through the cameras of their layers.
std::vector<std::string> InstanceLines(RuntimeScene& scene, const std::string& chosenObject,
                                       std::optional<sf::Vector2i> mouse);

#endif
