// Menus: shortcuts and their texts, accelerators, radio items, the menu bar of a form, the popup
// menu of a control.

#include "FormsTestSupport.h"

#include "platform/classes/Streaming.h"
#include "platform/forms/Menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <vector>

using namespace formstest;

TEST(ShortCuts, TextRoundTrip) {
    struct Case {
        TShortCut sc;
        const char* text;
    };
    const Case cases[] = {
        {ShortCut('S', {ssCtrl}), "Ctrl+S"},
        {ShortCut(VK_F1 + 4, {ssShift}), "Shift+F5"},
        {ShortCut(VK_DELETE, {}), "Del"},
        {ShortCut('1', {ssCtrl, ssAlt}), "Ctrl+Alt+1"},
        {ShortCut(VK_RETURN, {ssAlt}), "Alt+Enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortCutToText(c.sc), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.sc);
    }
    EXPECT_EQ(TextToShortCut("ctrl+s"), ShortCut('S', {ssCtrl}));
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), scNone);
    EXPECT_EQ(ShortCutToText(0), "");
}

TEST(ShortCuts, Accelerators) {
    EXPECT_EQ(GetHotkey("&File"), U'F');
    EXPECT_EQ(GetHotkey("Save &as"), U'a');
    EXPECT_EQ(GetHotkey("Fish && &Chips"), U'C');
    EXPECT_EQ(GetHotkey("&&None"), 0u);
    EXPECT_EQ(GetHotkey("&Файл"), U'Ф');
    EXPECT_EQ(StripHotkey("Fish && &Chips"), "Fish & Chips");
}

// The one accelerator rule: the typed character against the caption's, in either letter case.
TEST(ShortCuts, TheTypedCharacterMatchesTheAcceleratorInEitherCase) {
    struct Case {
        char32_t typed;
        const char* caption;
        bool expected;
    } cases[] = {
        {U'g', "&GPS", true},        {U'G', "&gps", true},       {U'p', "&GPS", false},
        {U'с', "&Сохранить", true},  {U'С', "&сохранить", true}, {U'ж', "&Ждать", true},
        {U'б', "Сооб&щения", false}, {U'щ', "Сооб&щения", true}, {U'c', "&Сохранить", false},
        {U'&', "A&&B", false},       {U'b', "A&&B", false},      {U'c', "A&&B&c", true},
        {U'x', "x&", false},         {U'a', "", false},          {0, "&Save", false},
        {U'1', "Канал &1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAccelerator(c.typed, c.caption), c.expected) << c.caption;
}

namespace {
struct MenuFixture : ::testing::Test {
    void SetUp() override {
        form = TCustomForm::Create<TForm>(nullptr);
        form->SetClientSize(200, 150);
        menu = new TMainMenu(form);
        file = new TMenuItem(form);
        file->SetCaption("&Файл");
        menu->Items()->Add(file);
        save = new TMenuItem(form);
        save->SetCaption("&Сохранить");
        save->SetShortCut(ShortCut('S', {ssCtrl}));
        save->OnClick = [this](TObject*) { ++saves; };
        file->Add(save);
        for (int i = 0; i < 3; ++i) {
            radios[i] = new TMenuItem(form);
            radios[i]->SetCaption("Mode " + std::to_string(i));
            radios[i]->SetRadioItem(true);
            radios[i]->SetGroupIndex(1);
            radios[i]->SetAutoCheck(true);
            file->Add(radios[i]);
        }
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem* file = nullptr;
    TMenuItem* save = nullptr;
    TMenuItem* radios[3] = {};
    int saves = 0;
};
} // namespace

TEST_F(MenuFixture, RadioItemsOfAGroupExcludeEachOther) {
    radios[0]->SetChecked(true);
    radios[2]->Click();
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_TRUE(radios[2]->Checked());
    // Clicking the checked radio item leaves it checked.
    radios[2]->Click();
    EXPECT_TRUE(radios[2]->Checked());
    // Another group is left alone.
    radios[1]->SetGroupIndex(2);
    radios[1]->SetChecked(true);
    EXPECT_TRUE(radios[2]->Checked());
}

TEST_F(MenuFixture, ShortcutRunsTheItemThroughTheFormsKeys) {
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    int panelKeys = 0;
    panel->OnKeyDown = [&](TObject*, TKeyCode&, TShiftState) { ++panelKeys; };
    form->SetMenu(menu);
    form->Show();
    KeyPress(panel->Handle(), Qt::Key_S, "", Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(panelKeys, 0) << "a menu shortcut does not reach the control";
    save->SetEnabled(false);
    KeyPress(panel->Handle(), Qt::Key_S, "", Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(panelKeys, 1);
    // A disabled item does nothing even when clicked in code.
    save->Click();
    EXPECT_EQ(saves, 1);
}

TEST_F(MenuFixture, MenuBarTakesTheTopOfTheForm) {
    auto* top = new TTestPanel(form);
    top->SetParent(form);
    top->SetAlign(alTop);
    form->SetMenu(menu);
    form->Show();
    QMenuBar* bar = form->Handle()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "&Файл");
    ASSERT_NE(bar->actions()[0]->menu(), nullptr);
    EXPECT_EQ(bar->actions()[0]->menu()->actions().size(), 4);
    int barHeight = bar->sizeHint().height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(form->ClientRect().Top, barHeight);
    EXPECT_EQ(top->Top(), 0);
    EXPECT_EQ(top->Handle()->geometry().top(), barHeight);
    // Changes to the items reach the bar.
    file->SetCaption("&Документ");
    QCoreApplication::processEvents();
    bar = form->Handle()->findChild<QMenuBar*>();
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "&Документ");
    // Triggering the Qt action runs the item.
    bar->actions()[0]->menu()->actions()[0]->trigger();
    EXPECT_EQ(saves, 1);
    // The bar spans the window as it grows and shrinks (a maximised window had a blank strip
    // beside it).
    for (const int width : {1280, 500}) {
        form->SetBounds(0, 0, width, 400);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->width(), width);
    }
}

TEST_F(MenuFixture, FreeingItemsLeavesTheTreeConsistent) {
    EXPECT_EQ(file->Count(), 4);
    delete radios[1];
    EXPECT_EQ(file->Count(), 3);
    EXPECT_EQ(file->IndexOf(radios[2]), 2);
    EXPECT_EQ(file->Find("сохранить"), save);
    int components = form->ComponentCount();
    delete file; // its items go with it
    EXPECT_EQ(menu->Items()->Count(), 0);
    EXPECT_EQ(form->ComponentCount(), components - 4);
    EXPECT_THROW(menu->Items()->Insert(0, menu->Items()), EInvalidOperation);
}

TEST(PopupMenu, ContextMenuChoosesThroughTheHook) {
    auto* form = TCustomForm::Create<TForm>(nullptr);
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    auto* shape = new TTestShape(form);
    shape->SetParent(panel);
    shape->SetBounds(10, 10, 20, 20);
    auto* popup = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption("Копировать");
    popup->Items()->Add(item);
    shape->SetPopupMenu(popup);
    int clicked = 0, popped = 0;
    item->OnClick = [&](TObject*) { ++clicked; };
    popup->OnPopup = [&](TObject*) { ++popped; };
    TComponent* seenComponent = nullptr;
    auto old = SetPopupMenuHook([&](TPopupMenu* m, int, int) {
        seenComponent = m->PopupComponent();
        return m->Items()->Items(0);
    });
    form->Show();
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(15, 15),
                        panel->Handle()->mapToGlobal(QPoint(15, 15)));
    QCoreApplication::sendEvent(panel->Handle(), &e);
    SetPopupMenuHook(old);
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(seenComponent, shape);
    // Freeing the menu clears the control's reference to it.
    delete popup;
    EXPECT_EQ(shape->PopupMenu(), nullptr);
    delete form;
}

// A context-menu request reaches the control as WM_CONTEXTMENU (the point on the screen, or -1
// from the keyboard): a control may take it, else the menu shows, from the keyboard at the
// control's client origin.
TEST(PopupMenu, ContextMenuRequestIsAMessage) {
    struct TTakingPanel : TTestPanel {
        using TTestPanel::TTestPanel;
        bool take = false;
        std::vector<TPoint> asked;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_CONTEXTMENU) {
                asked.push_back({LParamX(m.LParam), LParamY(m.LParam)});
                if (take) {
                    m.Result = 1;
                    return;
                }
            }
            TTestPanel::WndProc(m);
        }
    };
    auto* form = TCustomForm::Create<TForm>(nullptr);
    auto* panel = new TTakingPanel(form);
    panel->SetParent(form);
    panel->SetBounds(20, 30, 100, 100);
    auto* popup = new TPopupMenu(form);
    panel->SetPopupMenu(popup);
    std::vector<TPoint> shownAt;
    auto old = SetPopupMenuHook([&](TPopupMenu*, int x, int y) {
        shownAt.push_back({x, y});
        return nullptr;
    });
    form->Show();
    const QPoint global = panel->Handle()->mapToGlobal(QPoint(15, 15));
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(15, 15), global);
    QCoreApplication::sendEvent(panel->Handle(), &mouse);
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(15, 15), global);
    QCoreApplication::sendEvent(panel->Handle(), &keyboard);
    panel->take = true;
    QCoreApplication::sendEvent(panel->Handle(), &mouse);
    SetPopupMenuHook(old);
    ASSERT_EQ(panel->asked.size(), 3u);
    EXPECT_EQ(panel->asked[0].X, global.x());
    EXPECT_EQ(panel->asked[1].X, -1);
    EXPECT_EQ(panel->asked[1].Y, -1);
    const TPoint origin = panel->ClientToScreen({0, 0});
    ASSERT_EQ(shownAt.size(), 2u); // not when the control took it
    EXPECT_EQ(shownAt[0].X, global.x());
    EXPECT_EQ(shownAt[1].X, origin.X);
    EXPECT_EQ(shownAt[1].Y, origin.Y);
    delete form;
}

// An item's handler may rebuild the menu it was chosen from; an action left over from a freed
// item does nothing.
TEST_F(MenuFixture, HandlersMayChangeTheMenuTheyRunFrom) {
    form->SetMenu(menu);
    form->Show();
    QMenuBar* bar = form->Handle()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* saveAction = bar->actions()[0]->menu()->actions()[0];
    QAction* radioAction = bar->actions()[0]->menu()->actions()[1];
    save->OnClick = [this](TObject*) {
        ++saves;
        save->SetCaption("Сохранено");
        delete radios[0];
        radios[0] = nullptr;
    };
    saveAction->trigger();
    EXPECT_EQ(saves, 1);
    // Before the rebuild, the freed item's old action is still on screen: it must do nothing.
    radioAction->trigger();
    QCoreApplication::processEvents();
    bar = form->Handle()->findChild<QMenuBar*>();
    ASSERT_EQ(bar->actions()[0]->menu()->actions().size(), 3);
    EXPECT_EQ(bar->actions()[0]->menu()->actions()[0]->text().toStdString(), "Сохранено");
}

namespace {
// The Qt menus alive, shown or not.
int MenuWidgets() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += qobject_cast<QMenu*>(w) != nullptr ? 1 : 0;
    return n;
}

// What was let go of is gone (as it is once the event loop has come round).
void FreeReleased() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAction* EntryOf(QMenuBar* bar, int menu, int entry) {
    return bar->actions()[menu]->menu()->actions()[entry];
}

// A second menu, "&Вид" with one item, at the end of the bar.
TMenuItem* AddViewMenu(TForm* form, TMainMenu* menu) {
    auto* view = new TMenuItem(form);
    view->SetCaption("&Вид");
    auto* zoom = new TMenuItem(form);
    zoom->SetCaption("Масштаб");
    view->Add(zoom);
    menu->Items()->Add(view);
    return view;
}
} // namespace

// A change of an item's looks (caption, enabled, visible, checked, shortcut, hint) reaches the
// entry the bar shows for it in place: toggling an item leaves no menus behind.
TEST_F(MenuFixture, ChangesOfAnItemUpdateItsEntryInPlace) {
    form->SetMenu(menu);
    form->Show();
    FreeReleased();
    QMenuBar* bar = form->Handle()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const int menus = MenuWidgets();
    const QPointer<QAction> entry = EntryOf(bar, 0, 0);
    for (int i = 0; i < 1000; ++i) {
        save->SetEnabled(i % 2 != 0);
        QCoreApplication::processEvents();
    }
    FreeReleased();
    EXPECT_EQ(MenuWidgets(), menus);
    ASSERT_FALSE(entry.isNull()) << "the entry was built anew";
    EXPECT_EQ(EntryOf(bar, 0, 0), entry.data());
    EXPECT_TRUE(entry->isEnabled());
    save->SetEnabled(false);
    EXPECT_FALSE(entry->isEnabled());

    save->SetCaption("&Записать");
    save->SetShortCut(ShortCut('W', {ssCtrl}));
    save->SetHint("Записать|Записывает настройки в файл");
    radios[1]->SetChecked(true);
    radios[2]->SetVisible(false);
    file->SetCaption("&Документ");
    FreeReleased();
    EXPECT_EQ(MenuWidgets(), menus);
    EXPECT_EQ(entry->text().toStdString(), "&Записать");
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(entry->statusTip().toStdString(), "Записывает настройки в файл");
    EXPECT_TRUE(EntryOf(bar, 0, 2)->isChecked());
    EXPECT_FALSE(EntryOf(bar, 0, 3)->isVisible());
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "&Документ");
    EXPECT_EQ(bar->actions()[0]->menu()->title().toStdString(), "&Документ");
    // Checking another radio item of the group unchecks the entry of the first.
    radios[2]->SetVisible(true);
    radios[2]->SetChecked(true);
    EXPECT_FALSE(EntryOf(bar, 0, 2)->isChecked());
    EXPECT_TRUE(EntryOf(bar, 0, 3)->isChecked());
}

// Items that come and go rebuild the bar; what it showed before is freed.
TEST_F(MenuFixture, ItemsThatComeAndGoLeaveNoMenusBehind) {
    form->SetMenu(menu);
    form->Show();
    FreeReleased();
    const int menus = MenuWidgets();
    for (int i = 0; i < 50; ++i) {
        TMenuItem* view = AddViewMenu(form, menu);
        QCoreApplication::processEvents();
        view->Free();
        QCoreApplication::processEvents();
    }
    FreeReleased();
    EXPECT_EQ(MenuWidgets(), menus);
    QMenuBar* bar = form->Handle()->findChild<QMenuBar*>();
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->menu()->actions().size(), 4);
}

namespace {
// The menu dropped down now (null: none), by its title.
std::string OpenMenuTitle() {
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return open != nullptr ? open->title().toStdString() : std::string("(none)");
}

void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QCoreApplication::processEvents();
}

struct KeyStep {
    int key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    bool release;
};
} // namespace

// The bar opens from the keyboard, with the focus on a control of the form: F10, Alt pressed
// and released alone, Alt with a caption's accelerator (any letter case). Alt followed by
// another key, Shift+F10 (the context menu) and an accelerator no caption has open nothing.
TEST_F(MenuFixture, TheKeyboardOpensTheBar) {
    TMenuItem* zoom = AddViewMenu(form, menu)->Items(0);
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    panel->SetTabStop(true);
    int panelKeys = 0;
    panel->OnKeyDown = [&](TObject*, TKeyCode&, TShiftState) { ++panelKeys; };
    form->SetMenu(menu);
    form->Show();
    QCoreApplication::processEvents();
    QWidget* control = panel->Handle();

    struct Case {
        const char* name;
        std::vector<KeyStep> keys;
        const char* opens;
    };
    const Case cases[] = {
        {"F10", {{Qt::Key_F10, "", Qt::NoModifier, true}}, "&Файл"},
        {"Alt alone",
         {{Qt::Key_Alt, "", Qt::AltModifier, false}, {Qt::Key_Alt, "", Qt::AltModifier, true}},
         "&Файл"},
        {"Alt+В", {{0x0412, "в", Qt::AltModifier, true}}, "&Вид"},
        {"Alt+Ф", {{0x0424, "Ф", Qt::AltModifier | Qt::ShiftModifier, true}}, "&Файл"},
        {"Alt, then S",
         {{Qt::Key_Alt, "", Qt::AltModifier, false},
          {Qt::Key_S, "s", Qt::AltModifier, true},
          {Qt::Key_Alt, "", Qt::AltModifier, true}},
         "(none)"},
        {"Shift+F10", {{Qt::Key_F10, "", Qt::ShiftModifier, true}}, "(none)"},
        {"Alt+Q", {{Qt::Key_Q, "q", Qt::AltModifier, true}}, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const KeyStep& k : c.keys) {
            if (k.key != Qt::Key_Alt || !k.release)
                KeyPress(control, k.key, QString::fromUtf8(k.text), k.modifiers);
            if (k.release)
                KeyRelease(control, k.key, k.modifiers);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(OpenMenuTitle(), c.opens);
        CloseMenus();
    }

    // From the open menu the arrows go on to the next menu and Enter runs an entry.
    KeyPress(control, Qt::Key_F10);
    TypeKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(OpenMenuTitle(), "(none)");
    KeyPress(control, Qt::Key_F10);
    TypeKey(Qt::Key_Right);
    EXPECT_EQ(OpenMenuTitle(), "&Вид");
    TypeKey(Qt::Key_Escape);
    EXPECT_EQ(OpenMenuTitle(), "(none)");
    CloseMenus();
    // A menu that is disabled does not open; an item's own F10 shortcut wins.
    file->SetEnabled(false);
    KeyPress(control, Qt::Key_F10);
    EXPECT_EQ(OpenMenuTitle(), "&Вид");
    CloseMenus();
    file->SetEnabled(true);
    zoom->SetShortCut(ShortCut(VK_F1 + 9, {}));
    int zooms = 0;
    zoom->OnClick = [&](TObject*) { ++zooms; };
    KeyPress(control, Qt::Key_F10);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(OpenMenuTitle(), "(none)");
    CloseMenus();
}

// While a menu is open the application's hint is the hint of the entry in use, disabled or not,
// and a status bar that follows hints shows it; the panels come back when the menu closes.
TEST_F(MenuFixture, TheHintOfTheEntryInUseIsTheApplicationsHint) {
    save->SetHint("Сохранить|Записывает настройки в файл");
    save->SetEnabled(false);
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    form->SetMenu(menu);
    form->Show();
    QCoreApplication::processEvents();
    std::vector<std::string> hints;
    Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };
    KeyPress(panel->Handle(), Qt::Key_F10);
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    // The mouse on the disabled entry, then on a radio item without a hint.
    MouseMove(open, open->actionGeometry(open->actions()[0]).center().x(),
              open->actionGeometry(open->actions()[0]).center().y());
    const std::string onSave = Application->Hint();
    MouseMove(open, open->actionGeometry(open->actions()[1]).center().x(),
              open->actionGeometry(open->actions()[1]).center().y());
    const std::string onRadio = Application->Hint();
    MouseMove(open, open->actionGeometry(open->actions()[0]).center().x(),
              open->actionGeometry(open->actions()[0]).center().y());
    TypeKey(Qt::Key_Escape);
    CloseMenus();
    WaitUntil([] { return Application->Hint().empty(); }, 500);
    Application->OnHint = nullptr;
    EXPECT_EQ(onSave, "Записывает настройки в файл");
    EXPECT_EQ(onRadio, "");
    EXPECT_EQ(Application->Hint(), "");
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), "");
}
