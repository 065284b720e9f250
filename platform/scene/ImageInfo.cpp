/*
 * Finds a picture's size from its first bytes and remembers the answer per file. sizeOf() resolves
 * the name, returns the cached entry if its time and size still match, and otherwise reads the
 * head of the file and hands it to parse(), which tries PNG and then JPEG. The cache is shared by
 * all threads behind one mutex, which is not held while a file is read.
 */
#include "scene/ImageInfo.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>

#include "files/Files.h"

namespace pf {

namespace {

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t be16(const unsigned char* p) {
    return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

bool parsePng(const unsigned char* p, size_t n, ImageHeader* out) {
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes.
    if (n < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (p[i] != kSig[i]) return false;
    if (p[12] != 'I' || p[13] != 'H' || p[14] != 'D' || p[15] != 'R') return false;
    uint32_t w = be32(p + 16), h = be32(p + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    out->format = ImageFormat::Png;
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    return true;
}

// Walks the marker segments up to the first start-of-frame.
bool parseJpeg(const unsigned char* p, size_t n, ImageHeader* out) {
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return false;
        unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before any frame
        uint32_t len = be16(p + i + 2);
        if (len < 2) return false;
        // C4, C8 and CC lie in the start-of-frame range but mark other segments, which hold no
        // size.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (i + 9 > n || len < 7) return false;
            // After marker and length comes one precision byte, which puts height at offset 5 and
            // width at 7.
            uint32_t h = be16(p + i + 5), w = be16(p + i + 7);
            if (w == 0 || h == 0) return false;
            out->format = ImageFormat::Jpeg;
            out->width = static_cast<int>(w);
            out->height = static_cast<int>(h);
            return true;
        }
        // len counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        i += 2 + len;
    }
    return false;
}

// Failures are stored too, with ok false, so an unchanged file that is no picture is not read
// again.
struct CacheEntry {
    int64_t mtimeNs = 0;
    uint64_t size = 0;
    bool ok = false;
    Size size2;
};

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, CacheEntry>& cache() {
    static std::map<std::string, CacheEntry> c;
    return c;
}

// JPEG headers with large embedded thumbnails can push the frame marker far out.
constexpr size_t kHeaderLimit = 1 << 20;

}  // namespace

bool ImageInfo::parse(const std::string& bytes, ImageHeader* out) {
    ImageHeader h;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    bool ok = parsePng(p, bytes.size(), &h) || parseJpeg(p, bytes.size(), &h);
    if (ok && out) *out = h;
    return ok;
}

bool ImageInfo::sizeOf(const std::string& name, Size* out, std::string* fullPath) {
    if (name.empty()) return false;
    FileStamp st;
    std::string path = Files::instance().resolve(name, &st);
    // Set before the checks below, so the caller gets the resolved path even when the call fails.
    if (fullPath) *fullPath = path;
    if (path.empty() || !st.exists) return false;
    {
        std::lock_guard<std::mutex> lock(cacheMutex());
        auto it = cache().find(path);
        if (it != cache().end() && it->second.mtimeNs == st.mtimeNs && it->second.size == st.size) {
            if (it->second.ok && out) *out = it->second.size2;
            return it->second.ok;
        }
    }
    std::ifstream in(path, std::ios::binary);
    std::string head;
    if (in) {
        head.resize(static_cast<size_t>(std::min<uint64_t>(st.size, kHeaderLimit)));
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Trimmed to what was really read, in case the file has shrunk since it was stamped.
        head.resize(static_cast<size_t>(in.gcount()));
    }
    ImageHeader h;
    CacheEntry e;
    e.mtimeNs = st.mtimeNs;
    e.size = st.size;
    e.ok = parse(head, &h);
    e.size2 = Size(static_cast<float>(h.width), static_cast<float>(h.height));
    {
        std::lock_guard<std::mutex> lock(cacheMutex());
        cache()[path] = e;
    }
    if (e.ok && out) *out = e.size2;
    return e.ok;
}

void ImageInfo::clearCache() {
    std::lock_guard<std::mutex> lock(cacheMutex());
    cache().clear();
}

}  // namespace pf
