// A form whose description links one action to a tool button, a glyph check box, a push button,
// the dialog bar's OK button and a menu item: executing, checking, disabling and hiding the
// action shows in every one of them, and a status pane shows the hint of the control under the
// mouse, which the action gave it.
#include "controls/buttons/ButtonsRegistration.h"
#include "controls/buttons/FrButton.h"
#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrDialogButtons.h"
#include "controls/buttons/GlyphButtonRegistration.h"
#include "controls/containers/ContainerControls.h"
#include "controls/containers/FrStatusPane.h"
#include "controls/toolbar/FrToolbar.h"
#include "controls/toolbar/ToolbarRegistration.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/CustomAction.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "tests/controls/support/WindowPixels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

namespace {

class TActionsTestForm : public TForm {
    Q4_CLASS(TActionsTestForm, TForm)
public:
    explicit TActionsTestForm(TComponent* owner) : TForm(owner) {}
    static void DeclareMethods(TMethodTable& m) {
        m.Add("actTrackExecute", &TActionsTestForm::actTrackExecute);
    }
    void actTrackExecute(TObject* sender) {
        Runs.push_back(static_cast<TBasicAction*>(sender)->ActionComponent());
    }
    template <class T> T* Get(const char* name) {
        T* c = dynamic_cast<T*>(FindComponent(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The components that ran the action, one per run.
    std::vector<TComponent*> Runs;
};

const char* const kForm = R"(object ActionsForm: TActionsTestForm
  Left = 0
  Top = 0
  Width = 420
  Height = 260
  Caption = 'Действия'
  Color = clBtnFace
  object ActionList1: TActionList
    object actTrack: TAction
      AutoCheck = True
      Caption = 'Трек'
      Hint = 'Трек|Записывать трек'
      ImageIndex = 2
      OnExecute = actTrackExecute
    end
  end
  object MainMenu1: TMainMenu
    object miFile: TMenuItem
      Caption = '&Файл'
      object miTrack: TMenuItem
        Action = actTrack
      end
    end
  end
  object tbMain: TFrToolbar
    Left = 0
    Top = 0
    Width = 404
    Height = 32
    ShowButtonCaptions = True
    ButtonWidth = 60
    object tbTrack: TFrToolButton
      GroupIndex = 1
      AllowAllUp = True
      Action = actTrack
    end
  end
  object cbTrack: TFrCheckBox
    Left = 12
    Top = 48
    Width = 120
    Height = 17
    HotTrack = True
    Action = actTrack
  end
  object btnTrack: TFrButton
    Left = 12
    Top = 80
    Width = 96
    Height = 25
    HotTrack = True
    Action = actTrack
  end
  object spHint: TFrStatusPane
    Left = 150
    Top = 80
    Width = 240
    Height = 20
    AutoHint = True
  end
  object dbBar: TFrDialogButtons
    ActionOk = actTrack
    CaptionOk = 'OK'
    CaptionCancel = 'Отмена'
    CaptionHelp = '&Help'
    ModalResultOk = 0
    ModalResultCancel = 2
    ModalResultHelp = 0
  end
end
)";

class FramedActions : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContainerControls();
        RegisterFramedButtons();
        RegisterGlyphButtons();
        RegisterToolbarControls();
        RegisterActionClasses();
        RegisterClasses<TActionsTestForm, TMainMenu, TMenuItem>();
        form = TCustomForm::Create<TActionsTestForm>(nullptr);
        ReadComponentDescription(kForm, form);
        form->Show();
    }
    void TearDown() override { form->Free(); }

    // A left click of a windowless control, through its parent's widget.
    static void ClickWindowless(TControl* c, int x, int y) {
        QWidget* w = c->Parent()->Handle();
        const QPointF at(c->Left() + x, c->Top() + y);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    TActionsTestForm* form = nullptr;
};

TEST_F(FramedActions, EveryLinkedControlShowsWhatTheActionDoes) {
    auto* action = form->Get<TAction>("actTrack");
    auto* tool = form->Get<TFrToolButton>("tbTrack");
    auto* box = form->Get<TFrCheckBox>("cbTrack");
    auto* button = form->Get<TFrButton>("btnTrack");
    auto* bar = form->Get<TFrDialogButtons>("dbBar");
    auto* item = form->Get<TMenuItem>("miTrack");
    ASSERT_TRUE(action && tool && box && button && bar && item);
    TFrBitBtn* ok = bar->Button(1);

    // Read from the description: what each client left at its default comes from the action.
    EXPECT_EQ(tool->Caption(), "Трек");
    EXPECT_EQ(tool->ImageIndex(), 2);
    EXPECT_EQ(box->Caption(), "Трек");
    EXPECT_EQ(button->Caption(), "Трек");
    EXPECT_EQ(button->Hint(), "Трек|Записывать трек");
    EXPECT_EQ(item->Caption(), "Трек");
    EXPECT_EQ(ok->Caption(), "OK") << "the bar's own caption stays";
    EXPECT_EQ(bar->ButtonAction(1), action);

    struct Client {
        const char* name;
        TComponent* component; // what runs the action when the client is clicked
        std::function<void()> click;
        std::function<bool()> enabled;
        std::function<bool()> visible;
        std::function<bool()> checked; // empty: the client shows no checked state
    };
    const std::vector<Client> clients = {
        {"tool button", tool, [&] { ClickWindowless(tool, 5, 5); }, [&] { return tool->Enabled(); },
         [&] { return tool->Visible(); }, [&] { return tool->Down(); }},
        {"check box", box, [&] { box->ClickAction(); }, [&] { return box->Enabled(); },
         [&] { return box->Visible(); }, [&] { return box->GetChecked(); }},
        {"push button", button, [&] { button->ClickAction(); }, [&] { return button->Enabled(); },
         [&] { return button->Visible(); }, nullptr},
        {"dialog bar", ok, [&] { ok->ClickAction(); }, [&] { return ok->Enabled(); },
         [&] { return ok->Visible(); }, nullptr},
        {"menu item", item, [&] { item->Click(); }, [&] { return item->Enabled(); },
         [&] { return item->Visible(); }, [&] { return item->Checked(); }},
    };
    // Every client shows the action's state.
    auto agree = [&](const char* step) {
        for (const Client& c : clients) {
            SCOPED_TRACE(std::string(step) + ": " + c.name);
            EXPECT_EQ(c.enabled(), action->Enabled());
            EXPECT_EQ(c.visible(), action->Visible());
            if (c.checked) {
                EXPECT_EQ(c.checked(), action->Checked());
            }
        }
    };
    agree("loaded");

    // Executing from each client runs the action once for that client; AutoCheck turns Checked
    // over each time, and every client follows.
    for (const Client& c : clients) {
        const bool was = action->Checked();
        form->Runs.clear();
        c.click();
        EXPECT_EQ(form->Runs, std::vector<TComponent*>{c.component}) << c.name;
        EXPECT_NE(action->Checked(), was) << c.name;
        agree(c.name);
    }
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"checked", [&] { action->SetChecked(true); }},
        {"unchecked", [&] { action->SetChecked(false); }},
        {"disabled", [&] { action->SetEnabled(false); }},
        {"hidden", [&] { action->SetVisible(false); }},
        {"shown", [&] { action->SetVisible(true); }},
        {"enabled", [&] { action->SetEnabled(true); }},
    };
    for (const auto& step : steps) {
        step.change();
        agree(step.name);
    }
    // A disabled action runs from no client.
    action->SetEnabled(false);
    form->Runs.clear();
    box->Click();
    button->Click();
    item->Click();
    EXPECT_TRUE(form->Runs.empty());
    action->SetEnabled(true);

    // What the form looks like with the action checked.
    action->SetChecked(true);
    controlstest::SnapshotOf(controlstest::Grab(form));
}

TEST_F(FramedActions, StatusPaneShowsTheHintTheActionGaveAControl) {
    auto* tool = form->Get<TFrToolButton>("tbTrack");
    auto* pane = form->Get<TFrStatusPane>("spHint");
    ASSERT_TRUE(tool && pane);
    tool->SetShowHint(true); // a control that shows its hint gives it to the application
    Application->SetHint("");
    TCustomForm* savedMain = Application->MainForm();
    Application->SetMainForm(form);
    tool->Perform(CM_MOUSEENTER);
    EXPECT_EQ(pane->Caption(), "Записывать трек");
    controlstest::SnapshotOf(controlstest::Grab(form));
    tool->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(pane->Caption(), "");
    Application->SetMainForm(savedMain);
}

} // namespace
