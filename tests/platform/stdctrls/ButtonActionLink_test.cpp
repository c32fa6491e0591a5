// Check boxes and radio buttons linked to an action: its Checked reaches them without a click
// event, and a click of the box runs the action.

#include "platform/stdctrls/ButtonActionLink.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/RadioButton.h"

#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

namespace {

using ButtonActionLinkTest = FormFixture;

TEST_F(ButtonActionLinkTest, CheckedReachesTheButtonsWithoutAClick) {
    auto* action = new TAction(form);
    auto* box = MakeWithWidget<TCheckBox>();
    auto* radio = MakeWithWidget<TRadioButton>();
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    radio->OnClick = [&](TObject*) { ++clicks; };
    action->SetChecked(true);
    box->SetAction(action);
    radio->SetAction(action);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(radio->Checked());
    action->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(radio->Checked());
    action->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(dynamic_cast<TButtonActionLink*>(box->ActionLink()), nullptr);
    // Setting the box by hand still clicks, as always.
    box->SetChecked(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(box->ClicksDisabled());
}

TEST_F(ButtonActionLinkTest, ClickingTheBoxRunsAnAutoCheckActionOnce) {
    auto* action = new TAction(form);
    action->SetAutoCheck(true);
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    auto* box = MakeWithWidget<TCheckBox>();
    auto* other = MakeWithWidget<TCheckBox>();
    box->SetAction(action);
    other->SetAction(action);
    box->SetChecked(true); // the user's click sets the state, then clicks
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(action->Checked());
    EXPECT_TRUE(other->Checked());
    EXPECT_TRUE(box->Checked());
}

} // namespace
