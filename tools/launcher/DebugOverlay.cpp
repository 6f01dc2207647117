#include "launcher/DebugOverlay.h"

#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"
#include "runtime/DefaultFont.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{
constexpr unsigned characterSize = 12;
constexpr float margin = 6;
constexpr double measuringWindow = 0.5; // seconds

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A game text as the overlay shows it: only its start, the most any panel line can show, is
// converted, however long the text.
std::string Shown(const std::string& latin1)
{
    return Latin1ToUtf8(latin1.substr(0, overlayTextCharacters));
}

void AddVariables(std::vector<std::string>& lines, const char* heading, const ListVariable& list)
{
    lines.push_back(heading + std::string(" (") + std::to_string(list.variables.size()) + ")");
    for (const Variable& variable : list.variables)
        lines.push_back("  " + Shown(variable.GetName()) + " = " + Shown(variable.Gettexte()));
}

void AddLatest(std::vector<std::string>& lines, const char* heading, const std::vector<std::string>& latin1Lines)
{
    lines.push_back(heading);
    const std::size_t first = latin1Lines.size() > overlayMessageCount ? latin1Lines.size() - overlayMessageCount : 0;
    for (std::size_t i = first; i < latin1Lines.size(); ++i)
        lines.push_back("  " + Shown(latin1Lines[i]));
}

// The line as it fits in `width` pixels, cut with an ellipsis when it does not.
sf::String FitLine(const sf::String& line, const sf::Font& font, float width)
{
    const float ellipsis = font.getGlyph(U'\u2026', characterSize, false).advance;
    float used = 0;
    for (std::size_t i = 0; i < line.getSize(); ++i)
    {
        used += font.getGlyph(line[i], characterSize, false).advance;
        if (used > width)
        {
            // Back off until the ellipsis fits too.
            while (i > 0 && used + ellipsis > width)
                used -= font.getGlyph(line[--i], characterSize, false).advance;
            return line.substring(0, i) + sf::String(U'\u2026');
        }
    }
    return line;
}

void DrawPanel(sf::RenderTarget& target, const std::vector<std::string>& lines, float left, float width)
{
    if (lines.empty())
        return;
    const sf::Font& font = DefaultFont();
    const float height = static_cast<float>(target.getSize().y) - 2 * margin;
    const auto fitting = static_cast<std::size_t>(std::max(height / font.getLineSpacing(characterSize), 1.f));
    sf::String shown;
    for (std::size_t i = 0; i < std::min(lines.size(), fitting); ++i)
    {
        const bool lastFitting = i + 1 == fitting && lines.size() > fitting;
        shown += FitLine(lastFitting ? sf::String(U'\u2026') : sf::String::fromUtf8(lines[i].begin(), lines[i].end()),
                         font, width);
        shown += '\n';
    }
    sf::Text text(shown, font, characterSize);
    text.setPosition(left, margin);
    const sf::FloatRect bounds = text.getGlobalBounds();
    sf::RectangleShape background({bounds.width + 2 * margin, bounds.height + 2 * margin});
    background.setPosition(bounds.left - margin, bounds.top - margin);
    background.setFillColor(sf::Color(0, 0, 0, 170));
    target.draw(background);
    target.draw(text);
}
} // namespace

void FrameRate::FrameEnded(double now)
{
    if (windowStart < 0)
    {
        windowStart = now;
        frames = 0;
        return;
    }
    ++frames;
    const double elapsed = now - windowStart;
    if (elapsed < measuringWindow)
        return;
    framesPerSecond = static_cast<float>(frames / elapsed);
    frameMilliseconds = static_cast<float>(1000 * elapsed / frames);
    windowStart = now;
    frames = 0;
}

std::vector<std::string> StateLines(const RuntimeScene& scene, int sceneIndex, const FrameRate& rate, bool paused)
{
    std::vector<std::string> lines;
    lines.push_back(paused ? "Paused (F2 resumes, F3 steps one frame)"
                           : Format("%.1f frames per second", rate.FramesPerSecond()) +
                                 Format(", %.2f ms a frame", rate.FrameMilliseconds()));
    lines.push_back("Scene " + std::to_string(sceneIndex) + ": " + Shown(scene.name) +
                    Format(" (%.2f s)", scene.timeFromStart));

    std::map<std::string, std::size_t> counts;
    for (const auto& instance : scene.objects)
        if (!instance->GetName().empty())
            ++counts[instance->GetName()];
    lines.push_back("Instances (" + std::to_string(scene.objects.size()) + ")");
    for (const auto& [name, count] : counts)
        lines.push_back("  " + Shown(name) + ": " + std::to_string(count));

    AddVariables(lines, "Scene variables", scene.variables);
    if (scene.gameVariables)
        AddVariables(lines, "Global variables", *scene.gameVariables);
    lines.push_back("Timers (" + std::to_string(scene.timers.size()) + ")");
    for (const ManualTimer& timer : scene.timers)
        lines.push_back("  " + Shown(timer.name) + Format(": %.2f s", timer.time) + (timer.paused ? " (paused)" : ""));
    lines.push_back("F1 overlay, F2 pause, F3 step");
    return lines;
}

std::vector<std::string> MessageLines(const std::vector<std::string>& checkerLines, const ErrorReport& errors,
                                      const std::vector<std::string>& logLines)
{
    std::vector<std::string> lines = checkerLines;
    AddLatest(lines, "Errors reported", errors.errorMessages);
    AddLatest(lines, "Log", logLines);
    return lines;
}

sf::View PixelView(const sf::RenderTarget& target)
{
    const sf::Vector2f size(target.getSize());
    return sf::View(sf::FloatRect(0, 0, size.x, size.y));
}

void DrawOverlay(sf::RenderTarget& target, const OverlayText& text)
{
    const sf::View cameras = target.getView();
    const sf::Vector2f size(target.getSize());
    target.setView(PixelView(target));
    const float panelWidth = size.x / 2 - 2 * margin;
    DrawPanel(target, text.state, margin, panelWidth);
    DrawPanel(target, text.messages, size.x / 2 + margin, panelWidth);
    target.setView(cameras);
}
