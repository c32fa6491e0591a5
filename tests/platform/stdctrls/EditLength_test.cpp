// An edit's MaxLength holds what the user types or pastes; a text the program sets is shown and
// kept whole, however long (a unit's value outside a page's range must be seen as it is).

#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MaskEdit.h"

#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <string>

namespace {

using EditLengthTest = FormFixture;

// A key with modifiers pressed and let go on a widget.
void SendChord(QWidget* w, int qtKey, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
    QApplication::sendEvent(w, &release);
}

// One kind of edit with a one-line widget: the control, the widget the keys go to and the line
// edit that shows the text.
struct TLimitedEdit {
    TWinControl* control = nullptr;
    QWidget* keys = nullptr;
    QLineEdit* line = nullptr;
    std::function<void(int)> setMaxLength;
    std::string Shown() const { return line->text().toStdString(); }
};

TEST_F(EditLengthTest, MaxLengthHoldsTypingAndPastingButNotTheProgramsText) {
    struct Case {
        const char* what;
        std::function<TLimitedEdit()> make;
    };
    const Case cases[] = {
        {"edit",
         [this] {
             auto* e = MakeWithWidget<TEdit>();
             return TLimitedEdit{e, WidgetOf(e), WidgetOf(e), [e](int n) { e->SetMaxLength(n); }};
         }},
        {"mask edit without a mask",
         [this] {
             auto* e = MakeWithWidget<TMaskEdit>();
             return TLimitedEdit{e, WidgetOf(e), WidgetOf(e), [e](int n) { e->SetMaxLength(n); }};
         }},
        {"drop-down combo",
         [this] {
             auto* c = MakeWithWidget<TComboBox>();
             return TLimitedEdit{c, WidgetOf(c), WidgetOf(c)->lineEdit(),
                                 [c](int n) { c->SetMaxLength(n); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLimitedEdit e = c.make();
        e.setMaxLength(4);
        e.control->SetText("12345");
        EXPECT_EQ(e.control->GetText(), "12345");
        EXPECT_EQ(e.Shown(), "12345") << "the program's text is shown whole";

        // Nothing more is typed into it, not even over a selection, while it is too long.
        e.line->setCursorPosition(5);
        TypeText(e.keys, "6");
        EXPECT_EQ(e.Shown(), "12345");
        e.line->setSelection(4, 1);
        TypeText(e.keys, "6");
        EXPECT_EQ(e.Shown(), "12345");
        EXPECT_EQ(e.control->GetText(), "12345");

        // A paste over a selection only replaces it while the text is too long.
        QApplication::clipboard()->setText("890123");
        e.line->setSelection(1, 2);
        SendChord(e.keys, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.Shown(), "18945");

        // Shortened by the user, it is at the limit: a typed character is refused there too.
        e.line->setCursorPosition(5);
        SendKey(e.keys, Qt::Key_Backspace, QString(QChar(8)));
        EXPECT_EQ(e.control->GetText(), "1894");
        TypeText(e.keys, "9");
        EXPECT_EQ(e.Shown(), "1894");

        // Typing over the whole selection replaces it; a paste is cut to the room left, and
        // undo takes it back.
        e.line->selectAll();
        TypeText(e.keys, "7");
        EXPECT_EQ(e.control->GetText(), "7");
        SendChord(e.keys, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.Shown(), "7890");
        EXPECT_EQ(e.control->GetText(), "7890");
        SendChord(e.keys, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(e.Shown(), "7");
        EXPECT_EQ(e.control->GetText(), "7");
        SendChord(e.keys, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.Shown(), "7890");

        // A lower limit leaves the text there alone; a new one from the program is whole too.
        e.setMaxLength(2);
        EXPECT_EQ(e.Shown(), "7890");
        e.control->SetText("abcdefgh");
        EXPECT_EQ(e.Shown(), "abcdefgh");
        e.line->setCursorPosition(8);
        SendKey(e.keys, Qt::Key_Delete, QString(QChar(0x7F)));
        SendKey(e.keys, Qt::Key_Home);
        SendKey(e.keys, Qt::Key_Delete, QString(QChar(0x7F)));
        EXPECT_EQ(e.control->GetText(), "bcdefgh") << "Delete still deletes";
    }
}

// An item longer than a combo's limit is shown whole when the program or the user picks it.
TEST_F(EditLengthTest, AComboShowsAPickedItemWhole) {
    auto* c = MakeWithWidget<TComboBox>();
    c->SetMaxLength(3);
    c->Items()->Add("COM1");
    c->Items()->Add("/dev/ttyUSB0");
    c->SetItemIndex(1);
    EXPECT_EQ(WidgetOf(c)->lineEdit()->text().toStdString(), "/dev/ttyUSB0");
    WidgetOf(c)->setCurrentIndex(0);
    emit WidgetOf(c)->activated(0);
    EXPECT_EQ(WidgetOf(c)->lineEdit()->text().toStdString(), "COM1");
    EXPECT_EQ(c->GetText(), "COM1");
}

// A mask's positions are filled by typing whatever MaxLength says.
TEST_F(EditLengthTest, AMaskIsFilledWhateverMaxLength) {
    auto* e = MakeWithWidget<TMaskEdit>();
    e->SetMaxLength(2);
    e->SetEditMask("!99,99;1;_");
    QLineEdit* w = WidgetOf(e);
    w->setCursorPosition(0);
    TypeText(w, "1234");
    EXPECT_EQ(e->EditText(), "12,34");
}

} // namespace
