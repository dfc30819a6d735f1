// Stands in for libFuzzer where the compiler has none: runs every file named
// on the command line once, then -runs=N generated inputs (default 20000)
// from a fixed seed (-seed=S), so a failure repeats on every run.
//
// Inputs grow by mutation from the given files and earlier inputs. A target
// may bring its own LLVMFuzzerCustomMutator, as with libFuzzer; it can call
// back LLVMFuzzerMutate for the plain byte-level mutations below.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size,
                                                                size_t maxSize, unsigned int seed);

namespace {

using Bytes = std::vector<uint8_t>;

std::mt19937 rng;

uint32_t Below(size_t n) { return n == 0 ? 0 : static_cast<uint32_t>(rng() % n); }

// Small values, values near the size and plain random ones, as offsets and
// counts in binary formats tend to be.
uint32_t InterestingValue(size_t size) {
    switch (rng() % 4) {
        case 0: return static_cast<uint32_t>(rng());
        case 1: return Below(256);
        case 2: return static_cast<uint32_t>(size - Below(8));
        default: return Below(size + 1);
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) {
    const int edits = 1 + Below(8);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 5) {
            case 0:  // one byte
                if (size > 0) data[Below(size)] = static_cast<uint8_t>(rng());
                break;
            case 1:  // one bit
                if (size > 0) data[Below(size)] ^= static_cast<uint8_t>(1u << Below(8));
                break;
            case 2:  // a little-endian u32 at an aligned place
                if (size >= 4) {
                    const size_t at = Below(size - 3) & ~size_t{3};
                    const uint32_t v = InterestingValue(size);
                    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
                }
                break;
            case 3:  // shorter
                if (size > 0) size = Below(size);
                break;
            default: {  // longer, by random bytes
                const size_t grow = std::min<size_t>(maxSize - size, Below(512) + 1);
                for (size_t i = 0; i < grow; ++i) data[size + i] = static_cast<uint8_t>(rng());
                size += grow;
                break;
            }
        }
    }
    return size;
}

namespace {

bool ReadFile(const char* path, Bytes& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

void Run(const Bytes& input) {
    // An exact-size heap copy, so that a read past the end is caught.
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(input.empty() ? 1 : input.size()));
    if (!input.empty()) std::memcpy(copy, input.data(), input.size());
    LLVMFuzzerTestOneInput(copy, input.size());
    std::free(copy);
}

Bytes Mutated(const Bytes& from, size_t maxLen) {
    Bytes data(std::max(maxLen, from.size()));
    std::copy(from.begin(), from.end(), data.begin());
    size_t size = from.size();
    const int steps = 1 + Below(4);
    for (int s = 0; s < steps; ++s)
        size = LLVMFuzzerCustomMutator
                   ? LLVMFuzzerCustomMutator(data.data(), size, data.size(), static_cast<unsigned>(rng()))
                   : LLVMFuzzerMutate(data.data(), size, data.size());
    data.resize(size);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 20000;
    unsigned long seed = 1;
    size_t maxLen = 16384;
    std::vector<Bytes> pool;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) {
            runs = std::strtol(arg.c_str() + 6, nullptr, 10);
        } else if (arg.rfind("-seed=", 0) == 0) {
            seed = std::strtoul(arg.c_str() + 6, nullptr, 10);
        } else if (arg.rfind("-max_len=", 0) == 0) {
            maxLen = std::strtoul(arg.c_str() + 9, nullptr, 10);
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "ignoring option %s\n", arg.c_str());
        } else {
            Bytes file;
            if (!ReadFile(argv[i], file)) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 1;
            }
            Run(file);
            pool.push_back(std::move(file));
        }
    }
    const size_t files = pool.size();
    rng.seed(static_cast<uint32_t>(seed));
    // Without coverage feedback, a ring of recent inputs lets mutations pile up.
    constexpr size_t kRing = 64;
    std::vector<Bytes> ring;
    for (long r = 0; r < runs; ++r) {
        Bytes from;
        const uint32_t pick = Below(8);
        if (pick == 0 || (ring.empty() && pool.empty())) {
            // start afresh
        } else if (pick == 1 && !pool.empty()) {
            from = pool[Below(pool.size())];
        } else if (!ring.empty()) {
            from = ring[Below(ring.size())];
        }
        Bytes input = Mutated(from, maxLen);
        Run(input);
        if (ring.size() < kRing) ring.push_back(std::move(input));
        else ring[Below(kRing)] = std::move(input);
    }
    std::printf("Done %ld runs, %zu files, seed %lu\n", runs, files, seed);
    return 0;
}
