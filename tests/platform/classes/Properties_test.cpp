/*
 * Tests of the property lists that classes declare through DeclareProperties. They check how a
 * list inherits its base's entries in order, how a redeclaration, a Hide or a later re-add changes
 * it, and which kind and type name each member type gets. They also set and read text values
 * through property paths, check the exact error for each bad name or value, and bind events to the
 * owning form's handlers by name. Stored flags and predicates are checked too, including
 * predicates that belong to a second base outside the component model. The local classes here
 * extend the fixtures' TTestWidget to cover each of these cases.
 */
#include "Fixtures.h"
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

namespace {

// Keeps GetPropList's order, so tests that compare these vectors check order as well as
// membership.
std::vector<std::string> Names(TClass cls) {
    std::vector<std::string> names;
    for (const TPropInfo* info : GetPropList(cls))
        names.push_back(info->Name());
    return names;
}

// Adds one property and redeclares an inherited one. The test expects the list to grow by exactly
// one, so the redeclared Count takes no new slot.
class TTestWidgetEx : public TTestWidget {
    Q4_CLASS(TTestWidgetEx, TTestWidget)
    using TTestWidget::TTestWidget;
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Extra", &TTestWidgetEx::extra);
        p.Add("Count", &TTestWidgetEx::count).Default(5); // a new default for an inherited one
    }
    int extra = 0;
};

// Offers only some of its base's settings; its own descendant takes one back.
class TFewerProperties : public TTestWidget {
    Q4_CLASS(TFewerProperties, TTestWidget)
    using TTestWidget::TTestWidget;
    static void DeclareProperties(TPropertyList& p) {
        p.Hide("Caption");
        p.Hide("count"); // names match regardless of case
        // The test builds this class's list without an error, so hiding a name that no base
        // declares is accepted here.
        p.Hide("NoSuchProperty");
    }
};

// Re-adds Count over the hidden one with default 0, while Caption stays hidden in this descendant
// too.
class TCountAgain : public TFewerProperties {
    Q4_CLASS(TCountAgain, TFewerProperties)
    using TFewerProperties::TFewerProperties;
    static void DeclareProperties(TPropertyList& p) {
        p.Add("Count", &TCountAgain::count).Default(0);
    }
};

// Declares nothing of its own, so its list must equal TTestWidget's exactly.
class TNoOwnProperties : public TTestWidget {
    Q4_CLASS(TNoOwnProperties, TTestWidget)
    using TTestWidget::TTestWidget;
};

// A helper base outside the component model, with state of its own, that a component adds as a
// second base (so it lies past the component's own part of the object).
class TShadeHelper {
public:
    virtual ~TShadeHelper() = default;
    // Stored only while shade is non-zero and locked is false.
    bool ShadeStored() const { return shade != 0 && !locked; }
    // The comma expression counts each call in asked before returning whether tint is non-zero,
    // which lets a test prove this non-const predicate ran on this object.
    bool TintStored() { return ++asked, tint != 0; }
    int shade = 0;
    int tint = 0;
    bool locked = false;
    int asked = 0;
};

// TShadeHelper is the second base, so its members sit at an offset inside a TShadedWidget, and the
// Stored predicates bound below must be called on that part.
class TShadedWidget : public TTestWidget, public TShadeHelper {
    Q4_CLASS(TShadedWidget, TTestWidget)
    using TTestWidget::TTestWidget;
    static void DeclareProperties(TPropertyList& p) {
        using T = TShadedWidget;
        // AddFn takes getter and setter lambdas over T*; Stored<T> attaches a member predicate of
        // T that is asked at write time.
        p.AddFn<T>(
             "Shade", [](T* t) { return t->shade; }, [](T* t, int v) { t->shade = v; })
            .Stored<T>(&T::ShadeStored);
        p.AddFn<T>(
             "Tint", [](T* t) { return t->tint; }, [](T* t, int v) { t->tint = v; })
            .Stored<T>(&T::TintStored);
    }
};

} // namespace

TEST(PropertiesTest, ListsInheritBaseFirstAndRedeclarationsKeepTheirPlace) {
    auto base = Names(TTestWidget::StaticClass());
    ASSERT_GE(base.size(), 3u);
    // Base entries come first in declaration order: Name, Tag, then Caption.
    EXPECT_EQ(base[0], "Name");
    EXPECT_EQ(base[1], "Tag");
    EXPECT_EQ(base[2], "Caption");
    EXPECT_EQ(Names(TNoOwnProperties::StaticClass()), base);

    auto derived = Names(TTestWidgetEx::StaticClass());
    ASSERT_EQ(derived.size(), base.size() + 1);
    EXPECT_EQ(derived.back(), "Extra");
    // Looked up in lower case, yet found, so property names match regardless of case.
    const TPropInfo* count = GetPropInfo(TTestWidgetEx::StaticClass(), "count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->DefaultValue(), 5);
    EXPECT_EQ(count->OwnerClass(), TTestWidgetEx::StaticClass());
    // The base's own record keeps default 0, so the redeclaration made a new record for the
    // derived class and left the base record unchanged.
    EXPECT_EQ(GetPropInfo(TTestWidget::StaticClass(), "Count")->DefaultValue(), 0);
}

// A hidden property is gone from the class and its descendants: not listed, not found, not
// written, and a description naming it is refused; a descendant may add it again.
TEST(PropertiesTest, AClassMayLeaveInheritedPropertiesOut) {
    // Registered so that reading a description can find TFewerProperties by its name.
    RegisterClasses<TFewerProperties, TCountAgain>();
    auto names = Names(TTestWidget::StaticClass());
    std::erase(names, "Caption");
    std::erase(names, "Count");
    EXPECT_EQ(Names(TFewerProperties::StaticClass()), names);
    EXPECT_EQ(GetPropInfo(TFewerProperties::StaticClass(), "Caption"), nullptr);
    EXPECT_NE(GetPropInfo(TTestWidget::StaticClass(), "Caption"), nullptr);
    ASSERT_NE(GetPropInfo(TCountAgain::StaticClass(), "Count"), nullptr);
    EXPECT_EQ(GetPropInfo(TCountAgain::StaticClass(), "Caption"), nullptr);

    TFewerProperties widget(nullptr);
    widget.SetName("Widget1");
    widget.caption = "hidden";
    widget.count = 4;
    // Both values differ from their defaults and would be written if the properties existed, so
    // their absence shows the Hide took effect.
    const std::string text = ComponentToText(&widget);
    EXPECT_EQ(text.find("Caption"), std::string::npos) << text;
    EXPECT_EQ(text.find("Count"), std::string::npos) << text;
    TFewerProperties read(nullptr);
    EXPECT_THROW(ReadComponentDescription("object Widget1: TFewerProperties\r\n"
                                          "  Caption = 'x'\r\nend\r\n",
                                          &read),
                 EReadError);
}

TEST(PropertiesTest, KindsComeFromTheMemberTypes) {
    struct Row {
        const char* name;
        TTypeKind kind;
        const char* typeName;
    };
    // Several member types share tkInteger and differ only in type name, Boolean is an
    // enumeration, and the four float types are told apart by type name alone.
    const Row rows[] = {
        {"Caption", tkLString, "string"},
        {"Count", tkInteger, "Integer"},
        {"Small", tkInteger, "SmallInt"},
        {"Big", tkInt64, "Int64"},
        {"Letter", tkChar, "Char"},
        {"Level", tkInteger, "Byte"},
        {"Enabled", tkEnumeration, "Boolean"},
        {"Shape", tkEnumeration, "TTestShape"},
        {"Options", tkSet, "set of TTestOption"},
        {"Ratio", tkFloat, "Double"},
        {"Single", tkFloat, "Single"},
        {"Price", tkFloat, "Currency"},
        {"Stamp", tkFloat, "TDateTime"},
        {"Title", tkWString, "WideString"},
        {"Color", tkInteger, "TTestColor"},
        {"Pen", tkClass, "TTestPen"},
        {"Items", tkClass, "TCollection"},
        {"Buddy", tkClass, "TTestWidget"},
        {"OnClick", tkMethod, "TMethod"},
    };
    for (const Row& row : rows) {
        const TPropInfo* info = GetPropInfo(TTestWidget::StaticClass(), row.name);
        ASSERT_NE(info, nullptr) << row.name;
        EXPECT_EQ(info->Kind(), row.kind) << row.name;
        EXPECT_EQ(info->PropType()->Name, row.typeName) << row.name;
    }
    // Area has no setter, so it is read-only.
    EXPECT_FALSE(GetPropInfo(TTestWidget::StaticClass(), "Area")->IsWritable());
    EXPECT_TRUE(GetPropInfo(TTestWidget::StaticClass(), "Count")->IsWritable());
}

TEST(PropertiesTest, TextValuesRoundTripThroughEveryKind) {
    TTestForm form(nullptr);
    // Both widgets belong to the form, so Buddy can find "Other" by name and OnClick can find the
    // form's handler.
    auto* w = new TTestWidget(&form);
    w->SetName("W1");
    auto* other = new TTestWidget(&form);
    other->SetName("Other");

    struct Row {
        const char* path;
        const char* value;
        const char* expected; // as read back; null = same as written
    };
    // The expected value is the normalised text: hex is read as decimal, enum names come back in
    // their declared spelling, sets are written without blanks, a comma decimal is written with a
    // dot, and a colour number that has a name comes back as that name.
    const Row rows[] = {
        {"Caption", "Привет, мир", nullptr},
        {"Count", "-17", nullptr},
        {"Count", "$10", "16"},
        {"Big", "9000000000", nullptr},
        {"Letter", "z", nullptr},
        {"Enabled", "false", "False"},
        {"Shape", "TSSQUARE", "tsSquare"},
        {"Options", "[toItalic, toStrike]", "[toItalic,toStrike]"},
        {"Options", "[]", "[]"},
        {"Ratio", "2.5", nullptr},
        {"Ratio", "0,125", "0.125"},
        {"Title", "Ω wide", nullptr},
        {"Color", "clRed", nullptr},
        {"Color", "255", "clRed"},
        {"Color", "4660", nullptr},
        {"Pen.Width", "3", nullptr},
        {"Pen.Style", "tsTriangle", nullptr},
        {"Buddy", "Other", nullptr},
        {"Buddy", "", nullptr},
        {"OnClick", "ButtonClick", nullptr},
    };
    // All rows act on one widget in order, so a later row sees what earlier rows set; Count ends
    // at 16 from "$10".
    for (const Row& row : rows) {
        SetPropValue(w, row.path, row.value);
        EXPECT_EQ(GetPropValue(w, row.path), row.expected ? row.expected : row.value) << row.path;
    }
    EXPECT_EQ(w->pen.style, tsTriangle);
    EXPECT_EQ(GetPropValue(w, "Area"), "32"); // read-only, computed from Count = 16
}

TEST(PropertiesTest, TypedAccessorsAndEnumAndSetNames) {
    TTestWidget w(nullptr);
    SetOrdProp(&w, "Count", 7);
    EXPECT_EQ(w.count, 7);
    SetEnumProp(&w, "Shape", "tsTriangle");
    EXPECT_EQ(GetEnumProp(&w, "Shape"), "tsTriangle");
    SetSetProp(&w, "Options", "toUnderline,toBold");
    // Set names come back in the set's own order, not the order they were given, with brackets
    // only when the third argument is true.
    EXPECT_EQ(GetSetProp(&w, "Options"), "toBold,toUnderline");
    EXPECT_EQ(GetSetProp(&w, "Options", true), "[toBold,toUnderline]");
    SetFloatProp(&w, "Single", 0.5);
    EXPECT_EQ(w.single, 0.5f);
    SetStrProp(&w, "Title", "abc");
    EXPECT_EQ(GetWideStrProp(&w, "Title"), u"abc");
    EXPECT_EQ(GetObjectProp(&w, "Pen"), &w.pen);

    // The null typed pointer only picks the type whose info Q4TypeInfo returns.
    const TTypeInfo* shape = Q4TypeInfo(static_cast<TTestShape*>(nullptr));
    EXPECT_EQ(GetEnumName(shape, 1), "tsSquare");
    // An ordinal out of range gives an empty name, and an unknown name gives -1; name lookup
    // ignores case.
    EXPECT_EQ(GetEnumName(shape, 9), "");
    EXPECT_EQ(GetEnumValue(shape, "tstriangle"), 2);
    EXPECT_EQ(GetEnumValue(shape, "tsHexagon"), -1);
    EXPECT_EQ(GetEnumName(Q4TypeInfo(static_cast<TTypeKind*>(nullptr)), tkInt64), "tkInt64");
    EXPECT_EQ(GetEnumValue(Q4TypeInfo(static_cast<TTypeKind*>(nullptr)), "tkWString"), tkWString);
}

TEST(PropertiesTest, BadNamesAndValuesRaiseClearErrors) {
    TTestWidget w(nullptr);
    struct Row {
        const char* path;
        const char* value;
        const char* message;
    };
    // A path may go through Pen but not through Buddy, though both are class properties. Small
    // rejects a value past its SmallInt range, and Buddy rejects a name that no component has.
    const Row rows[] = {
        {"Nope", "1", "Property Nope does not exist"},
        {"Pen.Nope", "1", "Property Pen.Nope does not exist"},
        {"Count.X", "1", "Invalid property path Count.X"},
        {"Buddy.Caption", "x", "Invalid property path Buddy.Caption"},
        {"Shape", "tsHexagon", "Invalid property element: tsHexagon"},
        {"Options", "[toBold,toNothing]", "Invalid property element: toNothing"},
        {"Count", "12abc", "Invalid property value"},
        {"Small", "40000", "Invalid property value"},
        {"Ratio", "", "Invalid property value"},
        {"Buddy", "Nobody", "Invalid property value"},
        {"Area", "3", "Property Area is read-only"},
        {"OnClick", "NoSuchHandler", "Method NoSuchHandler not found"},
    };
    for (const Row& row : rows) {
        try {
            SetPropValue(&w, row.path, row.value);
            ADD_FAILURE() << row.path << " accepted " << row.value;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), row.message) << row.path;
        }
    }
    // A typed ordinal accessor on a string property fails both ways with EPropertyConvertError.
    EXPECT_THROW(SetOrdProp(&w, "Caption", 1), EPropertyConvertError);
    EXPECT_THROW(GetOrdProp(&w, "Caption"), EPropertyConvertError);
}

TEST(PropertiesTest, EventsBindToTheFormsHandlerMethodsByName) {
    TTestForm form(nullptr);
    auto* w = new TTestWidget(&form);

    // Handler lookup ignores case, and the bound method reports its declared spelling.
    SetPropValue(w, "OnClick", "buttonclick");
    ASSERT_TRUE(w->onClick);
    w->onClick(w);
    ASSERT_EQ(form.clicks.size(), 1u);
    EXPECT_EQ(form.clicks[0], w);
    EXPECT_EQ(GetMethodProp(w, "OnClick").Name, "ButtonClick");

    // OnValue has another signature; its handler writes 42 through the reference argument.
    SetPropValue(w, "OnValue", "ValueNeeded");
    int value = 0;
    w->onValue(w, value);
    EXPECT_EQ(value, 42);

    // A handler of another signature does not fit the event.
    EXPECT_THROW(SetPropValue(w, "OnClick", "ValueNeeded"), EPropertyConvertError);
    // An empty name unbinds the event and reads back as an empty string.
    SetPropValue(w, "OnClick", "");
    EXPECT_FALSE(w->onClick);
    EXPECT_EQ(GetPropValue(w, "OnClick"), "");
}

TEST(PropertiesTest, StoredFlagsAndPredicates) {
    TTestWidget w(nullptr);
    // For this ownerless widget Secret and Name are not stored. Hidden is stored at its starting
    // value but not once set to 7.
    EXPECT_FALSE(GetPropInfo(&w, "Secret")->IsStored(&w));
    EXPECT_FALSE(GetPropInfo(&w, "Name")->IsStored(&w));
    EXPECT_TRUE(GetPropInfo(&w, "Hidden")->IsStored(&w));
    w.hidden = 7;
    EXPECT_FALSE(GetPropInfo(&w, "Hidden")->IsStored(&w));
    EXPECT_TRUE(GetPropInfo(&w, "Count")->IsStored(&w));
}

TEST(PropertiesTest, PredicatesOfAHelperBaseAreAskedOfTheHelperPart) {
    TTestWidget owner(nullptr);
    auto* w = new TShadedWidget(&owner);
    w->SetName("Shaded1");
    const TPropInfo* shade = GetPropInfo(w, "Shade");
    const TPropInfo* tint = GetPropInfo(w, "Tint");
    EXPECT_FALSE(shade->IsStored(w));
    EXPECT_FALSE(tint->IsStored(w));
    w->shade = 3;
    w->tint = 4;
    EXPECT_TRUE(shade->IsStored(w));
    EXPECT_TRUE(tint->IsStored(w));
    // Tint's predicate ran once for each IsStored call on it, once before and once after setting
    // it, hence 2.
    EXPECT_EQ(w->asked, 2); // the non-const predicate ran on this object's helper
    w->locked = true;
    EXPECT_FALSE(shade->IsStored(w));

    // Written back through the owner, the description holds what the predicates let through.
    w->locked = false;
    w->tint = 0;
    // Writing asks the predicates again: Shade 3 passes, and Tint, now 0, is left out.
    const std::string text = ComponentToText(w);
    EXPECT_NE(text.find("Shade = 3"), std::string::npos) << text;
    EXPECT_EQ(text.find("Tint"), std::string::npos) << text;
}
