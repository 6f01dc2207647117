#ifndef ORVANE_PLAYER_LOADINGWINDOW_H
#define ORVANE_PLAYER_LOADINGWINDOW_H

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

// What the loading window shows; the defaults are those of a game that sets nothing.
struct LoadingWindowSettings
{
    bool afficher = true; // shown at all
    bool border = true;   // with a title bar
    bool smooth = true;   // image smoothed
    int width = 170;
    int height = 50;
    bool texteAfficher = true;
    std::string texte = "Chargement";
    int texteXPos = 0;
    int texteYPos = 5;
    bool imageAfficher = false;
    std::string image; // a resource name, loaded through the resource loader
};

// Opens the loading window and draws it once; it is not redrawn afterwards. Sizes are kept within
// 1..maxLoadingWindowSide: the windowing system rejects a zero size and stalls on huge ones.
constexpr int maxLoadingWindowSide = 8192;
void OpenLoadingWindow(sf::RenderWindow& window, const LoadingWindowSettings& settings);

// Once the images are loaded: the window stops being the rendering target and goes away.
void CloseLoadingWindow(sf::RenderWindow& window);

#endif
