/*
 * Keeps the text object of a text box or note as raw text-object bytes, UTF-16 text and formatting
 * runs, and moves them to and from the records after the shape's OBJ record. Writing patches the
 * text and run lengths into a copy of the text-object bytes. It then writes the client text box
 * drawing record, the text-object record, the text as 16-bit characters in continuation records,
 * and the runs in one more. Reading takes the same order and lengths back, accepting 8-bit text
 * and runs split over several records. A note adds a NOTE record through WriteNote.
 */
#include "spreadsheet/drawing/TextObject.h"

#include "spreadsheet/drawing/TextObjectTooLong.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace {

// The text-object record's size; the lengths sit at offsets 10 (characters) and 12 (run bytes).
// kTextPart is even, so a 16-bit character never splits between records: each record holds 4,111
// characters.
constexpr int kTxoSize = 18;
// Text bytes per continuation record, after the flag byte.
constexpr int kTextPart = 8222;
// Bytes of a formatting run.
constexpr size_t kRunSize = 8;

// Little-endian; a read past the end gives 0 instead of failing.
uint16_t Word(const std::vector<uint8_t>& b, size_t at) {
    return at + 1 < b.size() ? static_cast<uint16_t>(b[at] | b[at + 1] << 8) : 0;
}

// There is no bounds check; callers keep the buffer at least kTxoSize bytes long.
void PutWord(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

} // namespace

TShapeOutsideMsoBaseText::TShapeOutsideMsoBaseText(uint8_t kind) : TXO(kTxoSize, 0) {
    ObjectKind = kind;
}

void TShapeOutsideMsoBaseText::SetDefaultFormat() {
    Text.clear();
    TXO.assign(kTxoSize, 0);
    PutWord(TXO, 0, 0x0212);
    // Two zeroed runs; WriteText later sets the last one's first character to the text length.
    Runs.assign(2, TTXORun{});
}

void TShapeOutsideMsoBaseText::CopyTextTo(TShapeOutsideMsoBaseText& target) const {
    target.TXO = TXO;
    target.Text = Text;
    target.Runs = Runs;
}

std::unique_ptr<TShapeOutsideMso> TShapeOutsideMsoBaseText::AssignObject() const {
    // Any text part copies into a text box, whatever its own kind; notes override this.
    auto copy = std::make_unique<TShapeOutsideMsoBaseText>(okTextBox);
    CopyTextTo(*copy);
    return copy;
}

void TShapeOutsideMsoBaseText::CheckWritable() const {
    ETextObjectTooLong::Check(ETextObjectTooLong::tpText, Text.size());
    ETextObjectTooLong::Check(ETextObjectTooLong::tpRuns, Runs.size());
}

void TShapeOutsideMsoBaseText::WriteText(TBIFFStream& stream) const {
    CheckWritable();
    // Works on copies, so the patched lengths and last run leave the object unchanged; a short TXO
    // is padded to 18 bytes.
    std::vector<uint8_t> txo = TXO;
    if (txo.size() < kTxoSize)
        txo.resize(kTxoSize);
    std::vector<TTXORun> runs = Runs;
    PutWord(txo, 10, static_cast<uint16_t>(Text.size()));
    PutWord(txo, 12, static_cast<uint16_t>(kRunSize * runs.size()));
    // The last run marks the end of the text: for "Hello" with two runs, the TXO gets length 5 and
    // 16 run bytes, and the last run starts at 5.
    if (!runs.empty())
        runs.back().FirstChar = static_cast<uint16_t>(Text.size());
    // The client text box in a drawing record of its own.
    stream.WriteHeader(recMSODRAWING, 8);
    // The drawing record holds only this 8-byte client text box header with no body, which is why
    // its length is 8.
    stream.WriteMSOHeader(0, 0, msoClientTextbox, 0);
    stream.WriteRecord(recTXO, txo.data(), static_cast<int>(txo.size()));
    std::vector<uint8_t> bytes;
    // Each character goes out as two bytes, low byte first.
    for (char16_t c : Text) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    // Each record is a flag byte 1 and up to 8,222 text bytes. For example, 5,000 characters make
    // 10,000 bytes, sent as records of 8,223 and 1,779 bytes. An empty text writes no text
    // records.
    for (size_t at = 0; at < bytes.size(); at += kTextPart) {
        const size_t n = std::min<size_t>(kTextPart, bytes.size() - at);
        std::vector<uint8_t> part{1};
        part.insert(part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        stream.WriteRecord(kRecordCONTINUE, part.data(), static_cast<int>(part.size()));
    }
    // Each run: first character, font and four reserved bytes.
    std::vector<uint8_t> body;
    for (const TTXORun& r : runs) {
        const uint8_t run[kRunSize] = {
            static_cast<uint8_t>(r.FirstChar),      static_cast<uint8_t>(r.FirstChar >> 8),
            static_cast<uint8_t>(r.Font),           static_cast<uint8_t>(r.Font >> 8),
            static_cast<uint8_t>(r.Reserved),       static_cast<uint8_t>(r.Reserved >> 8),
            static_cast<uint8_t>(r.Reserved >> 16), static_cast<uint8_t>(r.Reserved >> 24)};
        body.insert(body.end(), run, run + kRunSize);
    }
    if (!body.empty()) // at most one record's worth (CheckWritable)
        stream.WriteRecord(kRecordCONTINUE, body.data(), static_cast<int>(body.size()));
}

void TShapeOutsideMsoBaseText::WriteObject(TBIFFStream& stream) const {
    // Writes the text records only; a note's NOTE record comes from WriteNote, which this does not
    // call.
    WriteText(stream);
}

int TShapeOutsideMsoBaseText::ReadObject(TDrawingReader& reader) {
    TBIFFHeader h = reader.NextRecord();
    // This record's body is skipped, and its length is returned as the bytes taken from the
    // shape's container.
    if (h.RecId != recMSODRAWING && h.RecId != kRecordCONTINUE)
        throw Exception("Excpected record missing: MSODRAWING");
    reader.RecordBody(h.Length);
    const int clientTextbox = h.Length;
    h = reader.NextRecord();
    if (h.RecId != recTXO)
        throw Exception("Excpected record missing: TXO");
    TXO = reader.RecordBody(h.Length);
    // Padding makes the length words read 0 when a short record leaves them out.
    if (TXO.size() < kTxoSize)
        TXO.resize(kTxoSize);
    const int length = Word(TXO, 10), runBytes = Word(TXO, 12);
    Text.clear();
    Runs.clear();
    if (length > 0) {
        // Continuation records until the text is complete: a flag byte (1: 16-bit characters)
        // and characters in each.
        std::vector<uint8_t> bytes;
        int firstFlag = -1;
        int chars = 0;
        while (chars < length) {
            h = reader.NextRecord();
            // An empty continuation record has no flag byte and is refused.
            if (h.RecId != kRecordCONTINUE || h.Length < 1)
                throw Exception("Excpected record missing: CONTINUE");
            const std::vector<uint8_t> part = reader.RecordBody(h.Length);
            const int flag = part[0];
            if (firstFlag < 0)
                firstFlag = flag;
            // The first part's flag sets the width. A later 8-bit part after 16-bit text is
            // widened with zero high bytes, and a 16-bit part after 8-bit text is refused.
            if (flag == firstFlag) {
                bytes.insert(bytes.end(), part.begin() + 1, part.end());
            } else if (firstFlag == 1 && flag == 0) {
                for (size_t i = 1; i < part.size(); ++i)
                    bytes.insert(bytes.end(), {part[i], 0});
            } else {
                throw Exception("Unicode error in TXO");
            }
            // Counts the characters so far; bytes past length in the last part are ignored below.
            chars = static_cast<int>(firstFlag == 1 ? bytes.size() / 2 : bytes.size());
        }
        if (firstFlag == 1) {
            for (int i = 0; i < length; ++i)
                Text += static_cast<char16_t>(bytes[2 * static_cast<size_t>(i)] |
                                              bytes[2 * static_cast<size_t>(i) + 1] << 8);
        } else {
            // 8-bit text is read as code page 1251 and turned into UTF-16 through UTF-8.
            Text = Utf8ToUtf16(Cp1251ToUtf8(std::string(bytes.begin(), bytes.begin() + length)));
        }
    }
    // The runs: continuation records until their bytes are in (one, as written here; other
    // writers may spread them over more).
    std::vector<uint8_t> body;
    // Reads records until runBytes bytes are in; with runBytes 0 no record is read.
    while (body.size() < static_cast<size_t>(runBytes)) {
        h = reader.NextRecord();
        if (h.RecId != kRecordCONTINUE)
            throw Exception("Excpected record missing: CONTINUE");
        const std::vector<uint8_t> part = reader.RecordBody(h.Length);
        body.insert(body.end(), part.begin(), part.end());
    }
    // Takes only whole 8-byte runs within runBytes; a trailing partial run and any surplus bytes
    // are dropped. Reserved is rebuilt from its two words, low word first.
    for (size_t at = 0; at + kRunSize <= body.size() && at < static_cast<size_t>(runBytes);
         at += kRunSize)
        Runs.push_back({Word(body, at), Word(body, at + 2),
                        static_cast<uint32_t>(Word(body, at + 4) | Word(body, at + 6) << 16)});
    return clientTextbox;
}

std::unique_ptr<TShapeOutsideMso> TShapeOutsideMsoNote::AssignObject() const {
    // A note copies into a note, keeping its cell, options and author along with the text.
    auto copy = std::make_unique<TShapeOutsideMsoNote>();
    CopyTextTo(*copy);
    copy->CellCol = CellCol;
    copy->CellRow = CellRow;
    copy->Options = Options;
    copy->Author = Author;
    return copy;
}

void TShapeOutsideMsoNote::CheckWritable() const {
    TShapeOutsideMsoBaseText::CheckWritable();
    // The author's length goes in one 16-bit word of the NOTE record, so it has the same limit as
    // the text.
    ETextObjectTooLong::Check(ETextObjectTooLong::tpAuthor, Author.size());
}

void TShapeOutsideMsoNote::WriteNote(TBIFFStream& stream, uint16_t objectId) const {
    CheckWritable();
    std::vector<uint8_t> body;
    const auto word = [&](uint16_t v) {
        body.push_back(static_cast<uint8_t>(v));
        body.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Row comes before column, each cut to 16 bits.
    word(static_cast<uint16_t>(CellRow));
    word(static_cast<uint16_t>(CellCol));
    word(Options);
    word(objectId);
    word(static_cast<uint16_t>(Author.size()));
    // Flag 1 marks 16-bit characters, and an empty author gets 0. For the author "Ann" the body is
    // 10 + 1 + 6 = 17 bytes.
    body.push_back(Author.empty() ? 0 : 1);
    for (char16_t c : Author)
        word(c);
    stream.WriteRecord(recNOTE, body.data(), static_cast<int>(body.size()));
}
