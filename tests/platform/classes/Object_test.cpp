/*
 * Tests of class records and the class registry. A class record gives its class's name and parent
 * chain, reports which kind of construction its class uses, and creates instances of that kind.
 * The registry finds a class by name regardless of case, refuses a second class under a name
 * already taken, lists its classes sorted by name, and drops a class on unregister. The last test
 * checks that Assign raises a conversion error naming both sides when it knows no way to copy
 * between the pair.
 */
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ObjectTest, ClassRecordsFollowTheClassChain) {
    TTestWidget w(nullptr);
    EXPECT_EQ(w.ClassName(), "TTestWidget");
    EXPECT_EQ(w.ClassParent(), TComponent::StaticClass());
    EXPECT_TRUE(w.InheritsFrom(TPersistent::StaticClass()));
    EXPECT_TRUE(w.InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(w.InheritsFrom(TCollection::StaticClass()));
    EXPECT_TRUE(w.ClassNameIs("ttestwidget"));
    EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
    // Construct tells apart a plain persistent, a collection item and a component, and the
    // creation calls in the later test depend on that kind.
    EXPECT_EQ(TTestPen::StaticClass()->Construct(), TMetaClass::TConstruct::Plain);
    EXPECT_EQ(TTestItem::StaticClass()->Construct(), TMetaClass::TConstruct::CollectionItem);
    EXPECT_EQ(TTestWidget::StaticClass()->Construct(), TMetaClass::TConstruct::Component);
}

TEST(ObjectTest, RegistryFindsClassesByNameIgnoringCase) {
    RegisterTestClasses();
    RegisterTestClasses(); // twice is harmless
    EXPECT_EQ(FindClass("TTESTWIDGET"), TTestWidget::StaticClass());
    EXPECT_EQ(GetClass("ttestform"), TTestForm::StaticClass());
    EXPECT_EQ(GetClass("TNoSuchThing"), nullptr);
    try {
        FindClass("TNoSuchThing");
        FAIL() << "no error";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchThing not found");
    }
}

namespace {
// A second class that claims the name of a registered one.
namespace other {
// Shares its class name with the fixtures' TTestPen but has a class record of its own, so
// RegisterClass must throw EFilerError rather than replace the registered entry.
class TTestPen : public TPersistent {
    Q4_CLASS(TTestPen, TPersistent)
};
} // namespace other
class TUnregistered : public TComponent {
    Q4_CLASS(TUnregistered, TComponent)
    using TComponent::TComponent;
};
} // namespace

TEST(ObjectTest, RegistryRejectsAnotherClassUnderATakenNameAndForgetsOnUnregister) {
    RegisterTestClasses();
    EXPECT_THROW(RegisterClass(other::TTestPen::StaticClass()), EFilerError);

    auto listed = [](TClass cls) {
        const std::vector<TClass> all = RegisteredClasses();
        return std::find(all.begin(), all.end(), cls) != all.end();
    };
    // The test registers TUnregistered and then unregisters it, so it ends with the class gone as
    // it was at the start.
    RegisterClass(TUnregistered::StaticClass());
    EXPECT_EQ(GetClass("TUnregistered"), TUnregistered::StaticClass());
    EXPECT_TRUE(listed(TUnregistered::StaticClass()));
    const std::vector<TClass> all = RegisteredClasses();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](TClass a, TClass b) { return a->ClassName() < b->ClassName(); }));
    UnRegisterClass(TUnregistered::StaticClass());
    EXPECT_EQ(GetClass("TUnregistered"), nullptr);
    EXPECT_FALSE(listed(TUnregistered::StaticClass()));
    // The refused duplicate was never added to the list.
    EXPECT_FALSE(listed(other::TTestPen::StaticClass()));
}

TEST(ObjectTest, ClassRecordsCreateInstancesOfTheRightKind) {
    TTestForm owner(nullptr);
    // Creating with an owner adds the new component to that owner, so the form's count goes from 0
    // to 1.
    TComponent* c = TTestWidget::StaticClass()->CreateComponent(&owner);
    EXPECT_EQ(c->Owner(), &owner);
    EXPECT_EQ(c->ClassName(), "TTestWidget");
    EXPECT_EQ(owner.ComponentCount(), 1);

    TObject* pen = TTestPen::StaticClass()->CreateInstance();
    EXPECT_EQ(pen->ClassName(), "TTestPen");
    pen->Free();

    // CreateComponent on a plain class and CreateInstance on TCollection both raise
    // EComponentError instead of building the wrong kind of object.
    EXPECT_THROW(TTestPen::StaticClass()->CreateComponent(&owner), EComponentError);
    EXPECT_THROW(TCollection::StaticClass()->CreateInstance(), EComponentError);
}

TEST(ObjectTest, AssignWithoutAKnownPairRaisesTheConversionError) {
    TTestPen pen;
    TTestItem item(nullptr);
    // With no known conversion for the pair, Assign raises EConvertError naming both classes, and
    // names a null source "nil"; a source of the same class copies its width.
    try {
        pen.Assign(&item);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TTestItem to a TTestPen");
    }
    try {
        pen.Assign(nullptr);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a nil to a TTestPen");
    }
    TTestPen source;
    source.width = 5;
    pen.Assign(&source);
    EXPECT_EQ(pen.width, 5);
}
