#pragma once
// The compiler's second look at a finished program: the prefilters that let a search skip places
// where no match can start. It works from the compiled nodes alone, so a modifier set anywhere in
// the pattern has already chosen the nodes it looks at.
//
//   - the prefix: the byte sets at the first offsets of every match (a walk over every path of
//     the program that gives up on back-references and counted loops of general items), with the
//     rarest one or two as keys, and whether those sets are the whole match;
//   - the leading run: an attempt that begins with an unbounded repeat of one character item;
//   - the literal right after that run, with its own sets and keys.

#include "regex/RegexProgram.h"

#include <string>

namespace regex_program {

class PrefilterAnalysis {
public:
    // caseTable: each character's other-case counterpart; lineBreakChars: what "." without
    // modifier s does not match.
    PrefilterAnalysis(const uint8_t* caseTable, const std::string& lineBreakChars);

    // Fills the program's prefix, leading run and run literal.
    void Run(RegexProgram& program) const;

    // Adds to `set` every character the one-character node can match (for a literal, its first
    // character).
    void AddItemChars(const uint8_t* node, bool* set) const;
    uint8_t CaseOf(uint8_t c) const { return caseTable_[c]; }

private:
    void FindPrefix(RegexProgram& program) const;
    void FindLeadingRun(RegexProgram& program) const;
    void ScanOfLiteral(const uint8_t* node, PrefixScan& scan) const;

    const uint8_t* caseTable_;
    bool lineBreaks_[256] = {};
};

// Picks the keys of a scan whose sets are filled in: the rarest offsets in ordinary text, those
// that can be tested sixteen places at a time first.
void ChooseKeys(PrefixScan& scan);

} // namespace regex_program
