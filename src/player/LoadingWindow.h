#ifndef ORVANE_PLAYER_LOADINGWINDOW_H
#define ORVANE_PLAYER_LOADINGWINDOW_H

#include "model/LoadingScreen.h"

#include <SFML/Graphics/RenderWindow.hpp>

class RessourcesLoader;

constexpr const char* loadingWindowTitle = "Chargement en cours...";

// Opens the loading window, centred in the work area, and draws it once, its image read through
// the loader; it is not redrawn afterwards. Sizes are kept within 1..maxLoadingWindowSide: the
// windowing system rejects a zero size and stalls on huge ones.
constexpr int maxLoadingWindowSide = 8192;
void OpenLoadingWindow(sf::RenderWindow& window, const LoadingScreen& settings, RessourcesLoader& loader);

// Once the images are loaded: the window stops being the rendering target and goes away.
void CloseLoadingWindow(sf::RenderWindow& window);

#endif
