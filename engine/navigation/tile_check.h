#pragma once
#include <string>

namespace lk::nav {

/// Why the Detour tile in `data` (`size` bytes, as a bake writes it) cannot be handed to Detour,
/// or "" when it is whole: its sizes add up to `size`, every index points inside its table and
/// every number is finite. Detour trusts its input, so a cache file that passes its checksum but
/// holds anything else would crash or hang the first query. Costs one pass over the tile.
std::string CheckTileData(const unsigned char* data, int size);

}  // namespace lk::nav
