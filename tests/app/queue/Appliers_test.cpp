// The appliers, driven through the queue and its drain as the worker thread drives them: one
// table of (control class, text) and the effect, then the other kinds.

#include "app/queue/Appliers.h"
#include "app/queue/LogMemoWriter.h"
#include "app/queue/OutArray.h"

#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrRadioButton.h"
#include "controls/containers/FrStatusPane.h"
#include "controls/toolbar/FrToolButton.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Clock.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TrackBar.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <QTimer>

namespace {

// Each case gets its own 400 x 300 form, which is the owner and the parent of every control that
// Make creates. The destructor frees only the form.
struct TFormGuard {
    TFormGuard() { form->SetBounds(0, 0, 400, 300); }
    ~TFormGuard() { form->Free(); }
    template <class T> T* Make() {
        T* c = new T(form);
        c->SetParent(form);
        return c;
    }
    TForm* form = new TForm(nullptr);
};

// make builds the control and may hook the click counter to it. text is what gets queued for the
// control. effect judges the control after the drain, given the number of clicks.
struct TValueCase {
    const char* name;
    std::function<TControl*(TFormGuard&, int& clicks)> make;
    const char* text;
    std::function<bool(TControl*, int clicks)> effect;
};

// An unchecked cast: the case's make must have created exactly this class.
template <class T> T* As(TControl* c) {
    return static_cast<T*>(c);
}

} // namespace

TEST(AppliersTest, AValueMeansWhatTheControlsClassSays) {
    // The same queued text means different things by control class. A check box takes "-1", "1" or
    // a true word. A button takes a click word or an enabled state. A label takes a caption, plus
    // a colour for the connection texts. Any other control takes an enabled state or "Show".
    const TValueCase cases[] = {
        {"check box true", [](TFormGuard& f, int&) { return f.Make<TCheckBox>(); }, "-1",
         [](TControl* c, int) { return As<TCheckBox>(c)->Checked(); }},
        {"check box false",
         [](TFormGuard& f, int&) {
             auto* b = f.Make<TCheckBox>();
             // Checked first, so that the "0" can be seen to clear it.
             b->SetChecked(true);
             return b;
         },
         "0", [](TControl* c, int) { return !As<TCheckBox>(c)->Checked(); }},
        {"radio button by word", [](TFormGuard& f, int&) { return f.Make<TRadioButton>(); }, "TRUE",
         [](TControl* c, int) { return As<TRadioButton>(c)->Checked(); }},
        {"framed check box", [](TFormGuard& f, int&) { return f.Make<TFrCheckBox>(); }, "true",
         [](TControl* c, int) { return As<TFrCheckBox>(c)->GetChecked(); }},
        {"framed radio button", [](TFormGuard& f, int&) { return f.Make<TFrRadioButton>(); }, "1",
         [](TControl* c, int) { return As<TFrRadioButton>(c)->GetChecked(); }},
        {"speed button released by false",
         [](TFormGuard& f, int&) {
             auto* b = f.Make<TSpeedButton>();
             // A group index with AllowAllUp lets the button be released while it is down.
             b->SetGroupIndex(1);
             b->SetAllowAllUp(true);
             b->SetDown(true);
             return b;
         },
         "false", [](TControl* c, int) { return !As<TSpeedButton>(c)->Down(); }},
        {"speed button pressed by FALSE",
         [](TFormGuard& f, int&) {
             // It starts up, and the upper-case "FALSE" presses it, the opposite of what the
             // lower-case "false" did in the case before.
             auto* b = f.Make<TSpeedButton>();
             b->SetGroupIndex(1);
             b->SetAllowAllUp(true);
             return b;
         },
         "FALSE", [](TControl* c, int) { return As<TSpeedButton>(c)->Down(); }},
        {"disabled tool button clicked",
         [](TFormGuard& f, int& clicks) {
             auto* b = f.Make<TToolButton>();
             // Although the button is disabled, the click text still runs OnClick once, and the
             // button stays disabled.
             b->SetEnabled(false);
             // The handler counts into the loop's counter by reference, and the effect then reads
             // that count.
             b->OnClick = [&clicks](TObject*) { ++clicks; };
             return b;
         },
         "click", [](TControl* c, int clicks) { return clicks == 1 && !c->Enabled(); }},
        {"disabled button clicked",
         [](TFormGuard& f, int& clicks) {
             auto* b = f.Make<TButton>();
             b->SetEnabled(false);
             // A capitalised "Click" clicks a plain button as well.
             b->OnClick = [&clicks](TObject*) { ++clicks; };
             return b;
         },
         "Click", [](TControl*, int clicks) { return clicks == 1; }},
        {"button disabled", [](TFormGuard& f, int&) { return f.Make<TButton>(); }, "false",
         [](TControl* c, int) { return !c->Enabled(); }},
        {"framed tool button disabled", [](TFormGuard& f, int&) { return f.Make<TFrToolButton>(); },
         "false", [](TControl* c, int) { return !c->Enabled(); }},
        {"combo box index",
         [](TFormGuard& f, int&) {
             auto* b = f.Make<TComboBox>();
             // Three items, so index 2 selects the last one.
             b->Items()->SetText("a\r\nb\r\nc");
             return b;
         },
         "2", [](TControl* c, int) { return As<TComboBox>(c)->ItemIndex() == 2; }},
        {"edit text", [](TFormGuard& f, int&) { return f.Make<TEdit>(); }, "0050",
         [](TControl* c, int) { return As<TEdit>(c)->GetText() == "0050"; }},
        {"spin edit value", [](TFormGuard& f, int&) { return f.Make<TSpinEdit>(); }, "7",
         [](TControl* c, int) { return As<TSpinEdit>(c)->Value() == 7; }},
        {"label repaint keeps the caption",
         [](TFormGuard& f, int&) {
             auto* l = f.Make<TLabel>();
             // A text beginning with "Repaint" leaves the caption as it was, whatever follows the
             // word.
             l->SetCaption("12,5");
             return l;
         },
         "Repaint12345", [](TControl* c, int) { return c->Caption() == "12,5"; }},
        {"label connected in green", [](TFormGuard& f, int&) { return f.Make<TLabel>(); },
         "СОЕДИНЕНИЕ УСТАНОВЛЕНО",
         [](TControl* c, int) {
             // The connected text becomes the caption and turns the font green; the disconnected
             // text in the next case turns it red.
             return c->Caption() == "СОЕДИНЕНИЕ УСТАНОВЛЕНО" && c->Font()->Color() == clGreen;
         }},
        {"label disconnected in red", [](TFormGuard& f, int&) { return f.Make<TLabel>(); },
         "СОЕДИНЕНИЕ РАЗОРВАНО", [](TControl* c, int) { return c->Font()->Color() == clRed; }},
        {"track bar ignores no number",
         [](TFormGuard& f, int&) {
             auto* t = f.Make<TTrackBar>();
             // Position 3 is set first, so that a text which is no number can be seen to leave it.
             t->SetPosition(3);
             return t;
         },
         "x", [](TControl* c, int) { return As<TTrackBar>(c)->Position() == 3; }},
        {"track bar position", [](TFormGuard& f, int&) { return f.Make<TTrackBar>(); }, "5",
         [](TControl* c, int) { return As<TTrackBar>(c)->Position() == 5; }},
        {"shape colour", [](TFormGuard& f, int&) { return f.Make<TShape>(); }, "clLime",
         [](TControl* c, int) { return As<TShape>(c)->Brush()->Color() == clLime; }},
        {"panel caption", [](TFormGuard& f, int&) { return f.Make<TPanel>(); }, "Проверяем версию",
         [](TControl* c, int) { return c->Caption() == "Проверяем версию"; }},
        {"status pane caption", [](TFormGuard& f, int&) { return f.Make<TFrStatusPane>(); },
         "12,1 В", [](TControl* c, int) { return c->Caption() == "12,1 В"; }},
        {"progress bar", [](TFormGuard& f, int&) { return f.Make<TProgressBar>(); }, "30",
         [](TControl* c, int) { return As<TProgressBar>(c)->Position() == 30; }},
        {"memo gets a line",
         [](TFormGuard& f, int&) {
             auto* m = f.Make<TMemo>();
             // An existing line, so the check proves that the text is appended rather than
             // replacing the lines.
             m->Lines()->Add("first");
             return m;
         },
         "second",
         [](TControl* c, int) {
             return As<TMemo>(c)->Lines()->ToVector() ==
                    std::vector<std::string>{"first", "second"};
         }},
        {"any other control disabled", [](TFormGuard& f, int&) { return f.Make<TListBox>(); },
         "false", [](TControl* c, int) { return !c->Enabled(); }},
        {"any other control shown",
         [](TFormGuard& f, int&) {
             auto* b = f.Make<TListBox>();
             // The control is hidden first; "Show" makes it visible and enabled.
             b->SetVisible(false);
             return b;
         },
         "Show", [](TControl* c, int) { return c->Visible() && c->Enabled(); }},
        {"a docked page shown in front of the page above it",
         [](TFormGuard& f, int&) {
             // Two borderless forms are docked into the main form. The one above is shown, so it
             // lies in front until the page is shown.
             auto* page = new TForm(f.form);
             page->SetBorderStyle(bsNone);
             page->SetParent(f.form);
             auto* above = new TForm(f.form);
             above->SetBorderStyle(bsNone);
             above->SetParent(f.form);
             above->Show();
             return page;
         },
         "Show",
         [](TControl* c, int) {
             const TWinControl* parent = c->Parent();
             // Once shown, the page must be the parent's last control, the one the check takes as
             // being in front.
             return c->Visible() && parent->Controls(parent->ControlCount() - 1) == c;
         }},
    };
    for (const TValueCase& k : cases) {
        TFormGuard f;
        // The form is shown before the case's control is made.
        f.form->Show();
        int clicks = 0;
        TControl* control = k.make(f, clicks);
        TOutArray queue;
        // The element is queued and drained on this thread, as the worker's output is drained on
        // the user interface.
        queue.PutControlText(control, k.text);
        DrainOutArray(queue);
        EXPECT_TRUE(k.effect(control, clicks)) << k.name;
    }
}

// An element whose text does not convert is dropped alone, and the elements queued after it still
// apply.
TEST(AppliersTest, AValueThatDoesNotConvertLosesOnlyItsElement) {
    TFormGuard f;
    auto* combo = f.Make<TComboBox>();
    combo->Items()->SetText("a\r\nb");
    // Index 1 is set first, so an untouched index is visible after "abc" fails to read as one.
    combo->SetItemIndex(1);
    auto* edit = f.Make<TEdit>();
    auto* label = f.Make<TLabel>();
    TOutArray queue;
    queue.PutControlText(combo, "abc");
    queue.PutControlColor(label, TColor(0xFF0000));
    queue.PutControlText(edit, "next");
    DrainOutArray(queue);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(label->Font()->Color(), TColor(0xFF0000));
    EXPECT_EQ(edit->GetText(), "next");
    // okNone: the failed element did not stay behind in the queue.
    EXPECT_EQ(queue.PeekKind(), okNone);
}

TEST(AppliersTest, ColoursEnabledStatesRowsCellsPanelsLinesAndMessages) {
    TFormGuard f;
    auto* edit = f.Make<TEdit>();
    auto* label = f.Make<TLabel>();
    auto* panel = f.Make<TPanel>();
    // Kept for comparison, since a colour queued for a panel leaves the panel's colour as it was.
    const TColor panelColor = panel->Color();
    auto* memo = f.Make<TMemo>();
    auto* view = f.Make<TListView>();
    auto* grid = f.Make<TStringGrid>();
    auto* bar = f.Make<TStatusBar>();
    TStatusPanel* pane = bar->Panels()->Add();
    TTimer timer(f.form);
    TMenuItem item(f.form);
    // Cleared, so that only this drain's message is compared.
    apptest::Messages().clear();

    TOutArray queue;
    queue.PutControlColor(edit, clRed);
    queue.PutControlColor(label, TColor(0xFF0000));
    queue.PutControlColor(panel, clRed);
    // Only the timer and the menu item lose their enabled state here.
    queue.PutComponentEnabled(&timer, "false");
    queue.PutComponentEnabled(&item, "false");
    queue.PutComponentEnabled(edit, "false");
    // The queue takes the sub-items when the row is put.
    auto sub = std::make_unique<TStringList>();
    sub->Add("12.05.2024");
    sub->Add("55,7512");
    queue.PutListRow(view, "1", std::move(sub));
    // Row 2, column 1, which the grid's Cells reads back as column first: Cells(1, 2).
    queue.PutGridCell(grid, "89161234567", 2, 1);
    queue.PutStatus("COM3", pane);
    // The last argument decides the line: 1 adds it and 0 leaves it out, so only "shown" reaches
    // the memo.
    queue.PutMemoLine(memo, "shown", false, 1);
    queue.PutMemoLine(memo, "hidden", false, 0);
    queue.PutMessage("Чтение настроек завершено");
    DrainOutArray(queue);

    EXPECT_EQ(edit->Color(), clRed);
    EXPECT_EQ(label->Font()->Color(), TColor(0xFF0000));
    EXPECT_EQ(panel->Color(), panelColor);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(item.Enabled());
    // Kind 3 enables only a timer, a tree view or a menu item: an edit is left as it was.
    EXPECT_TRUE(edit->Enabled());
    // No element in this queue carried text for the edit.
    EXPECT_EQ(edit->GetText(), "");
    ASSERT_EQ(view->Items()->Count(), 1);
    TListItem* row = view->Items()->Item(0);
    EXPECT_EQ(row->Caption(), "1");
    EXPECT_EQ(row->SubItems()->ToVector(), (std::vector<std::string>{"12.05.2024", "55,7512"}));
    // The row was queued without an image, so its index stays at -1.
    EXPECT_EQ(row->ImageIndex(), -1);
    EXPECT_EQ(grid->Cells(1, 2), "89161234567");
    EXPECT_EQ(pane->Text(), "COM3");
    EXPECT_EQ(memo->Lines()->ToVector(), std::vector<std::string>{"shown"});
    EXPECT_EQ(apptest::Messages(), std::vector<std::string>{"Чтение настроек завершено"});
}

// OutTimerTick turns its timer off while the queue is applied and back on when it is done.
TEST(AppliersTest, TheTimerTickDrainsWithTheTimerOff) {
    TFormGuard f;
    TTimer timer(f.form);
    timer.SetInterval(50);
    auto* edit = f.Make<TEdit>();
    TOutArray queue;
    bool timerOffWhileApplied = false;
    // OnChange fires while the text is applied and records whether the timer was off at that
    // moment.
    edit->OnChange = [&](TObject*) { timerOffWhileApplied = !timer.Enabled(); };
    queue.PutControlText(edit, "x");
    OutTimerTick(timer, queue);
    EXPECT_EQ(edit->GetText(), "x");
    EXPECT_TRUE(timerOffWhileApplied);
    EXPECT_TRUE(timer.Enabled());
}

// After the drain (and what the caller runs then) the timer goes on again and the tick lets the
// platform process what waits. A message processed there that runs a loop of its own (a click
// opening a modal window) still has the queue drained meanwhile: with the timer off until the
// tick's end, the connect's progress window, opened so, never heard of the connect's end.
TEST(AppliersTest, TheTimerTickProcessesPendingMessagesWithTheTimerOnAgain) {
    TFormGuard f;
    TTimer timer(f.form);
    timer.SetInterval(20);
    TOutArray queue;
    // The timer's own handler ticks too, so a loop that processes messages inside the tick still
    // has the queue drained by the timer.
    timer.SetOnTimer([&](TObject*) { OutTimerTick(timer, queue); });
    auto* edit = f.Make<TEdit>();
    queue.PutControlText(edit, "drained");
    std::vector<std::string> steps;
    // A message posted before the tick; the tick processes it only after its drain and the step it
    // runs.
    QTimer::singleShot(0, [&] {
        steps.push_back("message");
        // A modal window's loop: what the worker queues meanwhile reaches it.
        queue.PutControlText(edit, "in the loop");
        // The loop waits at most 2000 ms for the timer to drain the new element, so a failure ends
        // instead of hanging.
        const uint32_t start = GetTickCount();
        while (edit->GetText() != "in the loop" && TicksSince(start) < 2000) {
            Application->ProcessMessages();
            Sleep(5);
        }
        steps.push_back("loop saw: " + edit->GetText());
    });
    // The third argument runs right after the drain, before pending messages are processed, which
    // is why its step comes first.
    OutTimerTick(timer, queue, [&] { steps.push_back("drained: " + edit->GetText()); });
    EXPECT_EQ(steps,
              (std::vector<std::string>{"drained: drained", "message", "loop saw: in the loop"}));
    EXPECT_TRUE(timer.Enabled());
    // The timer is stopped so that it does not fire after the queue and the edit that its handler
    // uses have gone.
    timer.SetEnabled(false);
}

// A reply keeps the unit's line ends as they came (CR LF between its lines, CR after the last),
// the last one included, so the log holds what the unit sent. A line of more than 4000 characters
// shows its first 4000 and how long it was: the memo took minutes to lay out a line of megabytes.
TEST(AppliersTest, TheLogWriterKeepsTheLineBreaksAsTheyCame) {
    struct Case {
        std::string line;
        std::string logged;
    };
    // 4001 characters of two bytes each in UTF-8, so the substr(0, 8000) below keeps the first
    // 4000 characters.
    std::string cyrillic;
    for (int i = 0; i < 4001; ++i)
        cyrillic += "ж";
    // The mark that replaces the rest of a cut line, followed by the line's full length in
    // characters.
    const std::string cut = "… (строка сокращена, в ней ";
    // A line of exactly 4000 characters stays whole. The "+gprsname" case has a 17-character
    // prefix plus 5000: the first 4000 are kept (17 + 3983) and 5017 is named. In a reply, only
    // the first line is measured, and the line ends after it are kept.
    const Case cases[] = {
        {std::string(4000, 'a'), std::string(4000, 'a')},
        {"#com<-: +gprsname" + std::string(5000, 'x'),
         "#com<-: +gprsname" + std::string(3983, 'x') + cut + "5017 символов)"},
        {cyrillic + "\r\nOK\r", cyrillic.substr(0, 8000) + cut + "4001 символ)\r\nOK\r"},
        {"@com->: v>REV 07.503.090\r\nOK\r", "@com->: v>REV 07.503.090\r\nOK\r"},
        {"@com->: OK\r", "@com->: OK\r"},
        {"@Modem->: \r\nCONNECT 9600\r\n", "@Modem->: \r\nCONNECT 9600\r\n"},
        {"a\rb\nc\r\r\nd", "a\rb\nc\r\r\nd"},
        {"#com<-: +v", "#com<-: +v"},
        {"\r\n", "\r\n"},
    };
    TFormGuard f;
    auto* memo = f.Make<TMemo>();
    TOutArray queue;
    TLogMemoWriter log(memo, queue);
    for (const Case& c : cases)
        log.WriteLine(c.line);
    DrainOutArray(queue);
    // Each WriteLine becomes one memo line, even when the text holds line breaks of its own.
    ASSERT_EQ(memo->Lines()->Count(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string line = memo->Lines()->Get(static_cast<int>(i));
        // The stamp is a date, a space and a time, so the logged text starts after the second
        // space.
        const size_t blank = line.find(' ', line.find(' ') + 1);
        EXPECT_TRUE(line.substr(blank + 1) == cases[i].logged) << cases[i].line.substr(0, 40);
    }
}

TEST(AppliersTest, TheLogWriterStampsEachLineIntoTheMemo) {
    TFormGuard f;
    auto* memo = f.Make<TMemo>();
    TOutArray queue;
    TLogMemoWriter log(memo, queue);
    log.WriteLine("#com<-: +v");
    log.WriteLine("@com->: v503.090");
    EXPECT_EQ(memo->Lines()->Count(), 0); // nothing reaches the memo before the drain
    DrainOutArray(queue);
    ASSERT_EQ(memo->Lines()->Count(), 2);
    // A date as day.month.year, an hour of one or two digits, and the logged text captured after
    // it.
    const std::regex stamped(R"(\d\d\.\d\d\.\d{4} \d{1,2}:\d\d:\d\d (.*))");
    std::smatch m;
    const std::string first = memo->Lines()->Get(0), second = memo->Lines()->Get(1);
    ASSERT_TRUE(std::regex_match(first, m, stamped)) << first;
    EXPECT_EQ(m[1], "#com<-: +v");
    ASSERT_TRUE(std::regex_match(second, m, stamped)) << second;
    EXPECT_EQ(m[1], "@com->: v503.090");
}
