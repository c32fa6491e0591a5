// File, colour and font dialogs and message dialogs, answered by their hooks, and the texts the
// real dialogs show in the dialogs' language: captions, buttons, labels, column headers and the
// file dialog's columns.

#include "FormsTestSupport.h"

#include "platform/forms/Dialogs.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>

using namespace formstest;

TEST(DialogFilter, ParsesDescriptionAndPatternPairs) {
    auto f = ParseDialogFilter("Файлы настроек|*.ini|Журналы|*.log; *.txt|Все файлы|*.*");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].Description, "Файлы настроек");
    EXPECT_EQ(f[0].Patterns, std::vector<std::string>{"*.ini"});
    EXPECT_EQ(f[1].Patterns, (std::vector<std::string>{"*.log", "*.txt"}));
    EXPECT_EQ(f[2].Patterns, std::vector<std::string>{"*.*"});
    EXPECT_TRUE(ParseDialogFilter("").empty());
    // A description without patterns is dropped rather than offered as an empty entry.
    EXPECT_EQ(ParseDialogFilter("Text|*.txt|Broken").size(), 1u);
    EXPECT_TRUE(ParseDialogFilter("Empty|").empty());
}

namespace {
struct FileDialogFixture : ::testing::Test {
    void SetUp() override {
        Boxes().Reset();
        dir = TestTempPath("forms-dialogs");
        std::filesystem::create_directories(dir);
        existing = (dir / "present.hex").string();
        std::ofstream(existing) << "x";
        old = SetFileDialogHook([this](const TFileDialogRequest& r) {
            requests.push_back(r);
            TFileDialogAnswer a;
            a.Accepted = accept;
            a.Files = answer;
            a.FilterIndex = 2;
            return a;
        });
    }
    void TearDown() override {
        SetFileDialogHook(old);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string existing;
    TFileDialogHook old;
    std::vector<TFileDialogRequest> requests;
    std::vector<std::string> answer;
    bool accept = true;
};
} // namespace

TEST_F(FileDialogFixture, OpenPassesItsSettingsAndTakesTheAnswer) {
    TOpenDialog dlg(nullptr);
    dlg.SetTitle("Открыть");
    dlg.SetFilter("HEX|*.hex|Все|*.*");
    dlg.SetFilterIndex(1);
    dlg.SetInitialDir(dir.string());
    dlg.SetDefaultExt(".hex");
    dlg.SetOptions({ofFileMustExist});
    answer = {(dir / "present").string()};
    EXPECT_TRUE(dlg.Execute());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].Save);
    EXPECT_EQ(requests[0].Title, "Открыть");
    EXPECT_EQ(requests[0].InitialDir, dir.string());
    EXPECT_EQ(requests[0].DefaultExt, "hex");
    EXPECT_EQ(requests[0].Filters.size(), 2u);
    // The default extension completes a name without one.
    EXPECT_EQ(dlg.FileName(), existing);
    EXPECT_EQ(dlg.FilterIndex(), 2);
    EXPECT_EQ(dlg.Files()->Count(), 1);
}

TEST_F(FileDialogFixture, CancelAndMissingFilesLeaveTheNameAlone) {
    TOpenDialog dlg(nullptr);
    dlg.SetFileName("before.hex");
    accept = false;
    answer = {existing};
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "before.hex");

    accept = true;
    answer = {(dir / "absent.hex").string()};
    dlg.SetOptions({ofFileMustExist});
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "before.hex");
    ASSERT_EQ(Boxes().Requests.size(), 1u);
    EXPECT_NE(Boxes().Requests[0].Text.find("absent.hex"), std::string::npos);

    // Without the option a new name is fine.
    dlg.SetOptions({});
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), (dir / "absent.hex").string());
}

TEST_F(FileDialogFixture, SaveAsksBeforeReplacingAFile) {
    TSaveDialog dlg(nullptr);
    dlg.SetOptions({ofOverwritePrompt});
    answer = {existing};
    Boxes().Answer = IDNO;
    EXPECT_FALSE(dlg.Execute());
    ASSERT_EQ(Boxes().Requests.size(), 1u);
    EXPECT_EQ(Boxes().Requests[0].Flags & 0xF, MB_YESNO);
    Boxes().Answer = IDYES;
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), existing);
    EXPECT_TRUE(requests.back().Save);
    // A new file needs no question; without the option neither does an old one.
    Boxes().Reset();
    answer = {(dir / "new.hex").string()};
    EXPECT_TRUE(dlg.Execute());
    dlg.SetOptions({});
    answer = {existing};
    EXPECT_TRUE(dlg.Execute());
    EXPECT_TRUE(Boxes().Requests.empty());
}

TEST(ColorAndFontDialogs, HooksChangeTheValueOnlyWhenAccepted) {
    TColorDialog cd(nullptr);
    cd.SetColor(clRed);
    auto oldColor = SetColorDialogHook([](TColor& c) {
        EXPECT_EQ(c, clRed);
        c = clBlue;
        return false;
    });
    EXPECT_FALSE(cd.Execute());
    EXPECT_EQ(cd.Color(), clRed);
    SetColorDialogHook([](TColor& c) {
        c = clBlue;
        return true;
    });
    EXPECT_TRUE(cd.Execute());
    EXPECT_EQ(cd.Color(), clBlue);
    SetColorDialogHook(oldColor);

    TFontDialog fd(nullptr);
    fd.Font()->SetName("Arial");
    auto oldFont = SetFontDialogHook([](TFont& f) {
        f.SetName("Courier New");
        f.SetStyle({fsBold});
        return true;
    });
    EXPECT_TRUE(fd.Execute());
    EXPECT_EQ(fd.Font()->Name(), "Courier New");
    EXPECT_TRUE(fd.Font()->Style().Contains(fsBold));
    SetFontDialogHook(oldFont);
}

TEST(MessageDialogs, HookSeesTypeButtonsAndCaption) {
    std::vector<TMessageDlgRequest> seen;
    auto old = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        seen.push_back(r);
        return ModalResultOf(mbNo);
    });
    EXPECT_EQ(MessageDlg("Стереть историю?", mtConfirmation, {mbYes, mbNo}), mrNo);
    SetMessageDlgHook(old);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Text, "Стереть историю?");
    EXPECT_EQ(seen[0].Type, mtConfirmation);
    EXPECT_EQ(seen[0].Caption, "Подтверждение");
    EXPECT_TRUE(seen[0].Buttons.Contains(mbYes));
    EXPECT_FALSE(seen[0].Buttons.Contains(mbCancel));

    Boxes().Reset();
    ShowMessage("Чтение настроек завершено");
    ASSERT_EQ(Boxes().Requests.size(), 1u);
    EXPECT_EQ(Boxes().Requests[0].Text, "Чтение настроек завершено");
    EXPECT_EQ(Boxes().Requests[0].Flags, MB_OK);
    EXPECT_EQ(Boxes().Requests[0].Caption, "Forms test");
}

namespace {

// What an open file dialog shows: its title, labels, buttons (texts and tool tips) and column
// headers.
struct TShownDialog {
    std::string Title;
    std::set<std::string> Texts;
    std::string LookIn, FileName, FileType, Accept, Reject;
    std::vector<std::string> Filters;
};

// Executes the dialog for real (no hook) and reads what its window shows before cancelling it.
TShownDialog ShowFileDialog(TOpenDialog& dialog) {
    TShownDialog shown;
    const TFileDialogHook hook = SetFileDialogHook(nullptr);
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d == nullptr) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        shown.Title = d->windowTitle().toStdString();
        shown.LookIn = d->labelText(QFileDialog::LookIn).toStdString();
        shown.FileName = d->labelText(QFileDialog::FileName).toStdString();
        shown.FileType = d->labelText(QFileDialog::FileType).toStdString();
        shown.Accept = d->labelText(QFileDialog::Accept).toStdString();
        shown.Reject = d->labelText(QFileDialog::Reject).toStdString();
        for (const QString& filter : d->nameFilters())
            shown.Filters.push_back(filter.toStdString());
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->isVisible())
                shown.Texts.insert(l->text().toStdString());
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b->isVisible()) {
                shown.Texts.insert(b->text().toStdString());
                shown.Texts.insert(b->toolTip().toStdString());
            }
        for (QTreeView* v : d->findChildren<QTreeView*>())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                shown.Texts.insert(
                    v->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        d->reject();
    });
    dialog.Execute();
    SetFileDialogHook(hook);
    return shown;
}

} // namespace

// The file dialogs speak the program's language, Russian unless it says otherwise, and carry the
// program's title unless they have one of their own.
TEST(FileDialogTexts, CaptionsFollowTheDialogsLanguage) {
    struct Case {
        TDialogLanguage language;
        bool save;
        const char* title; // the dialog's own
        const char* shownTitle;
        const char* lookIn;
        const char* fileName;
        const char* fileType;
        const char* accept;
        const char* reject;
    };
    const Case cases[] = {
        {dlRussian, false, "", "Forms test", "Папка:", "&Имя файла:", "Тип файлов:", "&Открыть",
         "Отмена"},
        {dlRussian, true, "", "Forms test", "Папка:", "&Имя файла:", "Тип файлов:", "&Сохранить",
         "Отмена"},
        {dlRussian, false, "Открыть", "Открыть", "Папка:", "&Имя файла:", "Тип файлов:", "&Открыть",
         "Отмена"},
        {dlEnglish, true, "", "Forms test", "Look in:", "File &name:", "Files of type:", "&Save",
         "Cancel"},
    };
    const std::set<std::string> english = {"Look in:",
                                           "File &name:",
                                           "Files of type:",
                                           "&Open",
                                           "&Save",
                                           "Cancel",
                                           "Back",
                                           "Forward",
                                           "Name",
                                           "Size",
                                           "Type",
                                           "Kind",
                                           "Date Modified",
                                           "List View",
                                           "Detail View",
                                           "Parent Directory",
                                           "Create New Folder"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language == dlRussian ? "Russian" : "English") +
                     (c.save ? " save" : " open") + " title '" + c.title + "'");
        SetDialogLanguage(c.language);
        TOpenDialog open(nullptr);
        TSaveDialog save(nullptr);
        TOpenDialog& dialog = c.save ? save : open;
        dialog.SetTitle(c.title);
        dialog.SetFilter("Файл настроек (*.ini)|*.ini|Все файлы (*.*)|*.*");
        dialog.SetInitialDir(Q4_BINARY_DIR);
        const TShownDialog shown = ShowFileDialog(dialog);
        EXPECT_EQ(shown.Title, c.shownTitle);
        EXPECT_EQ(shown.LookIn, c.lookIn);
        EXPECT_EQ(shown.FileName, c.fileName);
        EXPECT_EQ(shown.FileType, c.fileType);
        EXPECT_EQ(shown.Accept, c.accept);
        EXPECT_EQ(shown.Reject, c.reject);
        // Descriptions that name their patterns already show them once.
        EXPECT_EQ(shown.Filters,
                  (std::vector<std::string>{"Файл настроек (*.ini)", "Все файлы (*.*)"}));
        if (c.language == dlRussian) {
            for (const std::string& text : shown.Texts)
                EXPECT_EQ(english.count(text), 0u) << "in English: " << text;
        }
    }
    SetDialogLanguage(dlRussian);
}

TEST_F(FileDialogFixture, AnUntitledDialogCarriesTheProgramsTitle) {
    TSaveDialog dlg(nullptr);
    dlg.Execute();
    dlg.SetTitle("Сохранить настройки");
    dlg.Execute();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Title, "Forms test");
    EXPECT_EQ(requests[1].Title, "Сохранить настройки");
}

namespace {

// What an open message box shows, read from its window before one of its buttons is pressed.
struct TShownBox {
    std::string Title;
    std::set<std::string> Buttons;
};

// Runs `open` (which shows a real message box: no hook answers) and presses the button captioned
// `press` once its texts are read.
TShownBox ShowMessageBox(const std::function<void()>& open, const std::string& press) {
    TShownBox shown;
    const TMessageDlgHook dlgHook = SetMessageDlgHook(nullptr);
    const TMessageBoxHook boxHook = SetMessageBoxHook(nullptr);
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        shown.Title = box->windowTitle().toStdString();
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shown.Buttons.insert(button->text().toStdString());
            if (button->text().toStdString() == press)
                pressed = button;
        }
        if (pressed == nullptr) {
            ADD_FAILURE() << "no button " << press;
            box->reject();
            return;
        }
        pressed->click();
    });
    open();
    SetMessageDlgHook(dlgHook);
    SetMessageBoxHook(boxHook);
    return shown;
}

} // namespace

// The message dialogs speak the dialogs' language: their captions and every button of the set,
// for MessageDlg and Application's MessageBox alike; a button still answers with its result.
TEST(MessageDialogTexts, CaptionsAndButtonsFollowTheDialogsLanguage) {
    struct Case {
        TDialogLanguage language;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        const char* press;
        TModalResult answer;
        const char* title;
        std::set<std::string> shown;
    };
    const Case cases[] = {
        {dlRussian,
         mtConfirmation,
         {mbYes, mbNo, mbCancel},
         "&Нет",
         mrNo,
         "Подтверждение",
         {"&Да", "&Нет", "Отмена"}},
        {dlRussian, mtWarning, {mbOK, mbCancel}, "ОК", mrOk, "Предупреждение", {"ОК", "Отмена"}},
        {dlRussian, mtError, {mbOK}, "ОК", mrOk, "Ошибка", {"ОК"}},
        {dlRussian,
         mtInformation,
         {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
          mbHelp, mbClose},
         "Д&а для всех",
         mrYesToAll,
         "Информация",
         {"&Да", "&Нет", "ОК", "Отмена", "&Прервать", "&Повторить", "Пр&опустить", "&Все",
          "Н&ет для всех", "Д&а для всех", "&Справка", "&Закрыть"}},
        {dlEnglish,
         mtConfirmation,
         {mbYes, mbNo, mbCancel},
         "Cancel",
         mrCancel,
         "Confirmation",
         {"&Yes", "&No", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SetDialogLanguage(c.language);
        TModalResult answer = mrNone;
        const TShownBox shown =
            ShowMessageBox([&] { answer = MessageDlg("Текст", c.type, c.buttons); }, c.press);
        EXPECT_EQ(shown.Title, c.title);
        EXPECT_EQ(shown.Buttons, c.shown);
        EXPECT_EQ(answer, c.answer);
        // The texts the dialogs show are the ones they tell.
        EXPECT_EQ(MsgDlgCaptionText(c.type), c.title);
        std::set<std::string> told;
        for (int b = mbYes; b <= mbClose; ++b)
            if (c.buttons.Contains(static_cast<TMsgDlgBtn>(b)))
                told.insert(MsgDlgButtonText(static_cast<TMsgDlgBtn>(b)));
        EXPECT_EQ(told, c.shown);
    }

    struct BoxCase {
        TDialogLanguage language;
        unsigned flags;
        const char* press;
        int answer;
        std::set<std::string> shown;
    };
    const BoxCase boxes[] = {
        {dlRussian, MB_YESNOCANCEL | MB_ICONQUESTION, "&Да", IDYES, {"&Да", "&Нет", "Отмена"}},
        {dlRussian, MB_YESNO, "&Нет", IDNO, {"&Да", "&Нет"}},
        {dlRussian, MB_OKCANCEL, "Отмена", IDCANCEL, {"ОК", "Отмена"}},
        {dlRussian,
         MB_ABORTRETRYIGNORE,
         "Пр&опустить",
         IDIGNORE,
         {"&Прервать", "&Повторить", "Пр&опустить"}},
        {dlRussian, MB_RETRYCANCEL, "&Повторить", IDRETRY, {"&Повторить", "Отмена"}},
        {dlRussian, MB_OK | MB_ICONERROR, "ОК", IDOK, {"ОК"}},
        {dlEnglish, MB_YESNO, "&No", IDNO, {"&Yes", "&No"}},
    };
    for (const BoxCase& c : boxes) {
        SCOPED_TRACE(c.press);
        SetDialogLanguage(c.language);
        int answer = 0;
        const TShownBox shown = ShowMessageBox(
            [&] { answer = Application->MessageBox("Текст", "Заголовок программы", c.flags); },
            c.press);
        // The caption is the program's own.
        EXPECT_EQ(shown.Title, "Заголовок программы");
        EXPECT_EQ(shown.Buttons, c.shown);
        EXPECT_EQ(answer, c.answer);
    }
    SetDialogLanguage(dlRussian);
}

namespace {

// Runs `open` (which shows a real message dialog) and acts on the dialog once it is up with
// `act`; a dialog still up two seconds later is a fault, closed with its first button so that
// the test goes on. True when the dialog showed.
bool WithRealDialog(const std::function<void()>& open,
                    const std::function<void(QMessageBox&)>& act) {
    const TMessageDlgHook dlgHook = SetMessageDlgHook(nullptr);
    bool shown = false;
    // A timer of this call's own: one that never fired (no dialog, no loop) goes with it.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        shown = true;
        act(*box);
        QTimer::singleShot(2000, box, [box] {
            if (!box->isVisible())
                return;
            ADD_FAILURE() << "the dialog stayed";
            box->buttons().front()->click();
        });
    });
    look.start(0);
    open();
    look.stop();
    SetMessageDlgHook(dlgHook);
    return shown;
}

} // namespace

// Esc answers a message dialog with its way out: "Отмена", else "Нет", else "ОК", else
// "Закрыть" (a question of "Да" and "Нет" alone once ignored it).
TEST(MessageDialogs, EscPressesCancelElseNoElseOk) {
    const struct Case {
        TMsgDlgButtons buttons;
        TModalResult answer;
    } cases[] = {
        {{mbYes, mbNo}, mrNo},        {{mbYes, mbNo, mbCancel}, mrCancel},
        {{mbOK, mbCancel}, mrCancel}, {{mbOK}, mrOk},
        {{mbNo, mbOK}, mrNo},         {{mbRetry, mbClose}, mrClose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TModalResult answer = mrNone;
        EXPECT_TRUE(WithRealDialog(
            [&] { answer = MessageDlg("Остановить запись?", mtConfirmation, c.buttons); },
            [](QMessageBox& box) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&box, &press);
            }));
        EXPECT_EQ(answer, c.answer);
    }
}

// Enter presses the first button, or the one a question names as its default (MessageDlgDefault),
// which a hook sees too.
TEST(MessageDialogs, EnterPressesTheDefaultButton) {
    const struct Case {
        std::optional<TMsgDlgBtn> defaultButton;
        TMsgDlgButtons buttons;
        TModalResult answer;
    } cases[] = {
        {std::nullopt, {mbYes, mbNo}, mrYes},
        {mbNo, {mbYes, mbNo}, mrNo},
        {mbCancel, {mbYes, mbNo, mbCancel}, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TModalResult answer = mrNone;
        EXPECT_TRUE(WithRealDialog(
            [&] {
                answer = c.defaultButton ? MessageDlgDefault("Закрыть программу?", mtWarning,
                                                             c.buttons, *c.defaultButton)
                                         : MessageDlg("Закрыть программу?", mtWarning, c.buttons);
            },
            [](QMessageBox& box) {
                // Where the keyboard puts it: the button the box's focus is on.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QWidget* focused = box.focusWidget();
                QApplication::sendEvent(focused != nullptr ? focused : &box, &press);
            }));
        EXPECT_EQ(answer, c.answer);
    }
    std::optional<TMsgDlgBtn> seen;
    const TMessageDlgHook old = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        seen = r.Default;
        return mrNo;
    });
    MessageDlgDefault("Закрыть программу?", mtWarning, {mbYes, mbNo}, mbNo);
    SetMessageDlgHook(old);
    EXPECT_EQ(seen, std::optional<TMsgDlgBtn>(mbNo));
}

// A question whose point may go while it is asked (MessageDlgWhile) goes by itself, answering
// mrNone, once it has; one whose point is gone already is not shown; one answered in time gives
// its answer; a hook sees that it may go.
TEST(MessageDialogs, AQuestionWhosePointIsGoneGoesByItself) {
    bool running = true;
    TModalResult answer = mrYes;
    EXPECT_TRUE(WithRealDialog(
        [&] {
            answer = MessageDlgWhile("Идёт запись. Остановить?", mtConfirmation, {mbYes, mbNo},
                                     [&] { return running; });
        },
        [&](QMessageBox& box) { QTimer::singleShot(100, &box, [&running] { running = false; }); }));
    EXPECT_EQ(answer, mrNone);

    EXPECT_FALSE(WithRealDialog(
        [&] {
            answer = MessageDlgWhile("Идёт запись. Остановить?", mtConfirmation, {mbYes, mbNo},
                                     [] { return false; });
        },
        [](QMessageBox&) {}));
    EXPECT_EQ(answer, mrNone);

    EXPECT_TRUE(WithRealDialog(
        [&] {
            answer = MessageDlgWhile("Идёт запись. Остановить?", mtConfirmation, {mbYes, mbNo},
                                     [] { return true; });
        },
        [](QMessageBox& box) { box.buttons().front()->click(); }));
    EXPECT_EQ(answer, mrYes);

    std::vector<bool> mayGo;
    const TMessageDlgHook old = SetMessageDlgHook([&](const TMessageDlgRequest& r) {
        mayGo.push_back(static_cast<bool>(r.StillAsked));
        return mrNo;
    });
    EXPECT_EQ(MessageDlgWhile("Идёт запись. Остановить?", mtConfirmation, {mbYes, mbNo},
                              [] { return true; }),
              mrNo);
    EXPECT_EQ(MessageDlg("Стереть историю?", mtConfirmation, {mbYes, mbNo}), mrNo);
    SetMessageDlgHook(old);
    EXPECT_EQ(mayGo, (std::vector<bool>{true, false}));
}

namespace {

// A folder of the kinds a settings program lists: a subfolder and files of known and unknown
// types and of sizes in bytes, kilobytes and megabytes, all last changed at one moment.
class FileColumnsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TestTempPath("forms-dialog-columns");
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Прошивки");
        Write("настройки.ini", 1536);
        Write("журнал.txt", 3);
        Write("прошивка.hex", 2 * 1024 * 1024);
        const QDateTime moment(QDate(2016, 12, 12), QTime(5, 16));
        const timespec when[2] = {{moment.toSecsSinceEpoch(), 0}, {moment.toSecsSinceEpoch(), 0}};
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            ::utimensat(AT_FDCWD, entry.path().c_str(), when, 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, size_t size) {
        std::ofstream(dir_ / name, std::ios::binary) << std::string(size, 'x');
    }
    std::filesystem::path dir_;
};

// One row of the detail view: the texts of its four columns.
using TShownRow = std::vector<std::string>;

struct TShownColumns {
    std::vector<std::string> Headers;
    std::map<std::string, TShownRow> Rows; // by name
    // "row/column: text" for every text cut by its column.
    std::vector<std::string> Cut;
};

// Executes the dialog for real in the detail view, waits until the folder's `rows` entries show
// with all their texts, reads them and checks each against its column's width, then cancels.
TShownColumns ShowFileColumns(TOpenDialog& dialog, int rows) {
    TShownColumns shown;
    const TFileDialogHook hook = SetFileDialogHook(nullptr);
    QTimer poll;
    const QDateTime deadline = QDateTime::currentDateTime().addSecs(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        d->setViewMode(QFileDialog::Detail);
        auto* view = d->findChild<QTreeView*>("treeView");
        if (view == nullptr) {
            ADD_FAILURE() << "no detail view";
            d->reject();
            return;
        }
        const QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        bool complete = model->rowCount(root) == rows;
        for (int r = 0; complete && r < rows; ++r)
            complete = !model->index(r, 3, root).data().toString().isEmpty();
        if (!complete && QDateTime::currentDateTime() < deadline)
            return;
        poll.stop();
        // A text fits when it fits between the margins the item delegate keeps on both sides.
        const int margin =
            view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QFontMetrics metrics = view->fontMetrics();
        for (int c = 0; c < model->columnCount(root); ++c)
            shown.Headers.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
        for (int r = 0; r < model->rowCount(root); ++r) {
            TShownRow row;
            for (int c = 0; c < 4; ++c) {
                const QString text = model->index(r, c, root).data().toString();
                row.push_back(text.toStdString());
                const int room = view->header()->sectionSize(c) - 2 * margin;
                if (c > 0 && metrics.horizontalAdvance(text) > room)
                    shown.Cut.push_back(row[0] + "/" + std::to_string(c) + ": " +
                                        text.toStdString());
            }
            shown.Rows[row[0]] = row;
        }
        d->reject();
    });
    poll.start(20);
    dialog.Execute();
    SetFileDialogHook(hook);
    return shown;
}

} // namespace

// The detail view words its columns as a Russian desktop does, and every size, type and date
// fits its column whole.
TEST_F(FileColumnsFixture, TypesSizesAndDatesAreRussianAndNotCut) {
    SetDialogLanguage(dlRussian);
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("Все файлы (*.*)|*.*");
    dialog.SetInitialDir(dir_.string());
    const TShownColumns shown = ShowFileColumns(dialog, 4);
    EXPECT_EQ(shown.Headers, (std::vector<std::string>{"Имя", "Размер", "Тип", "Изменён"}));
    const std::map<std::string, TShownRow> expected = {
        {"Прошивки", {"Прошивки", "", "Папка", "12.12.2016 05:16"}},
        {"настройки.ini",
         {"настройки.ini", "1,5 КБ", "Параметры конфигурации", "12.12.2016 05:16"}},
        {"журнал.txt", {"журнал.txt", "3 байта", "Текстовый документ", "12.12.2016 05:16"}},
        {"прошивка.hex", {"прошивка.hex", "2 МБ", "Файл «HEX»", "12.12.2016 05:16"}},
    };
    EXPECT_EQ(shown.Rows, expected);
    EXPECT_EQ(shown.Cut, std::vector<std::string>{});
}
