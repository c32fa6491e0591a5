// The published properties the translation engine asks about: a list of the properties of some
// kinds sorted by name, and whether an object publishes a property of a kind and exact type.

#include "i18n/lang/LocPropInfoList.h"
#include "platform/classes/Component.h"
#include "platform/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A TFont descendant, so that a property of this type is a class property whose type name is not
// TFont.
class TPropsFont : public TFont {
    Q4_CLASS(TPropsFont, TFont)
public:
    TPropsFont() = default;
};

class TPropsHolder : public TComponent {
    Q4_CLASS(TPropsHolder, TComponent)
public:
    explicit TPropsHolder(TComponent* owner) : TComponent(owner) {}
    // Six properties in mixed case and unsorted order, so the list's sort and its case-free lookup
    // have something to do; OnBeta is an event, a kind that no list built here includes.
    static void DeclareProperties(TPropertyList& p) {
        p.Add("zeta", &TPropsHolder::Zeta);
        p.Add("Alpha", &TPropsHolder::Alpha).Default(0);
        p.Add("Font", &TPropsHolder::GetFont, &TPropsHolder::SetFont);
        p.Add("OwnFont", &TPropsHolder::GetOwnFont, &TPropsHolder::SetOwnFont);
        p.Add("OnBeta", &TPropsHolder::OnBeta);
        p.Add("Wide", &TPropsHolder::Wide);
    }
    // Font and OwnFont are read and written through methods rather than fields, and both count as
    // class kinds.
    TFont* GetFont() { return &font; }
    void SetFont(TFont* value) { font.Assign(value); }
    TPropsFont* GetOwnFont() { return &ownFont; }
    void SetOwnFont(TPropsFont* value) { ownFont.Assign(value); }

    std::string Zeta;
    int Alpha = 0;
    std::u16string Wide;
    TNotifyEvent OnBeta;
    TFont font;
    TPropsFont ownFont;
};

// Gathers the names in the list's own order, so comparing them against a vector checks the sort as
// well.
std::vector<std::string> Names(const TLocPropInfoList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Items(i)->Name());
    return names;
}

} // namespace

TEST(LocPropInfoListTest, ListsTheKindsAskedForSortedByNameAndFindsWithoutCase) {
    TPropsHolder holder(nullptr);
    // Name and Tag, which the holder does not declare, appear in this list as well.
    const TLocPropInfoList all(&holder, AllPropertyKinds);
    // Every kind but events, sorted by name without regard to case.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Alpha", "Font", "Name", "OwnFont", "Tag",
                                                    "Wide", "zeta"}));
    // Size counts bytes in the pointer array: seven entries at eight bytes each is 56 on a 64-bit
    // build.
    EXPECT_EQ(all.Size(), 7 * sizeof(const TPropInfo*));
    EXPECT_EQ(Names(TLocPropInfoList(&holder, StringPropertyKinds)),
              (std::vector<std::string>{"Name", "Wide", "zeta"}));
    EXPECT_EQ(Names(TLocPropInfoList(&holder, ClassPropertyKinds)),
              (std::vector<std::string>{"Font", "OwnFont"}));

    // Find ignores case, so "ZETA" finds the property declared as "zeta".
    ASSERT_NE(all.Find("ZETA"), nullptr);
    EXPECT_EQ(all.Find("ZETA")->Name(), "zeta");
    // OnBeta exists, but its event kind was left out when the list was built, so Find returns
    // null.
    EXPECT_EQ(all.Find("OnBeta"), nullptr);
    EXPECT_EQ(all.Find("Missing"), nullptr);
    // Find only searches the kinds the list was built with; Alpha is not a string kind.
    EXPECT_EQ(TLocPropInfoList(&holder, StringPropertyKinds).Find("Alpha"), nullptr);

    // Written as try/catch rather than EXPECT_THROW so that the exception's message can be
    // checked.
    try {
        TLocPropInfoList none(nullptr, AllPropertyKinds);
        ADD_FAILURE() << "a null object raised nothing";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "NIL passed as AObject in TLocPropInfoList.Create!");
    }
}

TEST(LocPropInfoListTest, PublishedPropertiesByKindAndExactTypeName) {
    TPropsHolder holder(nullptr);
    struct Case {
        const char* name;
        TTypeKinds kinds;
        const char* typeName;
        bool published;
    } cases[] = {
        {"zeta", StringPropertyKinds, "", true},
        {"WIDE", StringPropertyKinds, "", true},
        {"Alpha", StringPropertyKinds, "", false},
        {"Font", ClassPropertyKinds, "TFont", true},
        {"Font", ClassPropertyKinds, "tfont", true},
        {"OwnFont", ClassPropertyKinds, "TFont", false}, // a descendant type is not the type
        {"OwnFont", ClassPropertyKinds, "TPropsFont", true},
        {"OnBeta", AllPropertyKinds, "", false},
        {"Missing", AllPropertyKinds, "", false},
    };
    // Streaming the name and type name into the failure message shows which row of the table
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(HasPublishedProperty(&holder, c.name, c.kinds, c.typeName), c.published)
            << c.name << " " << c.typeName;
    // A null object gives false rather than the exception the list's constructor raises.
    EXPECT_FALSE(HasPublishedProperty(nullptr, "Font", ClassPropertyKinds, "TFont"));
}
