#pragma once
// An image ready for the bootloader, as a flashing takes it: the name the engineer knows it by
// (a built-in image's version line, a HEX file's path), its blocks, and the progress bar's parts
// for it. A flashing that did not end well keeps its image at hand, so that a unit it left in
// its bootloader can be flashed again with it.

#include "app/firmware/FlashBlocks.h"

#include <string>
#include <vector>

struct TFlashImage {
    std::string Name;
    std::vector<TFlashBlock> Blocks;
    int TotalParts = 0;
    bool Empty() const { return Blocks.empty(); }
};
