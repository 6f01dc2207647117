// The only file that includes dlib's codecs: they are slow to compile.
#include "package/GameDescriptionCodec.h"

#include "diagnostics/Latin1.h"

#include <dlib/base64.h>
#include <dlib/compress_stream.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <vector>

namespace
{
using Compressor = dlib::compress_stream::kernel_1ea;

// Appends what is written to a string and refuses every byte past `cap`; the decompressor then
// stops with a stream failure instead of growing the string further.
class CappedStringSink : public std::streambuf
{
public:
    CappedStringSink(std::string& target, std::size_t cap) : target(target), cap(cap) {}

    bool ReachedCap() const { return reachedCap; }

    // Appending and then rewinding the put area makes a second call harmless: nothing is pending
    // any more.
    void Flush()
    {
        target.append(pbase(), pptr());
        setp(chunk.data(), chunk.data() + chunk.size());
    }

protected:
    // The constructor sets no put area, so the very first byte already comes here; later calls
    // come when the chunk is full.
    int_type overflow(int_type c) override
    {
        Flush();
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        // Does not wrap as long as target starts no longer than cap, because each new chunk is cut
        // to the room left. With a cap of 100000 the chunks are 65536 and 34464 bytes; byte 100001
        // finds no room and is refused.
        const std::size_t room = cap - target.size();
        if (room == 0)
        {
            reachedCap = true;
            return traits_type::eof();
        }
        chunk.resize(std::min(room, chunkSize));
        setp(chunk.data(), chunk.data() + chunk.size());
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

private:
    static constexpr std::size_t chunkSize = 65536;
    std::string& target;
    std::size_t cap;
    std::vector<char> chunk;
    bool reachedCap = false;
};

// Whatever was decoded before a failure is kept; the failure is only reported.
std::string Base64Decode(const std::string& encoded, std::ostream& notices)
{
    std::istringstream in(encoded);
    std::ostringstream out;
    try
    {
        dlib::base64().decode(in, out);
    }
    catch (const std::ios_base::failure&)
    {
        notices << "std::ios_base::failure";
    }
    catch (...)
    {
        notices << "\nUne exception a été lancée.\n"_latin1;
    }
    return out.str();
}

bool Decompress(const std::string& compressed, std::string& xml, std::string& error, std::size_t maxBytes)
{
    std::istringstream in(compressed);
    CappedStringSink sink(xml, maxBytes);
    std::ostream out(&sink);
    try
    {
        Compressor().decompress(in, out);
        // The last chunk is usually only part full, and overflow has not moved it to xml.
        sink.Flush();
        return true;
    }
    catch (...)
    {
        // Both causes end in an exception from the decompressor; only the sink knows whether the
        // cap was the reason.
        if (sink.ReachedCap())
            error = "description du jeu de plus de "_latin1 + std::to_string(maxBytes) + " octets";
        else
            error = "données compressées corrompues ou tronquées"_latin1;
    }
    // Drops the part decoded before the failure, so a caller never sees half a description.
    xml.clear();
    return false;
}
} // namespace

std::string EncodeGameDescription(const std::string& xml)
{
    std::istringstream plain(xml);
    std::ostringstream compressed;
    Compressor().compress(plain, compressed);

    // The compressor yields arbitrary bytes and base64 turns them into plain text, so the two
    // steps cannot be swapped.
    std::istringstream binary(compressed.str());
    std::ostringstream encoded;
    dlib::base64().encode(binary, encoded);
    return encoded.str();
}

bool DecodeGameDescription(const std::string& encoded, std::string& xml, std::string& error, std::ostream& notices,
                           std::size_t maxBytes)
{
    xml.clear();
    error.clear();
    if (!Decompress(Base64Decode(encoded, notices), xml, error, maxBytes))
        return false;
    // Compressed empty text can decompress without error, so emptiness is tested apart.
    if (xml.empty())
    {
        error = "description du jeu vide";
        return false;
    }
    return true;
}
