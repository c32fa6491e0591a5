#include "regex/RegexPrefilter.h"

#include <algorithm>
#include <cstring>

namespace regex_program {

namespace {

// How often each byte turns up in the text the engine searches: logs and replies of the unit,
// English and Windows-1251 Russian words, numbers and dates. Only the order matters: a key is the
// offset whose set adds up to the least.
struct ByteWeights {
    unsigned weight[256];

    ByteWeights() {
        std::fill(std::begin(weight), std::end(weight), 1u);
        // Letters from the most to the least frequent, each a step rarer than the one before.
        auto rank = [this](const char* letters, unsigned top, unsigned step) {
            unsigned w = top;
            for (const char* p = letters; *p; ++p) {
                const auto c = static_cast<uint8_t>(*p);
                weight[c] = std::max(w, 2u);
                // The capital (Latin, or Cyrillic 0xE0-0xFF -> 0xC0-0xDF) is far rarer.
                const int upper = c >= 'a' && c <= 'z' ? c - 32 : c >= 0xE0 ? c - 32 : -1;
                if (upper >= 0)
                    weight[upper] = std::max(w / 8, 2u);
                w = w > step ? w - step : 1;
            }
        };
        rank("etaoinsrhldcumfpgwybvkxjqz", 100, 4);
        // о е а и н т с р в л к м д п у я ы ь г з б ч й х ж ш ю ц щ э ф ъ
        rank("\xEE\xE5\xE0\xE8\xED\xF2\xF1\xF0\xE2\xEB\xEA\xEC\xE4\xEF\xF3\xFF\xFB\xFC\xE3\xE7"
             "\xE1\xF7\xE9\xF5\xE6\xF8\xFE\xF6\xF9\xFD\xF4\xFA",
             90, 3);
        weight[0xB8] = weight[0xA8] = 2; // ё Ё
        for (int c = '0'; c <= '9'; ++c)
            weight[c] = 30;
        auto set = [this](const char* chars, unsigned w) {
            for (const char* p = chars; *p; ++p)
                weight[static_cast<uint8_t>(*p)] = w;
        };
        set(" ", 180);
        set("\n.", 15);
        set("\r,", 10);
        set(":", 8);
        set("-", 6);
        set("\t=_/", 3);
    }
};

unsigned SetWeight(const bool* set) {
    static const ByteWeights weights;
    unsigned sum = 0;
    for (int c = 0; c < 256; ++c)
        if (set[c])
            sum += weights.weight[c];
    return sum;
}

// The set as at most three ranges of bytes; count 0 when it takes more.
PrefixScan::KeyRanges RangesOf(const bool* set) {
    PrefixScan::KeyRanges r;
    for (int c = 0; c < 256;) {
        if (!set[c]) {
            ++c;
            continue;
        }
        int last = c;
        while (last + 1 < 256 && set[last + 1])
            ++last;
        if (r.count == 3)
            return PrefixScan::KeyRanges{};
        r.low[r.count] = static_cast<uint8_t>(c);
        r.high[r.count] = static_cast<uint8_t>(last);
        ++r.count;
        c = last + 1;
    }
    return r;
}

// Collects the byte sets of the first offsets of every path from a node. A path that reaches the
// end of the program, a back-reference or a counted loop of a general item at offset k makes k
// the limit: past it a match holds nothing known. A walk that takes too many steps (alternatives
// inside repeats multiply the paths) gives up with limit 0.
class PrefixWalk {
public:
    explicit PrefixWalk(const PrefilterAnalysis& analysis) : analysis_(analysis) {}

    void Walk(const uint8_t* node, int offset);
    int Limit() const { return limit_; }
    const bool* SetAt(int offset) const { return sets_[offset]; }

private:
    void WalkRepeat(const uint8_t* node, int offset);
    void Stop(int offset) { limit_ = std::min(limit_, offset); }

    static constexpr int kStepBudget = 20000;

    const PrefilterAnalysis& analysis_;
    bool sets_[kMaxPrefix][256] = {};
    int limit_ = kMaxPrefix;
    int steps_ = 0;
};

void PrefixWalk::Walk(const uint8_t* node, int offset) {
    for (; node && offset < limit_; node = NextNode(node)) {
        if (++steps_ > kStepBudget) {
            limit_ = 0;
            return;
        }
        const uint8_t op = *node;
        if (IsRepeat(op)) {
            WalkRepeat(node, offset);
            return;
        }
        switch (op) {
        case opLiteral:
        case opLiteralNoCase:
            for (const uint8_t* c = Operand(node); *c && offset < limit_; ++c, ++offset) {
                sets_[offset][*c] = true;
                if (op == opLiteralNoCase)
                    sets_[offset][analysis_.CaseOf(*c)] = true;
            }
            break;
        case opAnyChar:
        case opAnyCharMulti:
        case opDigit:
        case opNonDigit:
        case opSetTiny:
        case opNotSetTiny:
        case opSetFull:
            analysis_.AddItemChars(node, sets_[offset]);
            ++offset;
            break;
        case opAlternative: {
            const uint8_t* next = NextNode(node);
            if (next && *next == opAlternative) {
                for (const uint8_t* alt = node; alt && *alt == opAlternative; alt = NextNode(alt))
                    Walk(Operand(alt), offset);
                return;
            }
            Walk(Operand(node), offset);
            return;
        }
        case opLineStart:
        case opLineEnd:
        case opLineStartMulti:
        case opLineEndMulti:
        case opWordBoundary:
        case opNotWordBoundary:
        case opBack:
        case opEmpty:
        case opComment:
            break; // takes no character: what follows stands at the same offset
        default:
            if (IsOpen(op) || IsClose(op))
                break;
            Stop(offset); // the end, a back-reference or a counted loop of a general item
            return;
        }
    }
    if (!node)
        Stop(offset);
}

// n repetitions put the item's characters at the n offsets from `offset` and the rest of the
// chain at offset + n.
void PrefixWalk::WalkRepeat(const uint8_t* node, int offset) {
    const RepeatBounds r = BoundsOf(node);
    if (*r.item == opBackRef || *r.item == opBackRefNoCase) {
        Stop(offset);
        return;
    }
    bool item[256] = {};
    analysis_.AddItemChars(r.item, item);
    const int reach = static_cast<int>(std::min<int64_t>(r.max, limit_ - offset));
    for (int k = 0; k < reach; ++k)
        for (int c = 0; c < 256; ++c)
            sets_[offset + k][c] = sets_[offset + k][c] || item[c];
    for (int64_t n = r.min; n <= r.max && offset + n < limit_; ++n)
        Walk(NextNode(node), offset + static_cast<int>(n));
}

// A node that takes no character and leaves the attempt as it is: what follows it stands at the
// same place. Group marks count when no back-reference can read them.
bool IsTransparent(const uint8_t* node, bool groupsRead) {
    const uint8_t op = *node;
    return op == opComment || op == opEmpty || (!groupsRead && (IsOpen(op) || IsClose(op)));
}

// The first node from `node` on that takes a character or asserts something: past transparent
// nodes and into a lone alternative (a group's body).
const uint8_t* FirstActive(const uint8_t* node, bool groupsRead) {
    while (node) {
        const uint8_t* next = NextNode(node);
        if (IsTransparent(node, groupsRead))
            node = next;
        else if (*node == opAlternative && !(next && *next == opAlternative))
            node = Operand(node);
        else
            break;
    }
    return node;
}

// The number of characters every match of the chain from `node` takes when the chain is one
// path of single characters: literals, one-character items and their fixed counts, past comments
// and into lone alternatives. -1 for anything else: a choice, a variable count, an assertion, a
// group mark, a back-reference or "." without modifier s, which looks at its neighbour under a
// paired line separator.
int FixedWidth(const uint8_t* node) {
    int width = 0;
    for (; node; node = NextNode(node)) {
        switch (*node) {
        case opEnd:
            return width;
        case opLiteral:
        case opLiteralNoCase:
            width += static_cast<int>(std::strlen(reinterpret_cast<const char*>(Operand(node))));
            break;
        case opAnyChar:
        case opDigit:
        case opNonDigit:
        case opSetTiny:
        case opNotSetTiny:
        case opSetFull:
            ++width;
            break;
        case opRepeat:
        case opRepeatLazy: {
            const uint8_t item = *RepeatItem(node);
            if (CountMin(node) != CountMax(node) || CountMax(node) > kMaxPrefix ||
                item == opBackRef || item == opBackRefNoCase)
                return -1;
            width += CountMin(node);
            break;
        }
        case opAlternative: {
            const uint8_t* next = NextNode(node);
            if (next && *next == opAlternative)
                return -1;
            const int rest = FixedWidth(Operand(node));
            return rest < 0 ? -1 : width + rest;
        }
        case opEmpty:
        case opComment:
            break;
        default:
            return -1;
        }
        if (width > kMaxPrefix)
            return -1;
    }
    return -1;
}

bool HoldsBackReference(const RegexProgram& program) {
    for (size_t pos = 1; pos + kHeaderSize <= program.code.size();) {
        const uint8_t* node = program.code.data() + pos;
        if (*node == opBackRef || *node == opBackRefNoCase)
            return true;
        const int size = NodeSize(node);
        if (size == 0)
            return true; // cannot happen; assume the worst
        pos += static_cast<size_t>(size);
    }
    return false;
}

} // namespace

PrefilterAnalysis::PrefilterAnalysis(const uint8_t* caseTable, const std::string& lineBreakChars)
    : caseTable_(caseTable) {
    for (unsigned char c : lineBreakChars)
        lineBreaks_[c] = true;
}

void PrefilterAnalysis::Run(RegexProgram& program) const {
    FindPrefix(program);
    FindLeadingRun(program);
}

void PrefilterAnalysis::AddItemChars(const uint8_t* node, bool* set) const {
    const uint8_t op = *node;
    const uint8_t* opnd = Operand(node);
    switch (op) {
    case opLiteral:
        set[opnd[0]] = true;
        return;
    case opLiteralNoCase:
        set[opnd[0]] = true;
        set[CaseOf(opnd[0])] = true;
        return;
    case opSetTiny:
        set[opnd[0]] = set[opnd[1]] = set[opnd[2]] = true;
        return;
    default:
        break;
    }
    for (int c = 0; c < 256; ++c) {
        bool member;
        switch (op) {
        case opAnyChar:
            member = true;
            break;
        case opAnyCharMulti:
            member = !lineBreaks_[c];
            break;
        case opDigit:
            member = IsDigit(c);
            break;
        case opNonDigit:
            member = !IsDigit(c);
            break;
        case opSetFull:
            member = ((opnd[c >> 3] >> (c & 7)) & 1) != 0;
            break;
        default: // opNotSetTiny
            member = c != opnd[0] && c != opnd[1] && c != opnd[2];
            break;
        }
        set[c] = set[c] || member;
    }
}

void PrefilterAnalysis::FindPrefix(RegexProgram& program) const {
    PrefixWalk walk(*this);
    walk.Walk(program.FirstNode(), 0);
    PrefixScan& scan = program.prefix;
    scan.length = walk.Limit();
    for (int k = 0; k < scan.length; ++k)
        std::memcpy(scan.sets[k], walk.SetAt(k), 256);
    ChooseKeys(scan);
    program.prefixIsMatch = scan.length > 0 && FixedWidth(program.FirstNode()) == scan.length;
}

void PrefilterAnalysis::ScanOfLiteral(const uint8_t* node, PrefixScan& scan) const {
    const uint8_t* text = Operand(node);
    const int length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
    scan.length = std::min(length, kMaxPrefix);
    for (int k = 0; k < scan.length; ++k) {
        scan.sets[k][text[k]] = true;
        if (*node == opLiteralNoCase)
            scan.sets[k][CaseOf(text[k])] = true;
    }
    ChooseKeys(scan);
}

// The leading run: past nodes that take nothing, the attempt's first node is an unbounded repeat
// of a one-character item. Nothing before it may depend on where the attempt started, which
// rules out group marks when a back-reference could read them.
void PrefilterAnalysis::FindLeadingRun(RegexProgram& program) const {
    const bool groupsRead = HoldsBackReference(program);
    const uint8_t* node = FirstActive(program.Entry(), groupsRead);
    if (!node || !IsRepeat(*node))
        return;
    const RepeatBounds r = BoundsOf(node);
    if (r.max != kInfinite || *r.item == opBackRef || *r.item == opBackRefNoCase)
        return;
    program.leadingRun = static_cast<int>(node - program.code.data());
    program.runMin = r.min;
    AddItemChars(r.item, program.runChars);

    const uint8_t* next = FirstActive(NextNode(node), groupsRead);
    program.runIsMatch = next && *next == opEnd && !r.lazy && program.groupCount == 0;
    if (next && (*next == opLiteral || *next == opLiteralNoCase)) {
        program.runLiteral = static_cast<int>(next - program.code.data());
        ScanOfLiteral(next, program.literalScan);
    }
}

void ChooseKeys(PrefixScan& scan) {
    scan.keys[0] = scan.keys[1] = -1;
    scan.ranges[0] = scan.ranges[1] = PrefixScan::KeyRanges{};
    bool all[256];
    std::fill(std::begin(all), std::end(all), true);
    const unsigned total = SetWeight(all);
    // A key must leave out at least half of ordinary text to pay for looking at it.
    unsigned weights[kMaxPrefix];
    PrefixScan::KeyRanges ranges[kMaxPrefix];
    for (int k = 0; k < scan.length; ++k) {
        weights[k] = SetWeight(scan.sets[k]);
        ranges[k] = RangesOf(scan.sets[k]);
    }
    auto rarest = [&](bool rangesOnly, int other) {
        int best = -1;
        for (int k = 0; k < scan.length; ++k) {
            if (k == other || weights[k] * 2 > total || (rangesOnly && ranges[k].count == 0))
                continue;
            if (best < 0 || weights[k] < weights[best])
                best = k;
        }
        return best;
    };
    int first = rarest(true, -1);
    if (first < 0) {
        // No set fits the sixteen-at-a-time test: the rarest is looked up place by place.
        scan.keys[0] = rarest(false, -1);
        return;
    }
    scan.keys[0] = first;
    scan.ranges[0] = ranges[first];
    const int second = rarest(true, first);
    if (second >= 0) {
        scan.keys[1] = second;
        scan.ranges[1] = ranges[second];
    }
}

} // namespace regex_program
