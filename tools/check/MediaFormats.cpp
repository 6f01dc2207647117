#include "check/MediaFormats.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>

namespace
{
bool StartsWith(const std::string& bytes, const std::string& prefix)
{
    return bytes.compare(0, prefix.size(), prefix) == 0;
}

// The image decoder's own reading of the header. A JPEG may hold its size far past the leading
// bytes, behind its metadata: its start-of-image marker is enough.
bool IsReadableImage(const std::string& bytes)
{
    if (StartsWith(bytes, "\xFF\xD8\xFF"))
        return true;
    int width = 0, height = 0, channels = 0;
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), size, &width, &height, &channels) != 0;
}

// WAV, Ogg Vorbis and FLAC: the readers of the audio library. An Ogg file of another codec
// (Opus, Speex) is refused, and so is MP3.
bool IsReadableSound(const std::string& bytes)
{
    if (StartsWith(bytes, "RIFF") && bytes.compare(8, 4, "WAVE") == 0)
        return true;
    if (StartsWith(bytes, "OggS"))
        return bytes.find("\x01vorbis") != std::string::npos;
    return StartsWith(bytes, "fLaC");
}

// The formats the font library opens: TrueType and OpenType, alone, in collections or packed for
// the web (WOFF, WOFF2), Type 1, and the bitmap formats BDF and PCF.
bool IsReadableFont(const std::string& bytes)
{
    static const std::string signatures[] = {
        std::string("\x00\x01\x00\x00", 4),
        "true",
        "typ1",
        "OTTO",
        "ttcf",
        "wOFF",
        "wOF2",
        "%!PS-AdobeFont",
        "%!FontType1",
        "\x80\x01",
        "STARTFONT",
        "\x01\x66\x63\x70", // 1 then "fcp"
    };
    return std::any_of(std::begin(signatures), std::end(signatures),
                       [&bytes](const std::string& signature) { return StartsWith(bytes, signature); });
}
} // namespace

bool IsReadableMedia(MediaKind kind, const std::string& leadingBytes)
{
    switch (kind)
    {
    case MediaKind::Image:
        return IsReadableImage(leadingBytes);
    case MediaKind::Sound:
    case MediaKind::Music:
        return IsReadableSound(leadingBytes);
    case MediaKind::Font:
        return IsReadableFont(leadingBytes);
    }
    return false;
}

const char* MediaFormatNames(MediaKind kind)
{
    switch (kind)
    {
    case MediaKind::Image:
        return "PNG, JPEG, BMP, TGA, GIF, PSD, HDR or PIC";
    case MediaKind::Sound:
    case MediaKind::Music:
        return "WAV, Ogg Vorbis or FLAC";
    case MediaKind::Font:
        return "TrueType, OpenType, WOFF or Type 1";
    }
    return "";
}
