/*
 * Tests three containers: a hash trie that finds, deletes and frees items through virtual hooks, a
 * bucket list mapping UTF-16 texts to integer data, and a list of UTF-16 strings that reports each
 * change through a callback. TTextTrie supplies the hooks (hash, equality and freeing) and logs
 * every freed text, so the tests can count releases; TObjectHashTrie holds THashItem objects that
 * it does not delete. The list tests also cover the error messages raised for duplicates, for a
 * locked list and for indexes out of range.
 */
#include "spreadsheet/core/Crc.h"
#include "spreadsheet/core/HashTrie.h"
#include "spreadsheet/core/StrBucketList.h"
#include "spreadsheet/core/WideStringList.h"

#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Items are texts; the hash is chosen by the test so that slots and levels can be forced.
struct TTextItem {
    std::string Text;
    uint32_t Hash;
};

// The trie calls these hooks for hashing, comparing and freeing items; FreeItem logs the text
// before deleting so tests can count each release.
class TTextTrie : public THashTrie {
public:
    std::vector<std::string> freed;

protected:
    uint32_t HashOf(const void* item) const override {
        return static_cast<const TTextItem*>(item)->Hash;
    }
    void FreeItem(void*& item) override {
        auto* text = static_cast<TTextItem*>(item);
        freed.push_back(text->Text);
        delete text;
        item = nullptr;
    }
    bool Equals(const void* stored, const void* key) const override {
        return static_cast<const TTextItem*>(stored)->Text ==
               static_cast<const TTextItem*>(key)->Text;
    }
};

} // namespace

// Against a map as the model, with many items in few slots so that chains split into nodes.
TEST(HashTrie, FindAndDeleteAgreeWithAModel) {
    TTextTrie trie;
    std::map<std::string, uint32_t> model;
    std::set<std::string> deleted;
    std::mt19937 random(3);
    for (int i = 0; i < 2000; ++i) {
        const std::string text = "t" + std::to_string(i);
        // The mask keeps bits 0, 1, 8 and 9, and every seventh item also sets bits 0 and 2, so
        // 2000 items share at most 32 hashes and equal-hash chains grow long.
        const uint32_t hash = (random() & 0x0303) | (i % 7 == 0 ? 0x5u : 0u);
        trie.Add(new TTextItem{text, hash}, hash);
        model[text] = hash;
    }
    // Deletes items 0, 3, ..., 1998, which is 667 items, each freed once.
    for (int i = 0; i < 2000; i += 3) {
        const std::string text = "t" + std::to_string(i);
        TTextItem key{text, model[text]};
        trie.Delete(&key, key.Hash);
        deleted.insert(text);
    }
    EXPECT_EQ(trie.freed.size(), 667u);
    // Every item left is found under its hash, and none of the deleted ones.
    for (int i = 0; i < 2000; ++i) {
        const std::string text = "t" + std::to_string(i);
        TTextItem key{text, model[text]};
        const auto* found = static_cast<TTextItem*>(trie.Find(&key, key.Hash));
        EXPECT_EQ(found != nullptr, !deleted.count(text)) << text;
        EXPECT_TRUE(!found || found->Text == text) << text;
    }
    trie.Clear();
    // Clear frees the remaining 1333 items, bringing the log to all 2000.
    EXPECT_EQ(trie.freed.size(), 2000u);
    TTextItem key{"t1", model["t1"]};
    EXPECT_EQ(trie.Find(&key, key.Hash), nullptr);
}

// Two equal items under one hash: each Delete removes and frees only one of them, and a Delete
// with nothing left frees nothing.
TEST(HashTrie, DeleteTakesOnlyTheFirstEqualItem) {
    TTextTrie trie;
    trie.Add(new TTextItem{"x", 1}, 1);
    trie.Add(new TTextItem{"x", 1}, 1);
    TTextItem key{"x", 1};
    trie.Delete(&key, 1);
    EXPECT_NE(trie.Find(&key, 1), nullptr);
    trie.Delete(&key, 1);
    EXPECT_EQ(trie.Find(&key, 1), nullptr);
    trie.Delete(&key, 1); // nothing left: no effect
    EXPECT_EQ(trie.freed.size(), 2u);
}

namespace {

class TNumber : public THashItem {
public:
    // The hash is computed once in the constructor from the CRC32 of the int's bytes and kept in
    // hash_.
    explicit TNumber(int v) : value(v) { hash_ = HashValue(); }
    uint32_t HashValue() override { return CRC32Bytes(&value, sizeof value); }
    bool IsEqual(const THashItem* other) const override {
        return static_cast<const TNumber*>(other)->value == value;
    }
    int value;
};

} // namespace

TEST(HashTrie, ObjectTrieFindsItemsItDoesNotOwn) {
    std::vector<std::unique_ptr<TNumber>> items;
    TObjectHashTrie trie;
    for (int i = 0; i < 100; ++i) {
        items.push_back(std::make_unique<TNumber>(i));
        trie.Add(items.back().get(), items.back()->Hash());
    }
    TNumber key(42);
    EXPECT_EQ(trie.Find(&key, key.Hash()), items[42].get());
    trie.Delete(&key, key.Hash());
    EXPECT_EQ(trie.Find(&key, key.Hash()), nullptr);
    // Delete on this trie only unlinks the item; the vector still owns it and it stays readable.
    EXPECT_EQ(items[42]->value, 42); // not released
    key.Reset();
    EXPECT_EQ(key.Hash(), 0u);
}

TEST(StrBucketList, MapsTextsToTheirPositions) {
    // Each text gets its position in the initializer list as data, so "Solid" maps to 2 while
    // "solid" stays separate.
    TXLSStringBucketList list{u"none", u"solid", u"Solid", u"\u0436"};
    intptr_t data = -1;
    EXPECT_TRUE(list.Find(u"Solid", data));
    EXPECT_EQ(data, 2);
    EXPECT_TRUE(list.Find(u"\u0436", data));
    EXPECT_EQ(data, 3);
    EXPECT_FALSE(list.Find(u"SOLID", data)); // case-sensitive
    EXPECT_EQ(list.BucketCount(), 256);
}

TEST(StrBucketList, ManyTextsInOneList) {
    TXLSStringBucketList list;
    for (int i = 0; i < 3000; ++i) {
        const std::string s = std::to_string(i);
        // The digits are ASCII, so widening char by char gives the same text in UTF-16.
        list.Add(std::u16string(s.begin(), s.end()), i);
    }
    intptr_t data = -1;
    EXPECT_TRUE(list.Find(u"2999", data));
    EXPECT_EQ(data, 2999);
    list.Clear();
    EXPECT_FALSE(list.Find(u"2999", data));
    // After Clear the same text can be added again with new data.
    list.Add(u"2999", 5);
    EXPECT_TRUE(list.Find(u"2999", data));
    EXPECT_EQ(data, 5);
}

TEST(StrBucketList, Errors) {
    // A repeated text in the initializer list raises from the constructor.
    EXPECT_EQ(ErrorMessage<EListError>([] {
                  TXLSStringBucketList list{u"a", u"a"};
              }),
              "Duplicate Item");
    TXLSStringBucketList list{u"a"};
    // Locking refuses Add and Clear but still allows Find.
    list.Locked = true;
    EXPECT_EQ(ErrorMessage<EListError>([&] { list.Add(u"b", 1); }), "Bucket List Locked");
    EXPECT_EQ(ErrorMessage<EListError>([&] { list.Clear(); }), "Bucket List Locked");
    intptr_t data;
    EXPECT_TRUE(list.Find(u"a", data));
    EXPECT_FALSE(list.Find(u"b", data));
    // The list goes while locked, without raising out of its destructor.
}

TEST(WideStringList, ChangeEventsAndIndexes) {
    TXLSWideStringList list;
    int changes = 0;
    list.OnChange = [&](TXLSWideStringList* sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    };
    EXPECT_EQ(list.Add(u"a"), 0);
    EXPECT_EQ(changes, 1);
    // Writing at the index equal to Count appends: the Add fires once and the write fires again, 1
    // + 2 = 3.
    list.SetStrings(1, u"b"); // append: Add and the write both fire
    EXPECT_EQ(changes, 3);
    list.SetStrings(0, u"c");
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(list.Strings(0), u"c");
    EXPECT_EQ(list.Strings(1), u"b");
    // With two strings, index 3 and -1 are refused on write and index 2 on read, and none of these
    // failures fires a change.
    EXPECT_EQ(ErrorMessage([&] { list.SetStrings(3, u"x"); }), "Index out of range");
    EXPECT_EQ(ErrorMessage([&] { list.SetStrings(-1, u"x"); }), "Index out of range");
    EXPECT_THROW(list.Strings(2), EListError);
    EXPECT_EQ(changes, 4);
    // SuppressChange keeps Clear from firing, so the count stays at 4.
    list.SuppressChange = true;
    list.Clear();
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(list.Count(), 0);
}

TEST(WideStringList, DestroyingClearsAndTellsTheChange) {
    int changes = 0, countSeen = -1;
    {
        TXLSWideStringList list;
        list.Add(u"a");
        // The handler is set after the Add, so only the change fired while the list is destroyed
        // is counted; it sees Count 0, so the strings are cleared before the event fires.
        list.OnChange = [&](TXLSWideStringList* sender) {
            ++changes;
            countSeen = sender->Count();
        };
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(countSeen, 0);
}
