#ifndef ORVANE_PLAYER_PLAYGAME_H
#define ORVANE_PLAYER_PLAYGAME_H

#include "runtime/SceneWindow.h"

#include <memory>
#include <utility>

namespace sf
{
class RenderWindow;
}
class Game;
class GameRunner;
class SceneDialogs;

// What a tool that plays a game in its own process adds to the plain player: how the game window
// is shown, who answers the dialogs, what happens around each frame, and when the game is read
// anew. The defaults play exactly as the player does.
class PlayHooks
{
public:
    virtual ~PlayHooks() = default;

    // What the scenes draw on and read their events from, over the real game window, which
    // outlives it. By default one game pixel a window pixel. Asked again for a game read anew.
    virtual std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game);
    // Whether the player may resize and maximise the game window; asked once, before it opens.
    virtual bool ResizableWindow() { return false; }
    // Who answers the game's dialogs; null for the dialog windows.
    virtual SceneDialogs* Dialogs() { return nullptr; }
    // Before each frame, the scene ready; false plays no frame this time (the loop asks again).
    virtual bool BeforeFrame(GameRunner&) { return true; }
    // After each frame, with the scene that plays next.
    virtual void AfterFrame(GameRunner&) {}
    // Before each frame, ahead of BeforeFrame: true reads anew the game the working directory
    // holds (package or loose files, images included) and, when it reads, plays it in the same
    // window from the scene that was playing (the first scene when it has no such scene). A game
    // that does not read leaves the one playing as it was.
    virtual bool ReloadNow(GameRunner&) { return false; }
    // After a reload was asked: whether the game read anew now plays.
    virtual void Reloaded(bool) {}
    // Whether the scene a game read anew starts at may keep the state of the one that was playing
    // (see KeptScene: when it is that scene, its description unchanged by the edit). By default
    // it may; false starts it from its beginning every time.
    virtual bool KeepsScene() { return true; }
    // Once the game read anew has loaded the scene it starts at: whether that scene kept the state
    // of the one that was playing, or starts from its beginning.
    virtual void SceneReloaded(const GameRunner&, bool /*kept*/) {}
    // The index of the scene the game starts at, when it starts (`playing` is -1) and when it was
    // read anew (`playing` is the index of the scene that was playing then). By default the first
    // scene, and the scene that was playing after a reload. An index the game has no scene of
    // starts the first one.
    virtual int StartScene(const Game&, int playing) { return playing < 0 ? 0 : playing; }
};

// Hooks over others, which they own: every call goes through to those, so that a wrapper
// overrides only what it adds (a size for the window, an overlay, a recorder), and the wrappers
// chain in any number.
class PlayHooksWrapper : public PlayHooks
{
public:
    explicit PlayHooksWrapper(std::unique_ptr<PlayHooks> inner) : inner(std::move(inner)) {}

    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override
    {
        return inner->MakeWindow(window, game);
    }
    bool ResizableWindow() override { return inner->ResizableWindow(); }
    SceneDialogs* Dialogs() override { return inner->Dialogs(); }
    bool BeforeFrame(GameRunner& runner) override { return inner->BeforeFrame(runner); }
    void AfterFrame(GameRunner& runner) override { inner->AfterFrame(runner); }
    bool ReloadNow(GameRunner& runner) override { return inner->ReloadNow(runner); }
    void Reloaded(bool played) override { inner->Reloaded(played); }
    bool KeepsScene() override { return inner->KeepsScene(); }
    void SceneReloaded(const GameRunner& runner, bool kept) override { inner->SceneReloaded(runner, kept); }
    int StartScene(const Game& game, int playing) override { return inner->StartScene(game, playing); }

protected:
    std::unique_ptr<PlayHooks> inner;
};

// Plays the game found in the working directory (its package, else its loose files) as the player
// does: the loading window, then the scenes in the game window until the game ends or the window
// is closed. What the package does not hold is read from the media folder, the working directory
// when empty. Returns the player's exit code.
int PlayGame(PlayHooks& hooks, const std::string& mediaFolder = "");

#endif
