#ifndef ORVANE_TESTS_INSTRUCTIONS_WINDOWFIXTURE_H
#define ORVANE_TESTS_INSTRUCTIONS_WINDOWFIXTURE_H

// The instruction fixture's scene drawing in a real window of the game's size, on the virtual
// display, with a second layer "Hud" after the base layer.

#include "instructions/InstructionFixture.h"
#include "runtime/DirectWindow.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <iostream>
#include <string>

class WindowFixture : public InstructionFixture
{
protected:
    explicit WindowFixture(unsigned width = 800, unsigned height = 600)
        : window(sf::VideoMode(width, height), "", sf::Style::Close)
    {
        game.windowWidth = static_cast<int>(width);
        game.windowHeight = static_cast<int>(height);
        scene.renderWindow = &direct;
        scene.initialLayers.front().view = sf::View(sf::FloatRect(0, 0, width, height));
        Layer hud;
        hud.name = "Hud";
        hud.view = scene.initialLayers.front().view;
        scene.initialLayers.push_back(hud);
    }

    sf::View& Camera(const std::string& layer = "") { return scene.ModLayer(layer)->view; }

    // What the instruction wrote on standard output while it ran.
    template <typename Run> static std::string Output(Run run)
    {
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }

    sf::RenderWindow window;
    DirectWindow direct{window};
};

#endif
