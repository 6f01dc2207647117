#ifndef ORVANE_MODEL_OPENSAVELOADINGSCREEN_H
#define ORVANE_MODEL_OPENSAVELOADINGSCREEN_H

#include "model/LoadingScreen.h"

#include <string>

class TiXmlElement;

// Reads loading screen settings: the package entry "loadingscreen", or the game's Info/Chargement.
class OpenSaveLoadingScreen
{
public:
    explicit OpenSaveLoadingScreen(LoadingScreen& loadingScreen) : loadingScreen(loadingScreen) {}
    virtual ~OpenSaveLoadingScreen() = default;

    // Reads the children of the element, whatever its name. The six flags take their defaults
    // first, so an absent flag element means its default; absent numbers and texts keep their
    // values. Without an element nothing changes. Always true.
    bool OpenFromElement(const TiXmlElement* element);
    // Reads the document's first element; an empty text or one without elements changes nothing.
    bool OpenFromString(const std::string& text);

private:
    LoadingScreen& loadingScreen;
};

#endif
