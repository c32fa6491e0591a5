#pragma once
// The firmware images the update offers, one per variant of the unit: image 1 for units with the
// AT45DB161D flash, image 2 for units with the M45PE16 flash, image 3 for units at build 88 without
// the variant flag. The program carries none of them: the maker's images are installed as files
// (BuiltInImageFileName) in a "firmware" folder beside the program or in the user's data folder
// (FirmwareFolders), the first one found being taken. Each is a header line ("REV 07.503.090")
// followed by the image as Intel HEX records. An image is taken only when it is whole: every record
// sound (IntelHexFile.h), the data records 16 bytes each at consecutive addresses from 0 (the
// bootloader numbers the blocks of a built-in image by its lines), and the end record last. A
// missing or broken image says why and is never offered for flashing.

#include "app/firmware/FirmwareImage.h"
#include "app/firmware/FlashBlocks.h"

#include <array>
#include <string>
#include <vector>

class TBuiltInImage {
public:
    // Reads an image's text: the header line, then the records. Never raises.
    static TBuiltInImage FromText(const std::string& text);
    // Reads image `number` (1 to 3) from the first of `folders` (each with a trailing "/") that
    // holds its file; none does: an unusable image that says where it was looked for.
    static TBuiltInImage FromFolders(int number, const std::vector<std::string>& folders);

    bool Usable() const { return usable_; }
    // Why the image is not usable (empty when it is).
    const std::string& Problem() const { return problem_; }
    const std::string& Header() const { return header_; }
    const TFirmwareImage& Image() const { return image_; }
    // The image's 16-byte lines (the data records after the header; the end record follows them).
    int Lines() const { return lines_; }
    // The blocks it goes to the bootloader in: eight of its lines each, the end record counted as
    // the last line (it carries no bytes), so that the last block holds what is left; when the data
    // lines fill their blocks, the end record is a block of its own with no bytes ("W2000::00"
    // after 8192 lines).
    std::vector<TFlashBlock> Blocks() const;

private:
    std::string header_;
    TFirmwareImage image_;
    int lines_ = 0;
    bool usable_ = false;
    std::string problem_;
};

// The file of image `number` (1 to 3), named by the variant it is for: "firmware-AT45DB161D.txt",
// "firmware-M45PE16.txt", "firmware-503.088.txt".
std::string BuiltInImageFileName(int number);
// Where the images are looked for, in this order: the "firmware" folder beside the program, then
// the one in the user's data folder ("$XDG_DATA_HOME/quorvan4/firmware/", by default
// "~/.local/share/quorvan4/firmware/").
std::vector<std::string> FirmwareFolders();
// The three images as installed now, in number order.
std::array<TBuiltInImage, 3> LoadBuiltInImages(const std::vector<std::string>& folders);
std::array<TBuiltInImage, 3> LoadBuiltInImages();

// The shell and build a header line names: the first 4 characters dropped, then everything up to
// and including the first "."; the number before the next "." is the shell, the rest after it
// the build; each 0 when it is not a number ("REV 07.503.088p" gives 503 and 0).
struct TImageVersion {
    int Shell = 0;
    int Build = 0;
};
TImageVersion ParseImageHeader(const std::string& header);

// " (REV 07.503.090)" for the main window's caption when the header names a shell and a build,
// else empty.
std::string ImageCaptionSuffix(const std::string& header);

// Which image a unit is offered (1 to 3): a unit at build 88 without the variant flag gets image
// 3; a unit whose flash type names "M45" image 2; any other image 1.
int ChooseBuiltInImage(int unitBuild, bool variantFlag, const std::string& flashType);
