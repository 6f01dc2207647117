// Any text as the encoded game description: decoding ends with a description or a reason.
#include "package/GameDescriptionCodec.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t cap = 1 << 20; // small, so that each run stays fast
    std::string xml, error;
    std::ostringstream notices;
    const bool decoded =
        DecodeGameDescription(std::string(reinterpret_cast<const char*>(data), size), xml, error, notices, cap);
    if (decoded != error.empty() || xml.size() > cap || (decoded && xml.empty()))
        std::abort();
    return 0;
}
