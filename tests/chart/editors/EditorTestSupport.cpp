/*
 * Sets up a shared environment for the whole test program. It creates the offscreen application
 * with the project's fonts, starts the chart library, imaging and editor classes, and installs
 * hooks that answer message boxes and the colour and font dialogs. Those hooks read function-local
 * statics that tests set beforehand through AnswerMessages, PickColor and PickFont, and they
 * record every message text in Messages(). RunModal installs a modal hook so the test's actions
 * run inside the form's own modal loop. The input helpers build Qt mouse and key events, send them
 * straight to the control's widget, then process pending events so the handlers have run before
 * the helper returns.
 */
#include "tests/chart/editors/EditorTestSupport.h"

#include "chart/draw/DrawLibrary.h"
#include "chart/editors/EditorRegistration.h"
#include "chart/imaging/Filters.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/support/ProjectFonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace edtest {

namespace {

// Holds the state that the hooks installed in SetUp share with the setters below; a function-local
// static is built on first use, so it exists whenever a hook runs, and it keeps its value across
// tests until it is set again.
TModalResult& Answer() {
    static TModalResult answer = mrYes;
    return answer;
}

TMessageDlgRequest& LastRequest() {
    static TMessageDlgRequest request;
    return request;
}

// clNone here means "cancel the colour dialog", and it is also the starting value, so colour
// dialogs cancel until a test calls PickColor.
TColor& NextColor() {
    static TColor color = clNone;
    return color;
}

// An empty function means "cancel the font dialog".
std::function<void(TFont&)>& NextFont() {
    static std::function<void(TFont&)> change;
    return change;
}

class EditorEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        UseProjectFontsOnly("chart-editor-fonts");
        // Kept static so they stay valid for as long as app_ holds the application, which outlives
        // this call.
        static int argc = 1;
        static char program[] = "test_chart_editors";
        static char* argv[] = {program, nullptr};
        app_ = std::make_unique<TApplication>(argc, argv);
        // Plain message boxes are recorded and always answered IDOK, whatever AnswerMessages set.
        SetMessageBoxHook([](const TMessageBoxRequest& r) {
            Messages().push_back(r.Text);
            return IDOK;
        });
        // Message dialogs also keep their whole request (text and placement) for
        // LastMessageRequest and give the answer most recently set, mrYes by default.
        SetMessageDlgHook([](const TMessageDlgRequest& r) {
            Messages().push_back(r.Text);
            LastRequest() = r;
            return Answer();
        });
        // Returning false leaves color untouched, as a cancelled dialog would.
        SetColorDialogHook([](TColor& color) {
            if (NextColor() == clNone)
                return false;
            color = NextColor();
            return true;
        });
        SetFontDialogHook([](TFont& font) {
            if (!NextFont())
                return false;
            NextFont()(font);
            return true;
        });
        // Started after the hooks are in place; TearDown stops imaging, then the library, then
        // destroys the application, which is the reverse order.
        StartChartLibrary();
        StartChartImaging();
        RegisterChartEditorClasses();
    }
    void TearDown() override {
        StopChartImaging();
        StopChartLibrary();
        app_.reset();
    }

private:
    std::unique_ptr<TApplication> app_;
};

// Registered during static initialisation so the environment is in place before any test runs;
// gtest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const kEditors =
    ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

void SendMouse(QWidget* w, QEvent::Type type, QPoint at) {
    // The button state is "left held" for press and double click and "none held" for release,
    // matching what a real release reports.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

void AnswerMessages(TModalResult answer) {
    Answer() = answer;
}

const TMessageDlgRequest& LastMessageRequest() {
    return LastRequest();
}

void PickColor(TColor color) {
    NextColor() = color;
}

void PickFont(std::function<void(TFont&)> change) {
    NextFont() = std::move(change);
}

// The modal hook fires for every form shown modally; only the one passed in runs act, and any
// other form goes through untouched.
TModalResult RunModal(TCustomForm* form, const std::function<void(TCustomForm*)>& act) {
    TModalHook old = SetModalHook([&](TCustomForm* f) {
        if (f != form)
            return;
        act(f);
        // If act neither closed the form nor set a result, the test fails and mrAbort is set, so
        // that ShowModal returns instead of waiting forever.
        if (f->ModalResult() == mrNone)
            ADD_FAILURE() << "the test left " << f->ClassName() << " open";
        if (f->ModalResult() == mrNone)
            f->SetModalResult(mrAbort);
    });
    const TModalResult result = form->ShowModal();
    // The previous hook is put back only after ShowModal has returned, so it stays in force for
    // the whole modal loop.
    SetModalHook(old);
    return result;
}

void ClickAt(TWinControl* control, int x, int y) {
    QWidget* w = control->Handle();
    SendMouse(w, QEvent::MouseButtonPress, {x, y});
    SendMouse(w, QEvent::MouseButtonRelease, {x, y});
    QApplication::processEvents();
}

// A double click is sent as Qt delivers one: press, release, double-click press, release.
void DoubleClickAt(TWinControl* control, int x, int y) {
    QWidget* w = control->Handle();
    SendMouse(w, QEvent::MouseButtonPress, {x, y});
    SendMouse(w, QEvent::MouseButtonRelease, {x, y});
    SendMouse(w, QEvent::MouseButtonDblClick, {x, y});
    SendMouse(w, QEvent::MouseButtonRelease, {x, y});
    QApplication::processEvents();
}

void ClickControl(TWinControl* control) {
    // Near the left end: a check box takes clicks only on its box and caption.
    ClickAt(control, std::min(control->Width() / 2, 10), control->Height() / 2);
}

// Clicks a quarter or three quarters of the way down; for a height of 22 that is y=5 for up and
// y=16 for down.
void ClickUpDown(TWinControl* upDown, bool up) {
    ClickAt(upDown, upDown->Width() / 2, up ? upDown->Height() / 4 : upDown->Height() * 3 / 4);
}

// The typed text travels with the key, so widgets that read the text receive the character as well
// as the key code.
void PressKey(TWinControl* control, int qtKey, const std::string& text) {
    QWidget* w = control->Handle();
    const QString typed = QString::fromStdString(text);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, typed);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, typed);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

void TypeInto(TWinControl* control, const std::string& text) {
    QWidget* w = control->Handle();
    // Ctrl+A selects everything first, so the characters that follow replace the old text.
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(w, &all);
    for (char ch : text) {
        // Digits and four punctuation marks get their own key codes, for example '7' maps to
        // Qt::Key_0+7. Any other character is sent as Key_A, but its text still carries the real
        // character.
        const int key = ch >= '0' && ch <= '9' ? Qt::Key_0 + (ch - '0')
                        : ch == '-'            ? Qt::Key_Minus
                        : ch == ' '            ? Qt::Key_Space
                        : ch == ':'            ? Qt::Key_Colon
                        : ch == '.'            ? Qt::Key_Period
                                               : Qt::Key_A;
        const QString typed = QString(QChar(ch));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(w, &release);
    }
    QApplication::processEvents();
}

// Steps from the current item with arrow keys; only one of the two loops runs. For example, going
// from 0 to 3 presses Down three times.
void ChooseItem(TWinControl* combo, int index) {
    const int current = static_cast<TCustomComboBox*>(combo)->ItemIndex();
    for (int i = current; i < index; ++i)
        PressKey(combo, Qt::Key_Down);
    for (int i = current; i > index; --i)
        PressKey(combo, Qt::Key_Up);
}

// Press and release go to the viewport at the centre of the item's visual rectangle, because the
// viewport is the widget that receives a list widget's item clicks.
void ClickListItem(TWinControl* list, int index) {
    auto* box = static_cast<TCustomListBox*>(list);
    QListWidget* w = WidgetOf(box);
    const QRect r = w->visualItemRect(w->item(index));
    SendMouse(w->viewport(), QEvent::MouseButtonPress, r.center());
    SendMouse(w->viewport(), QEvent::MouseButtonRelease, r.center());
    QApplication::processEvents();
}

void ClickTab(TPageControl* pages, int index) {
    // Tabs beyond the row's end are scrolled into view with its arrows first, as a user would.
    for (int clicks = 0; clicks < pages->PageCount(); ++clicks) {
        const TRect tab = pages->TabRect(index);
        const TRect left = pages->ScrollArrowRect(-1);
        if (left.Width() <= 0 || (tab.Width() > 0 && tab.Right <= left.Left - 2))
            break;
        const TRect arrow = pages->ScrollArrowRect(tab.Width() > 0 ? 1 : -1);
        ClickAt(pages, (arrow.Left + arrow.Right) / 2, (arrow.Top + arrow.Bottom) / 2);
    }
    const TRect r = pages->TabRect(index);
    ClickAt(pages, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Pending events are processed first, so the grab shows the form as the last actions left it; the
// returned path is whatever SaveSnapshot answers.
std::string Shoot(TCustomForm* form, const std::string& name) {
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/chart-editors"));
    QApplication::processEvents();
    const QImage shot = form->Handle()->grab().toImage();
    return SaveSnapshot(shot, std::string(Q4_BINARY_DIR "/chart-editors/") + name + ".png");
}

// The page control is aligned to the client area, so its single sheet fills the window; host is
// created without an owner and must be freed by the caller.
TTabSheet* ShownTabSheet(TForm*& host, int w, int h) {
    host = TCustomForm::Create<TForm>(nullptr);
    host->SetBounds(0, 0, w, h);
    auto* pages = new TPageControl(host);
    pages->SetParent(host);
    pages->SetAlign(alClient);
    auto* sheet = new TTabSheet(host);
    sheet->SetPageControl(pages);
    host->Show();
    return sheet;
}

} // namespace edtest
