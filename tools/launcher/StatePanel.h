#ifndef ORVANE_LAUNCHER_STATEPANEL_H
#define ORVANE_LAUNCHER_STATEPANEL_H

#include "launcher/OverlayPanel.h"

class RuntimeScene;

// The scene's state: the frame rate and time (or the pause), the scene, its instances counted by
// object name, the scene's and the game's variables, the timers, and the debug keys. A click on an
// object's count chooses it for the instances panel, a click on the chosen one gives the choice
// back to the mouse.
class StatePanel : public OverlayPanel
{
public:
    explicit StatePanel(OverlayState& state) : state(state) {}

    std::string Title() const override { return "State"; }
    std::vector<std::string> Lines() override;
    void LineClicked(std::size_t line) override;

private:
    OverlayState& state;
    // The object name (Latin-1) of each line Lines gave last, empty for the others.
    std::vector<std::string> objectOfLine;
};

// The panel's lines for that scene (see StatePanel), and the object name each line counts.
std::vector<std::string> StateLines(const RuntimeScene& scene, int sceneIndex, const FrameRate& rate, bool paused,
                                    const std::string& chosenObject, std::vector<std::string>* objectOfLine = nullptr);

#endif
