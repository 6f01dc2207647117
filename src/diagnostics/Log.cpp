#include "diagnostics/Log.h"

#include "diagnostics/Version.h"

#include <iostream>

bool InitLog()
{
    VersionWrapper version;
    std::cout << "Orvane - " << version.FullString() << " " << version.Status() << "\n"
              << "Build du " << version.Date() << "/" << version.Month() << "/" << version.Year() << "\n"
              << "Systeme cible : Linux\n"
              << std::endl;
    return true;
}

bool EcrireLog(const std::string& category, const std::string& message)
{
    std::cout << category << " : " << message << std::endl;
    return true;
}

void MessageLoading(const std::string& text, float)
{
    EcrireLog("Chargement", text);
}
