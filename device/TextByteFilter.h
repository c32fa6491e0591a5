#pragma once
// Which received bytes a text reply keeps. Bytes 0x00 and 0xFF are line noise (an idle or
// breaking line, the unit's port coming up) and are left out, except a 0xFF inside a value line:
// after the line's ">" and before its end it is the letter "я" of a text value in the unit's
// Windows-1251. Mended: left out there too, a password, name or address holding "я" was read
// back without it, and the page's next write sent the shortened text to the unit (lost data).
// Outside value lines (before a keyword's ">", the unit's words, between replies) 0xFF is still
// left out. One filter follows one reply as its bytes arrive, across polls.

#include <cstdint>
#include <string>
#include <string_view>

class TTextByteFilter {
public:
    // True when `byte` belongs to the reply's text; follows the line it stands on.
    bool Keep(uint8_t byte);
    // The bytes of `bytes` that Keep keeps, in order.
    std::string Kept(std::string_view bytes);

private:
    bool inValue_ = false; // after a ">" of the line now arriving
};
