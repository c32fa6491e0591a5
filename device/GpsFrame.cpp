/*
 * Builds and reads the receiver's binary frames, which travel as hex text. Outgoing commands wrap
 * a payload with Build, which adds the start marker, the length with its high byte first, the
 * checksum and the end marker. For an incoming reply, ParseHexText turns the text into bytes,
 * Split cuts those bytes into frames that FrameAt accepts, and each reply parser picks the wanted
 * message with FindMessage. HasBrokenMessage looks at the start offsets that Split could not turn
 * into a frame, to tell a frame damaged on the line from one the receiver never sent. Frame spans
 * are offsets into the stream they came from.
 */
#include "device/GpsFrame.h"

#include "device/util/Helpers.h"

namespace {

constexpr uint8_t kStart1 = 0xA0;
constexpr uint8_t kStart2 = 0xA2;
constexpr uint8_t kEnd1 = 0xB0;
constexpr uint8_t kEnd2 = 0xB3;
// Two bytes each, so a 2-byte payload makes a 10-byte frame.
constexpr size_t kOverhead = 8; // start, length, checksum, end

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The well-formed frame of the given message, length and satellite, or null.
const TGpsFrameSpan* FindMessage(const TGpsBytes& Stream, const std::vector<TGpsFrameSpan>& Frames,
                                 uint8_t Id, size_t Length, int Satellite) {
    for (const auto& f : Frames) {
        // Split only yields frames that FrameAt accepted, and FrameAt rejects length 0, so Size
        // exceeds kOverhead and the payload is at least one byte. The payload starts 4 bytes in,
        // after the start and length bytes. A negative Satellite matches any satellite, and the
        // first matching frame wins.
        const size_t length = f.Size - kOverhead;
        const uint8_t* payload = Stream.data() + f.Offset + 4;
        if (length == Length && payload[0] == Id &&
            (Satellite < 0 || payload[1] == static_cast<uint8_t>(Satellite))) {
            return &f;
        }
    }
    return nullptr;
}

// True when a broken frame starts with the header of the given message and satellite: the
// receiver began that frame but it did not arrive whole.
bool HasBrokenMessage(const TGpsBytes& Stream, const std::vector<size_t>& Broken, size_t Length,
                      uint8_t Id, int Satellite) {
    // These are the first six bytes such a frame would carry. For AlmanacLength 30 and satellite 5
    // they are A0 A2 00 1E 0E 05. A broken start counts when these six bytes match, however much
    // of the frame follows; a start fewer than six bytes before the stream end can never match.
    const uint8_t header[] = {kStart1,
                              kStart2,
                              static_cast<uint8_t>(Length >> 8),
                              static_cast<uint8_t>(Length & 0xFF),
                              Id,
                              static_cast<uint8_t>(Satellite)};
    for (size_t at : Broken) {
        size_t k = 0;
        while (k < sizeof header && at + k < Stream.size() && Stream[at + k] == header[k]) {
            ++k;
        }
        if (k == sizeof header) {
            return true;
        }
    }
    return false;
}

std::string SpanText(const TGpsBytes& Stream, const TGpsFrameSpan& Span) {
    return TGpsFrame::HexText(Stream.data() + Span.Offset, Span.Size);
}

} // namespace

uint16_t TGpsFrame::Checksum(const uint8_t* Payload, size_t Size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < Size; ++i) {
        sum += Payload[i];
    }
    // Masking with 0x7FFF keeps the sum modulo 32768. For example, payload 90 00 sums to 0x90,
    // which is sent as 00 90.
    return static_cast<uint16_t>(sum & 0x7FFF);
}

TGpsBytes TGpsFrame::Build(const TGpsBytes& Payload) {
    const uint16_t ck = Checksum(Payload.data(), Payload.size());
    TGpsBytes frame;
    frame.reserve(Payload.size() + kOverhead);
    frame.push_back(kStart1);
    frame.push_back(kStart2);
    // High byte first, so a 24-byte payload gives 00 18.
    frame.push_back(static_cast<uint8_t>(Payload.size() >> 8));
    frame.push_back(static_cast<uint8_t>(Payload.size() & 0xFF));
    frame.insert(frame.end(), Payload.begin(), Payload.end());
    frame.push_back(static_cast<uint8_t>(ck >> 8));
    frame.push_back(static_cast<uint8_t>(ck & 0xFF));
    frame.push_back(kEnd1);
    frame.push_back(kEnd2);
    return frame;
}

std::string TGpsFrame::HexText(const uint8_t* Bytes, size_t Size) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(Size * 3);
    for (size_t i = 0; i < Size; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += kDigits[Bytes[i] >> 4];
        text += kDigits[Bytes[i] & 0x0F];
    }
    return text;
}

bool TGpsFrame::ParseHexText(std::string_view Text, TGpsBytes& Bytes) {
    Bytes.clear();
    Bytes.reserve(Text.size() / 3 + 1);
    size_t i = 0;
    while (i < Text.size()) {
        if (IsSpace(Text[i])) {
            ++i;
            continue;
        }
        // A single hex digit at the end of the text is a broken group.
        if (i + 1 >= Text.size()) {
            return false;
        }
        const int hi = HexDigitValue(Text[i]);
        const int lo = HexDigitValue(Text[i + 1]);
        // A group must be followed by white space or the end of the text, so "A0A2" fails. Text
        // that is empty or all blanks succeeds with no bytes.
        if (hi < 0 || lo < 0 || (i + 2 < Text.size() && !IsSpace(Text[i + 2]))) {
            return false;
        }
        Bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

bool TGpsFrame::FrameAt(const TGpsBytes& Bytes, size_t Offset, size_t& Size) {
    if (Offset + kOverhead > Bytes.size() || Bytes[Offset] != kStart1 ||
        Bytes[Offset + 1] != kStart2) {
        return false;
    }
    const size_t length = (size_t{Bytes[Offset + 2]} << 8) | Bytes[Offset + 3];
    // The first test guarantees Offset + 8 <= size, so the subtraction cannot wrap. Writing it
    // this way keeps Offset + length from overflowing.
    if (length == 0 || length > MaxPayload || Bytes.size() - Offset < length + kOverhead) {
        return false;
    }
    const uint8_t* payload = Bytes.data() + Offset + 4;
    // The checksum sits right after the payload, high byte first, and the end marker follows it.
    const size_t ck = (size_t{payload[length]} << 8) | payload[length + 1];
    if (ck != Checksum(payload, length) || payload[length + 2] != kEnd1 ||
        payload[length + 3] != kEnd2) {
        return false;
    }
    Size = length + kOverhead;
    return true;
}

std::vector<TGpsFrameSpan> TGpsFrame::Split(const TGpsBytes& Stream, std::vector<size_t>* Broken) {
    std::vector<TGpsFrameSpan> frames;
    size_t i = 0;
    // After a frame is accepted, the walk jumps past all of it, so start bytes inside its payload
    // are never taken as a frame. After a start is rejected, the walk moves one byte only, so a
    // sound frame beginning inside the span the broken one claimed is still found.
    while (i + 1 < Stream.size()) {
        if (Stream[i] != kStart1 || Stream[i + 1] != kStart2) {
            ++i;
            continue;
        }
        size_t size = 0;
        if (FrameAt(Stream, i, size)) {
            frames.push_back({i, size});
            i += size;
            continue;
        }
        if (Broken) {
            Broken->push_back(i);
        }
        ++i;
    }
    return frames;
}

bool TGpsFrame::ParseFrameText(std::string_view Text, TGpsBytes& Payload) {
    TGpsBytes bytes;
    size_t size = 0;
    // The size comparison rejects text that holds bytes after the frame.
    if (!ParseHexText(Text, bytes) || !FrameAt(bytes, 0, size) || size != bytes.size()) {
        return false;
    }
    // This drops the 4 header bytes and the 4 trailer bytes.
    Payload.assign(bytes.begin() + 4, bytes.end() - 4);
    return true;
}

TGpsBytes TGpsFrame::PollClockStatus() {
    return Build({PollClockStatusId, 0x00});
}

TGpsBytes TGpsFrame::PollAlmanac() {
    return Build({PollAlmanacId, 0x00});
}

TGpsBytes TGpsFrame::PollEphemeris() {
    return Build({PollEphemerisId, 0x00, 0x00});
}

TGpsBytes TGpsFrame::SwitchToNmea() {
    // The text protocol's sentence rates, each with its checksum flag, as the unit's firmware
    // expects them, and 9600 bit/s.
    return Build({SwitchToNmeaId, 0x02, 0x01, 0x01, 0x00, 0x01, 0x05, 0x01,
                  0x05,           0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01,
                  0x00,           0x01, 0x00, 0x01, 0x00, 0x01, 0x25, 0x80});
}

TGpsBytes TGpsFrame::InitDataSource(const TGpsBytes& Aiding) {
    // A fixed approximate position (ECEF metres), then the caller's clock drift, time of week and
    // week, 12 channels and the reset configuration.
    TGpsBytes payload = {
        InitDataSourceId, 0x00, 0x2A, 0x1E, 0x65, 0x00, 0x18, 0xBD, 0xCB, 0x00, 0x53, 0xE4, 0xE4};
    // Aiding is inserted as given, with no check of its length. The payload has the layout the
    // header describes only when the caller passes those 10 bytes.
    payload.insert(payload.end(), Aiding.begin(), Aiding.end());
    payload.push_back(0x0C);
    payload.push_back(0x03);
    return Build(payload);
}

TGpsBytes TGpsFrame::SetAlmanac(const TGpsBytes& Data) {
    TGpsBytes payload;
    payload.reserve(Data.size() + 1);
    // The length of Data is not checked here.
    payload.push_back(SetAlmanacId);
    payload.insert(payload.end(), Data.begin(), Data.end());
    return Build(payload);
}

TGpsBytes TGpsFrame::SetEphemeris(const TGpsBytes& Data) {
    TGpsBytes payload;
    payload.reserve(Data.size() + 1);
    payload.push_back(SetEphemerisId);
    payload.insert(payload.end(), Data.begin(), Data.end());
    return Build(payload);
}

bool TGpsFrame::ParseClockStatus(std::string_view Reply, std::string& WeekAndTime,
                                 std::string& Drift) {
    TGpsBytes stream;
    if (!ParseHexText(Reply, stream)) {
        return false;
    }
    const auto frames = Split(stream);
    // Any satellite byte is accepted, and the first clock status frame found is used.
    const TGpsFrameSpan* f = FindMessage(stream, frames, ClockStatusId, ClockStatusLength, -1);
    if (!f) {
        return false;
    }
    const uint8_t* payload = stream.data() + f->Offset + 4;
    // payload[0] is the id. ClockStatusLength of 20 keeps the reads of bytes 1 to 11 inside the
    // payload.
    WeekAndTime = HexText(payload + 1, 6); // week (2), time of week (4)
    Drift = HexText(payload + 8, 4);       // after one byte that is not used
    return true;
}

bool TGpsFrame::ParseAlmanac(std::string_view Reply, std::vector<std::string>& Lines,
                             std::vector<int>* Damaged) {
    TGpsBytes stream;
    if (!ParseHexText(Reply, stream)) {
        return false;
    }
    std::vector<size_t> broken;
    const auto frames = Split(stream, &broken);
    // Lines is appended to, never cleared. A satellite without a sound frame makes the result
    // false whether it was damaged or never sent. Only those with a broken start go to Damaged.
    bool all = true;
    for (int sv = 1; sv <= SatelliteCount; ++sv) {
        if (const TGpsFrameSpan* f = FindMessage(stream, frames, AlmanacId, AlmanacLength, sv)) {
            Lines.push_back(SpanText(stream, *f));
            continue;
        }
        all = false;
        if (Damaged && HasBrokenMessage(stream, broken, AlmanacLength, AlmanacId, sv)) {
            Damaged->push_back(sv);
        }
    }
    return all;
}

bool TGpsFrame::ParseEphemeris(std::string_view Reply, std::vector<std::string>& Lines) {
    TGpsBytes stream;
    if (!ParseHexText(Reply, stream)) {
        return false;
    }
    std::vector<size_t> broken;
    const auto frames = Split(stream, &broken);
    // Unlike the almanac, a satellite with no frame at all does not fail the parse. Only a start
    // that did not become a sound frame does.
    bool ok = true;
    for (int sv = 1; sv <= SatelliteCount; ++sv) {
        if (const TGpsFrameSpan* f =
                FindMessage(stream, frames, EphemerisId, EphemerisLength, sv)) {
            Lines.push_back(SpanText(stream, *f));
        } else if (HasBrokenMessage(stream, broken, EphemerisLength, EphemerisId, sv)) {
            ok = false;
        }
    }
    return ok;
}
