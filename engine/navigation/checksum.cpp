/*
 * Folds a span of bytes into a running 64-bit hash or a table-driven CRC, one byte at a time,
 * keeping no state between calls.
 */
#include "engine/navigation/checksum.h"

#include <array>

namespace lk::nav {

uint64_t Hash64(std::span<const std::byte> bytes, uint64_t seed) {
    uint64_t h = seed;
    for (std::byte b : bytes) {
        h ^= uint64_t(b);
        h *= 0x100000001b3ull;
    }
    return h;
}

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t Crc32(std::span<const std::byte> bytes) {
    // Starting from all ones makes leading zero bytes change the result.
    uint32_t c = 0xffffffffu;
    for (std::byte b : bytes)
        c = kCrcTable[(c ^ uint32_t(b)) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

}  // namespace lk::nav
