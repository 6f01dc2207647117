#ifndef ORVANE_RUNTIME_SCENEWINDOWWRAPPER_H
#define ORVANE_RUNTIME_SCENEWINDOWWRAPPER_H

#include "runtime/SceneWindow.h"

#include <memory>
#include <utility>

// A scene window over another, which it owns: every call goes through to that one, so that a
// wrapper overrides only what it adds (a recorder notes events, an overlay draws over frames).
class SceneWindowWrapper : public SceneWindow
{
public:
    explicit SceneWindowWrapper(std::unique_ptr<SceneWindow> inner) : inner(std::move(inner)) {}

    sf::RenderTarget& Target() override { return inner->Target(); }
    void Display() override { inner->Display(); }
    bool PollEvent(sf::Event& event) override { return inner->PollEvent(event); }
    sf::Vector2i MousePosition() const override { return inner->MousePosition(); }
    void SetMousePosition(sf::Vector2i position) override { inner->SetMousePosition(position); }
    void SetCursorVisible(bool visible) override { inner->SetCursorVisible(visible); }
    sf::Vector2u Size() const override { return inner->Size(); }
    bool IsFullScreen() const override { return inner->IsFullScreen(); }
    bool SetFullScreen(bool fullScreen, const std::string& title) override
    {
        return inner->SetFullScreen(fullScreen, title);
    }

protected:
    std::unique_ptr<SceneWindow> inner;
};

#endif
