#include "diagnostics/ErrorReport.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <algorithm>

void ErrorReport::Add(const std::string& message, const std::string& image, const std::string& object, int event,
                      int level)
{
    if (std::find(errorMessages.begin(), errorMessages.end(), message) != errorMessages.end())
        return;

    errorMessages.push_back(message);
    errorImages.push_back(image);
    errorObjects.push_back(object);
    errorEvents.push_back(event);
    errorLevels.push_back(level);

    EcrireLog("Erreur reportée"_latin1, message);
    EcrireLog("     concernant", "Image : " + image + ", Objet :" + object + ", Event n°"_latin1 +
                                     std::to_string(event));
}
