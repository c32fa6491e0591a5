#pragma once
// The flat check box's unchecked 13 x 13 glyph as text, for the tests that look for it:
// 'f' the frame colour, 'w' the interior.

namespace buttontest {

inline constexpr const char* kFlatUnchecked = "fffffffffffff\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fwwwwwwwwwwwf\n"
                                              "fffffffffffff";

} // namespace buttontest
