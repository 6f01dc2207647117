#ifndef ORVANE_MODEL_LOADINGSCREEN_H
#define ORVANE_MODEL_LOADINGSCREEN_H

#include <string>

// The look of the small window shown while the game loads.
class LoadingScreen
{
public:
    virtual ~LoadingScreen() = default;

    bool afficher = true; // the window is shown
    bool border = true;   // the window has a title bar
    bool smooth = true;   // the image is smoothed
    int width = 170;
    int height = 50;
    bool texteAfficher = true;
    std::string texte = "Chargement";
    int texteXPos = 0;
    int texteYPos = 5;
    // The percentage is not drawn; its settings are kept so that the record matches the document.
    bool pourcentAfficher = false;
    int pourcentXPos = 0;
    int pourcentYPos = 0;
    bool imageAfficher = false;
    std::string image; // resource name of the image
};

#endif
