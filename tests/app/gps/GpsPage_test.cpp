// The GPS page as the transfers' view over the simulated unit's receiver, and its own buttons.

#include "app/gps/GpsOperations.h"
#include "app/pages/gps/FormGPS.h"
#include "app/queue/Appliers.h"
#include "app/worker/CommandCodes.h"
#include "tests/app/gps/GpsTestSupport.h"
#include "tests/app/history/PageCommandsRecorder.h"
#include "tests/app/support/OffUserInterface.h"

#include "platform/forms/Dialogs.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Snapshot_p.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using pagetest::TPageCommandsRecorder;
using TBytes = TGpsReceiverModel::TBytes;

// Fixture for a bare page: the page is created owned by a recorder, so the command codes its
// buttons send can be read back from owner_->Codes instead of reaching a real controller.
class GpsPage : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGPSPage();
        owner_ = std::make_unique<TPageCommandsRecorder>();
        page_ = TCustomForm::Create<TformGPS>(owner_.get());
    }
    // The file-dialog hook is cleared after every test, because a hook such as the one in
    // FilePickersFillTheirEdits captures that test's locals by reference and must not outlive
    // them.
    void TearDown() override { SetFileDialogHook(nullptr); }

    // Looks a component up by name and casts it to T; a missing name or a part of another type
    // gives null and a failed expectation naming the part.
    template <class T> T* Part(const char* name) const {
        auto* part = dynamic_cast<T*>(page_->FindComponent(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    void Click(const char* name) const { Part<TControl>(name)->Click(); }
    std::string Text(const char* name) const { return Part<TEdit>(name)->GetText(); }

    std::unique_ptr<TPageCommandsRecorder> owner_;
    TformGPS* page_ = nullptr;
};

// The connection's hand-over as the controller makes it: what was queued before is applied
// first. The page's file-name edits and pick buttons are recorded as each hand-over finds them.
class TApplyingGpsHost : public gpstest::TFakeGpsHost {
public:
    TApplyingGpsHost(TDevQuorvan& dev, TOutArray& queue, TformGPS& page)
        : TFakeGpsHost(dev, queue), page_(page) {}
    // Each hand-over first drains the queue, so the page already shows what the transfer queued
    // earlier; it then records the enabled state of etSave, etLoad, FrBitBtn1 and FrBitBtn2 in
    // that order as '1' or '0' before running the step. For example, "0000" means all four were
    // disabled when the step ran.
    void OnUserInterface(const std::function<void()>& step) override {
        TFakeGpsHost::OnUserInterface([&] {
            DrainOutArray(Queue());
            std::string seen;
            for (const char* name : {"etSave", "etLoad", "FrBitBtn1", "FrBitBtn2"})
                seen += dynamic_cast<TControl*>(page_.FindComponent(name))->Enabled() ? "1" : "0";
            Seen.push_back(seen);
            step();
        });
    }
    // One four-character entry per hand-over, in the order the hand-overs ran.
    std::vector<std::string> Seen;

private:
    TformGPS& page_;
};

// The page over a unit with a receiver; transfers run off the user-interface thread.
class GpsPageOnUnit : public GpsPage {
protected:
    void SetUp() override {
        GpsPage::SetUp();
        link_ = std::make_unique<THistoryGpsLink>();
        // The link comes first, then the host, then the operations, because each is built from a
        // reference to the one before it.
        host_ = std::make_unique<TApplyingGpsHost>(link_->Dev(), queue_, *page_);
        operations_ = std::make_unique<TGpsOperations>(*host_, *page_);
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, so nothing outlives the object it refers to.
        operations_.reset();
        host_.reset();
        link_.reset();
        GpsPage::TearDown();
    }
    // Runs a transfer and applies what it queued to the page.
    void Run(void (TGpsOperations::*transfer)()) {
        // The transfer runs on another thread, and what it queued is applied here on the test's
        // thread. Only after the queue is drained do the label colours and the controls' enabled
        // state reflect the transfer.
        apptest::RunOffUserInterface([&] { ((*operations_).*transfer)(); });
        DrainOutArray(queue_);
    }
    // True only when all six transfer controls are enabled, both buttons included; a single
    // disabled control makes it false.
    bool TransferControlsEnabled() const {
        for (const char* name :
             {"btnSaveAlEp", "btnLoadAlEp", "FrBitBtn1", "FrBitBtn2", "etSave", "etLoad"})
            if (!Part<TControl>(name)->Enabled())
                return false;
        return true;
    }

    gpstest::TTempFolder folder_;
    TOutArray queue_;
    std::unique_ptr<THistoryGpsLink> link_;
    std::unique_ptr<TApplyingGpsHost> host_;
    std::unique_ptr<TGpsOperations> operations_;
};

// Saved and loaded through the page. While a transfer runs its file names cannot be changed:
// the edits are disabled, with the pick buttons, before the names are taken, so the names they
// show are the files the transfer uses; the log names that file. At the end everything is
// enabled again, the names as they were.
TEST_F(GpsPageOnUnit, SaveThenLoadThroughThePageRestoresTheReceiver) {
    std::vector<TBytes> almanac(32);
    link_->Gps([&](TGpsReceiverModel& gps) {
        gps.SetClock(2390, 12345678, 95000);
        for (int sv = 1; sv <= 32; ++sv)
            almanac[sv - 1] = gps.Almanac(sv);
    });
    const std::string file = folder_.File("aiding.txt");
    Part<TEdit>("etSave")->SetText(file);
    Part<TEdit>("etLoad")->SetText(file);
    // Checks one transfer: the first hand-over found all four name controls disabled, the log
    // opened with the file's name, and the controls and names came back unchanged. It then clears
    // Seen and Logged so the next transfer is checked from empty.
    const auto expectNamesKept = [&](bool save) {
        SCOPED_TRACE(save ? "save" : "load");
        // The first hand-over takes the names.
        ASSERT_FALSE(host_->Seen.empty());
        EXPECT_EQ(host_->Seen.front(), "0000");
        ASSERT_FALSE(host_->Logged.empty());
        EXPECT_EQ(host_->Logged.front(),
                  save
                      ? "Чтение альманахов и эфемерид из приёмника GPS в файл «" + file + "»..."
                      : "Загрузка альманахов и эфемерид в приёмник GPS из файла «" + file + "»...");
        EXPECT_TRUE(TransferControlsEnabled());
        EXPECT_EQ(Text("etSave"), file);
        EXPECT_EQ(Text("etLoad"), file);
        host_->Seen.clear();
        host_->Logged.clear();
    };

    Run(&TGpsOperations::SaveAlmanac);
    // Label1 is the save's outcome label and Label2 is the load's; blue marks a whole transfer.
    EXPECT_EQ(Part<TLabel>("Label1")->Font()->Color(), clBlue);
    expectNamesKept(true);

    // The receiver's data is wiped, so the almanacs compared below can only have come from the
    // file.
    link_->Gps([](TGpsReceiverModel& gps) { gps.ClearData(); });
    Run(&TGpsOperations::LoadAlmanac);
    EXPECT_EQ(Part<TLabel>("Label2")->Font()->Color(), clBlue);
    expectNamesKept(false);
    link_->Gps([&](TGpsReceiverModel& gps) {
        for (int sv = 1; sv <= 32; ++sv)
            EXPECT_EQ(gps.Almanac(sv), almanac[sv - 1]) << sv;
        EXPECT_FALSE(gps.PassThrough());
    });

    // The page is shown at a fixed 480 by 220, grabbed and saved under the build directory. The
    // test expects SaveSnapshot to return a non-empty result.
    page_->SetBounds(0, 0, 480, 220);
    page_->Show();
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    const QImage shot = page_->Handle()->grab().toImage();
    EXPECT_FALSE(SaveSnapshot(shot, Q4_BINARY_DIR "/app-snapshots/gps-page.png").empty());
    page_->Hide();
}

// A failed load must still give the controls back and leave the receiver off pass-through, not
// only turn its label red.
TEST_F(GpsPageOnUnit, LoadOfAMissingFileMarksRedAndGivesTheControlsBack) {
    Part<TEdit>("etLoad")->SetText(folder_.File("missing.txt"));
    Run(&TGpsOperations::LoadAlmanac);
    EXPECT_EQ(Part<TLabel>("Label2")->Font()->Color(), clRed);
    EXPECT_TRUE(TransferControlsEnabled());
    link_->Gps([](TGpsReceiverModel& gps) { EXPECT_FALSE(gps.PassThrough()); });
}

// A command code is recorded only when connected and with a non-empty name. Connected with "a.txt"
// records both codes in click order; an empty name or no connection records none. Both edits get
// the same name, so each button is checked against its own edit.
TEST_F(GpsPage, TransferButtonsSetTheirCommandsWhenConnectedAndAFileIsNamed) {
    struct {
        bool Connected;
        const char* File;
        bool Set;
    } cases[] = {{true, "a.txt", true}, {true, "", false}, {false, "a.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Connected ? "connected, " : "disconnected, ") + c.File);
        owner_->Codes.clear();
        owner_->Connection = c.Connected;
        Part<TEdit>("etSave")->SetText(c.File);
        Part<TEdit>("etLoad")->SetText(c.File);
        Click("btnSaveAlEp");
        Click("btnLoadAlEp");
        const std::vector<int> expected =
            c.Set ? std::vector<int>{cmdSaveAlmanac, cmdLoadAlmanac} : std::vector<int>{};
        EXPECT_EQ(owner_->Codes, expected);
    }
}

// The transfer buttons carry their operation's words, shown whole; the outcome labels beside
// them stay inside the group.
TEST_F(GpsPage, TransferButtonsShowTheirWordsWhole) {
    const struct {
        const char* Button;
        const char* Caption;
        const char* Label;
    } cases[] = {{"btnSaveAlEp", "Считать альманахи и эфемериды", "Label1"},
                 {"btnLoadAlEp", "Загрузить альманахи и эфемериды", "Label2"}};
    // Caption and label widths are measured with the control's own font on a 1x1 bitmap canvas.
    // For example, a caption 200 pixels wide needs a button at least 208 wide, and the label must
    // begin right of the button and end within the group.
    auto* group = Part<TControl>("FrGroupBox1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        auto* button = Part<TButton>(c.Button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption(), c.Caption);
        TBitmap measure(1, 1);
        measure.Canvas()->Font()->Assign(button->Font());
        EXPECT_LE(measure.Canvas()->TextWidth(c.Caption) + 8, button->Width());
        auto* label = Part<TLabel>(c.Label);
        ASSERT_NE(label, nullptr);
        measure.Canvas()->Font()->Assign(label->Font());
        EXPECT_GT(label->Left(), button->Left() + button->Width());
        EXPECT_LE(label->Left() + measure.Canvas()->TextWidth(label->Caption()), group->Width());
    }
}

// The hook stands in for the dialog: it answers save requests with out and open requests with in.
// It reads accept by reference, so changing accept later changes its answers. The file in is
// written first so that it exists.
TEST_F(GpsPage, FilePickersFillTheirEdits) {
    gpstest::TTempFolder folder;
    const std::string out = folder.File("out.txt");
    const std::string in = folder.File("in.txt");
    std::ofstream(in).put('\n');
    std::vector<TFileDialogRequest> asked;
    bool accept = true;
    SetFileDialogHook([&](const TFileDialogRequest& r) {
        asked.push_back(r);
        return TFileDialogAnswer{accept, {r.Save ? out : in}, 1};
    });
    Click("FrBitBtn1");
    Click("FrBitBtn2");
    EXPECT_EQ(Text("etSave"), out);
    EXPECT_EQ(Text("etLoad"), in);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].Save);
    EXPECT_FALSE(asked[1].Save);
    // Text files only, and a name is taken as typed (no extension added).
    for (const TFileDialogRequest& r : asked) {
        EXPECT_EQ(r.Title, "Выбрать файл");
        ASSERT_EQ(r.Filters.size(), 1u);
        EXPECT_EQ(r.Filters[0].Patterns, std::vector<std::string>{"*.txt"});
        EXPECT_EQ(r.DefaultExt, "");
    }
    // Only the load picker, the second request, must require an existing file.
    EXPECT_TRUE(asked[1].Options.Contains(ofFileMustExist));

    // A cancelled pick leaves the name as it was; a failing one empties the edit.
    accept = false;
    Click("FrBitBtn1");
    EXPECT_EQ(Text("etSave"), out);
    // A dialog that throws empties the load edit, unlike a cancel, which keeps the name.
    SetFileDialogHook([](const TFileDialogRequest&) -> TFileDialogAnswer {
        throw std::runtime_error("no dialog");
    });
    Click("FrBitBtn2");
    EXPECT_EQ(Text("etLoad"), "");
}

// PrepareRead, PrepareWrite and SetDefaults must leave the names alone. Both names then survive a
// save to the ini and a load back after the edits were cleared.
TEST_F(GpsPage, FileNamesAreSettingsThatReadsAndDefaultsLeaveAlone) {
    Part<TEdit>("etSave")->SetText("/data/save.txt");
    Part<TEdit>("etLoad")->SetText("/data/load.txt");
    page_->PrepareRead();
    page_->PrepareWrite();
    page_->SetDefaults();
    EXPECT_EQ(Text("etSave"), "/data/save.txt");
    TMemIniFile ini("");
    page_->SaveToIni(ini);
    Part<TEdit>("etSave")->SetText("");
    Part<TEdit>("etLoad")->SetText("");
    page_->LoadFromIni(ini);
    EXPECT_EQ(Text("etSave"), "/data/save.txt");
    EXPECT_EQ(Text("etLoad"), "/data/load.txt");
}

} // namespace
