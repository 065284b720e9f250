#include "time/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace pf {

namespace {
constexpr uint64_t kStream = 0xda3e39cb94b95bdbULL;
// A stream of its own, so that a replay's secrets are not the game's random draws.
constexpr uint64_t kSecureReplayStream = 0x5851f42d4c957f2dULL;

struct SecureReplay {
    std::mutex mutex;
    bool on = false;
    uint64_t state = 0;
    uint64_t inc = 0;
};

SecureReplay& secureReplay() {
    static SecureReplay* r = new SecureReplay();  // drawn from until the very end
    return *r;
}

uint32_t pcgStep(uint64_t& state, uint64_t inc) {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}
}  // namespace

void Random::replaySecure(uint64_t s) {
    SecureReplay& r = secureReplay();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.on = true;
    r.state = 0;
    r.inc = (kSecureReplayStream << 1u) | 1u;
    pcgStep(r.state, r.inc);
    r.state += s;
    pcgStep(r.state, r.inc);
}

Random& Random::system() {
    static Random r;
    return r;
}

// Seeded from the operating system's cryptographic source, so that two installs
// never draw the same sequence; the runner and the tests seed their own.
Random::Random() {
    uint64_t s = 0;
    secureBytes(&s, sizeof s);
    seed(s);
}

void Random::seed(uint64_t s) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The standard PCG32 seeding sequence.
    state_ = 0;
    inc_ = (kStream << 1u) | 1u;
    pcgLocked();
    state_ += s;
    pcgLocked();
}

uint32_t Random::pcgLocked() {
    return pcgStep(state_, inc_);
}

uint32_t Random::next32() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!scripted_.empty()) {
        uint32_t v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    return pcgLocked();
}

void Random::script(std::vector<uint32_t> values) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

void Random::clearScript() {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_.clear();
}

size_t Random::scriptedLeft() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return scripted_.size();
}

void Random::secureBytes(void* out, size_t n) {
    auto* p = static_cast<unsigned char*>(out);
    {
        SecureReplay& r = secureReplay();
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.on) {
            for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(pcgStep(r.state, r.inc) >> 24);
            return;
        }
    }
    while (n > 0) {
        ssize_t got = getrandom(p, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Without an entropy source no secret can be made safely.
            std::perror("getrandom");
            std::abort();
        }
        p += got;
        n -= static_cast<size_t>(got);
    }
}

uint32_t Random::secure32() {
    uint32_t v = 0;
    secureBytes(&v, sizeof v);
    return v;
}

std::string Random::uuid4() {
    unsigned char b[16];
    secureBytes(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

}  // namespace pf
