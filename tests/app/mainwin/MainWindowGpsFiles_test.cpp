// The GPS page's file choices through the real file dialogs: the save dialog adds ".txt" to a
// name typed without one, the load dialog offers every file besides the text files, and each
// field shows the whole path chosen.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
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

} // namespace

TEST(MainWindowGpsFiles, AnAlmanacSavedUnderANameIsFoundWhenLoading) {
    TWindowRig rig;
    rig.Start();
    // The dialogs start in the folder the program runs in.
    TWorkingFolder here(rig.Folder());
    const std::string folder = std::filesystem::current_path().string();
    TformIncl* page = rig.Page("TformGPS");
    rig.Main()->ShowPage(page);
    auto* saveName = dynamic_cast<TEdit*>(rig.Control(page, "etSave"));
    auto* loadName = dynamic_cast<TEdit*>(rig.Control(page, "etLoad"));

    // Saving: the name typed without an extension gets ".txt"; the field shows the whole path.
    WhenTheFileDialogShows([](QFileDialog& dialog) { TypeName(dialog, "альманах1"); });
    rig.Control(page, "FrBitBtn1")->Click();
    EXPECT_EQ(saveName->GetText(), folder + "/альманах1.txt");

    // The almanac is written there (as the transfer does); another file has no extension.
    WriteFile(folder + "/альманах1.txt", "00 00 03 E8 08 5E\r\n");
    WriteFile(folder + "/альманах2", "00 00 03 E8 08 5E\r\n");
    std::vector<std::string> filters;
    bool savedListed = false, bareListedUnderText = true, bareListedUnderAll = false;
    WhenTheFileDialogShows([&](QFileDialog& dialog) {
        filters.clear();
        for (const QString& f : dialog.nameFilters())
            filters.push_back(f.toStdString());
        savedListed = WaitForListing(dialog, "альманах1.txt", true);
        bareListedUnderText = Lists(dialog, "альманах2");
        // The operator chooses the last type of file.
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        if (types != nullptr && types->count() > 1) {
            types->setCurrentIndex(types->count() - 1);
            emit types->activated(types->count() - 1);
        }
        bareListedUnderAll = WaitForListing(dialog, "альманах2", true);
        TypeName(dialog, "альманах2");
    });
    rig.Control(page, "FrBitBtn2")->Click();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_NE(filters[0].find("*.txt"), std::string::npos) << filters[0];
    EXPECT_NE(filters[1].find("Все файлы"), std::string::npos) << filters[1];
    EXPECT_TRUE(savedListed);
    EXPECT_FALSE(bareListedUnderText);
    EXPECT_TRUE(bareListedUnderAll);
    EXPECT_EQ(loadName->GetText(), folder + "/альманах2");
}
