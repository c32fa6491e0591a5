// Message dispatch, the events that property changes raise, mouse and key routing, and
// exceptions from handlers.

#include "FormsTestSupport.h"

#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

using namespace formstest;

namespace {

// A control that answers one message of its own and passes the rest on.
class TAnswering : public TCustomControl {
    Q4_CLASS(TAnswering, TCustomControl)
public:
    explicit TAnswering(TComponent* owner) : TCustomControl(owner) {}
    // A message number above WM_USER; only this class's WndProc answers it.
    static constexpr unsigned WM_ASK = WM_USER + 7;
    // Answers WM_ASK with the sum of its parameters, e.g. WParam 40 and LParam 2 give Result 42,
    // and returns without calling the base, so no inherited handling sees it; every other message
    // goes on to TCustomControl::WndProc.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_ASK) {
            m.Result = static_cast<LRESULT>(m.WParam + m.LParam);
            return;
        }
        TCustomControl::WndProc(m);
    }
};

// Each test gets a fresh 300x200 form with no owner and an empty message box recorder, so
// Boxes().Requests holds only what that test raised. Controls created with the form as owner are
// left to it; TearDown deletes only the form.
struct FormFixture : ::testing::Test {
    void SetUp() override {
        Boxes().Reset();
        form = TCustomForm::Create<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
};

// Counts how often msg occurs in a recorded list, so one notification can be told from a repeated
// one.
size_t CountOf(const std::vector<unsigned>& list, unsigned msg) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), msg));
}

} // namespace

TEST_F(FormFixture, PerformReturnsTheResultOfTheOverriddenHandler) {
    auto* c = new TAnswering(form);
    c->SetParent(form);
    // Perform goes through the virtual WndProc, so the subclass's answer 40 + 2 = 42 comes back as
    // the result.
    EXPECT_EQ(c->Perform(TAnswering::WM_ASK, 40, 2), 42);
    // A message the class does not handle still reaches the inherited handling.
    int entered = 0;
    c->OnMouseEnter = [&](TObject* s) {
        EXPECT_EQ(s, c);
        ++entered;
    };
    // CM_MOUSEENTER is not WM_ASK, so it falls to the base class, which runs OnMouseEnter with the
    // control as sender.
    c->Perform(CM_MOUSEENTER);
    EXPECT_EQ(entered, 1);
    // Hit testing at client point (1,1) is also answered by the inherited handling, as HTCLIENT.
    EXPECT_EQ(c->Perform(CM_HITTEST, 0, MakeLParam(1, 1)), HTCLIENT);
}

TEST(MessageParams, PointsPackSigned) {
    // Both coordinates share one LPARAM, and LParamX must read its half back as signed, so -5
    // returns as -5 and not as a large positive number.
    LPARAM l = MakeLParam(-5, 300);
    EXPECT_EQ(LParamX(l), -5);
    EXPECT_EQ(LParamY(l), 300);
}

// Each property change sends its notification once, and setting the value it already has sends
// nothing.
TEST_F(FormFixture, PropertyChangesSendTheirNotificationOnce) {
    // Each case names a property, the notification it must raise, and a change that moves the
    // property off its starting value.
    struct Case {
        const char* name;
        unsigned msg;
        std::function<void(TTestPanel*)> change;
    };
    const Case cases[] = {
        {"Enabled", CM_ENABLEDCHANGED, [](TTestPanel* p) { p->SetEnabled(false); }},
        {"Visible", CM_VISIBLECHANGED, [](TTestPanel* p) { p->SetVisible(false); }},
        {"Color", CM_COLORCHANGED, [](TTestPanel* p) { p->SetColor(clRed); }},
        {"Font", CM_FONTCHANGED, [](TTestPanel* p) { p->Font()->SetColor(clRed); }},
        {"Text", CM_TEXTCHANGED, [](TTestPanel* p) { p->SetText("x"); }},
        {"Cursor", CM_CURSORCHANGED, [](TTestPanel* p) { p->SetCursor(crHandPoint); }},
        {"ShowHint", CM_SHOWHINTCHANGED, [](TTestPanel* p) { p->SetShowHint(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh panel for each case, so the first change is a real change from the default.
        auto* p = new TTestPanel(form);
        p->SetParent(form);
        // Recording starts only after SetParent, so the messages that parenting raises are not
        // counted.
        p->Record = true;
        c.change(p);
        EXPECT_EQ(CountOf(p->Messages, c.msg), 1u);
        p->Messages.clear();
        // The same change again sets the value already held and must send nothing.
        c.change(p);
        EXPECT_EQ(CountOf(p->Messages, c.msg), 0u);
        // Deleting the panel keeps the cases from piling up children on the form.
        delete p;
    }
}

TEST_F(FormFixture, ParentColorAndFontFollowTheParentUntilSetOwn) {
    auto* outer = new TTestPanel(form);
    outer->SetParent(form);
    auto* inherits = new TTestShape(form);
    inherits->SetParent(outer);
    auto* own = new TTestShape(form);
    own->SetParent(outer);
    // Giving this child its own colour and font name turns its ParentColor and ParentFont off,
    // while the other child keeps both on.
    own->SetColor(clLime);
    own->Font()->SetName("Arial");

    // The parent changes after the children exist, so the values must be passed down on change,
    // not only copied when a child is parented.
    outer->SetColor(clNavy);
    outer->Font()->SetName("Courier New");
    outer->Font()->SetColor(clMaroon);
    EXPECT_EQ(inherits->Color(), clNavy);
    EXPECT_TRUE(inherits->ParentColor());
    EXPECT_EQ(inherits->Font()->Name(), "Courier New");
    EXPECT_EQ(inherits->Font()->Color(), clMaroon);
    EXPECT_TRUE(inherits->ParentFont());
    EXPECT_EQ(own->Color(), clLime);
    EXPECT_FALSE(own->ParentColor());
    EXPECT_EQ(own->Font()->Name(), "Arial");
    EXPECT_FALSE(own->ParentFont());

    // Going back to the parent's colour takes it at once.
    own->SetParentColor(true);
    EXPECT_EQ(own->Color(), clNavy);
}

TEST_F(FormFixture, ClickRunsOnDisabledAndInvisibleControls) {
    auto* p = new TTestPanel(form);
    p->SetParent(form);
    int clicks = 0;
    p->OnClick = [&](TObject*) { ++clicks; };
    p->SetEnabled(false);
    p->SetVisible(false);
    // Click is called directly, not through input, and runs OnClick even though the panel is
    // disabled and hidden.
    p->Click();
    EXPECT_EQ(clicks, 1);
}

// Mouse messages reach the control under the pointer: graphic children through their parent's
// widget with their own coordinates, windowed ones directly.
TEST_F(FormFixture, MouseGoesToTheGraphicChildUnderThePointer) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 200, 100);
    auto* shape = new TTestShape(form);
    shape->SetParent(panel);
    // The shape covers panel points 50 to 79 across and 20 to 49 down, so panel point (55,25) is
    // shape point (5,5).
    shape->SetBounds(50, 20, 30, 30);
    form->Show();

    std::vector<std::string> log;
    shape->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," +
                      std::to_string(y) + (s.Contains(ssShift) ? " shift" : ""));
    };
    shape->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    shape->OnClick = [&](TObject*) { log.push_back("click"); };
    shape->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
    panel->OnClick = [&](TObject*) { log.push_back("panel click"); };
    shape->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
    shape->OnMouseLeave = [&](TObject*) { log.push_back("leave"); };

    // The shape has no widget of its own, so every event is sent to the panel's widget in panel
    // coordinates.
    QWidget* w = panel->Handle();
    // The first move is over the panel only; the second enters the shape and gives the single
    // enter.
    MouseMove(w, 5, 5);
    MouseMove(w, 55, 25);
    // The left button logs as 0 and Shift shows in the shift state.
    MousePress(w, 55, 25, Qt::LeftButton, Qt::ShiftModifier);
    // Released at panel (56,26), still inside the shape: the click is logged before the up, which
    // arrives at shape point (6,6).
    MouseRelease(w, 56, 26);
    // Pressed on the shape and released outside it: captured, no click.
    MousePress(w, 60, 30);
    MouseRelease(w, 150, 90);
    // Once captured input is over, this move makes the shape's leave, and the click at (150,90)
    // then goes to the panel alone.
    MouseMove(w, 150, 90);
    MouseClick(w, 150, 90);
    const std::vector<std::string> want = {
        "enter",        "down 0 5,5 shift", "click", "up 6,6",
        "down 0 10,10", "up 100,70",        "leave", "panel click",
    };
    EXPECT_EQ(log, want);

    log.clear();
    MouseDoubleClick(w, 55, 25);
    // Only that a double click reaches OnDblClick is checked, not the entries logged around it.
    EXPECT_NE(std::find(log.begin(), log.end(), "dblclick"), log.end());
}

TEST_F(FormFixture, DisabledGraphicChildLetsTheParentHaveTheMouse) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    auto* shape = new TTestShape(form);
    shape->SetParent(panel);
    shape->SetBounds(0, 0, 50, 50);
    // A disabled graphic child is passed over, so the press at (10,10) goes to the panel beneath
    // it.
    shape->SetEnabled(false);
    int shapeDowns = 0, panelDowns = 0;
    shape->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++shapeDowns; };
    panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++panelDowns; };
    form->Show();
    MouseClick(panel->Handle(), 10, 10);
    EXPECT_EQ(shapeDowns, 0);
    EXPECT_EQ(panelDowns, 1);

    // The same for a disabled windowed child: the click reaches the parent at its own point.
    auto* inner = new TTestPanel(form);
    inner->SetParent(panel);
    inner->SetBounds(60, 60, 30, 30);
    inner->SetEnabled(false);
    int innerDowns = 0;
    TPoint at;
    inner->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++innerDowns; };
    panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        ++panelDowns;
        at = {x, y};
    };
    // Clicking the disabled inner's own widget at (5,5): inner sits at panel (60,60), so the panel
    // gets the press at (65,65).
    MouseClick(inner->Handle(), 5, 5);
    EXPECT_EQ(innerDowns, 0);
    EXPECT_EQ(panelDowns, 2);
    EXPECT_EQ(at, (TPoint{65, 65}));
}

TEST_F(FormFixture, WheelGoesToTheParentWhenTheControlDoesNotTakeIt) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    auto* inner = new TTestPanel(form);
    inner->SetParent(panel);
    int outerDelta = 0;
    panel->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        outerDelta = delta;
        handled = true;
    };
    // The wheel delta is a signed 16-bit value in the high word of WParam; casting -120 to
    // uint16_t before the shift keeps the value inside that word.
    WPARAM wp = (static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16);
    // inner has no wheel handler, so the message goes up to panel, whose handler sets handled;
    // Perform then returns 1 and the delta arrives as -120.
    EXPECT_EQ(inner->Perform(WM_MOUSEWHEEL, wp, 0), 1);
    EXPECT_EQ(outerDelta, -120);
}

TEST_F(FormFixture, KeysArriveWithVirtualCodesAndKeyPreviewSeesThemFirst) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    std::vector<std::string> log;
    panel->OnKeyDown = [&](TObject*, TKeyCode& key, TShiftState s) {
        log.push_back("panel down " + std::to_string(key) + (s.Contains(ssCtrl) ? " ctrl" : ""));
    };
    panel->OnKeyPress = [&](TObject*, char16_t& ch) {
        log.push_back("panel press " + std::to_string(static_cast<int>(ch)));
    };
    panel->OnKeyUp = [&](TObject*, TKeyCode& key, TShiftState) {
        log.push_back("panel up " + std::to_string(key));
    };
    form->OnKeyDown = [&](TObject*, TKeyCode& key, TShiftState) {
        log.push_back("form down " + std::to_string(key));
        // VK_F1 + 4 is F5, code 116; setting the key to 0 stops it before the focused control sees
        // it.
        if (key == VK_F1 + 4)
            key = 0; // the form takes F5
    };
    form->Show();
    QWidget* w = panel->Handle();

    // Ctrl+A arrives as virtual code 65, the upper-case letter, with ssCtrl set, while the key
    // press carries 97, the letter typed.
    KeyPress(w, Qt::Key_A, "a", Qt::ControlModifier);
    KeyRelease(w, Qt::Key_A);
    EXPECT_EQ(log,
              (std::vector<std::string>{"panel down 65 ctrl", "panel press 97", "panel up 65"}));

    log.clear();
    // With KeyPreview the form's OnKeyDown runs before the control's: Left (37) reaches both, F5
    // stops at the form, and the Cyrillic letter gives only the press 1103, its UTF-16 code, with
    // no key down logged by either handler.
    form->SetKeyPreview(true);
    KeyPress(w, Qt::Key_Left);
    KeyPress(w, Qt::Key_F5);
    KeyPress(w, 0x44F, QString::fromUtf8("я"));
    EXPECT_EQ(log, (std::vector<std::string>{"form down 37", "panel down 37", "form down 116",
                                             "panel press 1103"}));
}

TEST_F(FormFixture, TabMovesTheFocusInTabOrder) {
    auto* a = new TTestButton(form);
    a->SetParent(form);
    a->SetName("A");
    auto* b = new TTestButton(form);
    b->SetParent(form);
    b->SetName("B");
    auto* c = new TTestButton(form);
    c->SetParent(form);
    c->SetName("C");
    // Moving C to tab order 0 pushes the others up by one: C 0, A 1, B 2.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);

    std::vector<std::string> log;
    for (TTestButton* x : {a, b, c}) {
        x->OnEnter = [&log, x](TObject*) { log.push_back("enter " + x->Name()); };
        x->OnExit = [&log, x](TObject*) { log.push_back("exit " + x->Name()); };
    }
    form->Show();
    c->SetFocus();
    EXPECT_EQ(form->ActiveControl(), c);
    EXPECT_TRUE(c->Focused());
    // CM_DIALOGKEY with VK_TAB returns 1 when the form moves the focus; from C at 0 the next stop
    // is A at 1.
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_TAB, 0), 1);
    EXPECT_EQ(form->ActiveControl(), a);
    b->SetEnabled(false);
    // With B disabled, Tab from A passes over it and wraps round to C.
    form->Perform(CM_DIALOGKEY, VK_TAB, 0);
    EXPECT_EQ(form->ActiveControl(), c) << "a disabled control is passed over";
    // Shift in LParam, as TShiftState bits, reverses the direction: back from C wraps to B, which
    // is disabled, and stops at A.
    form->Perform(CM_DIALOGKEY, VK_TAB, static_cast<LPARAM>(TShiftState{ssShift}.Bits()));
    EXPECT_EQ(form->ActiveControl(), a);
    // Enter and exit alternate in focus order, starting with SetFocus on C.
    EXPECT_EQ(log, (std::vector<std::string>{"enter C", "exit C", "enter A", "exit A", "enter C",
                                             "exit C", "enter A"}));
    b->SetEnabled(true);
    b->SetVisible(false);
    // An enabled but hidden control cannot take the focus, and SetFocus raises rather than doing
    // nothing.
    EXPECT_THROW(b->SetFocus(), EInvalidOperation);
}

// An exception from a handler is reported once through the application and the program goes on.
TEST_F(FormFixture, HandlerExceptionIsShownAndSurvived) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    int clicks = 0;
    panel->OnClick = [&](TObject*) {
        // Only the first click throws, so the second shows that clicks are still delivered
        // afterwards.
        if (++clicks == 1)
            throw EConvertError("'x' is not a valid integer value");
    };
    form->Show();
    MouseClick(panel->Handle(), 10, 10);
    // The exception reached the application's default reporting, which asked for exactly one
    // message box.
    ASSERT_EQ(Boxes().Requests.size(), 1u);
    // The box shows the exception's message with a full stop added.
    EXPECT_EQ(Boxes().Requests[0].Text, "'x' is not a valid integer value.");
    // Masking with 0xF0 keeps the icon part of the flags.
    EXPECT_EQ(Boxes().Requests[0].Flags & 0xF0, MB_ICONERROR);
    EXPECT_EQ(Boxes().Requests[0].Caption, "Forms test");
    MouseClick(panel->Handle(), 10, 10);
    EXPECT_EQ(clicks, 2);
    // The second click threw nothing, so the count of boxes stays at one.
    EXPECT_EQ(Boxes().Requests.size(), 1u);

    // OnException takes the report over; the silent abort is never reported.
    std::vector<std::string> seen;
    // With OnException set, the handler receives the exception and its sender, and no box is asked
    // for.
    Application->OnException = [&](TObject* sender, const std::exception& e) {
        seen.push_back(std::string(e.what()) + (sender == panel ? " from panel" : ""));
    };
    panel->OnClick = [](TObject*) { throw Exception("again"); };
    MouseClick(panel->Handle(), 10, 10);
    // Abort raises the silent exception, which reaches neither OnException nor a box.
    panel->OnClick = [](TObject*) { Abort(); };
    MouseClick(panel->Handle(), 10, 10);
    // Cleared so the default box reporting holds again afterwards.
    Application->OnException = nullptr;
    EXPECT_EQ(seen, std::vector<std::string>{"again from panel"});
    EXPECT_EQ(Boxes().Requests.size(), 1u);
}

TEST_F(FormFixture, ExceptionInPaintIsReportedAndPaintingGoesOn) {
    class TFailing : public TCustomControl {
    public:
        explicit TFailing(TComponent* o) : TCustomControl(o) {}
        bool fail = true;

    protected:
        void Paint() override {
            if (fail)
                throw Exception("paint failed");
        }
    };
    auto* c = new TFailing(form);
    c->SetParent(form);
    c->SetBounds(0, 0, 50, 50);
    form->Show();
    // grab() paints the form and its children, so the throwing Paint runs inside a Qt paint event.
    QImage shot = form->Handle()->grab().toImage();
    // An image still comes back, so the exception did not escape the paint.
    EXPECT_FALSE(shot.isNull());
    // At least one box, since the paint may run more than once.
    ASSERT_GE(Boxes().Requests.size(), 1u);
    EXPECT_EQ(Boxes().Requests[0].Text, "paint failed.");
}

TEST_F(FormFixture, MouseEnterPutsTheLongHintIntoTheApplication) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    auto* shape = new TTestShape(form);
    shape->SetParent(panel);
    shape->SetBounds(10, 10, 20, 20);
    // The text after the bar is the long hint, the text before it the short one.
    shape->SetHint("Напряжение|Напряжение питания блока");
    shape->SetShowHint(true); // a control that shows its hint
    std::vector<std::string> hints;
    Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };
    form->Show();
    // Moving onto the shape puts the long hint into Application->Hint and runs OnHint; moving off
    // to (80,80) runs it again with the hint empty.
    MouseMove(panel->Handle(), 15, 15);
    MouseMove(panel->Handle(), 80, 80);
    // Cleared so the handler's captures are not used after the test.
    Application->OnHint = nullptr;
    EXPECT_EQ(hints, (std::vector<std::string>{"Напряжение питания блока", ""}));
    EXPECT_EQ(GetShortHint(shape->Hint()), "Напряжение");
}

TEST_F(FormFixture, AutoSizeFitsTheChildren) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetBounds(5, 5, 10, 10);
    auto* a = new TTestShape(form);
    // Bounds are set before parenting, so the panel already has children when AutoSize is turned
    // on.
    a->SetBounds(10, 10, 30, 20);
    a->SetParent(panel);
    auto* b = new TTestShape(form);
    b->SetBounds(50, 5, 20, 40);
    b->SetParent(panel);
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 5, 10, 10)) << "nothing changes before AutoSize";
    // The panel keeps its origin (5,5) and grows to the children's furthest edges: a ends at
    // (40,30), b at (70,45), giving 70x45.
    panel->SetAutoSize(true);
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 5, 70, 45));
    // a now spans 100 to 129, so the width becomes 130.
    a->SetLeft(100);
    EXPECT_EQ(panel->Width(), 130);
    // A hidden child no longer counts, so the height falls to a's bottom edge, 30.
    b->SetVisible(false);
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 5, 130, 30));
}

// A control with a border of its own: WM_NCCALCSIZE makes the client area smaller, children sit
// inside it, WM_NCPAINT draws the border and the rest is painted in client coordinates.
TEST_F(FormFixture, NonClientBorderFromMessages) {
    class TBordered : public TCustomControl {
    public:
        explicit TBordered(TComponent* o) : TCustomControl(o) {}
        int border = 3;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_NCCALCSIZE) {
                // LParam points at the proposed client rectangle, which is shrunk by border on
                // each side; returning here skips the base, so that rectangle stands.
                InflateRect(*reinterpret_cast<TRect*>(m.LParam), -border, -border);
                return;
            }
            if (m.Msg == WM_NCPAINT) {
                // WParam carries the canvas for the frame; the whole control is filled red, and
                // the client area is painted over it afterwards.
                auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
                canvas->Brush()->SetColor(clRed);
                canvas->FillRect(Rect(0, 0, Width(), Height()));
                return;
            }
            TCustomControl::WndProc(m);
        }

    protected:
        void Paint() override {
            Canvas()->Brush()->SetColor(clBlue);
            Canvas()->FillRect(Rect(0, 0, 2, 2));
        }
    };
    auto* b = new TBordered(form);
    b->SetParent(form);
    b->SetBounds(10, 10, 60, 40);
    b->SetColor(clWhite);
    auto* child = new TTestPanel(form);
    child->SetParent(b);
    child->SetAlign(alBottom);
    child->SetHeight(10);
    child->SetColor(clLime);
    form->Show();
    // 60x40 shrunk by 3 on each side gives the client rectangle (3,3) to (57,37).
    EXPECT_EQ(b->ClientRect(), Rect(3, 3, 57, 37));
    // The client is 54x34, so the 10-high bottom child sits at client y 24 with width 54; its
    // widget adds the 3-pixel border and lies at (3,27).
    EXPECT_EQ(child->BoundsRect(), Bounds(0, 24, 54, 10));
    EXPECT_EQ(child->Handle()->geometry(), QRect(3, 27, 54, 10));
    QImage shot = b->Handle()->grab().toImage();
    // (1,1) is in the border, (3,3) is client (0,0) where Paint drew blue, (10,10) the white
    // background and (20,30) inside the lime child.
    EXPECT_EQ(PixelAt(shot, 1, 1), clRed);
    EXPECT_EQ(PixelAt(shot, 3, 3), clBlue) << "painting starts at the client origin";
    EXPECT_EQ(PixelAt(shot, 10, 10), clWhite);
    EXPECT_EQ(PixelAt(shot, 20, 30), clLime);
    // A wider border moves and resizes the children once the control says so.
    b->border = 5;
    // FrameChanged makes the control ask for its client area again; with 5 the client is 50x30, so
    // the child moves to y 20 and its widget to (5,25).
    b->FrameChanged();
    EXPECT_EQ(child->BoundsRect(), Bounds(0, 20, 50, 10));
    EXPECT_EQ(child->Handle()->geometry(), QRect(5, 25, 50, 10));
}

TEST_F(FormFixture, ShowingAFormActivatesIt) {
    std::vector<std::string> log;
    form->OnActivate = [&](TObject*) { log.push_back("activate"); };
    form->OnDeactivate = [&](TObject*) { log.push_back("deactivate"); };
    form->Show();
    // Activation comes from the window system, so it is awaited for up to 1000 ms.
    EXPECT_TRUE(WaitUntil([&] { return form->Active(); }, 1000));
    EXPECT_EQ(Screen->ActiveForm(), form);
    auto* other = TCustomForm::Create<TForm>(nullptr);
    other->Show();
    EXPECT_TRUE(WaitUntil([&] { return other->Active(); }, 1000));
    EXPECT_FALSE(form->Active());
    delete other;
    // Only the form's own handlers log, so its log holds one activate and one deactivate at this
    // point.
    EXPECT_EQ(log, (std::vector<std::string>{"activate", "deactivate"}));
}

// Enter, Escape, Tab and the arrows go to the form as dialog keys unless the focused control
// claims them through WM_GETDLGCODE; a control anywhere on the form may take a dialog key.
TEST_F(FormFixture, DialogKeysGoToTheFormUnlessTheControlWantsThem) {
    class TDefaultTaker : public TTestPanel {
    public:
        explicit TDefaultTaker(TComponent* o) : TTestPanel(o) {}
        int taken = 0;
        void WndProc(TMessage& m) override {
            // Claims Return when it arrives as a dialog key, counting it and setting Result 1 so
            // the form treats the key as taken.
            if (m.Msg == CM_DIALOGKEY && m.WParam == VK_RETURN) {
                ++taken;
                m.Result = 1;
                return;
            }
            TTestPanel::WndProc(m);
        }
    };
    class TGreedy : public TTestPanel {
    public:
        explicit TGreedy(TComponent* o) : TTestPanel(o) {}
        void WndProc(TMessage& m) override {
            // Answers that it wants every key, so Return stays with this control as an ordinary
            // key.
            if (m.Msg == WM_GETDLGCODE) {
                m.Result = DLGC_WANTALLKEYS;
                return;
            }
            TTestPanel::WndProc(m);
        }
    };
    auto* group = new TTestPanel(form);
    group->SetParent(form);
    auto* taker = new TDefaultTaker(form);
    // The taker is two levels below the form and not focused, yet must still receive the dialog
    // key.
    taker->SetParent(group); // nested: the broadcast reaches it
    auto* plain = new TTestPanel(form);
    plain->SetParent(form);
    auto* greedy = new TGreedy(form);
    greedy->SetParent(form);
    int plainKeys = 0, greedyKeys = 0;
    plain->OnKeyDown = [&](TObject*, TKeyCode& k, TShiftState) {
        if (k == VK_RETURN)
            ++plainKeys;
    };
    greedy->OnKeyDown = [&](TObject*, TKeyCode& k, TShiftState) {
        if (k == VK_RETURN)
            ++greedyKeys;
    };
    form->Show();
    // plain does not claim Return, so it goes to the form as a dialog key, the taker takes it, and
    // plain's OnKeyDown never sees it.
    KeyPress(plain->Handle(), Qt::Key_Return, "\r");
    EXPECT_EQ(taker->taken, 1);
    EXPECT_EQ(plainKeys, 0);
    // greedy claims the key through WM_GETDLGCODE, so its own OnKeyDown sees Return and the
    // taker's count stays at one.
    KeyPress(greedy->Handle(), Qt::Key_Return, "\r");
    EXPECT_EQ(taker->taken, 1);
    EXPECT_EQ(greedyKeys, 1);
}

// The tooltip shows the short hint of the control under the pointer, graphic ones included, and
// only while both the control and the application show hints.
TEST_F(FormFixture, TooltipShowsTheShortHintOfTheControlUnderThePointer) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    auto* shape = new TTestShape(form);
    shape->SetParent(panel);
    shape->SetBounds(10, 10, 20, 20);
    shape->SetHint("Питание|Напряжение питания блока");
    shape->SetShowHint(true);
    form->Show();
    auto ask = [&](int x, int y) {
        // A tooltip goes away after a short delay; start from none shown.
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }, 2000));
        // A ToolTip help event at panel point (x,y), with its screen position, stands in for the
        // pointer resting there; the answer is the shown text, or empty when none appears.
        QHelpEvent e(QEvent::ToolTip, QPoint(x, y), panel->Handle()->mapToGlobal(QPoint(x, y)));
        QCoreApplication::sendEvent(panel->Handle(), &e);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    // Over the shape the tooltip shows only the short part of the hint.
    EXPECT_EQ(ask(15, 15), "Питание");
    EXPECT_EQ(ask(80, 80), "");
    // The application switch silences tooltips even for a control whose own ShowHint is on; it is
    // turned back on so later tests have hints.
    Application->SetShowHint(false);
    EXPECT_EQ(ask(15, 15), "");
    Application->SetShowHint(true);
}

// A handler may free the control it runs for, or the whole form, while Qt is still inside the
// control's widget.
TEST(FreeFromHandler, ControlAndFormMayBeFreedByTheirOwnClick) {
    auto* form = TCustomForm::Create<TForm>(nullptr);
    auto* button = new TTestButton(form);
    button->SetParent(form);
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        ++clicks;
        // The handler frees its own sender while the click is still being dispatched inside the
        // button's widget.
        static_cast<TControl*>(sender)->Free();
    };
    form->Show();
    MouseClick(button->Handle(), 5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->ControlCount(), 0);
    // A freed control must leave both its parent's list of controls and the tab list.
    EXPECT_TRUE(form->TabList().empty()) << "a freed control leaves the tab order";
    QCoreApplication::processEvents();

    auto* closer = new TTestPanel(form);
    closer->SetParent(form);
    bool destroyed = false;
    form->OnDestroy = [&](TObject*) { destroyed = true; };
    // The click on closer frees the whole form, closer included, from inside closer's own widget.
    closer->OnClick = [form](TObject*) { form->Free(); };
    MouseClick(closer->Handle(), 5, 5);
    EXPECT_TRUE(destroyed);
    QCoreApplication::processEvents();
}

// A form freed by a handler of its own window's events (its resize, its activation) goes once
// the event is over: neither that event nor the deferred delete that frees its window reads the
// window or the form afterwards (the address sanitizer tells of any read).
TEST(FreeFromHandler, AFormMayBeFreedByItsOwnWindowEvents) {
    // Each case arms a handler that frees the form and raises the window event that runs it.
    const struct {
        const char* name;
        std::function<void(TForm*)> arm;
        std::function<void(QWidget*)> raise;
    } cases[] = {
        {"resize", [](TForm* f) { f->OnResize = [f](TObject*) { f->Free(); }; },
         [](QWidget* w) { w->resize(w->width() + 40, w->height() + 30); }},
        {"activation", [](TForm* f) { f->OnActivate = [f](TObject*) { f->Free(); }; },
         [](QWidget* w) {
             // The shown form may be active already: it is activated anew.
             QEvent deactivate(QEvent::WindowDeactivate);
             // Deactivate first, so the activate that follows is a real change and OnActivate
             // runs.
             QCoreApplication::sendEvent(w, &deactivate);
             QEvent activate(QEvent::WindowActivate);
             QCoreApplication::sendEvent(w, &activate);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = TCustomForm::Create<TForm>(nullptr);
        form->SetBounds(10, 10, 200, 150);
        form->Show();
        // The form is settled as shown before the handler is armed.
        QCoreApplication::processEvents();
        bool destroyed = false;
        form->OnDestroy = [&](TObject*) { destroyed = true; };
        c.arm(form);
        // QPointer is cleared when the widget is deleted, so the window can be tested afterwards
        // without reading freed memory.
        QPointer<QWidget> window(form->Handle());
        c.raise(window.data());
        // The window system may tell of the new size a little later.
        EXPECT_TRUE(WaitUntil([&] { return destroyed; }, 2000));
        // The window goes with the deferred delete, delivered through its own event.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the deferred delete the form's window must be gone.
        EXPECT_TRUE(window.isNull());
    }
}
