// Any bytes as a game description: the checker ends with findings about that file, each one line.
#include "check/Checker.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const auto find = [](const std::string& name) -> std::optional<std::string>
    {
        if (name == "vide.png" || name == "ball.png")
            return std::string("\x89PNG\r\n\x1a\n", 8);
        return std::nullopt;
    };
    for (const Finding& finding : CheckGameDescription(xml, "game.xml", find))
    {
        const std::string line = FormatFinding(finding);
        if (finding.file != "game.xml" || finding.line < 0 || finding.message.empty() || line.rfind("game.xml", 0) != 0)
            std::abort();
    }
    return 0;
}
