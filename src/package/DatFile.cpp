/*
 * Reads and writes a package: a fixed-size header, a table of fixed-size entries, then the bytes
 * of the files. Read loads only the header and the table and keeps the file open; the lookups then
 * pass over entries that IsUsable refuses, and GetFile fetches bytes by their position. Write goes
 * the other way: BuildTable measures the sources and fixes their offsets, then WriteSources copies
 * them in that same order into the temporary that ReplaceFile provides. Until a Read succeeds,
 * lookups find nothing.
 */
#include "package/DatFile.h"

#include "package/FileWriting.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Exactly eight bytes with no ending zero, so it is copied and compared by its size, never as a
// string.
constexpr char identification[8] = {'E', 'X', 'E', 'O', 'V', '0', '.', '1'};
// Where the little-endian fields lie in the header and in a table entry.
constexpr std::size_t countAt = 8;
constexpr std::size_t sizeAt = 1024;
constexpr std::size_t offsetAt = 1028;
// The size and offset fields are read back as signed: 2147483648 would come back as -2147483648
// and IsUsable would refuse the entry.
constexpr std::int64_t maxField = std::numeric_limits<std::int32_t>::max();

// Goes from the most significant byte down, whatever the machine's own byte order: 2C 01 00 00
// gives 300. Without the unsigned cast, a byte of 0x80 or more could be sign-extended and
// overwrite the bits above it.
std::uint32_t GetLE32(const char* bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void PutLE32(char* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Checks nothing: the name may lack its ending zero and the numbers may be negative until IsUsable
// has passed the entry.
sFileEntry DecodeEntry(const char* raw)
{
    sFileEntry entry;
    std::memcpy(entry.name, raw, sizeof entry.name);
    entry.size = static_cast<std::int32_t>(GetLE32(raw + sizeAt));
    entry.offset = static_cast<std::int32_t>(GetLE32(raw + offsetAt));
    return entry;
}

// Size of a source's bytes, or -1 when its file cannot be opened.
std::int64_t MeasureSource(const PackageSource& source)
{
    if (source.path.empty())
        return static_cast<std::int64_t>(source.bytes.size());
    // Opened at its end, so that the position is the size.
    std::ifstream file(source.path, std::ios::binary | std::ios::ate);
    if (!file)
        return -1;
    const std::streamoff size = file.tellg();
    return file ? static_cast<std::int64_t>(size) : -1;
}

// Header and table, offsets set so that the files follow the table in order.
bool BuildTable(const std::vector<PackageSource>& sources, std::string& table, std::ostream& messages)
{
    table.assign(DatFile::headerSize + sources.size() * DatFile::entrySize, '\0');
    std::memcpy(&table[0], identification, sizeof identification);
    PutLE32(&table[countAt], static_cast<std::uint32_t>(sources.size()));

    // With a table of T bytes and files of 10 and 20 bytes, the offsets are T and T + 10. The sum
    // is kept in 64 bits so that it can pass maxField without wrapping and be caught below.
    std::int64_t offset = static_cast<std::int64_t>(table.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        const PackageSource& source = sources[i];
        if (source.name.size() > DatFile::maxNameLength)
        {
            messages << "File " << source.name << " has a name longer than 1023 bytes." << std::endl;
            return false;
        }
        const std::int64_t size = MeasureSource(source);
        if (size < 0)
        {
            messages << "File " << source.name << " raise an error." << std::endl;
            return false;
        }
        if (size > maxField || offset > maxField)
        {
            messages << "File " << source.name << " does not fit: a package holds at most 2147483647 bytes."
                     << std::endl;
            return false;
        }
        char* raw = &table[DatFile::headerSize + i * DatFile::entrySize];
        std::copy(source.name.begin(), source.name.end(), raw); // the zeros after it end the name
        PutLE32(raw + sizeAt, static_cast<std::uint32_t>(size));
        PutLE32(raw + offsetAt, static_cast<std::uint32_t>(offset));
        offset += size;
    }
    return true;
}

// Keeps the reason of a failure, the system's own by default, and fails.
bool Fail(std::string& failure, const std::string& reason = std::strerror(errno))
{
    // The default reason is evaluated at the call, so errno is still the one left by the operation
    // that just failed.
    failure = reason;
    return false;
}

// Copies exactly `expectedSize` bytes of the source; a file that changed size since it was
// measured fails, since its table entry would be wrong.
bool CopySource(int fd, const PackageSource& source, std::int64_t expectedSize, std::string& failure)
{
    if (source.path.empty())
        return WriteAll(fd, source.bytes.data(), source.bytes.size()) || Fail(failure);
    std::ifstream file(source.path, std::ios::binary);
    char chunk[65536];
    std::int64_t copied = 0;
    // The last read usually comes up short and fails the stream, yet its bytes count: 70000 bytes
    // arrive as 65536 then 4464. They are therefore written before the stream is tested again.
    while (file)
    {
        file.read(chunk, sizeof chunk);
        if (!WriteAll(fd, chunk, static_cast<std::size_t>(file.gcount())))
            return Fail(failure);
        copied += file.gcount();
    }
    // A file that could not be opened also ends here: the loop never ran and the end was never
    // reached.
    if (!file.eof())
        return Fail(failure, "file " + source.path + " could not be read: " + std::strerror(errno));
    return copied == expectedSize || Fail(failure, "file " + source.path + " changed while it was packed");
}

// Nothing seeks to the offsets: they hold only because the table goes first and the sources follow
// in table order, without gaps.
bool WriteSources(int fd, const std::string& table, const std::vector<PackageSource>& sources, std::string& failure)
{
    if (!WriteAll(fd, table.data(), table.size()))
        return Fail(failure);
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        const char* raw = &table[DatFile::headerSize + i * DatFile::entrySize];
        if (!CopySource(fd, sources[i], GetLE32(raw + sizeAt), failure))
            return false;
    }
    return true;
}
} // namespace

// Read hands its descriptor over to this object and holds it by shared pointer, so it is closed
// when the last owner lets go.
PackageFile::~PackageFile()
{
    ::close(descriptor);
}

// Reads at a given position without moving the descriptor's own, so reads do not disturb each
// other. It may return fewer bytes than asked, and 0 at the end of the file.
std::int64_t PackageFile::ReadAt(std::uint64_t offset, char* into, std::size_t size) const
{
    ssize_t count = -1;
    do
        count = ::pread(descriptor, into, size, static_cast<off_t>(offset));
    while (count < 0 && errno == EINTR);
    return count;
}

// Reaching the end of the file early is a failure, and the buffer may then be partly filled. A
// size of 0 succeeds without reading, which lets empty entries through.
bool PackageFile::ReadWhole(std::uint64_t offset, char* into, std::size_t size) const
{
    while (size > 0)
    {
        const std::int64_t count = ReadAt(offset, into, size);
        if (count <= 0)
            return false;
        offset += static_cast<std::uint64_t>(count);
        into += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

std::uint64_t PackageFile::Size() const
{
    struct stat status
    {
    };
    return ::fstat(descriptor, &status) == 0 && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

bool DatFile::Read(const std::string& packageFileName)
{
    // Cleared first, so that a failed Read leaves no entry of the previous package behind.
    file.reset();
    header = sDatHeader{};
    entries.clear();
    packageSize = 0;

    const int descriptor = ::open(packageFileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // The descriptor is owned from here on, so the early return below closes it.
    auto opened = std::make_shared<const PackageFile>(descriptor);
    char rawHeader[headerSize];
    if (!opened->ReadWhole(0, rawHeader, headerSize))
        return false;
    std::memcpy(header.uniqueID, rawHeader, sizeof header.uniqueID);
    header.fileCount = GetLE32(rawHeader + countAt);

    // Entry by entry, never trusting the count for an allocation.
    char rawEntry[entrySize];
    while (entries.size() < header.fileCount &&
           opened->ReadWhole(headerSize + entries.size() * entrySize, rawEntry, entrySize))
        entries.push_back(DecodeEntry(rawEntry));
    // A header announcing 1000 entries in a file that ends after 3 whole ones gives a count of 3.
    header.fileCount = static_cast<std::uint32_t>(entries.size());
    packageSize = opened->Size();
    file = std::move(opened);
    return true;
}

// Read does not check this: a file that starts with other bytes still loads, and the caller has to
// ask.
bool DatFile::HasIdentification() const
{
    return std::memcmp(header.uniqueID, identification, sizeof identification) == 0;
}

std::string DatFile::EntryName(const sFileEntry& entry)
{
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

// Negative values are refused before the casts, which would turn them into huge ones, and the sum
// is made in 64 bits so it cannot wrap. In a package of 5000 bytes, offset 4900 with size 100
// passes and size 101 does not.
bool DatFile::IsUsable(const sFileEntry& entry) const
{
    return file && strnlen(entry.name, sizeof entry.name) < sizeof entry.name && entry.size >= 0 && entry.offset >= 0 &&
           static_cast<std::uint64_t>(entry.offset) + static_cast<std::uint64_t>(entry.size) <= packageSize;
}

// The first usable entry in table order wins when names repeat. The pointer leads into the table
// and does not outlive the next Read.
const sFileEntry* DatFile::FindUsable(const std::string& name) const
{
    for (const sFileEntry& entry : entries)
        if (IsUsable(entry) && EntryName(entry) == name)
            return &entry;
    return nullptr;
}

// Read keeps the count equal to the table size, so an empty or truncated table needs no special case.
bool DatFile::ContainsFile(const std::string& name) const
{
    return FindUsable(name) != nullptr;
}

// 0 stands for an absent file as well as an empty one; ContainsFile tells them apart.
std::int32_t DatFile::GetFileSize(const std::string& name) const
{
    const sFileEntry* entry = FindUsable(name);
    return entry ? entry->size : 0;
}

std::optional<std::string> DatFile::GetFile(const std::string& name) const
{
    for (const sFileEntry& entry : entries)
    {
        if (!IsUsable(entry) || EntryName(entry) != name)
            continue;
        // Another entry of the same name is tried when this one cannot be read.
        std::string bytes(static_cast<std::size_t>(entry.size), '\0');
        if (file->ReadWhole(static_cast<std::uint64_t>(entry.offset), bytes.data(), bytes.size()))
            return bytes;
    }
    return std::nullopt;
}

// Reads none of the bytes, so unlike GetFile it cannot fall back on a later entry of the same name
// when the first is unreadable.
std::optional<EntryBytes> DatFile::Locate(const std::string& name) const
{
    const sFileEntry* entry = FindUsable(name);
    if (!entry)
        return std::nullopt;
    return EntryBytes{file, static_cast<std::uint64_t>(entry->offset), static_cast<std::uint64_t>(entry->size)};
}

bool DatFile::Create(const std::vector<std::string>& fileNames, const std::string& directory,
                     const std::string& outputFileName)
{
    std::vector<PackageSource> sources;
    for (const std::string& name : fileNames)
        sources.push_back(PackageSource{name, directory + "/" + name, {}});
    return Write(sources, outputFileName);
}

bool DatFile::Write(const std::vector<PackageSource>& sources, const std::string& outputFileName,
                    std::ostream& messages)
{
    // Built before the output is touched: a source that is missing or too large leaves the old
    // package as it was.
    std::string table;
    if (!BuildTable(sources, table, messages))
        return false;

    // The output is either the old package or the whole new one.
    std::string failure;
    if (ReplaceFile(outputFileName, [&](int fd) { return WriteSources(fd, table, sources, failure); }))
        return true;
    // No reason was kept when ReplaceFile failed outside the filling, for example at the rename;
    // its clean-up preserves errno, which still tells why.
    if (failure.empty())
        failure = std::strerror(errno);
    messages << "Package " << outputFileName << " could not be written: " << failure << std::endl;
    return false;
}
