#pragma once
// Checksums of the navigation mesh cache: a 64-bit key over the bake input and a CRC-32 over
// the stored mesh, so a stale or damaged file is told apart from a good one.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lk::nav {

/// FNV-1a, 64 bits; feed it in pieces with the previous result as `seed`.
inline constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;
uint64_t Hash64(std::span<const std::byte> bytes, uint64_t seed = kHashSeed);

/// CRC-32 (IEEE 802.3, the zlib polynomial).
uint32_t Crc32(std::span<const std::byte> bytes);

}  // namespace lk::nav
