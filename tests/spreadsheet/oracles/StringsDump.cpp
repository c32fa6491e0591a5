// What the outside check of long texts compares with.
//
//   spreadsheet_strings_dump write FILE   adds texts of lengths about a byte count, a record body
//                                         and the 16-bit count (8-bit and 16-bit characters)
//                                         to a shared string table, writes a workbook stream
//                                         whose sheet shows one text per row of column A, and
//                                         prints "stored ROW LENGTH WIDE TEXT" for each (the
//                                         text as UTF-8) and "refused LENGTH WIDE LIMIT" for
//                                         each text the table would not hold

#include "platform/rtl/CodePage.h"
#include "spreadsheet/cells/SST.h"
#include "spreadsheet/cells/SSTStringTooLong.h"
#include "tests/spreadsheet/oracles/WorkbookStream.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kBody = 8224;

// `n` characters that differ from place to place; a text of 16-bit characters uses Cyrillic.
std::u16string Varied(size_t n, bool wide) {
    std::u16string s(n, u' ');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char16_t>((wide ? 0x0410 : u'a') + (i * 7 + i / 26) % 26);
    return s;
}

// The record bodies of the shared-string record and its CONTINUE records, as the format lays
// them out: a string's count and options stay in one record; characters that do not fit go on
// in the next record behind a byte that gives their width again.
class TSSTBodies {
public:
    TSSTBodies(uint32_t refs, uint32_t unique) {
        bodies_.emplace_back(TBytes().L(refs).L(unique).b);
    }

    // A plain string entry: its bytes from the character count on.
    void Add(const TSSTEntry* entry) {
        const size_t count = static_cast<size_t>(TSST2::CharCount(entry));
        const uint8_t options = TSST2::Options(entry);
        const size_t width = (options & 1) ? 2 : 1;
        if (Room() < 3)
            bodies_.emplace_back();
        Append(entry + 8, 3);
        const uint8_t* chars = entry + 11;
        for (size_t left = count; left > 0;) {
            size_t fit = Room() / width;
            if (fit == 0) {
                bodies_.push_back({options});
                fit = Room() / width;
            }
            const size_t take = left < fit ? left : fit;
            Append(chars, take * width);
            chars += take * width;
            left -= take;
        }
    }

    void Write(TBIFFStream& out) const {
        uint16_t id = 0x00FC; // SST
        for (const std::vector<uint8_t>& body : bodies_) {
            out.WriteRecord(id, body.data(), static_cast<int>(body.size()));
            id = 0x003C; // CONTINUE
        }
    }

private:
    size_t Room() const { return kBody - bodies_.back().size(); }
    void Append(const uint8_t* p, size_t n) {
        bodies_.back().insert(bodies_.back().end(), p, p + n);
    }

    std::vector<std::vector<uint8_t>> bodies_;
};

int Write(const char* path) {
    TXFonts fonts;
    TCellFormats formats(fonts, true);
    TSST2 sst(fonts);
    std::vector<TSSTEntry*> stored;
    for (size_t n : {255u, 256u, 8223u, 8224u, 8225u, 65534u, 65535u, 65536u, 70000u})
        for (bool wide : {false, true}) {
            const std::u16string text = Varied(n, wide);
            try {
                stored.push_back(sst.AddString(text));
                std::printf("stored %zu %zu %d %s\n", stored.size() - 1, n, wide ? 1 : 0,
                            Utf16ToUtf8(text).c_str());
            } catch (const ESSTStringTooLong& e) {
                std::printf("refused %zu %d %zu\n", e.Length(), wide ? 1 : 0, e.Limit());
            }
        }
    TSSTBodies sstRecords(static_cast<uint32_t>(stored.size()),
                          static_cast<uint32_t>(sst.StringCount));
    for (const TSSTEntry* entry : stored)
        sstRecords.Add(entry);
    const uint32_t rows = static_cast<uint32_t>(stored.size());
    WriteTestWorkbook(
        path, formats, rows,
        [&](TBIFFStream& s) {
            for (uint32_t row = 0; row < rows; ++row) // LABELSST: row, column, format, string
                Put(s, 0x00FD, TBytes().W(static_cast<uint16_t>(row)).W(0).W(15).L(row));
        },
        [&](TBIFFStream& g) { sstRecords.Write(g); });
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0)
        return Write(argv[2]);
    std::fprintf(stderr, "usage: %s write FILE\n", argv[0]);
    return 2;
}
