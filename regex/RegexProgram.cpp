/*
 * Decodes compiled programs for the compiler and for tests: it tells repeat nodes apart, reads
 * their bounds, measures each node's storage size, and renders a readable listing. The code
 * listing walks nodes in storage order from byte 1, using NodeSize to step from one node to the
 * next. It stops at an unknown opcode or at a node that runs past the end. The RegexProgram
 * overload adds the prefilter lines after the listing, built from the prefix scan, the leading run
 * and the run literal.
 */
#include "regex/RegexProgram.h"

#include <cstdio>

namespace regex_program {

bool IsRepeat(uint8_t op) {
    switch (op) {
    case opStar:
    case opStarLazy:
    case opPlus:
    case opPlusLazy:
    case opRepeat:
    case opRepeatLazy:
        return true;
    default:
        return false;
    }
}

// Expects a node for which IsRepeat holds. Star and plus forms keep their item node right after
// the header. Any other opcode is read with the counted layout, where the item follows the 8 count
// bytes.
RepeatBounds BoundsOf(const uint8_t* repeat) {
    switch (*repeat) {
    case opStar:
        return {Operand(repeat), 0, kInfinite, false};
    case opStarLazy:
        return {Operand(repeat), 0, kInfinite, true};
    case opPlus:
        return {Operand(repeat), 1, kInfinite, false};
    case opPlusLazy:
        return {Operand(repeat), 1, kInfinite, true};
    default:
        return {RepeatItem(repeat), CountMin(repeat), CountMax(repeat), *repeat == opRepeatLazy};
    }
}

int NodeSize(const uint8_t* node) {
    switch (node[0]) {
    case opLiteral:
    case opLiteralNoCase:
        // The text plus its terminating NUL. For example, "abc" takes 5 + 3 + 1 = 9 bytes.
        return kHeaderSize +
               static_cast<int>(std::strlen(reinterpret_cast<const char*>(node + kHeaderSize))) + 1;
    case opRepeat:
    case opRepeatLazy:
        // The item node that follows the counts is not included; a storage walk visits it as the
        // next node.
        return kHeaderSize + kRepeatOperandBytes;
    case opLoop:
    case opLoopLazy:
        return kHeaderSize + kLoopOperandBytes;
    case opSetTiny:
    case opNotSetTiny:
        // Three member bytes, stored as they stand.
        return kHeaderSize + 3;
    case opSetFull:
        // A 256-bit bitmap, one bit per byte value.
        return kHeaderSize + 32;
    case opBackRef:
    case opBackRefNoCase:
        return kHeaderSize + 1;
    case opEnd:
    case opLineStart:
    case opLineEnd:
    case opAnyChar:
    case opAlternative:
    case opBack:
    case opEmpty:
    case opStar:
    case opPlus:
    case opDigit:
    case opNonDigit:
    case opComment:
    case opLoopEntry:
    case opStarLazy:
    case opPlusLazy:
    case opLineStartMulti:
    case opLineEndMulti:
    case opAnyCharMulti:
    case opWordBoundary:
    case opNotWordBoundary:
        return kHeaderSize;
    default:
        if (IsOpen(node[0]) || IsClose(node[0]))
            return kHeaderSize;
        // Zero tells a walker it cannot step further; DumpProgram reports it as a corrupted
        // opcode.
        return 0;
    }
}

namespace {

const char* Name(uint8_t op) {
    switch (op) {
    case opEnd:
        return "END";
    case opLineStart:
        return "BOL";
    case opLineEnd:
        return "EOL";
    case opAnyChar:
        return "ANY";
    case opAlternative:
        return "ALT";
    case opBack:
        return "BACK";
    case opLiteral:
        return "LIT";
    case opEmpty:
        return "EMPTY";
    case opStar:
        return "STAR";
    case opPlus:
        return "PLUS";
    case opDigit:
        return "DIGIT";
    case opNonDigit:
        return "NONDIGIT";
    case opRepeat:
        return "REPEAT";
    case opComment:
        return "COMMENT";
    case opLiteralNoCase:
        return "LITNC";
    case opLoopEntry:
        return "LOOPENTRY";
    case opLoop:
        return "LOOP";
    case opSetTiny:
        return "SET";
    case opNotSetTiny:
        return "NOTSET";
    case opSetFull:
        return "SETFULL";
    case opBackRef:
        return "BACKREF";
    case opBackRefNoCase:
        return "BACKREFNC";
    case opStarLazy:
        return "STARLAZY";
    case opPlusLazy:
        return "PLUSLAZY";
    case opRepeatLazy:
        return "REPEATLAZY";
    case opLoopLazy:
        return "LOOPLAZY";
    case opLineStartMulti:
        return "BOLM";
    case opLineEndMulti:
        return "EOLM";
    case opAnyCharMulti:
        return "ANYM";
    case opWordBoundary:
        return "WORDB";
    case opNotWordBoundary:
        return "NOTWORDB";
    default:
        return "?";
    }
}

void AppendChar(std::string& out, uint8_t c) {
    // Backslash, quote and hyphen are escaped because they would be ambiguous inside a quoted
    // literal or a bracketed range; so is anything outside printable ASCII. For example, a space
    // prints as \x20.
    if (c >= 0x21 && c < 0x7F && c != '\\' && c != '"' && c != '-') {
        out += static_cast<char>(c);
    } else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
    }
}

// "[a-cx]": the members of a set of bytes, each run of neighbours as a range.
template <typename Has> void AppendSet(std::string& out, Has has) {
    out += '[';
    for (int c = 0; c < 256;) {
        if (!has(c)) {
            ++c;
            continue;
        }
        // Extends to the end of the run of members. For {a,b,c,x}, 'a' runs to 'c' and prints
        // "a-c", then the scan resumes at 'd' and prints the lone 'x'.
        int last = c;
        while (last + 1 < 256 && has(last + 1))
            ++last;
        AppendChar(out, static_cast<uint8_t>(c));
        if (last > c) {
            out += '-';
            AppendChar(out, static_cast<uint8_t>(last));
        }
        c = last + 1;
    }
    out += ']';
}

void AppendBitmap(std::string& out, const uint8_t* bits) {
    // Bit c & 7 of byte c >> 3, low bit first. For example, c = 10 is bit 2 of byte 1.
    AppendSet(out, [bits](int c) { return (bits[c >> 3] >> (c & 7)) & 1; });
}

void AppendTable(std::string& out, const bool* set) {
    AppendSet(out, [set](int c) { return set[c]; });
}

// " [set] [set] ... keys K1 K2" (without keys when no set is rare enough to look for)
void AppendScan(std::string& out, const PrefixScan& scan) {
    for (int k = 0; k < scan.length; ++k) {
        out += ' ';
        AppendTable(out, scan.sets[k]);
    }
    // keys[0] < 0 means no key was chosen, so keys[1] is not printed either.
    if (scan.keys[0] < 0)
        return;
    out += " keys";
    for (int key : scan.keys)
        if (key >= 0)
            out += ' ' + std::to_string(key);
}

} // namespace

std::string DumpProgram(const std::vector<uint8_t>& code) {
    std::string out;
    // A program without the magic first byte is not walked at all.
    if (code.empty() || code[0] != kMagic)
        return "corrupted program\n";
    size_t pos = 1;
    // Any trailing bytes too few to hold a header are left unlisted.
    while (pos + kHeaderSize <= code.size()) {
        const uint8_t* node = code.data() + pos;
        int size = NodeSize(node);
        // Without a valid size, the start of the next node cannot be found, so the walk ends here.
        if (size == 0 || pos + size > code.size()) {
            out += std::to_string(pos) + " corrupted opcode " + std::to_string(node[0]) + "\n";
            break;
        }
        uint8_t op = node[0];
        out += std::to_string(pos) + " ";
        if (IsOpen(op))
            out += "OPEN" + std::to_string(GroupOfOpen(op));
        else if (IsClose(op))
            out += "CLOSE" + std::to_string(GroupOfClose(op));
        else
            out += Name(op);
        const uint8_t* opnd = node + kHeaderSize;
        switch (op) {
        case opLiteral:
        case opLiteralNoCase:
            out += " \"";
            for (const uint8_t* p = opnd; *p; ++p)
                AppendChar(out, *p);
            out += "\"";
            break;
        case opRepeat:
        case opRepeatLazy:
        case opLoop:
        case opLoopLazy: {
            const int32_t max = CountMax(node);
            out += " {" + std::to_string(CountMin(node)) + "," +
                   (max == kInfinite ? std::string("inf") : std::to_string(max)) + "}";
            if (op == opLoop || op == opLoopLazy)
                out += " body " + std::to_string(LoopBody(node) - code.data());
            break;
        }
        case opSetTiny:
        case opNotSetTiny:
            out += " ";
            for (int i = 0; i < 3; ++i)
                AppendChar(out, opnd[i]);
            break;
        case opSetFull:
            out += " ";
            AppendBitmap(out, opnd);
            break;
        case opBackRef:
        case opBackRefNoCase:
            out += " " + std::to_string(opnd[0]);
            break;
        default:
            break;
        }
        int32_t next = ReadInt(node + 1);
        // The relative link is shown as an absolute position; for example, a node at 12 with link
        // 9 prints "-> 21". Casting pos to long keeps a negative link from wrapping around in
        // unsigned arithmetic, and 0 stays "0" for the end of a chain.
        out +=
            " -> " + (next == 0 ? std::string("0") : std::to_string(static_cast<long>(pos) + next));
        out += "\n";
        // Advances by storage size, not by the link, so nodes that no chain reaches are still
        // listed, in storage order.
        pos += size;
    }
    return out;
}

} // namespace regex_program

namespace regex_program {

std::string DumpProgram(const RegexProgram& program) {
    std::string out = DumpProgram(program.code);
    // A length of 0 means no prefix is known, so no line is written.
    if (program.prefix.length > 0) {
        out += "prefix";
        AppendScan(out, program.prefix);
        if (program.prefixIsMatch)
            out += " whole";
        out += '\n';
    }
    // Offset 0 holds the magic byte and is never a node, so 0 can mark "no run".
    if (program.leadingRun) {
        out += "run " + std::to_string(program.leadingRun) + ' ';
        AppendTable(out, program.runChars);
        out += '{' + std::to_string(program.runMin) + ",}";
        if (program.runIsMatch)
            out += " whole";
        if (program.runLiteral) {
            out += " then " + std::to_string(program.runLiteral);
            AppendScan(out, program.literalScan);
        }
        out += '\n';
    }
    return out;
}

} // namespace regex_program
