// What a description writes for strings and floats whose constructor value is not '' or 0, and
// for inherited properties whose class constructs them with another value: every value set comes
// back through the text and the binary form, and a fresh object writes nothing it need not.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TFormatted : public TComponent {
    Q4_CLASS(TFormatted, TComponent)
public:
    explicit TFormatted(TComponent* owner) : TComponent(owner) {}
    static void DeclareProperties(TPropertyList& p) {
        using T = TFormatted;
        // Stored when it differs from its non-empty default: '' is written.
        p.Add("Format", &T::format).NoDefaultValue().Stored(&T::FormatStored);
        // Always stored.
        p.Add("Label", &T::label).NoDefaultValue();
        p.Add("Wide", &T::wide).NoDefaultValue().Stored(&T::WideStored);
        // Empty on a fresh object: '' is its default and is not written.
        p.Add("Note", &T::note);
        // A fractional default: 0 is written, the default is not.
        p.Add("Margin", &T::margin).Default(0.75);
        p.Add("Flag", &T::flag).Default(false);
    }
    bool FormatStored() const { return format != "#,##0"; }
    bool WideStored() const { return wide != u"Ω"; }

    std::string format = "#,##0";
    std::string label = "X";
    std::u16string wide = u"Ω";
    std::string note;
    double margin = 0.75;
    bool flag = false;
};

// Constructs Flag set, and says so: a cleared flag is written, a set one is not.
class TFlagged : public TFormatted {
    Q4_CLASS(TFlagged, TFormatted)
public:
    explicit TFlagged(TComponent* owner) : TFormatted(owner) { flag = true; }
    static void DeclareProperties(TPropertyList& p) { p.Redeclare("Flag").Default(true); }
};

class TBadRedeclaration : public TFormatted {
    Q4_CLASS(TBadRedeclaration, TFormatted)
public:
    using TFormatted::TFormatted;
    static void DeclareProperties(TPropertyList& p) { p.Redeclare("NoSuchProperty"); }
};

// A list its constructor fills, and one it leaves empty.
class TListed : public TComponent {
    Q4_CLASS(TListed, TComponent)
public:
    explicit TListed(TComponent* owner) : TComponent(owner) { kinds.Add("A"); }
    static void DeclareProperties(TPropertyList& p) {
        using T = TListed;
        p.Add("Kinds", &T::GetKinds, &T::SetKinds).NoDefaultValue();
        p.Add("Notes", &T::GetNotes, &T::SetNotes);
    }
    TStrings* GetKinds() { return &kinds; }
    void SetKinds(TStrings* v) { kinds.Assign(*v); }
    TStrings* GetNotes() { return &notes; }
    void SetNotes(TStrings* v) { notes.Assign(*v); }
    TStringList kinds, notes;
};

class StoredDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterClasses<TFormatted, TFlagged, TListed>(); }
};

// The object read back from each description form of source.
std::unique_ptr<TComponent> ReadBack(TComponent* source, bool binary) {
    std::string text = ComponentToText(source);
    if (binary)
        text = ObjectTextToBinary(text);
    return std::unique_ptr<TComponent>(ReadComponentDescription(text, nullptr));
}

} // namespace

TEST_F(StoredDefaultsTest, AFreshObjectWritesOnlyWhatHasNoDefault) {
    TFormatted fresh(nullptr);
    fresh.SetName("F1");
    EXPECT_EQ(ComponentToText(&fresh), "object F1: TFormatted\r\n  Label = 'X'\r\nend\r\n");
    TFlagged flagged(nullptr);
    flagged.SetName("F2");
    EXPECT_EQ(ComponentToText(&flagged), "object F2: TFlagged\r\n  Label = 'X'\r\nend\r\n");
}

TEST_F(StoredDefaultsTest, EmptyZeroAndClearedValuesComeBack) {
    struct Row {
        const char* what;
        void (*set)(TFormatted&);
        const char* written; // in the text form; null: nothing is written for it
        bool (*same)(const TFormatted& a, const TFormatted& b);
    };
    const Row rows[] = {
        {"empty format", [](TFormatted& f) { f.format.clear(); }, "Format = ''",
         [](const TFormatted& a, const TFormatted& b) { return a.format == b.format; }},
        {"other format", [](TFormatted& f) { f.format = "0.0"; }, "Format = '0.0'",
         [](const TFormatted& a, const TFormatted& b) { return a.format == b.format; }},
        {"default format", [](TFormatted&) {}, nullptr,
         [](const TFormatted& a, const TFormatted& b) { return a.format == b.format; }},
        {"empty always-stored label", [](TFormatted& f) { f.label.clear(); }, "Label = ''",
         [](const TFormatted& a, const TFormatted& b) { return a.label == b.label; }},
        {"empty wide text", [](TFormatted& f) { f.wide.clear(); }, "Wide = ''",
         [](const TFormatted& a, const TFormatted& b) { return a.wide == b.wide; }},
        {"note", [](TFormatted& f) { f.note = "n"; }, "Note = 'n'",
         [](const TFormatted& a, const TFormatted& b) { return a.note == b.note; }},
        {"zero margin", [](TFormatted& f) { f.margin = 0; }, "Margin = 0.0",
         [](const TFormatted& a, const TFormatted& b) { return a.margin == b.margin; }},
        {"other margin", [](TFormatted& f) { f.margin = 0.5; }, "Margin = 0.5",
         [](const TFormatted& a, const TFormatted& b) { return a.margin == b.margin; }},
        {"default margin", [](TFormatted&) {}, nullptr,
         [](const TFormatted& a, const TFormatted& b) { return a.margin == b.margin; }},
        {"cleared flag", [](TFormatted& f) { f.flag = false; }, "Flag = False",
         [](const TFormatted& a, const TFormatted& b) { return a.flag == b.flag; }},
    };
    for (const Row& row : rows) {
        TFlagged source(nullptr);
        source.SetName("F1");
        row.set(source);
        const std::string text = ComponentToText(&source);
        if (row.written != nullptr)
            EXPECT_NE(text.find(row.written), std::string::npos) << row.what << "\n" << text;
        else
            EXPECT_EQ(text, "object F1: TFlagged\r\n  Label = 'X'\r\nend\r\n") << row.what;
        for (bool binary : {false, true}) {
            auto copy = ReadBack(&source, binary);
            auto* read = dynamic_cast<TFlagged*>(copy.get());
            ASSERT_NE(read, nullptr) << row.what;
            EXPECT_TRUE(row.same(source, *read)) << row.what << (binary ? " (binary)" : " (text)");
        }
    }
}

TEST_F(StoredDefaultsTest, ARedeclarationKeepsTheAccessorsAndThePlace) {
    const TPropInfo* base = GetPropInfo(TFormatted::StaticClass(), "Flag");
    const TPropInfo* own = GetPropInfo(TFlagged::StaticClass(), "Flag");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, base);
    EXPECT_EQ(base->DefaultValue(), 0);
    EXPECT_EQ(own->DefaultValue(), 1);
    EXPECT_EQ(GetPropList(TFlagged::StaticClass()).size(),
              GetPropList(TFormatted::StaticClass()).size());
    TFlagged f(nullptr);
    SetOrdProp(&f, "Flag", 0);
    EXPECT_FALSE(f.flag);
    EXPECT_THROW(TBadRedeclaration::StaticClass()->Properties(), EPropertyError);
}

// An emptied list that its constructor fills is written as an empty list and comes back empty;
// a list that starts empty writes nothing while empty.
TEST_F(StoredDefaultsTest, AnEmptiedListComesBackEmpty) {
    TListed source(nullptr);
    source.SetName("L1");
    source.kinds.Clear();
    const std::string text = ComponentToText(&source);
    EXPECT_NE(text.find("Kinds.Strings = ("), std::string::npos) << text;
    EXPECT_EQ(text.find("Notes"), std::string::npos) << text;
    for (bool binary : {false, true}) {
        auto copy = ReadBack(&source, binary);
        auto* read = dynamic_cast<TListed*>(copy.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->kinds.Count(), 0) << (binary ? "binary" : "text");
        EXPECT_EQ(read->notes.Count(), 0) << (binary ? "binary" : "text");
    }
    TListed fresh(nullptr);
    fresh.SetName("L2");
    fresh.notes.Add("n");
    auto copy = ReadBack(&fresh, true);
    auto* read = dynamic_cast<TListed*>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kinds.ToVector(), std::vector<std::string>{"A"});
    EXPECT_EQ(read->notes.ToVector(), std::vector<std::string>{"n"});
}
