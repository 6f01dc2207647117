#include "instructions/StorageFile.h"

#include "model/NumberText.h"
#include "model/XmlReading.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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

// Reads the file, up to `most` bytes.
FileState ReadBytes(const std::string& path, std::string& bytes, std::size_t most = SIZE_MAX)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    char buffer[65536];
    std::size_t count;
    while (bytes.size() < most &&
           (count = std::fread(buffer, 1, std::min(sizeof buffer, most - bytes.size()), file)) > 0)
        bytes.append(buffer, count);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read ? FileState::Loaded : FileState::Unreadable;
}

// The permissions of the file being replaced, or those a newly created file gets.
mode_t PermissionsFor(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) == 0)
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Where the save really goes: through a symbolic link to its target, so that the link stays.
std::string SaveTarget(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path; // a new file is written where it is named
    const std::string target = resolved;
    std::free(resolved);
    return target;
}

// A name of the file's own directory, so that the rename never crosses file systems.
std::string TemporaryPattern(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return directory + ".sauvegarde-XXXXXX";
}

bool WriteAndSync(const TiXmlDocument& document, int descriptor, mode_t permissions)
{
    FILE* file = ::fdopen(descriptor, "wb");
    if (!file)
    {
        ::close(descriptor);
        return false;
    }
    bool written = ::fchmod(descriptor, permissions) == 0 && document.SaveFile(file) && std::fflush(file) == 0 &&
                   ::fsync(descriptor) == 0;
    written = std::fclose(file) == 0 && written;
    return written;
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

FileState LoadStorageFile(const std::string& path, TiXmlDocument& document)
{
    std::string bytes;
    const FileState state = ReadBytes(path, bytes);
    if (state == FileState::Loaded)
        ParseXmlDocument(document, bytes);
    else
    {
        document.Clear();
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    }
    return state;
}

bool StorageFileExists(const std::string& path)
{
    // Its first byte is enough to tell: a directory opens, but reading it fails.
    std::string firstByte;
    return ReadBytes(path, firstByte, 1) == FileState::Loaded;
}

TiXmlElement* FindGroup(TiXmlDocument& document, const std::vector<std::string>& groups)
{
    if (groups.empty())
        return nullptr;
    TiXmlNode* node = &document;
    for (const std::string& group : groups)
    {
        node = node->FirstChildElement(group);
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
        TiXmlElement* child = node->FirstChildElement(group);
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

bool SaveStorageFile(const TiXmlDocument& document, const std::string& named)
{
    const std::string path = SaveTarget(named);
    const mode_t permissions = PermissionsFor(path);
    std::string temporary = TemporaryPattern(path);
    const int descriptor = ::mkstemp(&temporary[0]);
    if (descriptor < 0)
        return false;
    if (WriteAndSync(document, descriptor, permissions) && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace storage
