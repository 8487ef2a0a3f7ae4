/*
 * Finds an image's pixel size from its header bytes without decoding any pixels. initWithFile
 * reads a prefix of the file, tries the PNG and then the JPEG layout on it, and falls back to the
 * whole file when the prefix was too short. It clears the old size first, so a failed load leaves
 * a texture of size 0 x 0 that is not loaded.
 */
#include "host/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace host {

namespace {

// Big-endian read: the bytes 01 2C give 300. The casts keep bytes from 0x80 up from turning
// negative where char is signed. The caller checks that the bytes exist.
std::uint32_t be16(std::string_view b, std::size_t i) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) << 8) | static_cast<unsigned char>(b[i + 1]);
}

std::uint32_t be32(std::string_view b, std::size_t i) { return (be16(b, i) << 16) | be16(b, i + 2); }

bool readPng(std::string_view b, int& w, int& h) {
    static constexpr std::string_view sig("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), the width at 16 and
    // the height at 20.
    if (b.size() < 24 || b.substr(0, 8) != sig || b.substr(12, 4) != "IHDR") return false;
    std::uint32_t pw = be32(b, 16), ph = be32(b, 20);
    // The upper bound keeps the casts to int below from overflowing.
    if (pw == 0 || ph == 0 || pw > 0x7fffffff || ph > 0x7fffffff) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Hops from segment to segment until a frame header turns up, and returns false if the bytes end
// before that.
bool readJpeg(std::string_view b, int& w, int& h) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return false;
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
        while (i + 1 < b.size() && static_cast<unsigned char>(b[i + 1]) == 0xFF) ++i;  // fill bytes
        if (i + 1 >= b.size()) return false;
        unsigned marker = static_cast<unsigned char>(b[i + 1]);
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return false;                  // end of image or scan before any frame
        if (i + 2 > b.size()) return false;
        std::uint32_t len = be16(b, i);
        if (len < 2) return false;
        // C4, C8 and CC lie in the same range but do not start a frame, so their segments are
        // skipped like others.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (len < 7 || i + 7 > b.size()) return false;
            // After the length (2 bytes) and the precision (1 byte) comes the height, and only
            // then the width.
            std::uint32_t ph = be16(b, i + 3), pw = be16(b, i + 5);
            if (pw == 0 || ph == 0) return false;
            w = static_cast<int>(pw);
            h = static_cast<int>(ph);
            return true;
        }
        // The length counts its own two bytes, so adding it to the position of the length field
        // lands on the next marker: 4 + 16 = 20.
        i += len;
    }
    return false;
}

// Opening at the end makes tellg give the file size. A missing file and an empty one both yield an
// empty string.
std::string readPrefix(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    std::string data(std::min(limit, size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // Cuts the buffer to what was really read, so no zero padding passes for file content.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

}  // namespace

bool readImageSize(std::string_view bytes, int& width, int& height) {
    return readPng(bytes, width, height) || readJpeg(bytes, width, height);
}

bool Texture2D::initWithFile(const std::string& name, const std::string& fullPath) {
    name_ = name;
    path_ = fullPath;
    width_ = height_ = 0;
    loaded_ = false;
    if (fullPath.empty()) return false;
    // The PNG size sits in the first bytes; a JPEG frame header may follow a large metadata block.
    constexpr std::size_t kPrefix = 64 * 1024;
    std::string head = readPrefix(fullPath, kPrefix);
    int w = 0, h = 0;
    bool ok = readImageSize(head, w, h);
    // A prefix shorter than the limit was already the whole file, so reading again could not help.
    if (!ok && head.size() == kPrefix) ok = readImageSize(readPrefix(fullPath, SIZE_MAX), w, h);
    if (!ok) return false;
    width_ = w;
    height_ = h;
    loaded_ = true;
    return true;
}

// Negative sizes become 0, and the texture counts as loaded even then.
void Texture2D::initWithSize(const std::string& name, int pixelsWide, int pixelsHigh) {
    name_ = name;
    path_.clear();
    width_ = pixelsWide > 0 ? pixelsWide : 0;
    height_ = pixelsHigh > 0 ? pixelsHigh : 0;
    loaded_ = true;
}

}  // namespace host
