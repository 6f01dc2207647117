// Any bytes as a package: reading it and extracting every entry must stay inside the file.
#include "package/DatFile.h"

#include "ScratchFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    static const std::string path = folder.path + "/package.eov";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    DatFile datFile;
    datFile.Read(path);
    if (datFile.GetHeader().fileCount != datFile.GetEntries().size())
        std::abort();
    for (const sFileEntry& entry : datFile.GetEntries())
    {
        const std::string name = DatFile::EntryName(entry);
        const std::optional<std::string> bytes = datFile.GetFile(name);
        if (!bytes)
            continue;
        // Touch every byte so that the sanitizer sees any read past the buffer.
        volatile unsigned sum = 0;
        for (const char byte : *bytes)
            sum = sum + static_cast<unsigned char>(byte);
        if (!datFile.ContainsFile(name) || bytes->size() > size)
            std::abort();
    }
    return 0;
}
