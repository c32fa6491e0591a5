/*
 * Checks TMaskEdit typing and deleting against the QLineEdit that shows it. Keys are sent straight
 * to the widget, and results are read through the control's EditText and GetText as well as from
 * the widget's text, cursor and selection. The tests cover an OnKeyPress filter that zeroes keys,
 * Backspace, and Delete with and without a selection. They also cover typing over a selection made
 * in four ways, and Tab moving between fields of a form docked inside the window.
 */
#include "platform/stdctrls/MaskEdit.h"

#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstdlib>
#include <functional>

namespace {

using MaskEditTest = FormFixture;

TEST_F(MaskEditTest, MaskEditTypingWithAKeyFilter) {
    auto* e = MakeWithWidget<TMaskEdit>();
    // In "!99,99", positions 0, 1, 3 and 4 take digits and position 2 is the literal comma; '_'
    // marks an empty position.
    e->SetEditMask("!99,99;1;_");
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    // The pages' decimal key filter: digits only; here '3' is dropped too.
    e->OnKeyPress = [](TObject*, char16_t& key) {
        if ((key < u'0' || key > u'9') && key != 8)
            key = 0;
        if (key == u'3')
            key = 0;
    };
    QLineEdit* w = WidgetOf(e);
    w->setCursorPosition(0);
    // '1' and '2' fill positions 0 and 1, the filter zeroes 'x' and '3', and '4' lands at position
    // 3 past the comma, giving "12,4_". Only three keys change the text, so OnChange runs three
    // times. GetText shows the empty position as a space.
    TypeText(w, "12x34");
    EXPECT_EQ(e->EditText(), "12,4_");
    EXPECT_EQ(e->GetText(), "12,4 ");
    EXPECT_EQ(w->text().toStdString(), "12,4_");
    EXPECT_EQ(changes, 3);

    // The first Backspace clears position 3 and leaves the cursor there; the second steps back
    // over the comma and clears position 1.
    SendKey(w, Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(e->EditText(), "12,__");
    EXPECT_EQ(w->cursorPosition(), 3);
    SendKey(w, Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(e->EditText(), "1_,__");

    e->SetReadOnly(true);
    w->setCursorPosition(0);
    // With ReadOnly set, the '9' typed at position 0 must leave the text unchanged.
    TypeText(w, "9");
    EXPECT_EQ(e->EditText(), "1_,__") << "read-only";
}

// Delete clears the selected positions whichever way the selection was made, else the one at the
// cursor; the selection a program sets or reads is the widget's, as for a plain edit.
TEST_F(MaskEditTest, MaskEditDeleteClearsTheSelection) {
    struct Case {
        const char* what;
        int start; // the selection as QLineEdit::setSelection takes it
        int length;
        const char* after;
        int cursor;
    };
    const Case cases[] = {
        {"selected left to right", 1, 2, "1__4", 1},
        {"selected right to left", 3, -2, "1__4", 1},
        {"no selection", 2, 0, "12_4", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* e = MakeWithWidget<TMaskEdit>();
        e->SetEditMask("0000;1;_");
        e->SetText("1234");
        QLineEdit* w = WidgetOf(e);
        if (c.length != 0)
            w->setSelection(c.start, c.length);
        else
            w->setCursorPosition(c.start);
        // A negative length selects leftward: start 3 with length -2 covers positions 1 and 2,
        // just as start 1 with length 2 does, so SelLength reports 2 in both cases.
        EXPECT_EQ(e->SelLength(), std::abs(c.length));
        // With positions 1 and 2 selected, Delete clears both and leaves the cursor at the
        // selection's start, 1; with no selection it clears only position 2, under the cursor.
        SendKey(w, Qt::Key_Delete, QString());
        EXPECT_EQ(e->EditText(), c.after);
        EXPECT_EQ(w->cursorPosition(), c.cursor);
    }
    auto* e = MakeWithWidget<TMaskEdit>();
    e->SetEditMask("0000;1;_");
    e->SetText("1234");
    // A selection made through the control must be the widget's own selection.
    e->SelectAll();
    EXPECT_EQ(WidgetOf(e)->selectedText().toStdString(), "1234");
    EXPECT_EQ(e->SelLength(), 4);
}

// Typing over a selection replaces it, however it was made: its positions are cleared and the
// key goes to its start. A key that fits nowhere leaves the selection and the text alone.
TEST_F(MaskEditTest, TypingReplacesTheSelection) {
    using TSelect = std::function<void(TForm*, TMaskEdit*, QLineEdit*)>;
    // Each selector takes the form, the control and the widget, because tabIn needs the form to
    // add an edit before the field.
    const TSelect ctrlA = [](TForm*, TMaskEdit*, QLineEdit* w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(w, &release);
    };
    const TSelect doubleClick = [](TForm*, TMaskEdit*, QLineEdit* w) {
        // An x of 6 falls on the first character, so the double-click selects there.
        const QPointF on(6, w->height() / 2.0); // on the first character
        QMouseEvent press(QEvent::MouseButtonPress, on, on, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, on, on, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QMouseEvent twice(QEvent::MouseButtonDblClick, on, on, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &twice);
        QApplication::sendEvent(w, &release);
    };
    // Tabbing in from an edit placed before the field must select the field's text.
    const TSelect tabIn = [](TForm* form, TMaskEdit* e, QLineEdit*) {
        auto* before = new TEdit(form);
        before->SetParent(form);
        before->SetTabOrder(0);
        e->SetTabOrder(1);
        before->SetFocus();
        SendKey(before->Handle(), Qt::Key_Tab, "\t");
    };
    // A start of 4 with length -3 selects positions 1 to 3, "2,5" of "12,50", across the literal
    // comma.
    const TSelect middle = [](TForm*, TMaskEdit*, QLineEdit* w) { w->setSelection(4, -3); };
    struct Case {
        const char* what;
        const char* mask;
        const char* text;
        TSelect select;
        int qtKey;
        const char* typed;
        const char* after; // EditText
        int cursor;
    };
    const Case cases[] = {
        {"Ctrl+A, a digit", "!99,99;1;_", "12,50", ctrlA, Qt::Key_7, "7", "7_,__", 1},
        {"Ctrl+A, a digit into hours", "!99;1;_", "02", ctrlA, Qt::Key_5, "5", "5_", 1},
        {"Ctrl+A, Backspace", "!99,99;1;_", "12,50", ctrlA, Qt::Key_Backspace, "\b", "__,__", 0},
        {"Ctrl+A, a letter refused", "!99,99;1;_", "12,50", ctrlA, Qt::Key_A, "a", "12,50", -1},
        {"double-click, a digit", "!99;1;_", "23", doubleClick, Qt::Key_4, "4", "4_", 1},
        {"tabbed in, a digit", "!99;1;_", "00", tabIn, Qt::Key_9, "9", "9_", 1},
        {"across a literal, a digit", "!99,99;1;_", "12,50", middle, Qt::Key_3, "3", "13,_0", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* e = MakeWithWidget<TMaskEdit>();
        e->SetEditMask(c.mask);
        e->SetText(c.text);
        QLineEdit* w = WidgetOf(e);
        const std::string before = e->EditText();
        e->SetFocus();
        // The cursor is moved to the end first, so that any selection found next comes from the
        // selector, not from focusing.
        w->setCursorPosition(w->text().size());
        c.select(form, e, w);
        ASSERT_TRUE(w->hasSelectedText());
        const std::string selected = w->selectedText().toStdString();
        // "\b" converts to the character 8 that a Backspace key carries.
        SendKey(w, c.qtKey, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->EditText(), c.after);
        if (c.cursor >= 0) {
            EXPECT_EQ(w->cursorPosition(), c.cursor);
            EXPECT_FALSE(w->hasSelectedText());
        } else {
            EXPECT_EQ(w->selectedText().toStdString(), selected) << "kept";
        }
        // Each case's control is freed so the next case's control starts alone on the form.
        e->Free();
    }
}

// In a form docked in the window (as a settings page is), Tab goes from a field to the next one in
// the window's tab order and selects its text, so that what is typed replaces it.
TEST_F(MaskEditTest, TabInADockedFormGoesToTheNextField) {
    // A borderless form parented to the main form and filling it stands for a settings page docked
    // in the window.
    auto* page = TCustomForm::Create<TForm>(form);
    page->SetBorderStyle(bsNone);
    page->SetParent(form);
    page->SetAlign(alClient);
    TMaskEdit* fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        fields[i] = new TMaskEdit(page);
        fields[i]->SetParent(page);
        fields[i]->SetBounds(10 + 40 * i, 10, 30, 21);
        fields[i]->SetEditMask("!99;1;_");
        fields[i]->SetText("00");
        fields[i]->SetTabOrder(i);
    }
    page->Show();
    Application->ProcessMessages();
    fields[0]->SetFocus();
    for (int i = 1; i < 3; ++i) {
        SendKey(WidgetOf(fields[i - 1]), Qt::Key_Tab, "\t");
        ASSERT_TRUE(fields[i]->Focused()) << i;
        // Tab must have selected the next field's "00", so the two typed digits replace both
        // positions and GetText reads "12".
        TypeText(WidgetOf(fields[i]), "12");
        EXPECT_EQ(fields[i]->GetText(), "12") << i;
    }
    // The first field was only left by Tab, never typed into, so it keeps "00".
    EXPECT_EQ(fields[0]->GetText(), "00");
}

} // namespace
