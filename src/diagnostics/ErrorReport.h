#ifndef ORVANE_DIAGNOSTICS_ERRORREPORT_H
#define ORVANE_DIAGNOSTICS_ERRORREPORT_H

#include <string>
#include <vector>

// The errors met by a running scene's instructions. Each distinct message is kept and logged once,
// so an error repeated every frame does not flood the output.
class ErrorReport
{
public:
    virtual ~ErrorReport() = default;

    void Add(const std::string& message, const std::string& image, const std::string& object, int event,
             int level);

    // Parallel lists: element k of each describes error k.
    std::vector<std::string> errorMessages;
    std::vector<std::string> errorImages;
    std::vector<std::string> errorObjects;
    std::vector<int> errorEvents;
    std::vector<int> errorLevels;
};

#endif
