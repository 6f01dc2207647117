#include "runtime/GameMedia.h"

GameMedia::GameMedia(const std::string& packageFile)
{
    if (!packageFile.empty())
        loader.SetExeOV(packageFile);
}
