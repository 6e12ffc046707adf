#pragma once

#include <cstddef>

namespace flixel::group {

// Where a member's search starts in a group index's table of `tableSize` entries (a power of two):
// the top bits of a hash of its address, so members that meet in a table meet in every smaller
// one. Apart from FlxGroup.h, which every group user reads: only the index and tests need it.
std::size_t memberHome(const void* member, std::size_t tableSize);

}  // namespace flixel::group
