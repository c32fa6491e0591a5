/*
 * Tests component streaming end to end: text descriptions are turned into the binary form and
 * back, read into registered test components, and written back out from them. Each fixture test
 * registers the test classes first so that class names in a description can be found. It then
 * drives the public calls and compares exact text, exact bytes or property values. The failure
 * tests check the message, where it points (a line for text, a byte offset for binary), and that a
 * failed read leaves no components behind. References into other roots go through a lookup that
 * each test registers and clears again.
 */
#include "Fixtures.h"

#include "platform/classes/ObjectText.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace {

// Text fixtures are written with "\n"; descriptions use CR LF.
std::string Crlf(std::string_view text) {
    // Inserts a '\r' before each '\n', so "a\nb" becomes "a\r\nb"; text that already holds CR LF
    // would get a second '\r'.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A form that uses every kind of published property, a collection, a string list, defined
// binary data, events, and references in both directions (W1 refers to W2 before W2 exists).
const std::string FormText = Crlf(R"(object Form1: TTestForm
  Tag = 7
  object W1: TTestWidget
    Caption = 'Привет'#13#10'мир ''quoted'''
    Count = 100000
    Small = -300
    Big = 12345678901
    Letter = 'z'
    Enabled = False
    Shape = tsTriangle
    Options = [toItalic, toStrike]
    Ratio = 2.5
    Single = 0.5s
    Price = 12.3456c
    Stamp = 45000.25d
    Title = 'Ω wide'
    Color = clRed
    Pen.Width = 3
    Items = <
      item
        Caption = 'first'
        Value = 1
        Extra = {
          CAFE}
      end
      item
        Caption = 'second'
      end>
    Buddy = W2
    OnClick = ButtonClick
    OnValue = ValueNeeded
    Lines.Strings = (
      'one'
      'two')
    Blob = {
      00FF10}
  end
  object W2: TTestWidget
    Buddy = W1
  end
end
)");

// Value codes that the component writer does not produce from these classes: lists of mixed
// values, nested lists, nil, item indexes, long strings, 64-bit integers, hex.
const std::string ConverterText = Crlf(R"(object Root: TAnything [3]
  A = (
    1
    -129
    40000
    -3000000000
    1.0
    -1e+300
    INF
    'x'
    Ident
    nil
    True
    False
    []
    (
      ()))
  Coll = <
    item [5]
      Sub.Prop = 'y'
    end
    item
    end>
  Empty = <>
  Bin = {}
  Long = 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +
    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +
    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +
    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +
    'bbbbbbbbbb'
  Ref = Other.Button1
  Controls = #1#127'a'#152
  inherited Child: TInherited
  end
  inline Frame: TFrame1
    object Deep: TDeep
    end
  end
end
)");

// SetUp registers the test classes before each test so that class names read from a description,
// such as TTestWidget, resolve to classes that can be created.
class StreamingTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

// Serialises the root and all it owns into a fresh in-memory stream and returns the whole buffer
// as bytes, so two writes can be compared byte for byte.
std::string WriteBinary(TComponent* root) {
    TStringStream stream;
    WriteComponentToStream(stream, root);
    return stream.DataString();
}

} // namespace

// Both fixtures must survive text to binary to text unchanged, down to the spacing and CR LF line
// ends, so the converter must keep every value code it meets rather than normalise it.
TEST_F(StreamingTest, TextToBinaryToTextIsIdentical) {
    for (const std::string* text : {&FormText, &ConverterText}) {
        std::string binary = ObjectTextToBinary(*text);
        ASSERT_TRUE(IsBinaryDescription(binary));
        // The text produced from the binary converts back to the very same bytes, so neither
        // direction loses information in the other.
        EXPECT_EQ(ObjectBinaryToText(binary), *text);
        // And the binary form survives its own text.
        EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(binary)), binary);
    }
}

TEST_F(StreamingTest, BinaryFormUsesTheStoredValueCodes) {
    // A hand-assembled description: signature, header, then one property of each small kind.
    std::string binary = ObjectTextToBinary(Crlf("object A: TX\n  P = 5\n  Q = 'й'\n  R = True\n"
                                                 "  S = 1.0\nend\n"));
    // Each property is spelled out byte for byte, so any change in which value code is picked for
    // a value, or in how the float is encoded, shows up here; S uses the same ten bytes that
    // ExtendedFloatTest expects for 1.0.
    const std::string expected = std::string("TPF0") + "\x02TX" +
                                 "\x01"
                                 "A" +
                                 "\x01P" + "\x02\x05" +     // vaInt8 5
                                 "\x01Q" + "\x06\x01\xE9" + // vaString, Windows-1251
                                 "\x01R" + "\x09" +         // vaTrue
                                 "\x01S" + "\x05" + std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10) +
                                 std::string("\0\0", 2); // end of properties, children
    EXPECT_EQ(binary, expected);
}

// Reads the full fixture into an existing form and checks each property kind, each reference and
// each event binding on the created widgets.
TEST_F(StreamingTest, ReadingAppliesEveryValueResolvesReferencesAndBindsHandlers) {
    TTestForm form(nullptr);
    ReadComponentDescription(FormText, &form);
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Tag(), 7);
    ASSERT_EQ(form.ComponentCount(), 2);
    auto* w1 = static_cast<TTestWidget*>(form.FindComponent("W1"));
    auto* w2 = static_cast<TTestWidget*>(form.FindComponent("W2"));
    ASSERT_NE(w1, nullptr);
    ASSERT_NE(w2, nullptr);
    // The #13#10 codes and the doubled quotes in the description join with the quoted parts into
    // one string.
    EXPECT_EQ(w1->caption, "Привет\r\nмир 'quoted'");
    EXPECT_EQ(w1->count, 100000);
    EXPECT_EQ(w1->small, -300);
    EXPECT_EQ(w1->big, 12345678901);
    EXPECT_EQ(w1->letter, 'z');
    EXPECT_FALSE(w1->enabled);
    EXPECT_EQ(w1->shape, tsTriangle);
    EXPECT_EQ(w1->options, (TTestOptions{toItalic, toStrike}));
    EXPECT_EQ(w1->ratio, 2.5);
    EXPECT_EQ(w1->single, 0.5f);
    // Price is written with the 'c' suffix and is dumped below as the scaled integer 123456, so
    // after dividing back it is compared as a near-equal double rather than exactly.
    EXPECT_DOUBLE_EQ(w1->price, 12.3456);
    EXPECT_EQ(w1->stamp, 45000.25);
    EXPECT_EQ(w1->title, u"Ω wide");
    // The identifier clRed is read as the number it names for this property.
    EXPECT_EQ(w1->color, 0x0000FF);
    EXPECT_EQ(w1->pen.width, 3);
    ASSERT_EQ(w1->items.Count(), 2);
    EXPECT_EQ(w1->items.Item<TTestItem>(0)->extra, "\xCA\xFE");
    EXPECT_EQ(w1->items.Item<TTestItem>(1)->caption, "second");
    // The string list joins its lines with CR LF, including one after the last line.
    EXPECT_EQ(w1->lines.Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(w1->blob, std::string("\x00\xFF\x10", 3));
    // W1's Buddy names W2 before W2 exists, so this only holds if the reference is resolved after
    // all children are read.
    EXPECT_EQ(w1->buddy, w2);
    EXPECT_EQ(w2->buddy, w1);
    ASSERT_TRUE(w1->onClick);
    // The handlers were bound by name to the form's methods; calling them proves they reach the
    // form.
    w1->onClick(w1);
    EXPECT_EQ(form.clicks, (std::vector<TObject*>{w1}));
    int v = 0;
    w1->onValue(w1, v);
    EXPECT_EQ(v, 42);
    // Once the read completes, neither the root nor the children are left in a loading or reading
    // state.
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    EXPECT_FALSE(w1->ComponentState().Contains(csReading));
}

// The setter log shows the order of work: each Buddy setter runs while still loading, yet W1's
// runs only once W2 exists, and Loaded comes last, after every reference of the form is resolved.
TEST_F(StreamingTest, SettersSeeTheLoadingStateAndLoadedComesAfterAllReferences) {
    TTestForm form(nullptr);
    ReadComponentDescription(FormText, &form);
    auto* w1 = static_cast<TTestWidget*>(form.FindComponent("W1"));
    auto* w2 = static_cast<TTestWidget*>(form.FindComponent("W2"));
    const std::vector<std::string> expected1 = {"Caption=Привет\r\nмир 'quoted' (loading)",
                                                "Buddy=W2 (loading)", "Loaded W1 buddy=W2"};
    EXPECT_EQ(w1->log, expected1);
    const std::vector<std::string> expected2 = {"Buddy=W1 (loading)", "Loaded W2 buddy=W1"};
    EXPECT_EQ(w2->log, expected2);
}

// A widget at its defaults writes only its header and end; hidden is dropped because its stored
// predicate declines it, and secret because it is never stored.
TEST_F(StreamingTest, WritingStoresOnlyWhatDiffersFromTheDefaults) {
    TTestForm form(nullptr);
    form.SetName("Form1");
    auto* w = new TTestWidget(&form);
    w->SetName("Plain");
    w->hidden = 7; // its stored predicate says no
    w->secret = 5; // never stored
    EXPECT_EQ(ObjectBinaryToText(WriteBinary(&form)),
              Crlf("object Form1: TTestForm\n  object Plain: TTestWidget\n  end\nend\n"));

    // After these changes each one differs from its default and is written in declaration order;
    // Options = [] appears because the empty set differs from the default, and Depth = 0.0 because
    // a float with no default is always written.
    w->SetCaption("x");
    w->count = 1;
    w->options = {};
    w->hidden = 3;
    w->depth = 0; // 0 is no default for a float declared without one
    EXPECT_EQ(
        ObjectBinaryToText(WriteBinary(&form)),
        Crlf("object Form1: TTestForm\n  object Plain: TTestWidget\n    Caption = 'x'\n"
             "    Count = 1\n    Options = []\n    Hidden = 3\n    Depth = 0.0\n  end\nend\n"));
}

// Reading and then writing the fixture gives back the identical text, so nothing is lost or
// reordered on the component side either.
TEST_F(StreamingTest, ComponentsWriteBackTheDescriptionTheyWereReadFrom) {
    TTestForm form(nullptr);
    ReadComponentDescription(FormText, &form);
    EXPECT_EQ(ComponentToText(&form), FormText);

    // Binary written from components reads into a fresh form that writes the same bytes.
    std::string binary = WriteBinary(&form);
    // A second form read from the written bytes must consume exactly those bytes and write them
    // out again unchanged.
    TTestForm copy(nullptr);
    TStringStream stream(binary);
    ReadComponentFromStream(stream, &copy);
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(binary.size()));
    EXPECT_EQ(WriteBinary(&copy), binary);
}

// With no root given, the reader creates one from the class name on the first line; the caller
// owns it, which is why the unique_ptr frees it.
TEST_F(StreamingTest, ARootIsCreatedByClassNameWhenNoneIsGiven) {
    std::unique_ptr<TComponent> root(ReadComponentDescription(FormText, nullptr));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ClassName(), "TTestForm");
    EXPECT_EQ(root->ComponentCount(), 2);
}

// The description is embedded between other bytes to show that the reader begins where the stream
// is positioned and stops exactly at the description's end.
TEST_F(StreamingTest, OneComponentIsReadAtAnOffsetAndTheStreamLeftJustAfterIt) {
    TTestForm form(nullptr);
    ReadComponentDescription(FormText, &form);
    TMemoryStream stream;
    stream.WriteBytes("HEADER");
    WriteComponentToStream(stream, &form);
    int64_t end = stream.Position();
    stream.WriteBytes("TRAILER");
    // Six is the length of "HEADER", so reading starts at the first byte of the description.
    stream.SetPosition(6);
    TTestForm again(nullptr);
    TReader reader(stream);
    reader.ReadRootComponent(&again);
    // The reader must leave the stream at the end of the description, not at the trailer or the
    // end of the stream.
    EXPECT_EQ(reader.Position(), end);
    EXPECT_EQ(again.ComponentCount(), 2);
}

// Each row is a broken description, with the exact message and the line the read error must
// report.
TEST_F(StreamingTest, MalformedTextNamesTheLineAndTheCause) {
    struct Row {
        const char* text;
        const char* message;
        int line; // as a typed field; -1 for a class that is not registered
    };
    const Row rows[] = {
        {"object F: TTestForm\n  object X: TNope\n  end\nend\n", "Class TNope not found on line 2",
         -1},
        {"object F: TTestForm\n  object X: TTestWidget\n    Nope = 1\n  end\nend\n",
         "Error reading X.Nope on line 3: Property Nope does not exist", 3},
        {"object F: TTestForm\n  object X: TTestWidget\n    Count = 'text'\n  end\nend\n",
         "Error reading X.Count on line 3: Invalid property value", 3},
        {"object F: TTestForm\n  object X: TTestWidget\n    Shape = tsOval\n  end\nend\n",
         "Error reading X.Shape on line 3: Invalid property value", 3},
        {"object F: TTestForm\n  object X: TTestWidget\n    Small = 70000\n  end\nend\n",
         "Error reading X.Small on line 3: Invalid property value", 3},
        {"object F: TTestForm\n  object X: TTestWidget\n    OnClick = Gone\n  end\nend\n",
         "Error reading X.OnClick on line 3: Method Gone not found", 3},
        // A reference to a component of another class fails as its property, once resolved.
        {"object F: TTestForm\n  object X: TTestWidget\n    Buddy = F\n  end\nend\n",
         "Error reading X.Buddy on line 3: Invalid property value", 3},
        {"object F: TTestForm\n  object X: TTestWidget\n    Tag = 1\n    Buddy = Y\n  end\n"
         "  object Y: TTestForm\n  end\nend\n",
         "Error reading X.Buddy on line 4: Invalid property value", 4},
        // Quoted text is UTF-8: Windows-1251 quotes and an ellipsis are not.
        {"object F: TTestForm\n  object X: TTestWidget\n    Caption = 'one\x91\x91\x91\x85'\n"
         "  end\nend\n",
         "Invalid UTF-8 in string on line 3", 3},
        {"object F: TTestForm\n  object X: TTestWidget\n    Caption = 'ok' +\n      '\xD0'\n"
         "  end\nend\n",
         "Invalid UTF-8 in string on line 4", 4},
        {"object F: TTestForm\n  object X: TTestWidget\n  end\n  object x: TTestWidget\n  "
         "end\nend\n",
         "A component named x already exists on line 4", 4},
        {"object F: TTestForm\n  object X: TTestWidget\n    Caption = 'open\n  end\nend\n",
         "Unterminated string on line 3", 3},
        {"object F: TTestForm\n  object X: TTestWidget\n    Count = \n",
         "Invalid property value on line 4", 4},
        {"object F: TTestForm\n  Tag = 1\n", "'end' expected on line 3", 3},
        {"object F: TTestForm\n  Blob = {0F1}\nend\n", "Invalid binary value on line 2", 2},
        {"thing F: TTestForm\nend\n", "'object' expected on line 1", 1},
    };
    for (const Row& row : rows) {
        TTestForm form(nullptr);
        try {
            // Each row's text gets CR LF line ends like the fixtures before it is read.
            ReadComponentDescription(Crlf(row.text), &form);
            ADD_FAILURE() << "accepted: " << row.text;
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message(), row.message) << row.text;
            // Only EReadError carries a line, so any other stream error is recorded as -1 and must
            // match a row that expects -1.
            const auto* read = dynamic_cast<const EReadError*>(&e);
            EXPECT_EQ(read != nullptr ? read->Line() : -1, row.line) << row.text;
        }
        // A failed read leaves none of the components it created behind.
        EXPECT_EQ(form.ComponentCount(), 0) << row.text;
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

TEST_F(StreamingTest, MalformedBinaryNamesTheOffset) {
    std::string binary = ObjectTextToBinary(FormText);
    std::string badCode = binary;
    // The byte just after the property name "Tag" is its value code; 0x7F replaces it with an
    // unknown code.
    badCode[binary.find("Tag") + 3] = '\x7F';
    std::string badSignature = binary;
    badSignature[0] = 'X';
    struct Row {
        std::string bytes;
        const char* message;
        int64_t offset;
    };
    // A bad signature is reported after the four signature bytes; cutting the data to 10 bytes
    // fails at offset 5; cutting it to 3 bytes cannot even fill the signature and fails as a read
    // error at 0.
    const Row rows[] = {
        {badCode, "Error reading Form1.Tag at offset 20: Invalid stream format", 20},
        {badSignature, "Invalid stream format at offset 4", 4},
        {binary.substr(0, 10), "Invalid stream format at offset 5", 5},
        {binary.substr(0, 3), "Stream read error at offset 0", 0},
    };
    for (const Row& row : rows) {
        TTestForm form(nullptr);
        TStringStream stream(row.bytes);
        try {
            TReader(stream).ReadRootComponent(&form);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), row.message);
            EXPECT_EQ(e.Offset(), row.offset);
            EXPECT_EQ(e.Line(), 0);
        }
    }
}

// Every proper prefix of a valid binary, from empty up to one byte short, must throw a stream
// error and leave the form with no components.
TEST_F(StreamingTest, EveryTruncationFailsCleanly) {
    std::string binary = ObjectTextToBinary(FormText);
    for (size_t length = 0; length < binary.size(); ++length) {
        TTestForm form(nullptr);
        TStringStream stream(binary.substr(0, length));
        EXPECT_THROW(TReader(stream).ReadRootComponent(&form), EStreamError) << length;
        EXPECT_EQ(form.ComponentCount(), 0) << length;
    }
}

// An OnError handler that sets handled to true lets the reader skip a property the class lacks and
// carry on with the next one.
TEST_F(StreamingTest, AnErrorHandlerMaySkipUnknownProperties) {
    std::string binary = ObjectTextToBinary(Crlf(
        "object F: TTestForm\n  object X: TTestWidget\n    Retired = (\n      1\n      'two')\n"
        "    Count = 4\n  end\nend\n"));
    TTestForm form(nullptr);
    TStringStream stream(binary);
    TReader reader(stream);
    std::vector<std::string> skipped;
    // The handler receives the bare cause, without the "Error reading X.Retired" prefix that a
    // thrown error has.
    reader.OnError = [&](TReader*, const std::string& message, bool& handled) {
        skipped.push_back(message);
        handled = true;
    };
    reader.ReadRootComponent(&form);
    EXPECT_EQ(skipped, (std::vector<std::string>{"Property Retired does not exist"}));
    // Count is read after the skipped Retired, so reaching 4 proves the whole nested list value
    // was stepped over.
    EXPECT_EQ(static_cast<TTestWidget*>(form.FindComponent("X"))->count, 4);
}

// Inherited descriptions apply to components that already exist and are matched by name; writing
// against an ancestor stores only what differs.
TEST_F(StreamingTest, InheritedObjectsAreMatchedByNameAndDescendantsStoreDifferences) {
    TTestForm ancestor(nullptr);
    ReadComponentDescription(FormText, &ancestor);

    // The descendant starts as the ancestor, then reads its own differences.
    TTestForm descendant(nullptr);
    ReadComponentDescription(FormText, &descendant);
    // W1's Count changes, its other properties stay, and W3 is new and refers to the inherited W1.
    ReadComponentDescription(Crlf("inherited Form1: TTestForm\n  inherited W1: TTestWidget\n"
                                  "    Count = 5\n  end\n  object W3: TTestWidget\n"
                                  "    Buddy = W1\n  end\nend\n"),
                             &descendant);
    ASSERT_EQ(descendant.ComponentCount(), 3);
    auto* w1 = static_cast<TTestWidget*>(descendant.FindComponent("W1"));
    EXPECT_EQ(w1->count, 5);
    EXPECT_EQ(w1->caption, "Привет\r\nмир 'quoted'"); // kept from the ancestor
    EXPECT_EQ(static_cast<TTestWidget*>(descendant.FindComponent("W3"))->buddy, w1);

    TStringStream stream;
    {
        // WriteDescendent compares each component with the ancestor's one of the same name: W1
        // keeps only Count, W2 with no differences is still written as an empty inherited block,
        // and W3, which has no counterpart, is written whole.
        TWriter writer(stream);
        writer.WriteDescendent(&descendant, &ancestor);
    }
    EXPECT_EQ(ObjectBinaryToText(stream.DataString()),
              Crlf("inherited Form1: TTestForm\n  inherited W1: TTestWidget\n    Count = 5\n  end\n"
                   "  inherited W2: TTestWidget\n  end\n  object W3: TTestWidget\n"
                   "    Buddy = W1\n  end\nend\n"));

    // An inherited child that the root does not already hold cannot be matched and is a read
    // error.
    const std::string missing = Crlf("object Form1: TTestForm\n  inherited Gone: TTestWidget\n"
                                     "  end\nend\n");
    EXPECT_THROW(ReadComponentDescription(missing, &descendant), EReadError);
}

// A reference of the form Root.Child is looked up through the registered procedure, and it waits
// when the root exists but the child does not yet.
TEST_F(StreamingTest, ReferencesIntoAnotherRootWaitUntilItIsLoaded) {
    TTestForm other(nullptr);
    std::vector<TComponent*> roots = {&other};
    RegisterFindGlobalComponentProc([&roots](std::string_view name) -> TComponent* {
        for (TComponent* r : roots)
            if (SameIdent(r->Name(), name))
                return r;
        return nullptr;
    });
    TTestForm form(nullptr);
    ReadComponentDescription(Crlf("object Main: TTestForm\n  object W: TTestWidget\n"
                                  "    Buddy = Other.Target\n  end\nend\n"),
                             &form);
    auto* w = static_cast<TTestWidget*>(form.FindComponent("W"));
    EXPECT_EQ(w->buddy, nullptr); // "Other" holds no Target yet

    ReadComponentDescription(Crlf("object Other: TTestForm\n  object Target: TTestWidget\n"
                                  "  end\nend\n"),
                             &other);
    // Reading Other creates Target, and the waiting reference is then set; the log entry has no
    // "(loading)" mark because W itself is no longer loading.
    EXPECT_EQ(w->buddy, other.FindComponent("Target"));
    EXPECT_EQ(w->log.back(), "Buddy=Target"); // set outside the loading state
    // The written reference keeps the other root's name, Other.Target.
    EXPECT_EQ(ComponentToText(&form),
              Crlf("object Main: TTestForm\n  object W: TTestWidget\n    Buddy = Other.Target\n"
                   "  end\nend\n"));

    // A component freed while its reference still waits takes the waiting reference with it.
    {
        // Early is destroyed at the end of this block while its W still waits for Other.Later.
        TTestForm early(nullptr);
        ReadComponentDescription(Crlf("object Early: TTestForm\n  object W: TTestWidget\n"
                                      "    Buddy = Other.Later\n  end\nend\n"),
                                 &early);
    }
    // Reading Later into Other must not try to set the reference of the freed W.
    ReadComponentDescription(Crlf("object Other: TTestForm\n  object Later: TTestWidget\n"
                                  "  end\nend\n"),
                             &other);
    EXPECT_NE(other.FindComponent("Later"), nullptr);
    // The registered lookup captures local variables, so it is removed before they go out of
    // scope.
    ClearFindGlobalComponentProcs();
}

// A waiting reference that finally meets a component of the wrong class is dropped: the other root
// still reads and the property stays null.
TEST_F(StreamingTest, AReferenceIntoAnotherRootToAnotherClassIsDropped) {
    TTestForm other(nullptr);
    RegisterFindGlobalComponentProc([&other](std::string_view name) -> TComponent* {
        return SameIdent(other.Name(), name) ? &other : nullptr;
    });
    TTestForm form(nullptr);
    ReadComponentDescription(Crlf("object Main: TTestForm\n  object W: TTestWidget\n"
                                  "    Buddy = Other.Target\n  end\nend\n"),
                             &form);
    // The waiting reference meets a form where a widget belongs: the other root still reads.
    EXPECT_NO_THROW(ReadComponentDescription(
        Crlf("object Other: TTestForm\n  object Target: TTestForm\n  end\nend\n"), &other));
    EXPECT_NE(other.FindComponent("Target"), nullptr);
    EXPECT_EQ(static_cast<TTestWidget*>(form.FindComponent("W"))->buddy, nullptr);
    ClearFindGlobalComponentProcs();
}

TEST(ExtendedFloatTest, DoublesSurviveTheTenByteForm) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -2.5,
                             0.1,
                             1e300,
                             -1e-300,
                             4.9e-324,
                             1.7976931348623157e308,
                             45000.25,
                             std::numeric_limits<double>::infinity()};
    for (double v : values) {
        uint8_t raw[10];
        DoubleToExtended(v, raw);
        double back = ExtendedToDouble(raw);
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
    uint8_t raw[10];
    DoubleToExtended(1.0, raw);
    const uint8_t one[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(std::memcmp(raw, one, 10), 0);
    // NaN is only checked to stay NaN, since its bits are not compared.
    DoubleToExtended(std::nan(""), raw);
    EXPECT_TRUE(std::isnan(ExtendedToDouble(raw)));
    // Extended values beyond double's range become infinities, tiny ones zero.
    const uint8_t huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F - 1};
    EXPECT_TRUE(std::isinf(ExtendedToDouble(huge)));
    const uint8_t tiny[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00};
    EXPECT_EQ(ExtendedToDouble(tiny), 0.0);
}

// A decoder written in Python from the format's description alone reads our binary output,
// sees the values we meant, and encodes the same bytes again.
TEST_F(StreamingTest, AnIndependentDecoderReadsAndReencodesOurBinary) {
    // The test is skipped when no Python interpreter is installed at that path.
    if (std::FILE* probe = std::fopen("/usr/bin/python3", "r"))
        std::fclose(probe);
    else
        GTEST_SKIP() << "no /usr/bin/python3";
    // Q4_SOURCE_DIR comes from the build, so the script is found in the source tree whatever the
    // working directory.
    const std::string script = Q4_SOURCE_DIR "/tests/platform/classes/data/binform.py";
    int round = 0;
    for (const std::string* text : {&FormText, &ConverterText}) {
        // round gives each fixture its own input and output files in the test temp directory.
        const std::string in = ::testing::TempDir() + "binform_in" + std::to_string(round);
        const std::string out = ::testing::TempDir() + "binform_out" + std::to_string(round++);
        const std::string binary = ObjectTextToBinary(*text);
        // The temporary stream is flushed and closed at the end of this statement, before the
        // script opens the file.
        std::ofstream(in, std::ios::binary) << binary;
        std::string command =
            "PYTHONIOENCODING=utf-8 /usr/bin/python3 " + script + " " + in + " " + out;
        // The script's standard output is collected into dump, which is also shown whenever an
        // expectation fails.
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string dump;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            dump.append(buffer, n);
        // A non-zero exit status fails here and prints what the script wrote.
        ASSERT_EQ(pclose(pipe), 0) << dump;
        std::ifstream result(out, std::ios::binary);
        // The script's re-encoding must equal our bytes exactly.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(result), {}), binary);
        // Only FormText has known values to look for in the dump.
        if (text != &FormText)
            continue;
        // Each line names a value as the script decodes it; Price, for example, appears as
        // currency 123456 rather than as a float.
        for (const char* line :
             {"Form1/W1.Count = int32 100000\n", "Form1/W1.Small = int16 -300\n",
              "Form1/W1.Big = int64 12345678901\n", "Form1/W1.Enabled = false\n",
              "Form1/W1.Options = set toItalic,toStrike\n", "Form1/W1.Ratio = extended 2.5\n",
              "Form1/W1.Single = single 0.5\n", "Form1/W1.Price = currency 123456\n",
              "Form1/W1.Stamp = date 45000.25\n", "Form1/W1.Title = wstring Ω wide\n",
              "Form1/W1.Color = ident clRed\n", "Form1/W1.Items = collection 2 items\n",
              "Form1/W1.Lines.Strings = list [string one; string two]\n",
              "Form1/W1.Blob = binary 00FF10\n", "Form1/W2.Buddy = ident W1\n"})
            EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
    }
}
