/*
 * Parses Intel HEX text line by line into a firmware image and stops at the first fault.
 * ReadIntelHex splits the text at line feeds and numbers each line, then passes it to THexReader.
 * The reader skips empty lines and calls ParseRecord, which checks a line's digits, length and
 * check byte before returning its type, offset and data. The reader then applies the record: data
 * bytes go through TFirmwareImage::Put at the current base address, address records move that
 * base, and the end record closes the file. After the last line, End checks the file as a whole.
 * Every fault is raised as an EHexFileError whose message gives the line, the operator's reason
 * and any detail.
 */
#include "app/firmware/IntelHexFile.h"

#include "platform/rtl/Strings.h"

namespace {

// The reason a problem stopped the reading, as the operator reads it.
std::string ProblemText(THexProblem problem) {
    switch (problem) {
    case hpNotARecord:
        return "строка не начинается с двоеточия";
    case hpBadDigits:
        return "в записи есть знаки, которые не являются шестнадцатеричными цифрами";
    case hpBadLength:
        return "длина записи не совпадает с числом байтов в ней";
    case hpCheckByte:
        return "неверная контрольная сумма записи";
    case hpUnknownType:
        return "неизвестный тип записи";
    case hpBadAddressType:
        return "неверная запись адреса";
    case hpBadEnd:
        return "неверная запись конца файла";
    case hpAfterEnd:
        return "записи после записи конца файла";
    case hpOutOfRange:
        return "данные за пределами памяти панели (128 КБ)";
    case hpOverlap:
        return "данные по этому адресу уже заданы в файле";
    case hpNoData:
        return "в файле нет данных прошивки";
    case hpNoEnd:
        return "файл кончился без записи конца файла, он неполный";
    }
    return {};
}

std::string MessageOf(THexProblem problem, int line, const std::string& detail) {
    std::string text = line > 0 ? "Загрузка остановлена в строке " + IntToStr(line) + ": "
                                : "Загрузка не завершена: ";
    text += ProblemText(problem);
    if (!detail.empty())
        text += " (" + detail + ")";
    return text + ".";
}

// Accepts both cases of hex letters; -1 marks any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One record's fields.
struct TRecord {
    uint8_t Type = 0;
    uint16_t Offset = 0;
    std::vector<uint8_t> Data;
};

// The record of one line (without its line end); raises for a malformed one.
TRecord ParseRecord(std::string_view line, int lineNo) {
    if (line.empty() || line[0] != ':')
        throw EHexFileError(hpNotARecord, lineNo, 0, {});
    std::vector<uint8_t> bytes;
    // An odd count of digits after the colon is refused before the pair loop, so line[i + 1]
    // always stays within the line.
    if ((line.size() - 1) % 2 != 0)
        throw EHexFileError(hpBadLength, lineNo, 0, {});
    for (size_t i = 1; i < line.size(); i += 2) {
        const int high = HexDigit(line[i]);
        const int low = HexDigit(line[i + 1]);
        if (high < 0 || low < 0)
            throw EHexFileError(hpBadDigits, lineNo, 0,
                                "знак " + IntToStr(high < 0 ? i + 1 : i + 2));
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    // A record is its count byte, two address bytes, a type byte, count data bytes and a check
    // byte. An empty record therefore has 5 bytes, and the count byte must equal the total minus
    // 5.
    if (bytes.size() < 5 || bytes.size() != bytes[0] + 5u)
        throw EHexFileError(hpBadLength, lineNo, 0, {});
    uint8_t sum = 0;
    // Sums every byte except the check byte, modulo 256. The check byte must be its two's
    // complement: for the end record 00 0000 01 the sum is 01, so the expected byte is FF.
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    const uint8_t expected = static_cast<uint8_t>(0x100 - sum);
    if (bytes.back() != expected)
        throw EHexFileError(hpCheckByte, lineNo, 0,
                            "в файле " + IntToHex(bytes.back(), 2) + ", должна быть " +
                                IntToHex(expected, 2));
    TRecord record;
    // The address field is big-endian.
    record.Offset = static_cast<uint16_t>(bytes[1] * 256 + bytes[2]);
    record.Type = bytes[3];
    record.Data.assign(bytes.begin() + 4, bytes.end() - 1);
    return record;
}

// Strips the line end and trailing blanks.
std::string_view TrimEnd(std::string_view line) {
    // Removes the CR of CRLF line ends; the LF has already been split off by ReadIntelHex.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

class THexReader {
public:
    THexReader(TFirmwareImage& image, std::vector<THexDataRecord>* records)
        : image_(image), records_(records) {}

    void Line(std::string_view text, int lineNo) {
        // Empty lines are skipped even after the end record, so trailing blank lines are allowed.
        if (text.empty())
            return;
        // Checked before parsing, so any non-empty line after the end record reports hpAfterEnd,
        // even a malformed one.
        if (ended_)
            throw EHexFileError(hpAfterEnd, lineNo, 0, {});
        const TRecord record = ParseRecord(text, lineNo);
        switch (record.Type) {
        case 0x00:
            Data(record, lineNo);
            break;
        case 0x01:
            if (!record.Data.empty())
                throw EHexFileError(hpBadEnd, lineNo, 0, {});
            ended_ = true;
            break;
        case 0x02:
        case 0x04:
            if (record.Data.size() != 2 || record.Offset != 0)
                throw EHexFileError(hpBadAddressType, lineNo, 0, {});
            // Type 02 shifts its value left by 4 bits and type 04 by 16 bits: 02 with data 1000
            // and 04 with data 0001 both give base 0x10000. An explicit base also cancels a
            // pending wrap.
            base_ = (record.Data[0] * 256u + record.Data[1]) << (record.Type == 0x02 ? 4 : 16);
            wrapDue_ = false;
            break;
        case 0x03:
        case 0x05: // a start address: nothing to program
            if (record.Data.size() != 4)
                throw EHexFileError(hpBadAddressType, lineNo, 0, {});
            break;
        default:
            throw EHexFileError(hpUnknownType, lineNo, 0, "тип " + IntToHex(record.Type, 2));
        }
    }

    // The missing-data check comes first, so a file with neither data nor an end record reports
    // hpNoData.
    void End(int lines) {
        if (image_.Empty())
            throw EHexFileError(hpNoData, 0, 0, {});
        if (!ended_)
            throw EHexFileError(hpNoEnd, 0, 0, "строк в файле: " + IntToStr(lines));
    }

private:
    void Data(const TRecord& record, int lineNo) {
        // A file of more than 64 KiB without address records: its addresses run from FFFF on at
        // 0000 again, which is the next 64 KiB.
        if (wrapDue_ && record.Offset == 0)
            base_ += 0x10000;
        // Set when this record ends exactly at 0x10000. For example, offset FFF0 with 16 bytes is
        // followed by a record at offset 0000 that lands at base + 0x10000.
        wrapDue_ = record.Offset + record.Data.size() == 0x10000;
        const uint32_t first = base_ + record.Offset;
        // Offset FFF8 with 16 bytes reaches 0x10008 and crosses its window, so it is refused, as
        // is any byte at or past FlashSize.
        if (record.Offset + record.Data.size() > 0x10000 ||
            first + record.Data.size() > TFirmwareImage::FlashSize)
            throw EHexFileError(hpOutOfRange, lineNo, first, "адрес " + IntToHex(first, 5));
        for (size_t i = 0; i < record.Data.size(); ++i) {
            const uint32_t address = first + static_cast<uint32_t>(i);
            // Put refuses a byte whose address is already set. Bytes of this record before that
            // address are already placed and stay in the image.
            if (!image_.Put(address, record.Data[i]))
                throw EHexFileError(hpOverlap, lineNo, address, "адрес " + IntToHex(address, 5));
        }
        // A record is listed only after all of its bytes have been placed.
        if (records_)
            records_->push_back({lineNo, first, record.Data.size()});
    }

    TFirmwareImage& image_;
    std::vector<THexDataRecord>* records_;
    uint32_t base_ = 0;
    // The last data record ended at the end of its 64 KiB (FFFF) with no address record since.
    bool wrapDue_ = false;
    bool ended_ = false;
};

} // namespace

EHexFileError::EHexFileError(THexProblem problem, int line, uint32_t address, std::string detail)
    : Exception(MessageOf(problem, line, detail)), problem_(problem), line_(line),
      address_(address) {}

void ReadIntelHex(std::string_view text, TFirmwareImage& image,
                  std::vector<THexDataRecord>* records, int lineOffset) {
    THexReader reader(image, records);
    // Lines are numbered from lineOffset + 1, because the number is raised before each line.
    int lineNo = lineOffset;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++lineNo;
        reader.Line(TrimEnd(text.substr(start, end - start)), lineNo);
        // A final line feed ends the loop without producing an extra empty line; a last line with
        // no line feed still runs up to the end of the text.
        start = end + 1;
    }
    // The file's lines as an editor counts them: the lines before the text (a header) too.
    reader.End(lineNo);
}
