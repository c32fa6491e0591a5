// What the engineer is told when the system refuses a port or a settings file: the main window's
// boxes word it in Russian from the failure's kind, naming the port or file, while the machine's
// English text goes to the log only; and a settings file that cannot be written loses nothing:
// the values stay in the window and another file can be chosen, also as the program ends.

#include "app/mainwin/FormMain.h"
#include "app/pages/FormIncl.h"
#include "controls/storage/FrFormState.h"
#include "platform/forms/Dialogs.h"
#include "platform/serial/SerialDevice.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/app/support/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

using namespace mwtest;

namespace {

TEdit* ObjectNumber(const TWindowRig& rig) {
    return dynamic_cast<TEdit*>(rig.Control(rig.Page("TformCommon"), "etObjNum"));
}

} // namespace

// A port that does not open is told in one box: the fixed words, then the port's own error.
TEST(MainWindowSystemFailures, APortMissingOrHeldByAnotherProgramIsTold) {
    TWindowRig rig;
    rig.Start();
    // Another program holds COM9 as the platform's ports are held: open, locked.
    int error = 0;
    const std::unique_ptr<TSerialDevice> holder = OpenSerialDevicePath(rig.Sim().Path(), error);
    ASSERT_TRUE(holder) << error;
    struct Case {
        const char* port;
        std::string message; // the box starts so
    } const cases[] = {
        {"COM77", "Ошибка при открытии Com порта! Cannot open device COM77"},
        {"COM9", "Ошибка при открытии Com порта! Cannot open device COM9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        apptest::Messages().clear();
        rig.OnConnectDialog = [&](TdlgConnect& dialog) {
            if (dialog.ComPorts()->Items()->IndexOf(c.port) < 0)
                dialog.ComPorts()->Items()->Add(c.port);
            dialog.ComPorts()->SetItemIndex(dialog.ComPorts()->Items()->IndexOf(c.port));
            dialog.SetModalResult(mrOk);
        };
        EXPECT_FALSE(rig.Connect());
        ASSERT_EQ(apptest::Messages().size(), 1u);
        EXPECT_EQ(apptest::Messages()[0].rfind(c.message, 0), 0u) << apptest::Messages()[0];
        EXPECT_TRUE(rig.ToolEnabled("tbtnConnect"));
        EXPECT_EQ(rig.Main()->Connection(), nullptr);
    }
}

// "Настройки" > "Сохранить" to a file that cannot be written raises to the program's error
// display, asking nothing more; the window keeps its values, and a file that can be written
// takes them.
TEST(MainWindowSystemFailures, SettingsThatCannotBeSavedRaiseAndStayInTheWindow) {
    TWindowRig rig;
    rig.Start();
    ObjectNumber(rig)->SetText("4321");
    const std::string refused = rig.Folder() + "absent/settings.ini";
    const std::string chosen = rig.Folder() + "settings.ini";
    {
        TScriptedDialogs dialogs({refused}, {});
        EXPECT_THROW(rig.Main()->mnuSaveClick(nullptr), std::exception);
        EXPECT_EQ(dialogs.FileDialogs, 1);
        EXPECT_TRUE(dialogs.Questions.empty());
    }
    EXPECT_EQ(ObjectNumber(rig)->GetText(), "4321");
    EXPECT_FALSE(std::filesystem::exists(rig.Folder() + "absent"));
    {
        TScriptedDialogs dialogs({chosen}, {});
        rig.Main()->mnuSaveClick(nullptr);
    }
    EXPECT_EQ(IniValue(chosen, "formCommon", "etObjNum"), "4321");
}

TEST(MainWindowSystemFailures, SettingsThatCannotBeSavedAtTheEndAreNotLost) {
    TWindowRig rig;
    rig.Start();
    ObjectNumber(rig)->SetText("4321");
    // Something else took "current.ini"'s place: it cannot be written.
    std::filesystem::create_directories(rig.IniFile());
    const std::string question = "При выходе из программы настройки не сохранены в файл «" +
                                 rig.IniFile() + "»: «" + rig.IniFile() +
                                 "» — это папка, а не файл.\nСохранить их в другой файл?";
    {
        // Cancel: the window stays, with its values.
        TScriptedDialogs dialogs({}, {mrCancel});
        EXPECT_FALSE(rig.Main()->CloseQuery());
        EXPECT_EQ(dialogs.Questions, std::vector<std::string>{question});
        EXPECT_EQ(dialogs.Types, std::vector<TMsgDlgType>{mtWarning});
        EXPECT_EQ(dialogs.FileDialogs, 0);
    }
    EXPECT_EQ(ObjectNumber(rig)->GetText(), "4321");
    {
        // Yes, but the file dialog is cancelled: nowhere saved, so the window stays.
        TScriptedDialogs dialogs({}, {mrYes});
        EXPECT_FALSE(rig.Main()->CloseQuery());
        EXPECT_EQ(dialogs.FileDialogs, 1);
    }
    const std::string chosen = rig.Folder() + "kept.ini";
    {
        // Yes, and another file: the settings are there and the window may go.
        TScriptedDialogs dialogs({chosen}, {mrYes});
        EXPECT_TRUE(rig.Main()->CloseQuery());
        EXPECT_EQ(dialogs.Questions, std::vector<std::string>{question});
    }
    EXPECT_EQ(IniValue(chosen, "formCommon", "etObjNum"), "4321");
    rig.Quit();
    EXPECT_TRUE(apptest::Messages().empty());

    // With "current.ini" writable, closing writes it and asks nothing.
    TWindowRig plain;
    plain.Start();
    ObjectNumber(plain)->SetText("1234");
    TScriptedDialogs dialogs({}, {});
    EXPECT_TRUE(plain.Main()->CloseQuery());
    EXPECT_TRUE(dialogs.Questions.empty());
    EXPECT_EQ(IniValue(plain.IniFile(), "formCommon", "etObjNum"), "1234");
}

namespace {

int SessionEnds(TWindowRig& rig) {
    const std::vector<std::string> lines = rig.Sim().UnitLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "CABLE DISCONNECT"));
}

} // namespace

// "Файл" > "Выход" asks what any close asks before the connection ends: with "current.ini"
// that cannot be written, "Отмена" leaves everything as it was, the unit still connected; an
// exit that goes writes the settings, then ends the session with the unit.
TEST(MainWindowSystemFailures, ExitAsksBeforeTheConnectionEnds) {
    TWindowRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Connect());
    ObjectNumber(rig)->SetText("4321");
    // Something else took "current.ini"'s place: it cannot be written.
    std::filesystem::remove(rig.IniFile());
    std::filesystem::create_directories(rig.IniFile());
    rig.Sim().ClearRecords();
    {
        TScriptedDialogs dialogs({}, {mrCancel});
        rig.Main()->mnuExitClick(nullptr);
        ASSERT_EQ(dialogs.Questions.size(), 1u);
        EXPECT_TRUE(StartsWith(dialogs.Questions[0], "При выходе из программы настройки не "
                                                     "сохранены в файл"))
            << dialogs.Questions[0];
    }
    EXPECT_FALSE(PumpUntil([&] { return SessionEnds(rig) > 0; }, 1000))
        << "the session ended under the question";
    EXPECT_TRUE(rig.Main()->Connected());
    EXPECT_TRUE(rig.ToolEnabled("tbtnReadAll"));
    EXPECT_TRUE(rig.Main()->Visible());
    EXPECT_EQ(ObjectNumber(rig)->GetText(), "4321");
    // The connection still serves.
    EXPECT_EQ(RunAll(rig, "tbtnWriteAll"), "Запись настроек завершена");
    EXPECT_EQ(rig.Sim().Value("object"), "4321");

    std::filesystem::remove(rig.IniFile());
    {
        TScriptedDialogs dialogs({}, {});
        rig.Main()->mnuExitClick(nullptr);
        EXPECT_TRUE(dialogs.Questions.empty());
    }
    EXPECT_FALSE(rig.Main()->Visible());
    EXPECT_TRUE(PumpUntil([&] { return SessionEnds(rig) == 1; }, 10000));
    EXPECT_EQ(IniValue(rig.IniFile(), "formCommon", "etObjNum"), "4321");
}

// The placement storage's own error box, with the storage's message naming the file.
TEST(MainWindowSystemFailures, AWindowPlacementThatCannotBeStoredShowsTheStoragesMessage) {
    TWindowRig rig;
    rig.Start();
    const std::string placement = rig.Folder() + "windows.ini";
    std::filesystem::create_directories(placement);
    apptest::Messages().clear();
    // What closing the window does: the placement is stored, and here it cannot be.
    dynamic_cast<TFrFormState*>(rig.Main()->FindComponent("FrFormState1"))->SaveState();
    ASSERT_EQ(apptest::Messages().size(), 1u);
    EXPECT_EQ(apptest::Messages()[0].rfind("Unable to write to " + placement, 0), 0u)
        << apptest::Messages()[0];
}
