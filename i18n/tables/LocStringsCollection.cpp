/*
 * Keeps a table of named strings, each with one text per language numbered from 1, sorted either
 * by name or by the text of one chosen language so that look-ups can use binary search.
 * BuildStringTable fills the table from delimited lines and sorts it; TextByName and TranslateText
 * then search it. An optional host decides whether stored texts are UTF-8 to be converted to the
 * language's character set. Search order and sort order must agree: names when the sort ID is 0,
 * otherwise the texts of that language.
 */
#include "i18n/tables/LocStringsCollection.h"

#include "i18n/text/LocCharSets.h"
#include "i18n/text/LocText.h"

// --- TLocSortCollection
// ---------------------------------------------------------------------------

void TLocSortCollection::SortItems(const TCompare& compare) {
    if (Count() == 0)
        return;
    // BeginUpdate and EndUpdate stay paired even when a comparison throws; the exception is passed
    // on after EndUpdate.
    BeginUpdate();
    try {
        QuickSortRange(0, Count() - 1, compare);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Hoare-style partition around the middle item: i climbs past items below the pivot, j falls past
// items above it, and pairs on the wrong side are swapped. The left part is sorted by recursion
// and the right part by the outer loop. pivot holds the item itself, so swaps that move it do not
// change the value compared against.
void TLocSortCollection::QuickSortRange(int low, int high, const TCompare& compare) {
    int i = low;
    do {
        i = low;
        int j = high;
        TCollectionItem* pivot = TCollection::Items((low + high) / 2);
        do {
            while (compare(TCollection::Items(i), pivot) < 0)
                ++i;
            while (compare(TCollection::Items(j), pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    Exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (low < j)
            QuickSortRange(low, j, compare);
        low = i;
    } while (i < high);
}

// --- TLocStringsCollectionItem
// --------------------------------------------------------------------

std::string TLocStringsCollectionItem::Text(int language) const {
    // Languages count from 1 while Texts counts from 0. Language 0, a negative language or one
    // past the stored texts gives an empty string.
    return language >= 1 && language <= Texts.Count() ? Texts.Get(language - 1) : std::string();
}

// --- TLocStringsCollection
// ------------------------------------------------------------------------

TLocStringsCollection::TLocStringsCollection(TPersistent* owner, TLocStringTableHost* host)
    : TLocSortCollection(TLocStringsCollectionItem::StaticClass(), owner), host_(host) {}

// A linear scan, so it finds the name whatever the sort order. Names compare ignoring case, the
// first match wins, and -1 means none.
int TLocStringsCollection::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareTextLocale(Items(i)->StringName, name) == 0)
            return i;
    return -1;
}

namespace {

// Names compared ignoring case.
int CompareByName(TCollectionItem* a, TCollectionItem* b) {
    return CompareTextLocale(static_cast<TLocStringsCollectionItem*>(a)->StringName,
                             static_cast<TLocStringsCollectionItem*>(b)->StringName);
}

// The texts of one language compared exactly; a missing text counts as empty.
int CompareByLanguageText(TCollectionItem* a, TCollectionItem* b, int language) {
    return CompareStrLocale(static_cast<TLocStringsCollectionItem*>(a)->Text(language),
                            static_cast<TLocStringsCollectionItem*>(b)->Text(language));
}

} // namespace

// Sort ID 0 orders by name; any other ID orders by the texts of that language number.
void TLocStringsCollection::Sort() {
    const int id = sortID_;
    if (id == 0)
        SortItems(CompareByName);
    else
        SortItems([id](TCollectionItem* a, TCollectionItem* b) {
            return CompareByLanguageText(a, b, id);
        });
}

// compareToKey says how an item stands against the key, negative meaning the item comes first, and
// the items must be ordered the same way. Because lo moves to m rather than m + 1, the lo == m
// case tests the next item directly. With two items and the key in the second: lo 0, hi 1, m 0, c
// < 0, so item 1 is tested and 1 returned. No match gives -1.
int TLocStringsCollection::Search(
    const std::function<int(const TLocStringsCollectionItem*)>& compareToKey) const {
    if (Count() == 0)
        return -1;
    int lo = 0, hi = Count() - 1;
    do {
        const int m = (lo + hi) / 2;
        const int c = compareToKey(Items(m));
        if (c == 0)
            return m;
        if (c < 0) {
            if (lo == m) {
                if (m + 1 < Count() && compareToKey(Items(m + 1)) == 0)
                    return m + 1;
                return -1;
            }
            lo = m;
        } else {
            hi = m;
        }
    } while (lo < hi);
    return -1;
}

// Text is converted from UTF-8 to the language's character set only when a host is set and reports
// UTF-8 storage. Empty text, and any text in a table without a host, is returned unchanged.
std::string TLocStringsCollection::FromStored(std::string text, int language) {
    if (!text.empty() && host_ && host_->StoreAsUTF8())
        return Utf8ToAnsiByCharSet(text, host_->LanguageCharSet(language));
    return text;
}

// The binary search on names finds entries only while the table is sorted by name, that is with
// sort ID 0.
std::string TLocStringsCollection::TextByName(std::string_view name, int language) {
    int at = Search([&](const TLocStringsCollectionItem* item) {
        return CompareTextLocale(item->StringName, name);
    });
    return at < 0 ? std::string() : FromStored(Items(at)->Text(language), language);
}

// The source text is matched exactly against each item's text in the sort language. When nothing
// matches, the text comes back unchanged.
std::string TLocStringsCollection::TranslateText(const std::string& text, int language) {
    const int id = sortID_;
    int at = Search([&](const TLocStringsCollectionItem* item) {
        return CompareStrLocale(item->Text(id), text);
    });
    if (at < 0)
        return text;
    const TLocStringsCollectionItem* item = Items(at);
    std::string result = item->Text(language);
    std::string distorted;
    // An item with no text in the requested language, for any language above 1, may use the host's
    // TestModeText result for the language-1 text when that call returns true.
    if (result.empty() && language > 1 && host_ && host_->TestModeText(item->Text(1), distorted))
        result = distorted;
    return FromStored(std::move(result), language);
}

// Each line is split on delimiter: field 0 is the name and fields 1 to numLanguages are the texts,
// so every item gets exactly numLanguages texts. The table is cleared first and sorted last, which
// Search needs.
void BuildStringTable(TLocStringsCollection& table, const TStrings& strings, int numLanguages,
                      char delimiter, int sortID) {
    table.BeginUpdate();
    table.Clear();
    for (int i = 0; i < strings.Count(); ++i) {
        const std::string line = strings.Get(i);
        TLocStringsCollectionItem* item = table.Add();
        item->StringName = GetField(line, delimiter, 0);
        for (int l = 1; l <= numLanguages; ++l)
            item->Texts.Add(GetField(line, delimiter, l));
    }
    table.EndUpdate();
    table.SetSortID(sortID);
    table.Sort();
}

// A line with d delimiters, where d is not above numLanguages, gets numLanguages - d + 1 more.
// "a;b" with 3 languages has 1 and becomes "a;b;;;". Lines with more delimiters are left as they
// are.
void PadEntries(TStrings& list, int numLanguages, char delimiter) {
    const std::string_view delim(&delimiter, 1);
    for (int i = 0; i < list.Count(); ++i) {
        std::string line = list.Get(i);
        const int d = CountDelimiters(line, delim);
        if (numLanguages >= d) {
            line.append(static_cast<size_t>(numLanguages - d + 1), delimiter);
            list.Put(i, line);
        }
    }
}
