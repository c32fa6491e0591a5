// The main window from the keyboard alone, keys delivered where the keyboard delivers them: F10
// and Alt reach the menu bar and every item, Esc closes the About box, the hint of the menu entry
// in use shows in the status bar, the focused framed control shows a focus frame (a switch
// without a caption takes the focus without a box), and Tab and typed keys reach only controls
// of the page in front.

#include "app/mainwin/FormAbout.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "controls/tree/FrTreeView.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/TreeNodes.h"
#include "tests/app/mainwin/MainWindowKeys.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <string>

using namespace mwtest;

namespace {

TStatusBar* StatusBarOf(TWindowRig& rig) {
    return dynamic_cast<TStatusBar*>(rig.Main()->FindComponent("StatusBar1"));
}

// A key typed in the main window (or in its open menu).
void Type(TWindowRig& rig, int qtKey, Qt::KeyboardModifiers modifiers = {}) {
    TypeIn(rig.Main()->Handle(), qtKey, modifiers);
}

std::string OpenMenuTitle() {
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return open != nullptr ? StripHotkey(open->title().toStdString()) : std::string("(none)");
}

void SelectPageNode(TWindowRig& rig, int state) {
    TTreeNodes* nodes = PageTree(rig)->Items();
    for (int i = 0; i < nodes->Count(); ++i)
        if (nodes->Item(i)->StateIndex() == state)
            PageTree(rig)->SetSelected(nodes->Item(i));
    Application->ProcessMessages();
}

void SaveShot(TWindowRig& rig, const char* name) {
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    SaveSnapshot(rig.Main()->Handle()->grab().toImage(),
                 std::string(Q4_BINARY_DIR "/app-snapshots/") + name + ".png");
}

} // namespace

// Items without a shortcut are reached from the keyboard: F10 or Alt, the arrows, Enter. The
// About box closes on Esc.
TEST(MainWindowKeyboard, EveryMenuItemIsReachedFromTheKeyboard) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    FocusOn(PageTree(rig));
    ASSERT_EQ(FocusedControl(), PageTree(rig));

    // "Настройки" > "Настройки по умолчанию на данной странице": F10, three menus to the
    // right, two entries down, Enter.
    auto* objectNumber = dynamic_cast<TEdit*>(rig.Control(rig.Page("TformCommon"), "etObjNum"));
    objectNumber->SetText("1234");
    Type(rig, Qt::Key_F10);
    EXPECT_EQ(OpenMenuTitle(), "Файл");
    for (int i = 0; i < 3; ++i)
        Type(rig, Qt::Key_Right);
    EXPECT_EQ(OpenMenuTitle(), "Настройки");
    Type(rig, Qt::Key_Down);
    Type(rig, Qt::Key_Down);
    Type(rig, Qt::Key_Return);
    Application->ProcessMessages();
    EXPECT_EQ(OpenMenuTitle(), "(none)");
    EXPECT_EQ(objectNumber->GetText(), "0050");

    // "Помощь" > "О программе" through Alt pressed and released alone; Esc closes the box.
    std::string shown;
    TModalResult closedWith = mrNone;
    rig.OnOtherModal = [&](TCustomForm& form) {
        shown = form.ClassName();
        QWidget* box = form.Handle();
        box->activateWindow();
        PumpUntil([box] { return QApplication::activeWindow() == box; }, 2000);
        TypeKey(Qt::Key_Escape);
        // Should Esc do nothing, the box still goes, with a result that tells.
        QTimer::singleShot(1000, form.Handle(), [&form] {
            if (form.Modal())
                form.SetModalResult(mrIgnore);
        });
    };
    Activate(rig.Main()->Handle());
    PressKey(Qt::Key_Alt, {}, Qt::AltModifier);
    ReleaseKey(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(OpenMenuTitle(), "Файл");
    for (int i = 0; i < 4; ++i)
        Type(rig, Qt::Key_Right);
    EXPECT_EQ(OpenMenuTitle(), "Помощь");
    Type(rig, Qt::Key_Return);
    PumpUntil([&] { return !shown.empty(); }, 2000);
    EXPECT_EQ(shown, "TFormAbout");
    if (TFormAbout* about = rig.Main()->AboutWindow())
        closedWith = about->ModalResult();
    EXPECT_EQ(closedWith, mrCancel);
    Activate(rig.Main()->Handle());
    EXPECT_EQ(FocusedControl(), PageTree(rig)) << "the focus is back where it was";
}

// The status bar holds its four panels only: the hint of the menu entry in use (the service
// flashing item's, enabled or not) is not written over them.
TEST(MainWindowKeyboard, TheStatusBarKeepsItsPanelsWhileAMenuEntryIsInUse) {
    TWindowRig rig;
    rig.Start();
    rig.Main()->SetBounds(0, 0, 1024, 768);
    ASSERT_TRUE(rig.Connect());
    auto* item = dynamic_cast<TMenuItem*>(rig.Main()->FindComponent("N4"));
    ASSERT_NE(GetLongHint(item->Hint()).find("из файла прошивки (HEX)"), std::string::npos);
    TStatusBar* bar = StatusBarOf(rig);
    const std::string port = rig.StatusText(0);
    ASSERT_FALSE(port.empty());
    FocusOn(PageTree(rig));
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        item->SetEnabled(enabled);
        Type(rig, Qt::Key_F10);
        Type(rig, Qt::Key_Right);
        Type(rig, Qt::Key_Right);
        ASSERT_EQ(OpenMenuTitle(), "Панель");
        Application->ProcessMessages();
        EXPECT_EQ(bar->HintText(), "");
        EXPECT_EQ(bar->Panels()->Count(), 4);
        EXPECT_EQ(rig.StatusText(0), port);
        Type(rig, Qt::Key_Escape);
        Type(rig, Qt::Key_Escape);
    }
}

// Tab walks the tree, the tool bar, the log and the controls of the page in front, never a
// control of a page out of sight (the pages share one pane), and what is typed there reaches no
// hidden page.
TEST(MainWindowKeyboard, TabAndKeysReachOnlyThePageInFront) {
    TWindowRig rig;
    rig.Start();
    rig.Main()->SetBounds(0, 0, 1024, 768);
    // The phones page was in front and its grid had the focus, then the common page came.
    SelectPageNode(rig, 3);
    TformIncl* phones = rig.Page("TformPhones");
    ASSERT_EQ(rig.PageOnTop(), phones);
    FocusOn(dynamic_cast<TWinControl*>(rig.Control(phones, "SG1")));
    SelectPageNode(rig, 0);
    ASSERT_EQ(rig.PageOnTop(), rig.Page("TformCommon"));
    FocusOn(PageTree(rig));

    const auto pageOf = [&rig](TControl* c) -> TformIncl* {
        for (; c != nullptr; c = c->Parent())
            for (TformIncl* page : rig.Main()->Pages())
                if (c == page)
                    return page;
        return nullptr;
    };
    std::string hidden;
    int onThePage = 0;
    for (int i = 0; i < 80; ++i) {
        Type(rig, Qt::Key_Tab);
        TControl* focused = FocusedControl();
        ASSERT_NE(focused, nullptr);
        if (TformIncl* page = pageOf(focused)) {
            if (page == rig.PageOnTop())
                ++onThePage;
            else
                hidden += page->Name() + "." + focused->Name() + " ";
        }
    }
    EXPECT_EQ(hidden, "");
    EXPECT_GT(onThePage, 0);

    // A key typed after tabbing out of the tree lands on the page in front.
    FocusOn(PageTree(rig));
    Type(rig, Qt::Key_Tab);
    TControl* next = FocusedControl();
    TypeKey(Qt::Key_7, "7");
    EXPECT_NE(pageOf(next), phones);
    EXPECT_TRUE(pageOf(next) == nullptr || pageOf(next) == rig.PageOnTop());
}

// The control with the focus shows it: the framed tree, log, phone grid and history list draw a
// focus frame.
TEST(MainWindowKeyboard, TheFocusedFramedControlShowsAFocusFrame) {
    TWindowRig rig;
    rig.Start();
    rig.Main()->SetBounds(0, 0, 1024, 768);
    struct Case {
        const char* page; // null: the main window's own
        const char* name;
    };
    for (const Case c : {Case{nullptr, "tv1"}, Case{nullptr, "Memo1"}, Case{"TformPhones", "SG1"},
                         Case{"TformHistory", "lv1"}}) {
        SCOPED_TRACE(c.name);
        TComponent* owner = rig.Main();
        if (c.page != nullptr) {
            owner = rig.Page(c.page);
            rig.Main()->ShowPage(rig.Page(c.page));
        }
        auto* control = dynamic_cast<TWinControl*>(owner->FindComponent(c.name));
        ASSERT_NE(control, nullptr);
        FocusOn(dynamic_cast<TWinControl*>(rig.Main()->FindComponent("FrButton1")));
        const QImage plain = control->Handle()->grab().toImage();
        FocusOn(control);
        const QImage focused = control->Handle()->grab().toImage();
        ASSERT_EQ(plain.size(), focused.size());
        // The frame ring: the two outer pixels on each side, midway along it.
        int changed = 0;
        const int w = plain.width(), h = plain.height();
        for (const QPoint p :
             {QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w - 1, h / 2), QPoint(w - 2, h / 2),
              QPoint(w / 2, 0), QPoint(w / 2, 1), QPoint(w / 2, h - 1), QPoint(w / 2, h - 2)})
            changed += plain.pixel(p) != focused.pixel(p) ? 1 : 0;
        EXPECT_EQ(changed, 8);
    }
    rig.Main()->ShowPage(rig.Page("TformCommon"));
    FocusOn(dynamic_cast<TWinControl*>(rig.Main()->FindComponent("tv1")));
    SaveShot(rig, "main-window-focus-frame");
}

// The phones page's switch has no caption of its own (the label beside it, "Включить инженерные
// номера", names it): Tab from the numbers reaches it and goes on from it; without a caption it
// draws no focus box, so it looks the same with the focus as without.
TEST(MainWindowKeyboard, ThePhonesSwitchWithoutACaptionTakesTheFocusWithoutABox) {
    TWindowRig rig;
    rig.Start();
    rig.Main()->SetBounds(0, 0, 1024, 768);
    ShowPageNode(rig, "Инженерные номера");
    auto* grid = dynamic_cast<TWinControl*>(rig.Page("TformPhones")->FindComponent("SG1"));
    auto* box = dynamic_cast<TWinControl*>(rig.Page("TformPhones")->FindComponent("cbPhones"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(box, nullptr);
    const auto picture = [box] { return box->Handle()->grab().toImage(); };
    FocusOn(grid);
    const QImage plain = picture();
    Type(rig, Qt::Key_Tab);
    ASSERT_EQ(FocusedControl(), box);
    EXPECT_EQ(picture(), plain);
    SaveShot(rig, "main-window-phones-switch-focus");
    Type(rig, Qt::Key_Tab);
    EXPECT_NE(FocusedControl(), box);
}
