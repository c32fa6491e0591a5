// The GPS page's files: the choices through the real file dialogs (both offer the text files
// only, a name is taken as typed, and each field shows the whole path chosen); a file that cannot
// be written, told and left unmade; a file saved from a receiver without a satellite's almanac,
// loaded as the receiver takes it; a file bigger than any receiver gives, refused before anything
// is sent.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"
#include "tools/unitsim/GpsReceiverModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

using namespace mwtest;

namespace {

// Runs `use` on the file dialog once it shows; should none show, or should it stay open, it is
// closed after a few seconds.
void WhenTheFileDialogShows(const std::function<void(QFileDialog&)>& use) {
    auto* poll = new QTimer;
    int waited = 0;
    QObject::connect(poll, &QTimer::timeout, [poll, use, waited]() mutable {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        waited += 20;
        if (dialog == nullptr && waited < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog == nullptr)
            return;
        use(*dialog);
        QTimer::singleShot(3000, dialog, [dialog] { dialog->reject(); });
    });
    poll->start(20);
}

// The names the dialog's file list shows now.
std::vector<std::string> Listed(QFileDialog& dialog) {
    std::vector<std::string> names;
    auto* view = dialog.findChild<QAbstractItemView*>("listView");
    if (view == nullptr)
        return names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names.push_back(view->model()->index(row, 0, root).data().toString().toStdString());
    return names;
}

bool Lists(QFileDialog& dialog, const std::string& name) {
    const std::vector<std::string> names = Listed(dialog);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Waits (keeping the dialog alive) until the list shows or leaves out `name`.
bool WaitForListing(QFileDialog& dialog, const std::string& name, bool shown) {
    return PumpUntil([&] { return Lists(dialog, name) == shown; }, 3000);
}

// Types a name into the dialog's name field and presses Enter, as the operator does.
void TypeName(QFileDialog& dialog, const QString& name) {
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(name);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(field, &press);
}

class TWorkingFolder {
public:
    explicit TWorkingFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TWorkingFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// Connected, with the GPS page shown.
TformIncl* ConnectToGpsPage(TWindowRig& rig) {
    rig.Start();
    if (!rig.Connect())
        return nullptr;
    TformIncl* page = rig.Page("TformGPS");
    rig.Main()->ShowPage(page);
    return page;
}

} // namespace

// A file that cannot be written is told (the log, the label's hint and a box, naming the file and
// the reason) and leaves nothing behind, not even an empty file.
TEST(MainWindowGpsFiles, AnAlmanacThatCannotBeSavedIsToldAndLeavesNoFile) {
    TWindowRig rig;
    TRigGps gps(rig.Sim());
    ASSERT_NE(ConnectToGpsPage(rig), nullptr);
    const std::string folder = rig.Folder();
    std::filesystem::create_directory(folder + "taken.txt");
    const struct Case {
        std::string file;
        std::string reason;
    } cases[] = {
        {folder + "absent/almanac.txt", "папка «" + folder + "absent» не найдена"},
        {folder + "taken.txt", "«" + folder + "taken.txt» — это папка, а не файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        apptest::Messages().clear();
        EXPECT_EQ(GpsTransfer(rig, true, c.file), clRed);
        const std::string told = "Альманахи и эфемериды не сохранены: файл «" + c.file +
                                 "» не записан: " + c.reason + ".";
        EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 2000));
        EXPECT_EQ(PageLabel(rig, "TformGPS", "Label1")->Hint(), told);
        EXPECT_TRUE(apptest::Messages().empty()) << apptest::Messages().front();
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "absent"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "taken.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(folder + "taken.txt"));
    // The receiver was read and put back each time; the connection stays.
    EXPECT_EQ(TimesSent(rig, "GPSACCESS_OFF\r"), 2);
    gps.Run([](TGpsReceiverModel& g) {
        EXPECT_FALSE(g.PassThrough());
        EXPECT_FALSE(g.Binary());
    });
    EXPECT_TRUE(rig.Main()->Connected());
}

// A receiver without the almanac of satellite 7 gives a file of 31 almanac lines. Loaded into
// another receiver: no almanac (line 9 holds satellite 8), the ephemeris from line 35 on and the
// time; the box says that the almanac was not written and why.
TEST(MainWindowGpsFiles, AFileWithoutASatellitesAlmanacIsLoadedAsTheReceiverTakesIt) {
    TWindowRig rig;
    TRigGps gps(rig.Sim());
    gps.Run([](TGpsReceiverModel& g) {
        g.SetAlmanac(7, {});
        g.SetEphemerisCount(10);
    });
    ASSERT_NE(ConnectToGpsPage(rig), nullptr);
    const std::string file = rig.Folder() + "aiding.txt";
    EXPECT_EQ(GpsTransfer(rig, true, file), clRed);
    EXPECT_NE(PageLabel(rig, "TformGPS", "Label1")->Hint().find("нет альманаха спутника 7"),
              std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(file));

    gps.Run([](TGpsReceiverModel& g) {
        g.ClearData();
        g.ClearRecords();
    });
    apptest::Messages().clear();
    EXPECT_EQ(GpsTransfer(rig, false, file), clRed);
    EXPECT_EQ(gps.Received(0x82), 0); // no almanac
    EXPECT_EQ(gps.Received(0x95), 9); // lines 35 to 43
    EXPECT_EQ(gps.Received(0x80), 1); // the time
    gps.Run([](TGpsReceiverModel& g) {
        EXPECT_FALSE(g.PassThrough());
        EXPECT_FALSE(g.Binary());
    });
    const std::string told = PageLabel(rig, "TformGPS", "Label2")->Hint();
    EXPECT_TRUE(apptest::Messages().empty()) << apptest::Messages().front();
    EXPECT_EQ(told.rfind("Альманахи из файла «" + file +
                             "» не записаны в приёмник: в строке 9 должен быть альманах спутника "
                             "7, а в ней альманах спутника 8: альманаха спутника 7 в файле нет.",
                         0),
              0u)
        << told;
    EXPECT_NE(told.find("Эфемериды из строк 35–43 записаны."), std::string::npos) << told;
    EXPECT_TRUE(PumpUntil([&] { return rig.LogHolds(told); }, 2000));
    EXPECT_TRUE(rig.Main()->Connected());
}

// The program's own file with one ephemeris line copied on and on, far past the size of any
// receiver's file: it is refused before anything goes to the unit, and the connection stays.
TEST(MainWindowGpsFiles, AFileFarBiggerThanAReceiverGivesSendsNothing) {
    TWindowRig rig;
    TRigGps gps(rig.Sim());
    ASSERT_NE(ConnectToGpsPage(rig), nullptr);
    const std::string file = rig.Folder() + "aiding.txt";
    EXPECT_EQ(GpsTransfer(rig, true, file), clBlue);
    const std::string text = ReadFile(file);
    const std::string last = text.substr(text.rfind("A0 A2 00 5C 0F"));
    const struct Case {
        std::string name;
        int copies;
        std::string words; // after the file's name
    } cases[] = {
        {"huge.txt", 8000, "» слишком велик: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string big = rig.Folder() + c.name;
        {
            std::ofstream out(big, std::ios::binary);
            out << text;
            for (int i = 0; i < c.copies; ++i)
                out << last;
        }
        rig.Sim().ClearRecords();
        apptest::Messages().clear();
        EXPECT_EQ(GpsTransfer(rig, false, big), clRed);
        EXPECT_EQ(TimesSent(rig, "GPSACCESS_ON"), 0);
        const std::string told = PageLabel(rig, "TformGPS", "Label2")->Hint();
        EXPECT_TRUE(apptest::Messages().empty()) << apptest::Messages().front();
        EXPECT_NE(told.find("«" + big + c.words), std::string::npos) << told;
        EXPECT_NE(told.find("В приёмник ничего не передано."), std::string::npos) << told;
    }
    EXPECT_TRUE(rig.Main()->Connected());
}

TEST(MainWindowGpsFiles, TheDialogsOfferTextFilesAndTakeANameAsTyped) {
    TWindowRig rig;
    rig.Start();
    // The dialogs start in the folder the program runs in.
    TWorkingFolder here(rig.Folder());
    const std::string folder = std::filesystem::current_path().string();
    TformIncl* page = rig.Page("TformGPS");
    rig.Main()->ShowPage(page);
    auto* saveName = dynamic_cast<TEdit*>(rig.Control(page, "etSave"));
    auto* loadName = dynamic_cast<TEdit*>(rig.Control(page, "etLoad"));
    const auto filtersOf = [](QFileDialog& dialog) {
        std::vector<std::string> filters;
        for (const QString& f : dialog.nameFilters())
            filters.push_back(f.toStdString());
        return filters;
    };
    const std::vector<std::string> textFiles{"TXT (*.txt)"};

    // Saving: a name typed without an extension is taken as typed; the field shows the whole
    // path.
    std::vector<std::string> saveFilters;
    WhenTheFileDialogShows([&](QFileDialog& dialog) {
        saveFilters = filtersOf(dialog);
        TypeName(dialog, "альманах1");
    });
    rig.Control(page, "FrBitBtn1")->Click();
    EXPECT_EQ(saveFilters, textFiles);
    EXPECT_EQ(saveName->GetText(), folder + "/альманах1");

    // Loading: only the text files are listed.
    WriteFile(folder + "/альманах2.txt", "00 00 03 E8 08 5E\r\n");
    WriteFile(folder + "/альманах3", "00 00 03 E8 08 5E\r\n");
    std::vector<std::string> loadFilters;
    bool textListed = false, bareListed = true;
    WhenTheFileDialogShows([&](QFileDialog& dialog) {
        loadFilters = filtersOf(dialog);
        textListed = WaitForListing(dialog, "альманах2.txt", true);
        bareListed = Lists(dialog, "альманах3");
        TypeName(dialog, "альманах2.txt");
    });
    rig.Control(page, "FrBitBtn2")->Click();
    EXPECT_EQ(loadFilters, textFiles);
    EXPECT_TRUE(textListed);
    EXPECT_FALSE(bareListed);
    EXPECT_EQ(loadName->GetText(), folder + "/альманах2.txt");
}
