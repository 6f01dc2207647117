/*
 * Each ReloadNow call asks the folder watch for a settled change, runs Check, packs the folder and
 * answers whether the game is to be played anew; Reloaded and SceneReloaded tell how that went.
 * The findings and the last reload's line are kept between calls, and ShowWatchLines builds the
 * overlay's text from both whenever one changes. Calls that start no reload here are passed to the
 * inner hooks.
 */
#include "launcher/WatchHooks.h"

#include "check/Checker.h"
#include "diagnostics/Latin1.h"
#include "package/Packager.h"
#include "player/GameRunner.h"

#include <SFML/System/Clock.hpp>

#include <ostream>

WatchHooks::WatchHooks(std::unique_ptr<PlayHooks> inner, std::string folder_, std::string package_, std::ostream& err_)
    : DebugHooks(std::move(inner)), folder(std::move(folder_)), package(std::move(package_)), err(err_)
{
}

bool WatchHooks::Start(std::string& error)
{
    return watch.Start(folder, error);
}

bool WatchHooks::Check()
{
    const std::vector<Finding> findings = CheckGame(folder);
    const bool errors = HasErrors(findings);
    findingLines.clear();
    if (errors)
        findingLines.push_back("Checker: errors, the game plays on as it was");
    else if (!findings.empty())
        findingLines.push_back("Checker: warnings");
    for (const Finding& finding : findings)
    {
        err << FormatFinding(finding) << "\n";
        findingLines.push_back("  " + FormatFindingMessageFirst(finding, folder));
    }
    err.flush();
    ShowWatchLines();
    // Only errors open the overlay; warnings are listed but leave it as it was.
    if (errors)
        state.controls.overlayShown = true;
    return !errors;
}

bool WatchHooks::ReloadNow(GameRunner& runner)
{
    // The folder as it is is checked once, before the first frame.
    const bool changed = watch.Settled(FolderWatch::Clock::now());
    if (watch.WatchedAgain())
        err << "orvane: " << folder << " is back: watching it again" << std::endl;
    // The first call goes on even with nothing changed, so that the findings appear at once.
    if (checkedOnce && !changed)
        return inner->ReloadNow(runner);
    checkedOnce = true;
    const sf::Clock checking;
    std::string error;
    // The order matters: a first call without a change still checks but packs nothing, and errors
    // stop before PackGame, so the package is not repacked from a faulty folder.
    const bool reload = Check() && changed && PackGame(folder, package, error);
    if (!error.empty())
        err << "orvane: " << error << "\n";
    if (reload)
        return true;
    // The game's time does not count the checking.
    runner.CurrentScene().pauseTime += checking.getElapsedTime().asSeconds();
    if (changed)
        err << "orvane: " << folder << " not reloaded" << std::endl;
    return inner->ReloadNow(runner);
}

void WatchHooks::Reloaded(bool played)
{
    inner->Reloaded(played);
    // A pause set before the reload would otherwise hold the new game; a failed reload leaves it
    // alone.
    if (played)
        state.controls.paused = false;
    else
        err << "orvane: " << folder << " could not be read: the game plays on as it was" << std::endl;
}

void WatchHooks::SceneReloaded(const GameRunner& runner, bool kept)
{
    inner->SceneReloaded(runner, kept);
    const std::string name = "\"" + Latin1ToUtf8(runner.SceneName()) + "\"";
    err << "orvane: " << folder << " reloaded: the scene " << name
        << (kept ? " keeps its instances, variables and timers (its description is unchanged)"
                 : " starts from its beginning")
        << std::endl;
    // The overlay's line is short: a panel shows the start of a line.
    reloadLine = "Reloaded: " + name + (kept ? " kept its place" : " starts again");
    ShowWatchLines();
}

void WatchHooks::ShowWatchLines()
{
    std::vector<std::string> lines = findingLines;
    if (!reloadLine.empty())
        lines.insert(lines.begin(), reloadLine);
    SetWatchLines(std::move(lines));
}
