#include "instructions/StorageFile.h"

#include "model/NumberText.h"
#include "model/XmlReading.h"
#include "package/FileWriting.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage
{

namespace
{

// The reader takes any byte above 126 as a letter.
bool IsNameStart(unsigned char c)
{
    return c >= 127 || std::isalpha(c) || c == '_';
}

bool IsNameByte(unsigned char c)
{
    return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.' || c == ':';
}

constexpr char copyMark[] = ".unreadable-";

// Reads to the end, or up to one byte past maxStorageFileBytes for a file that grew meanwhile.
FileState ReadAll(int descriptor, std::string& bytes)
{
    char buffer[65536];
    while (bytes.size() <= maxStorageFileBytes)
    {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            return FileState::Loaded;
        if (count > 0)
            bytes.append(buffer, static_cast<std::size_t>(count));
        else if (errno != EINTR)
            return FileState::Unreadable;
    }
    bytes.clear();
    return FileState::TooLarge;
}

// Only a regular file is opened: opening a FIFO could block the game, and opening a device may act
// on it. The file is checked again once open, in case it was swapped meanwhile. Without `bytes`,
// only whether it opens is found.
FileState ReadRegularFile(const std::string& path, std::string* bytes)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    if (!S_ISREG(status.st_mode))
        return FileState::Unreadable;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    FileState state = FileState::Unreadable;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
    {
        if (!bytes)
            state = FileState::Loaded;
        else if (static_cast<std::uint64_t>(status.st_size) > maxStorageFileBytes)
            state = FileState::TooLarge;
        else
            state = ReadAll(descriptor, *bytes);
    }
    ::close(descriptor);
    return state;
}

// Where the save really goes: through a symbolic link to its target, so that the link stays. False
// for a link to nothing, which must not be replaced by a file.
bool SaveTarget(const std::string& path, std::string& target)
{
    struct stat status;
    target = path;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return true; // a new file is written where it is named
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return false;
    target = resolved;
    std::free(resolved);
    return true;
}

// Whether a save may replace what is at the path: nothing, or a regular file the process may write
// that is not marked read-only for everyone. Gives the permissions of the file there, which a copy
// kept beside it gets (private when there is none).
bool MayReplace(const std::string& path, mode_t& permissions)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
    {
        permissions = 0600;
        return errno == ENOENT;
    }
    permissions = status.st_mode & 07777;
    return S_ISREG(status.st_mode) && (status.st_mode & 0222) != 0 &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The file's name cut short enough for `added` more bytes to make a valid name.
std::string NameRoom(const std::string& name, std::size_t added)
{
    return name.substr(0, NAME_MAX - added);
}

// The whole name is compared: the reader's own look-up stops at a NUL byte, so that "a\0b" would
// find the group a.
TiXmlElement* FirstChildNamed(TiXmlNode& parent, const std::string& name)
{
    TiXmlElement* child = parent.FirstChildElement();
    while (child && child->ValueStr() != name)
        child = child->NextSiblingElement();
    return child;
}

// A stream that owns the descriptor.
using Stream = std::unique_ptr<FILE, int (*)(FILE*)>;

Stream StreamOn(int descriptor)
{
    FILE* file = ::fdopen(descriptor, "wb");
    if (!file)
        ::close(descriptor);
    return Stream(file, &std::fclose);
}

// Writes the bytes, gives the file its permissions, then puts both onto the disk.
bool WriteToDisk(FILE* file, mode_t permissions, const std::string& bytes)
{
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
           ::fchmod(::fileno(file), permissions) == 0 && ::fsync(::fileno(file)) == 0;
}

// Writes the bytes beside the file as NAME.unreadable-N, with the first N no file has; never
// replaces anything. Returns that path, or nothing when the copy could not be made whole.
std::string KeepBeside(const FilePlace& place, const std::string& bytes, mode_t permissions)
{
    const std::size_t numberDigits = 10;
    const std::string stem = place.folder + NameRoom(place.name, sizeof copyMark - 1 + numberDigits) + copyMark;
    for (unsigned number = 1; number != 0; ++number)
    {
        const std::string copy = stem + std::to_string(number);
        const int descriptor = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            break;
        const Stream file = StreamOn(descriptor);
        if (WriteToDisk(file.get(), permissions, bytes))
            return copy;
        ::unlink(copy.c_str());
        break;
    }
    return "";
}

// Whether the file the document makes would be larger than the bound; its bytes are counted as it
// is written into nothing, and no more once past the bound.
bool WritesTooMuch(const TiXmlDocument& document)
{
    std::uint64_t size = 0;
    cookie_io_functions_t counting{};
    counting.write = [](void* cookie, const char*, std::size_t bytes) -> ssize_t
    {
        std::uint64_t& counted = *static_cast<std::uint64_t*>(cookie);
        if (counted > maxStorageFileBytes)
            return -1;
        counted += bytes;
        return static_cast<ssize_t>(bytes);
    };
    FILE* sink = ::fopencookie(&size, "w", counting);
    if (!sink)
        return true;
    document.SaveFile(sink);
    std::fclose(sink);
    return size > maxStorageFileBytes;
}

// Writes the document on the descriptor, which stays open.
bool SaveTo(int descriptor, const TiXmlDocument& document)
{
    const Stream file = StreamOn(::dup(descriptor));
    return file && document.SaveFile(file.get()) && std::fflush(file.get()) == 0;
}
} // namespace

std::vector<std::string> SplitGroupPath(const std::string& path)
{
    std::vector<std::string> groups;
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            groups.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return groups;
}

bool IsStorableGroupName(const std::string& name)
{
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!IsNameByte(static_cast<unsigned char>(c)))
            return false;
    return true;
}

namespace
{
// The reserved files, by device and inode, so that every name and link of one is known. Each is
// kept open: a reserved file removed keeps its inode, which no save's new file can then be given.
std::set<std::pair<dev_t, ino_t>>& ReservedFiles()
{
    static std::set<std::pair<dev_t, ino_t>> files;
    return files;
}
} // namespace

void ReserveFromSaves(const std::string& path)
{
    const int held = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    struct stat status
    {
    };
    if (held < 0)
        return;
    if (::fstat(held, &status) != 0 || !ReservedFiles().insert({status.st_dev, status.st_ino}).second)
        ::close(held);
}

bool IsReservedFromSaves(const std::string& path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 && ReservedFiles().count({status.st_dev, status.st_ino}) > 0;
}

std::string StateReason(FileState state)
{
    if (state == FileState::TooLarge)
        return "il fait plus de " + std::to_string(maxStorageFileBytes) + " octets.";
    if (state == FileState::Busy)
        return "un autre programme l'enregistre en ce moment.";
    if (state == FileState::Reserved)
        return "c'est un fichier du jeu ou du programme qui le joue, qu'une sauvegarde ne remplace jamais.";
    return "";
}

SaveLock::~SaveLock()
{
    if (descriptor >= 0)
        ::close(descriptor); // releases the lock
}

bool SaveLock::Take(const std::string& path, std::chrono::milliseconds patience)
{
    std::string target;
    if (!SaveTarget(path, target))
        target = path;
    descriptor = ::open(FilePlace(target).Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // a file system that cannot lock it
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

FileState StorageFile::Load(const std::string& named)
{
    path = named;
    bytes.clear();
    state = ReadRegularFile(path, &bytes);
    if (state == FileState::Loaded)
    {
        if (!ParseXmlDocument(document, bytes))
            state = FileState::ReadInPart;
    }
    else
        SetCannotOpen();
    return state;
}

FileState StorageFile::LoadToChange(const std::string& named)
{
    if (!IsReservedFromSaves(named) && lock.Take(named))
        return Load(named);
    path = named;
    state = IsReservedFromSaves(named) ? FileState::Reserved : FileState::Busy;
    SetCannotOpen();
    return state;
}

void StorageFile::SetCannotOpen()
{
    bytes.clear();
    document.Clear();
    document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
}

bool StorageFile::Opened() const
{
    return state == FileState::Loaded || state == FileState::ReadInPart;
}

SaveOutcome StorageFile::Save() const
{
    return SaveStorageFile(document, path, state == FileState::ReadInPart ? &bytes : nullptr);
}

bool StorageFileExists(const std::string& path)
{
    return ReadRegularFile(path, nullptr) == FileState::Loaded;
}

TiXmlElement* FindGroup(TiXmlDocument& document, const std::vector<std::string>& groups)
{
    if (groups.empty())
        return nullptr;
    TiXmlNode* node = &document;
    for (const std::string& group : groups)
    {
        node = FirstChildNamed(*node, group);
        if (!node)
            return nullptr;
    }
    return node->ToElement();
}

TiXmlElement* MakeGroup(TiXmlDocument& document, const std::vector<std::string>& groups)
{
    TiXmlNode* node = &document;
    for (const std::string& group : groups)
    {
        TiXmlElement* child = FirstChildNamed(*node, group);
        node = child ? child : node->LinkEndChild(new TiXmlElement(group));
    }
    return node->ToElement();
}

void EnsureDeclaration(TiXmlDocument& document)
{
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling())
        if (node->ToDeclaration())
            return;
    const TiXmlDeclaration declaration("1.0", "ISO-8859-1", "");
    if (document.FirstChild())
        document.InsertBeforeChild(document.FirstChild(), declaration);
    else
        document.InsertEndChild(declaration);
}

std::string StoredNumberText(double number)
{
    const int length = std::snprintf(nullptr, 0, "%f", number);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%f", number);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

double StoredNumber(const std::string& text)
{
    return TextToNumberOrZero(text);
}

SaveOutcome SaveStorageFile(const TiXmlDocument& document, const std::string& named, const std::string* keepFirst)
{
    SaveOutcome outcome;
    std::string path;
    mode_t permissions;
    if (!SaveTarget(named, path) || !MayReplace(path, permissions))
        return outcome;
    const FilePlace place(path);
    if (place.name.empty())
        return outcome;
    if ((outcome.tooLarge = WritesTooMuch(document)))
        return outcome;
    if (keepFirst && (outcome.keptCopy = KeepBeside(place, *keepFirst, permissions)).empty())
        return outcome;
    outcome.saved = ReplaceFile(path, [&](int descriptor) { return SaveTo(descriptor, document); });
    if (!outcome.saved && !outcome.keptCopy.empty())
    {
        ::unlink(outcome.keptCopy.c_str()); // the old file is still there, whole
        outcome.keptCopy.clear();
    }
    return outcome;
}

} // namespace storage
