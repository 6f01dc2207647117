// Any bytes as a game description: the checker ends with findings about that file, each one line.
#include "check/Checker.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const auto exists = [](const std::string& name) { return name == "vide.png" || name == "ball.png"; };
    for (const Finding& finding : CheckGameDescription(xml, "game.xml", exists))
    {
        const std::string line = FormatFinding(finding);
        if (finding.file != "game.xml" || finding.line < 0 || finding.message.empty() || line.rfind("game.xml", 0) != 0)
            std::abort();
    }
    return 0;
}
