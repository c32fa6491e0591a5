// What the outside checks of the name tables compare with.
//
//   spreadsheet_names_dump               one line per HTML entity ("entity NAME CODE", in table
//                                        order) and per escape text ("escape TEXT CODE"), codes
//                                        in decimal
//   spreadsheet_names_dump theme FILE    writes the default theme text to FILE as UTF-16 (little
//                                        endian, no byte-order mark) and prints its length in
//                                        UTF-16 code units

#include "platform/rtl/CodePage.h"
#include "spreadsheet/tables/DefaultTheme.h"
#include "spreadsheet/tables/HtmlNames.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int HtmlNames() {
    InitializeHtmlEntityUnit();
    InitializeHtmlEscapeUnit();
    for (const THtmlEntity& e : kHtmlEntities) {
        char16_t code = 0;
        // Every name is found again through the lookup list, with its own code.
        if (!FindHtmlEntity(e.Name, code) || code != e.Code) {
            std::fprintf(stderr, "lookup of %s fails\n", std::string(e.Name).c_str());
            return 1;
        }
        std::printf("entity %s %d\n", std::string(e.Name).c_str(), static_cast<int>(e.Code));
    }
    for (const THtmlEscape& e : HtmlEscapes())
        std::printf("escape %s %d\n", Utf16ToUtf8(e.Text).c_str(), static_cast<int>(e.Code));
    FinalizeHtmlEscapeUnit();
    FinalizeHtmlEntityUnit();
    return 0;
}

int Theme(const char* path) {
    InitializeXmlConstantsUnit();
    const std::u16string& text = DefaultThemeText();
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    std::FILE* out = std::fopen(path, "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    std::fclose(out);
    std::printf("%zu\n", text.size());
    FinalizeXmlConstantsUnit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1)
        return HtmlNames();
    if (argc == 3 && std::strcmp(argv[1], "theme") == 0)
        return Theme(argv[2]);
    std::fprintf(stderr, "usage: %s [theme FILE]\n", argv[0]);
    return 2;
}
