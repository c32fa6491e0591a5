#pragma once
// An image ready for the bootloader, as a flashing takes it: the name the engineer knows it by
// (a built-in image's version line, a HEX file's path), its blocks, the progress bar's parts for
// it, and the firmware version it holds when that is known (a built-in image's; none for a file). A
// flashing that did not end well keeps its image at hand, so that a unit it left in its bootloader
// can be flashed again with it.

#include "app/firmware/FlashBlocks.h"

#include <string>
#include <vector>

struct TFlashImage {
    std::string Name;
    std::vector<TFlashBlock> Blocks;
    int TotalParts = 0;
    std::string Version;
    bool Empty() const { return Blocks.empty(); }
};
