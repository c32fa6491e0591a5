/*
 * Reads the published-names table into rows and works out the names each row expects a class to
 * publish. Statements() strips "#" comments, splits the text into keyword/head/body statements,
 * and joins indented continuation lines onto the statement above. ReadNamesTable() then sorts each
 * statement by its keyword: "class" and "group" open a row, "platform" records classes with their
 * reasons, and the other keywords attach to the last row opened. Slips go into the table's Errors,
 * and reading never stops at one. ExpectedNames() walks a row's bases recursively, asking a
 * TPlatformNames for platform bases, then takes out the hidden names and adds the row's own.
 */
#include "tests/descriptions/NamesTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Splits on runs of whitespace, so blank or empty text gives no words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Only spaces and tabs are trimmed, so "  a b \t" becomes "a b" and a line of blanks becomes
// empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a line starts a statement ("  properties: ..."): its first word is a statement word or
// ends with a colon (a misspelt one, reported as unknown). Any other line that starts with blanks
// goes on with the statement above.
bool StartsStatement(const std::string& line) {
    static const char* const kKeywords[] = {"class",  "group", "platform", "properties",
                                            "events", "hide",  "departure"};
    const std::vector<std::string> words = Words(line);
    // Without a colon somewhere on the line, it can only be a continuation: "        Font" joins
    // the properties above.
    if (words.empty() || line.find(':') == std::string::npos)
        return false;
    // Any first word ending in a colon counts, so "    colour: red" becomes its own statement and
    // is reported as unknown instead of silently joining the body above.
    if (words[0].back() == ':')
        return true;
    for (const char* keyword : kKeywords)
        if (words[0] == keyword)
            return true;
    return false;
}

// One statement: its keyword, what stands before its colon, and after it.
struct TStatement {
    int Line = 0;
    std::string Keyword;
    std::string Head;
    std::string Body;
};

std::vector<TStatement> Statements(const std::string& text, std::vector<std::string>& errors) {
    std::vector<TStatement> statements;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The comment is cut before the blank check, so a line holding only a comment is skipped,
        // and a "#" can never be part of a name.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        if (Trim(line).empty())
            continue;
        // Continuations are joined with one space, so "properties: Color" followed by "
        // Font" gives the body "Color Font", which Words() later splits the same way.
        if ((line[0] == ' ' || line[0] == '\t') && !StartsStatement(line)) {
            if (statements.empty())
                errors.push_back("line " + std::to_string(number) + ": continues nothing");
            else
                statements.back().Body += " " + Trim(line);
            continue;
        }
        TStatement s;
        s.Line = number;
        const auto colon = line.find(':');
        // A line dropped here does not stop later indented lines; they join whichever statement
        // was last kept.
        if (colon == std::string::npos) {
            errors.push_back("line " + std::to_string(number) + ": no colon");
            continue;
        }
        const std::vector<std::string> head = Words(line.substr(0, colon));
        if (head.empty()) {
            errors.push_back("line " + std::to_string(number) + ": no keyword");
            continue;
        }
        s.Keyword = head[0];
        // The head is every word between the keyword and the colon, joined by single spaces:
        // "departure -Caption: why" gives the keyword "departure" and the head "-Caption".
        for (size_t i = 1; i < head.size(); ++i)
            s.Head += (i > 1 ? " " : "") + head[i];
        s.Body = Trim(line.substr(colon + 1));
        statements.push_back(std::move(s));
    }
    return statements;
}

void Append(std::vector<std::string>& to, const std::string& body) {
    for (std::string& word : Words(body))
        to.push_back(std::move(word));
}

} // namespace

// A linear search that finds groups as well as classes; with duplicate names, the first row wins.
const TNamesRow* TNamesTable::Find(const std::string& name) const {
    for (const TNamesRow& row : Rows)
        if (row.ClassName == name)
            return &row;
    return nullptr;
}

TNamesTable ReadNamesTable(const std::string& text) {
    TNamesTable table;
    for (const TStatement& s : Statements(text, table.Errors)) {
        const std::string at = "line " + std::to_string(s.Line) + ": ";
        if (s.Keyword == "class" || s.Keyword == "group") {
            // "class:" with an empty head has zero words and is rejected here too.
            if (Words(s.Head).size() != 1) {
                table.Errors.push_back(at + "a row names one class");
                continue;
            }
            // A duplicate is reported but still appended, so Find() keeps returning the earlier
            // row.
            if (table.Find(s.Head) != nullptr || table.Platform.count(s.Head) != 0)
                table.Errors.push_back(at + s.Head + " stands in the table twice");
            TNamesRow row;
            row.ClassName = s.Head;
            row.IsGroup = s.Keyword == "group";
            row.Line = s.Line;
            Append(row.Bases, s.Body);
            table.Rows.push_back(std::move(row));
            continue;
        }
        // One platform line may name several classes, all sharing its reason. A missing reason is
        // reported, yet the names are still recorded.
        if (s.Keyword == "platform") {
            if (s.Body.empty())
                table.Errors.push_back(at + "a platform class needs its reason");
            for (const std::string& name : Words(s.Head))
                table.Platform[name] = s.Body;
            continue;
        }
        // Property, event, hide and departure lines belong to the last row opened, even when
        // platform lines come between.
        if (table.Rows.empty()) {
            table.Errors.push_back(at + s.Keyword + " before any row");
            continue;
        }
        TNamesRow& row = table.Rows.back();
        if (s.Keyword == "properties") {
            Append(row.Properties, s.Body);
        } else if (s.Keyword == "events") {
            Append(row.Events, s.Body);
        } else if (s.Keyword == "hide") {
            Append(row.Hidden, s.Body);
        } else if (s.Keyword == "departure") {
            const std::vector<std::string> head = Words(s.Head);
            // The head must be one word, a sign and at least one more character, and the body must
            // be non-empty: "-Caption: a fault" gives Published false and Name "Caption".
            if (head.size() != 1 || head[0].size() < 2 ||
                (head[0][0] != '+' && head[0][0] != '-') || s.Body.empty()) {
                table.Errors.push_back(at + "a departure is +Name or -Name with its fault");
                continue;
            }
            row.Departures.push_back({head[0][0] == '+', head[0].substr(1), s.Body});
        } else {
            table.Errors.push_back(at + "unknown statement " + s.Keyword);
        }
    }
    for (const auto& [name, reason] : table.Platform)
        if (table.Find(name) != nullptr)
            table.Errors.push_back(name + " is both a platform class and a row");
    return table;
}

// The static is built on the first call only, so the file is read once. If the file cannot be
// opened, the table has no rows and holds one error.
const TNamesTable& PublishedNamesTable() {
    static const TNamesTable table = [] {
        std::ifstream in(Q4_SOURCE_DIR "/tests/descriptions/published-names.txt");
        if (!in) {
            TNamesTable missing;
            missing.Errors.push_back("published-names.txt cannot be read");
            return missing;
        }
        std::stringstream text;
        text << in.rdbuf();
        return ReadNamesTable(text.str());
    }();
    return table;
}

namespace {

// Merges into out the names the row expects, adding to what out already holds from sibling bases.
void Resolve(const TNamesTable& table, const TNamesRow& row, const TPlatformNames& platform,
             std::vector<std::string>& errors, int depth, TExpectedNames& out) {
    const std::string who = row.ClassName + ": ";
    // More than 32 nested bases is taken as a circle: with "TA: TB" and "TB: TA", the recursion
    // climbs until this fires.
    if (depth > 32) {
        errors.push_back(who + "its bases go round in a circle");
        return;
    }
    // Bases are gathered apart from the row's own names first, so that "hide" removes only
    // inherited names, never the row's own.
    TExpectedNames inherited;
    for (const std::string& base : row.Bases) {
        if (const TNamesRow* baseRow = table.Find(base)) {
            Resolve(table, *baseRow, platform, errors, depth + 1, inherited);
        } else if (table.Platform.count(base) != 0) {
            if (!platform.Names(base, inherited))
                errors.push_back(who + "the platform class " + base + " has no class record");
        } else {
            errors.push_back(who + "its base " + base + " is neither a row nor a platform class");
        }
    }
    // A hidden name is taken out of both kinds, and it is a slip only if neither kind held it.
    for (const std::string& name : row.Hidden) {
        const bool asProperty = inherited.Properties.erase(name) != 0;
        const bool asEvent = inherited.Events.erase(name) != 0;
        if (!asProperty && !asEvent)
            errors.push_back(who + "hides " + name + ", which no base publishes");
    }
    // own spans both kinds, so the same name listed once under properties and once under events
    // counts as given twice.
    TNameSet own;
    auto addOwn = [&](const std::vector<std::string>& names, TNameSet& to) {
        for (const std::string& name : names) {
            if (!own.insert(name).second)
                errors.push_back(who + name + " is given twice");
            to.insert(name);
        }
    };
    addOwn(row.Properties, inherited.Properties);
    addOwn(row.Events, inherited.Events);
    // This also catches a name that reaches the row as a property from one base and as an event
    // from another.
    for (const std::string& name : inherited.Properties)
        if (inherited.Events.count(name) != 0)
            errors.push_back(who + name + " is both a property and an event");
    out.Properties.insert(inherited.Properties.begin(), inherited.Properties.end());
    out.Events.insert(inherited.Events.begin(), inherited.Events.end());
}

} // namespace

// The depth starts at zero, so a row may stand on at most 32 further levels of bases.
TExpectedNames ExpectedNames(const TNamesTable& table, const TNamesRow& row,
                             const TPlatformNames& platform, std::vector<std::string>& errors) {
    TExpectedNames expected;
    Resolve(table, row, platform, errors, 0, expected);
    return expected;
}
