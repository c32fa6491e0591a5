/*
 * Simulates the receiver that sits behind the unit's pass-through. After "GPSACCESS_ON" is
 * accepted, each raw byte from the line goes to Input. Input watches for the switch-off word and
 * otherwise passes the byte to TextByte in text mode or to the frames_ buffer in binary mode.
 * ParseFrames cuts complete A0 A2 … B0 B3 frames out of that buffer, records each payload and
 * hands it to Handle. Handle answers polls through Send and Frame, or stores written data, and
 * consults the fault switches loseNext_, cutNext_ and answerClock_ on the way. Leave undoes the
 * pass-through, and Chatter runs a one-second timer chain guarded by alive_.
 */
#include "tools/unitsim/GpsReceiverModel.h"

#include <cstdio>

namespace {

// The carriage return is part of the match, so "GPSACCESS_OFF" without "\r" never ends the
// pass-through; the word's 14 characters also fix the size of the window recent_.
const std::string kOffWord = "GPSACCESS_OFF\r";
// ParseFrames waits for length + 8 bytes, so without this bound a corrupt length field near 65535
// would stall parsing until that many bytes arrived.
constexpr size_t kLongestFrame = 2048; // longer length fields are noise

// The checksum of a text sentence: XOR of the characters between "$" and "*".
bool SentenceChecksumHolds(const std::string& sentence) {
    const size_t star = sentence.find('*');
    // Exactly two characters must follow "*", so the sentence has to reach this check without its
    // "\r\n", as TextByte delivers it.
    if (sentence.empty() || sentence[0] != '$' || star == std::string::npos ||
        star + 3 != sentence.size()) {
        return false;
    }
    unsigned x = 0;
    for (size_t i = 1; i < star; ++i) {
        x ^= static_cast<unsigned char>(sentence[i]);
    }
    char hex[3];
    // Uppercase hex is produced, so a lowercase checksum such as "*0d" fails the exact compare
    // below.
    std::snprintf(hex, sizeof hex, "%02X", x);
    return sentence.compare(star + 1, 2, hex) == 0;
}

// Builds a full output sentence; for body "A" the XOR is 0x41 and the result is "$A*41\r\n".
std::string Sentence(const std::string& body) {
    unsigned x = 0;
    for (char c : body) {
        x ^= static_cast<unsigned char>(c);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", x);
    return "$" + body + tail;
}

// Appends the low `count` bytes most significant first: PutBig(b, 0x1234, 2) appends 0x12, 0x34,
// and higher bytes are dropped.
void PutBig(TGpsReceiverModel::TBytes& bytes, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace

TGpsReceiverModel::TGpsReceiverModel(TSimUnit& unit)
    : unit_(unit), alive_(std::make_shared<bool>(true)) {
    // The first byte, sv * 7, differs for each sv from 1 to 32, so no two generated almanacs are
    // equal.
    for (int sv = 1; sv <= Satellites; ++sv) {
        TBytes data;
        for (int i = 0; i < 28; ++i) {
            data.push_back(static_cast<uint8_t>(sv * 7 + i * 13));
        }
        almanac_[sv - 1] = data;
    }
    for (int sv : {2, 5, 7, 13, 21, 30}) {
        ephemeris_[sv - 1] = MadeEphemeris(sv);
    }
    // Entering pass-through drops any half line, off-word window and frame bytes from an earlier
    // session and routes raw input to Input; binary_ is not reset, so the protocol mode carries
    // over.
    unit_.RegisterWord("GPSACCESS_ON", [this](const TUnitRequest&) {
        passThrough_ = true;
        text_.clear();
        recent_.clear();
        frames_.clear();
        unit_.SetRawInput([this](std::string_view bytes) { Input(bytes); });
        return TUnitReply::Ok();
    });
    // Outside the pass-through the switch-off is simply confirmed (a repeated try).
    unit_.RegisterWord("GPSACCESS_OFF", [](const TUnitRequest&) { return TUnitReply::Ok(); });
}

TGpsReceiverModel::TBytes TGpsReceiverModel::MadeEphemeris(int satellite) {
    TBytes data;
    for (int i = 0; i < 90; ++i) {
        data.push_back(static_cast<uint8_t>(satellite * 11 + i * 5));
    }
    return data;
}

// Rewrites all 32 slots: 0 empties every one, and 32 or more fills every one.
void TGpsReceiverModel::SetEphemerisCount(int satellites) {
    for (int sv = 1; sv <= Satellites; ++sv) {
        ephemeris_[sv - 1] = sv <= satellites ? MadeEphemeris(sv) : TBytes{};
    }
}

// Clearing the flag makes a pending Chatter tick return untouched; the raw-input hook is removed
// only while this model holds it.
TGpsReceiverModel::~TGpsReceiverModel() {
    *alive_ = false;
    if (passThrough_) {
        unit_.SetRawInput(nullptr);
    }
}

void TGpsReceiverModel::SetClock(uint16_t week, uint32_t timeOfWeek, int32_t drift) {
    week_ = week;
    timeOfWeek_ = timeOfWeek;
    drift_ = drift;
}

void TGpsReceiverModel::SetAlmanac(int satellite, TBytes data) {
    almanac_.at(satellite - 1) = std::move(data);
}

void TGpsReceiverModel::SetEphemeris(int satellite, TBytes data) {
    ephemeris_.at(satellite - 1) = std::move(data);
}

void TGpsReceiverModel::ClearData() {
    for (auto& a : almanac_) {
        a.clear();
    }
    for (auto& e : ephemeris_) {
        e.clear();
    }
}

void TGpsReceiverModel::ClearRecords() {
    received_.clear();
    writtenEphemeris_.clear();
    initData_.clear();
    almanacWrites_ = 0;
    badFrames_ = 0;
}

// A chain starts only on an off-to-on change, so repeated SetChatter(true) calls do not stack
// timers; switching off lets the pending tick end the chain.
void TGpsReceiverModel::SetChatter(bool on) {
    const bool start = on && !chatter_;
    chatter_ = on;
    if (start) {
        Chatter();
    }
}

void TGpsReceiverModel::Chatter() {
    std::weak_ptr<bool> alive = alive_;
    unit_.Host().Schedule(1000, [this, alive] {
        const auto lock = alive.lock();
        if (!lock || !*lock || !chatter_) {
            return;
        }
        // Outside the pass-through nothing is sent but the chain continues, so chatter resumes
        // after the next "GPSACCESS_ON".
        if (passThrough_ && !binary_) {
            unit_.Emit(Sentence("GPGGA,123519,5956.1234,N,03018.5000,E,1,08,0.9,45.4,M,,M,,"));
        } else if (passThrough_) {
            Send(TBytes(41, 0x00)); // a navigation message the configurator does not poll
        }
        Chatter();
    });
}

// Payload {0x90} gives A0 A2 00 01 90 00 90 B0 B3: marker, big-endian length, payload, 15-bit byte
// sum, end marker.
TGpsReceiverModel::TBytes TGpsReceiverModel::Frame(const TBytes& payload) {
    TBytes frame{0xA0, 0xA2};
    PutBig(frame, static_cast<uint32_t>(payload.size()), 2);
    frame.insert(frame.end(), payload.begin(), payload.end());
    uint32_t sum = 0;
    for (uint8_t b : payload) {
        sum += b;
    }
    PutBig(frame, sum & 0x7FFF, 2);
    frame.push_back(0xB0);
    frame.push_back(0xB3);
    return frame;
}

void TGpsReceiverModel::Input(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        recent_ += c;
        // Trims recent_ to the last 14 bytes, so the equality test below means the stream just
        // ended with the word.
        if (recent_.size() > kOffWord.size()) {
            recent_.erase(0, recent_.size() - kOffWord.size());
        }
        if (recent_ == kOffWord) {
            // The unit spots its switch-off in what the pass-through carries; a fault aimed at it
            // leaves the receiver on the line.
            const TUnitFaults& faults = unit_.Faults();
            if (faults.SilentKeyword == "GPSACCESS_OFF" ||
                faults.RefuseKeyword == "GPSACCESS_OFF") {
                // Clearing the window means a retried switch-off needs all 14 bytes again; the
                // "\r" that completed the word is not passed to the receiver.
                recent_.clear();
                if (faults.RefuseKeyword == "GPSACCESS_OFF")
                    unit_.Reply(TUnitReply::Error());
                continue;
            }
            // Leave has emptied frames_, so returning here skips ParseFrames for this chunk.
            Leave(bytes.substr(i + 1));
            return;
        }
        if (binary_) {
            frames_.push_back(static_cast<uint8_t>(c));
        } else {
            TextByte(c);
        }
    }
    // Parsing runs once per chunk after all its bytes are buffered, so a frame split across chunks
    // completes on a later call.
    if (binary_) {
        ParseFrames();
    }
}

void TGpsReceiverModel::TextByte(char c) {
    // A line without an end that grows past 256 characters is thrown away and collection restarts.
    if (c != '\r' && c != '\n') {
        text_ += c;
        if (text_.size() > 256) {
            text_.clear();
        }
        return;
    }
    const std::string line = std::move(text_);
    text_.clear();
    // Only the "$PSRF100,0," prefix and the checksum are checked; the remaining fields and every
    // other line are ignored.
    if (line.rfind("$PSRF100,0,", 0) == 0 && SentenceChecksumHolds(line)) {
        binary_ = true;
        frames_.clear();
    }
}

void TGpsReceiverModel::ParseFrames() {
    for (;;) {
        size_t start = 0;
        while (start + 1 < frames_.size() &&
               !(frames_[start] == 0xA0 && frames_[start + 1] == 0xA2)) {
            ++start;
        }
        // With no marker, everything is discarded except a trailing A0 whose A2 may come in the
        // next chunk.
        if (start + 1 >= frames_.size()) {
            // Keep a lone A0 that may begin a frame.
            const bool keepLast = !frames_.empty() && frames_.back() == 0xA0;
            frames_.erase(frames_.begin(), frames_.end() - (keepLast ? 1 : 0));
            return;
        }
        frames_.erase(frames_.begin(), frames_.begin() + static_cast<long>(start));
        if (frames_.size() < 4) {
            return;
        }
        const size_t length = (size_t{frames_[2]} << 8) | frames_[3];
        // Only one byte is dropped on a bad length, checksum or end marker, so a real frame start
        // hidden inside the rejected bytes is still found.
        if (length == 0 || length > kLongestFrame) {
            ++badFrames_;
            frames_.erase(frames_.begin());
            continue;
        }
        // An incomplete frame stays buffered until it has length + 8 bytes in all.
        if (frames_.size() < length + 8) {
            return;
        }
        uint32_t sum = 0;
        for (size_t i = 0; i < length; ++i) {
            sum += frames_[4 + i];
        }
        const uint32_t ck = (uint32_t{frames_[4 + length]} << 8) | frames_[5 + length];
        if (ck != (sum & 0x7FFF) || frames_[6 + length] != 0xB0 || frames_[7 + length] != 0xB3) {
            ++badFrames_;
            frames_.erase(frames_.begin());
            continue;
        }
        const TBytes payload(frames_.begin() + 4, frames_.begin() + 4 + static_cast<long>(length));
        frames_.erase(frames_.begin(), frames_.begin() + static_cast<long>(length + 8));
        received_.push_back(payload);
        Handle(payload);
    }
}

void TGpsReceiverModel::Handle(const TBytes& p) {
    // The id is taken out of loseNext_, so only this poll loses its replies, every frame of a
    // multi-frame almanac answer included; losing_ is cleared again at the end.
    losing_ = loseNext_.erase(p[0]) != 0;
    switch (p[0]) {
    case 0x90: // poll clock status
        if (answerClock_) {
            TBytes reply{0x07};
            PutBig(reply, week_, 2);
            PutBig(reply, timeOfWeek_, 4);
            reply.push_back(8); // satellites in use
            PutBig(reply, static_cast<uint32_t>(drift_), 4);
            PutBig(reply, 100000, 4);                   // clock bias
            // With the default timeOfWeek_ 12345678 this gives 12345678 / 100 * 1000 = 123456000;
            // the integer division drops the last two digits first.
            PutBig(reply, timeOfWeek_ / 100 * 1000, 4); // GPS time, whole seconds in ms
            Send(reply);
        }
        break;
    case 0x92: // poll almanac: every satellite the receiver has
        for (int sv = 1; sv <= Satellites; ++sv) {
            if (!almanac_[sv - 1].empty()) {
                TBytes reply{0x0E, static_cast<uint8_t>(sv)};
                reply.insert(reply.end(), almanac_[sv - 1].begin(), almanac_[sv - 1].end());
                Send(reply);
            }
        }
        break;
    case 0x93: // poll ephemeris: one satellite, or all with 0
        for (int sv = 1; sv <= Satellites; ++sv) {
            // A payload of just the id, or a second byte of 0, selects every satellite; a named
            // satellite without ephemeris gets no reply at all.
            if (!ephemeris_[sv - 1].empty() && (p.size() < 2 || p[1] == 0 || p[1] == sv)) {
                TBytes reply{0x0F, static_cast<uint8_t>(sv)};
                reply.insert(reply.end(), ephemeris_[sv - 1].begin(), ephemeris_[sv - 1].end());
                Send(reply);
            }
        }
        break;
    case 0x82: // set almanac: 28 bytes for each of the 32 satellites
        // Any size other than 897 (id plus 32 × 28) is ignored, leaving both the almanac and
        // AlmanacWrites unchanged.
        if (p.size() == 1 + Satellites * 28) {
            ++almanacWrites_;
            for (int sv = 1; sv <= Satellites; ++sv) {
                const auto from = p.begin() + 1 + (sv - 1) * 28;
                almanac_[sv - 1].assign(from, from + 28);
            }
        }
        break;
    case 0x95: // set ephemeris
        // Written ephemeris is only recorded; the data answered to polls stays as it was.
        if (p.size() == 91) {
            writtenEphemeris_.emplace_back(p.begin() + 1, p.end());
        }
        break;
    case 0x80: // initialise data source
        initData_ = p;
        break;
    case 0x81: // back to the text protocol
        binary_ = false;
        frames_.clear();
        text_.clear();
        break;
    default:
        break;
    }
    losing_ = false;
}

void TGpsReceiverModel::Send(const TBytes& payload) {
    if (losing_)
        return;
    TBytes frame = Frame(payload);
    // The cut keys on the reply's own id, such as 0x0E for almanac data, applies once, and keeps
    // half the bytes, so the end marker never arrives.
    if (cutNext_.erase(payload[0])) {
        frame.resize(frame.size() / 2);
    }
    unit_.Emit(std::string(frame.begin(), frame.end()), replyDelayMs_);
}

// State and hook are cleared before "OK"; any bytes that followed the word in the same chunk are
// then fed to the unit as ordinary input.
void TGpsReceiverModel::Leave(std::string_view rest) {
    passThrough_ = false;
    text_.clear();
    frames_.clear();
    recent_.clear();
    unit_.SetRawInput(nullptr);
    unit_.Reply(TUnitReply::Ok());
    if (!rest.empty()) {
        unit_.Feed(rest);
    }
}
