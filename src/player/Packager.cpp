/*
 * Packs a game folder into a package, lists or unpacks a package, and encodes a lone description,
 * all behind a small command line. Packing gathers sources (the encoded description, the optional
 * loading screen, then the media files) and hands them to DatFile to write; unpacking checks a
 * full plan of file names before it writes the first file. The functions return false with a
 * reason in `error`, which RunPackCommand prints and turns into an exit code.
 */
#include "player/Packager.h"

#include "diagnostics/Latin1.h"
#include "player/DatFile.h"
#include "player/GameDescriptionCodec.h"
#include "player/StartUp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <exception>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const char gameFileName[] = "game.xml";
const char loadingScreenFileName[] = "loadingscreen.xml";

bool ReadWholeFile(const fs::path& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.clear();
    char chunk[65536];
    // The last read usually comes up short and fails, yet its bytes count, hence the gcount test.
    // For 70000 bytes the loop appends 65536, then 4464, then stops on a read of none.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
        bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
    // A folder opens but cannot be read.
    return !file.bad();
}

// O_NOFOLLOW: a symbolic link already in the target folder cannot send the bytes elsewhere.
bool WriteWholeFile(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size())
    {
        // One call may write only part of the bytes, so the loop goes on from where it stopped. An
        // empty entry skips the loop and still leaves an empty file.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0)
            break;
        done += static_cast<std::size_t>(written);
    }
    // Closing comes first in the test so that it happens even after a failed write; it can also
    // report an error of its own.
    return ::close(fd) == 0 && done == bytes.size();
}

bool IsOutputFile(const fs::path& file, const std::string& outputFileName)
{
    std::error_code ignored;
    // Compares the files themselves, not their spelling, so a package left in the game folder by
    // an earlier run is not packed into its successor. If the output does not exist yet, the call
    // fails and gives false.
    return fs::equivalent(file, outputFileName, ignored);
}

// The regular files at the top of the folder that are stored under their own names, in name order.
bool ListMediaFiles(const fs::path& gameDirectory, const std::string& outputFileName, std::vector<std::string>& names,
                    std::string& error)
{
    std::error_code failure;
    for (fs::directory_iterator it(gameDirectory, failure), end; !failure && it != end; it.increment(failure))
    {
        const std::string name = it->path().filename().string();
        // Kept apart from `failure`: an entry whose type cannot be found out is skipped, without
        // ending the listing.
        std::error_code unreadable;
        if (!it->is_regular_file(unreadable) || name == gameFileName || name == loadingScreenFileName ||
            IsOutputFile(it->path(), outputFileName))
            continue;
        // Such a file would give the package two entries of the same name, of which the player
        // reads only the first.
        if (name == srcEntryName || name == loadingScreenEntryName)
        {
            error = "the file " + name + " would clash with the entry made from " +
                    (name == srcEntryName ? gameFileName : loadingScreenFileName);
            return false;
        }
        names.push_back(name);
    }
    // An error also ends the loop, so this test tells a broken listing from a finished one.
    if (failure)
    {
        error = "cannot list " + gameDirectory.string() + ": " + failure.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the entry order depend on the names alone.
    std::sort(names.begin(), names.end());
    return true;
}

bool ReadPackage(const std::string& packageFileName, DatFile& package, std::string& error)
{
    if (!package.Read(packageFileName))
    {
        error = "cannot read the package " + packageFileName;
        return false;
    }
    if (!package.HasIdentification())
    {
        error = packageFileName + " is not an Orvane package (no EXEOV0.1 identification)";
        return false;
    }
    return true;
}

bool IsPlainFileName(const std::string& name)
{
    // Entry names become file names in the target folder, so one like "../x" or "a/b" would land
    // elsewhere.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string ExtractedFileName(const std::string& entryName)
{
    // Undoes the renaming done by PackGame.
    if (entryName == srcEntryName)
        return gameFileName;
    if (entryName == loadingScreenEntryName)
        return loadingScreenFileName;
    return entryName;
}

// File name to write -> entry name, for the first entry of every name (the one the player reads).
bool PlanExtraction(const DatFile& package, std::map<std::string, std::string>& plan, std::string& error)
{
    std::map<std::string, std::string> entryOfFile;
    for (const sFileEntry& entry : package.GetEntries())
    {
        const std::string name = DatFile::EntryName(entry);
        if (!IsPlainFileName(name))
        {
            error = "the entry name \"" + name + "\" is not a plain file name";
            return false;
        }
        if (!package.ContainsFile(name))
        {
            error = "the bytes of the entry " + name + " are not inside the package";
            return false;
        }
        // emplace keeps the first entry, so a repeated name is passed over. Two different names
        // for one file are refused, as when a package holds both the description entry and an
        // entry called game.xml.
        const auto [it, added] = plan.emplace(ExtractedFileName(name), name);
        if (!added && it->second != name)
        {
            error = "the entries " + it->second + " and " + name + " would both be written to " + it->first;
            return false;
        }
    }
    return true;
}

bool ExtractedBytes(DatFile& package, const std::string& entryName, std::string& bytes, std::string& error)
{
    const char* raw = package.GetFile(entryName);
    if (!raw)
    {
        error = "cannot read the entry " + entryName;
        return false;
    }
    // The size is asked for after GetFile, as it takes no entry name. Copying by size keeps zero
    // bytes inside the data.
    bytes.assign(raw, package.GetExtractedSize());
    if (entryName != srcEntryName)
        return true;

    // Moves the encoded text aside so that `bytes` can receive the decoded one.
    const std::string encoded = std::move(bytes);
    std::string reason;
    std::ostringstream notices;
    if (DecodeGameDescription(encoded, bytes, reason, notices))
        return true;
    // The codec's reasons are the player's French Latin-1 texts; the terminal expects UTF-8.
    error = "cannot decode the entry src: " + Latin1ToUtf8(reason);
    return false;
}

void PrintUsage(std::ostream& out)
{
    out << "Usage:\n"
           "  orvane-pack GAME_DIR -o OUT.eov     pack a game folder into a package\n"
           "  orvane-pack --list FILE.eov         list the entries: name, size, offset\n"
           "  orvane-pack --extract FILE.eov DIR  unpack a package (src becomes game.xml again)\n"
           "  orvane-pack --encode game.xml       print the encoded description, for loose files\n"
           "  orvane-pack --help                  show this help\n";
}

// Runs the command the arguments name; false with `usage` set when they name none.
bool RunCommand(const std::vector<std::string>& args, std::ostream& out, std::string& error, bool& usage)
{
    const std::size_t count = args.size();
    if (count == 2 && args[0] == "--list")
        return ListPackage(args[1], out, error);
    if (count == 3 && args[0] == "--extract")
        return ExtractPackage(args[1], args[2], error);
    if (count == 2 && args[0] == "--encode")
        return EncodeDescriptionFile(args[1], out, error);
    // Refusing a leading dash keeps a mistyped option from being taken for a folder; a folder so
    // named can be given as "./-name".
    if (count == 3 && args[1] == "-o" && !args[0].empty() && args[0][0] != '-')
        return PackGame(args[0], args[2], error);
    // Separates a call that names no command from a command that failed, since both return false.
    usage = true;
    return false;
}
} // namespace

bool PackGame(const std::string& gameDirectory, const std::string& outputFileName, std::string& error)
{
    const fs::path folder(gameDirectory);
    std::error_code unreadable;
    if (!fs::is_directory(folder, unreadable))
    {
        error = gameDirectory + " is not a folder";
        return false;
    }
    std::string xml;
    if (!ReadWholeFile(folder / gameFileName, xml))
    {
        error = "cannot read " + (folder / gameFileName).string();
        return false;
    }
    std::vector<std::string> media;
    if (!ListMediaFiles(folder, outputFileName, media, error))
        return false;

    std::vector<PackageSource> sources{{srcEntryName, "", EncodeGameDescription(xml)}};
    // Unlike game.xml, the loading screen may be absent; it is then left out of the package.
    if (fs::is_regular_file(folder / loadingScreenFileName, unreadable))
        sources.push_back({loadingScreenEntryName, (folder / loadingScreenFileName).string(), ""});
    for (const std::string& name : media)
        sources.push_back({name, (folder / name).string(), ""});

    std::ostringstream messages;
    if (DatFile::Write(sources, outputFileName, messages))
        return true;
    error = messages.str();
    // Trims the final line ends, as the caller adds its own. If nothing else is there, the search
    // gives npos, npos + 1 wraps to 0, and the whole text goes.
    error.erase(error.find_last_not_of('\n') + 1);
    return false;
}

bool ListPackage(const std::string& packageFileName, std::ostream& out, std::string& error)
{
    DatFile package;
    if (!ReadPackage(packageFileName, package, error))
        return false;
    for (const sFileEntry& entry : package.GetEntries())
        out << DatFile::EntryName(entry) << '\t' << entry.size << '\t' << entry.offset << '\n';
    return true;
}

bool ExtractPackage(const std::string& packageFileName, const std::string& directory, std::string& error)
{
    DatFile package;
    std::map<std::string, std::string> plan;
    if (!ReadPackage(packageFileName, package, error) || !PlanExtraction(package, plan, error))
        return false;
    std::error_code failure;
    fs::create_directories(directory, failure);
    // Tests the error code, not the return value, which is also false when the folder already
    // exists.
    if (failure)
    {
        error = "cannot create " + directory + ": " + failure.message();
        return false;
    }
    // Holds one entry in memory at a time. A failure midway leaves the files already written in
    // place.
    for (const auto& [fileName, entryName] : plan)
    {
        std::string bytes;
        if (!ExtractedBytes(package, entryName, bytes, error))
            return false;
        if (!WriteWholeFile(fs::path(directory) / fileName, bytes))
        {
            error = "cannot write " + (fs::path(directory) / fileName).string();
            return false;
        }
    }
    return true;
}

bool EncodeDescriptionFile(const std::string& xmlFileName, std::ostream& out, std::string& error)
{
    std::string xml;
    if (!ReadWholeFile(xmlFileName, xml))
    {
        error = "cannot read " + xmlFileName;
        return false;
    }
    out << EncodeGameDescription(xml) << '\n';
    return true;
}

// Returns 0 on success, 1 when a command fails or throws, and 2 when the arguments name no
// command. Help that was asked for goes to `out`; after wrong arguments it goes to `err`.
int RunPackCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        PrintUsage(out);
        return 0;
    }
    std::string error;
    bool usage = false;
    try
    {
        if (RunCommand(arguments, out, error, usage))
            return 0;
    }
    catch (const std::exception& exception) // out of memory, for one
    {
        error = exception.what();
    }
    if (usage)
    {
        err << "orvane-pack: unexpected arguments\n";
        PrintUsage(err);
        return 2;
    }
    err << "orvane-pack: " << error << '\n';
    return 1;
}
