/*
 * Builds the text of the panel that shows a running game's state, and handles clicks on it.
 * StateLines lists the scene, its instances counted by name, variables and timers, and notes
 * beside each line which object it names. StatePanel keeps those notes from its last Lines call,
 * and LineClicked uses them to turn a line number into an object.
 */
#include "launcher/StatePanel.h"

#include "player/GameRunner.h"
#include "runtime/RuntimeScene.h"

#include <map>

namespace
{
void AddVariables(std::vector<std::string>& lines, const char* heading, const ListVariable& list)
{
    lines.push_back(heading + std::string(" (") + std::to_string(list.variables.size()) + ")");
    for (const Variable& variable : list.variables)
        lines.push_back("  " + Shown(variable.GetName()) + " = " + Shown(variable.Gettexte()));
}
} // namespace

std::vector<std::string> StateLines(const RuntimeScene& scene, int sceneIndex, const FrameRate& rate, bool paused,
                                    const std::string& chosenObject, std::vector<std::string>* objectOfLine)
{
    std::vector<std::string> lines;
    lines.push_back(paused ? "Paused (F2 resumes, F3 steps one frame)"
                           : Formatted("%.1f frames per second", rate.FramesPerSecond()) +
                                 Formatted(", %.2f ms a frame", rate.FrameMilliseconds()));
    lines.push_back("Scene " + std::to_string(sceneIndex) + ": " + Shown(scene.name) +
                    Formatted(" (%.2f s)", scene.timeFromStart));

    // The map sorts the names, so lines keep their order from frame to frame. Instances without a
    // name are not listed, though the total in the heading counts them.
    std::map<std::string, std::size_t> counts;
    for (const auto& instance : scene.objects)
        if (!instance->GetName().empty())
            ++counts[instance->GetName()];
    lines.push_back("Instances (" + std::to_string(scene.objects.size()) + "; click a name to show them)");
    // Kept in step with `lines`: the three lines so far get empty entries, so the first name lands
    // at index 3 in both. The name is stored as the game has it, not as Shown gives it, to compare
    // with chosenObject.
    std::vector<std::string> objects(lines.size());
    for (const auto& [name, count] : counts)
    {
        lines.push_back((name == chosenObject ? "\u25B6 " : "  ") + Shown(name) + ": " + std::to_string(count));
        objects.push_back(name);
    }

    AddVariables(lines, "Scene variables", scene.variables);
    if (scene.gameVariables)
        AddVariables(lines, "Global variables", *scene.gameVariables);
    lines.push_back("Timers (" + std::to_string(scene.timers.size()) + ")");
    for (const ManualTimer& timer : scene.timers)
        lines.push_back("  " + Shown(timer.name) + Formatted(": %.2f s", timer.time) +
                        (timer.paused ? " (paused)" : ""));
    lines.push_back("F1 overlay, F2 pause, F3 step");
    if (objectOfLine)
    {
        // The lines after the names get empty entries too, which makes them do nothing when
        // clicked.
        objects.resize(lines.size());
        *objectOfLine = std::move(objects);
    }
    return lines;
}

std::vector<std::string> StatePanel::Lines()
{
    if (!state.runner)
        return {};
    return StateLines(state.runner->CurrentScene(), state.runner->SceneIndex(), state.frameRate, state.controls.paused,
                      state.chosenObject, &objectOfLine);
}

void StatePanel::LineClicked(std::size_t line)
{
    // Also covers a click before any lines were built, when the list is still empty.
    if (line >= objectOfLine.size() || objectOfLine[line].empty())
        return;
    // A second click on the chosen name clears the choice.
    state.chosenObject = state.chosenObject == objectOfLine[line] ? "" : objectOfLine[line];
}
