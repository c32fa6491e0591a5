#pragma once
// The operator's keyboard on a settings page, as real key and mouse events through the platform:
// into a field by a double click, by a click and Ctrl+A, or by Tab from the control before it,
// digits typed over what that selected, and out of the field by Tab.

#include "platform/forms/Forms.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "platform/graphics/Graphics.h"

#include <sstream>
#include <string>

namespace pagetest {

enum class TEntry { DoubleClick, CtrlA, TabIn };

inline const char* EntryName(TEntry how) {
    switch (how) {
    case TEntry::DoubleClick:
        return "double-click";
    case TEntry::CtrlA:
        return "Ctrl+A";
    case TEntry::TabIn:
        return "Tab in";
    }
    return "";
}

// The left button clicked at `on` of the widget; twice makes a double click.
inline void ClickWidget(QWidget* w, QPointF on, bool twice) {
    QMouseEvent press(QEvent::MouseButtonPress, on, on, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, on, on, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    if (twice) {
        QMouseEvent again(QEvent::MouseButtonDblClick, on, on, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &again);
        QApplication::sendEvent(w, &release);
    }
}

// Puts the keyboard into `field` the way `how` says; the field's text is then selected.
inline void EnterField(TCustomMaskEdit* field, TEntry how) {
    QLineEdit* w = WidgetOf(field);
    const QPointF first(4, w->height() / 2.0); // on the first character
    switch (how) {
    case TEntry::DoubleClick:
        field->SetFocus();
        ClickWidget(w, first, true);
        break;
    case TEntry::CtrlA: {
        field->SetFocus();
        ClickWidget(w, first, false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "\x01");
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, "\x01");
        QApplication::sendEvent(w, &release);
        break;
    }
    case TEntry::TabIn: {
        // The control before it in the window's tab order, whichever group holds it.
        TWinControl* before = field->GetParentForm()->FindNextControl(field, false, true, false);
        ASSERT_NE(before, nullptr) << field->Name() << " has no control before it";
        before->SetFocus();
        SendKey(before->Handle(), Qt::Key_Tab, "\t");
        break;
    }
    }
    Application->ProcessMessages();
    ASSERT_TRUE(field->Focused()) << field->Name() << " after " << EntryName(how);
    ASSERT_TRUE(w->hasSelectedText()) << field->Name() << " after " << EntryName(how);
}

// Digits typed at the keyboard into the widget that has it.
inline void TypeDigits(TCustomMaskEdit* field, const std::string& digits) {
    TypeText(WidgetOf(field), digits);
}

// Tab out of the field, as the operator leaves it.
inline void LeaveField(TCustomMaskEdit* field) {
    SendKey(WidgetOf(field), Qt::Key_Tab, "\t");
    Application->ProcessMessages();
    ASSERT_FALSE(field->Focused()) << field->Name() << " kept the keyboard";
}

// One key sequence into a checked field: how the operator gets into it, the digits typed, what the
// field shows before it is left (its EditText, the cursor after the last digit), and the group's
// fields once it is left, with the label marked (red, the allowed range as its hint) or not.
struct TTypingCase {
    const char* Field;
    TEntry How;
    const char* Digits;
    const char* WhileTyped;
    int Cursor;
    const char* Left; // "name=text name=text": the fields once left
    const char* Label;
    bool Marked;
};

// Types the case into `page` (shown, so that it takes the keyboard) and checks it.
inline void RunTypingCase(TCustomForm& page, const TTypingCase& c) {
    SCOPED_TRACE(std::string(c.Field) + ", " + EntryName(c.How) + ", \"" + c.Digits + "\"");
    auto* field = dynamic_cast<TCustomMaskEdit*>(page.FindComponent(c.Field));
    ASSERT_NE(field, nullptr);
    EnterField(field, c.How);
    if (::testing::Test::HasFatalFailure())
        return;
    TypeDigits(field, c.Digits);
    // The digits as typed, nothing rewritten under the keyboard.
    EXPECT_EQ(field->EditText(), c.WhileTyped);
    EXPECT_EQ(WidgetOf(field)->cursorPosition(), c.Cursor);
    LeaveField(field);
    std::istringstream left(c.Left);
    for (std::string pair; left >> pair;) {
        const std::string name = pair.substr(0, pair.find('='));
        auto* edit = dynamic_cast<TCustomEdit*>(page.FindComponent(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->GetText(), pair.substr(name.size() + 1)) << name;
    }
    auto* label = dynamic_cast<TControl*>(page.FindComponent(c.Label));
    ASSERT_NE(label, nullptr) << c.Label;
    if (c.Marked) {
        EXPECT_EQ(label->Font()->Color(), clRed) << c.Label;
        EXPECT_NE(label->Hint().find(" до "), std::string::npos)
            << c.Label << ": " << label->Hint();
    } else {
        EXPECT_NE(label->Font()->Color(), clRed) << c.Label;
        EXPECT_EQ(label->Hint(), "") << c.Label;
    }
}

} // namespace pagetest
