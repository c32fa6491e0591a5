/*
 * Prepares the storage tests. A global environment names the application and sends message dialogs
 * and diagnostic lines into one shared record. It also registers the storage components and the
 * test form classes, so that descriptions can create them. SetUp gives each test a fresh temporary
 * tree and an empty record, and TearDown deletes the tree. ConfigParserSection reads an ini
 * section back through an outside parser, and Settle runs the event loop briefly.
 */
#include "StorageTestSupport.h"

#include "controls/storage/StorageComponents.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/Diagnostics.h"
#include "platform/rtl/Files.h"
#include "tests/controls/support/ControlsTestApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Binds handler names to member functions, so a description naming FormCreate, FormShow or
// FormClose attaches the counting handlers.
void TCountingForm::DeclareMethods(TMethodTable& m) {
    m.Add("FormCreate", &TCountingForm::FormCreate);
    m.Add("FormShow", &TCountingForm::FormShow);
    m.Add("FormClose", &TCountingForm::FormClose);
}

namespace storagetest {

Recorded& Record() {
    // A function-local static gives one record, shared by the environment's hooks and every test.
    static Recorded r;
    return r;
}

namespace {
// Message dialogs and diagnostic lines are recorded instead of shown.
[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new controlstest::ApplicationEnvironment("controls-storage-fonts", [] {
        Application->SetTitle("Storage test");
        SetMessageDlgHook([](const TMessageDlgRequest& r) {
            Record().Dialogs.push_back(r.Text);
            return mrOk;
        });
        SetDiagnosticSink([](const std::string& line) { Record().Diagnostics.push_back(line); });
        RegisterStorageComponents();
        RegisterClasses<TPlacementForm, TDialogPlacementForm, TUnstoredPlacementForm,
                        TSwitchedOffPlacementForm>();
    }));
} // namespace

void StorageTest::SetUp() {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array. If it fails,
    // the ASSERT returns from SetUp.
    char tmpl[] = "/tmp/q4-storage-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    programFolder_ = root_ + "/program/";
    configHome_ = root_ + "/config/";
    ForceDirectories(programFolder_);
    // Puts the program file inside the temporary folder, where the tests look for windows.ini.
    SetProgramFileName(programFolder_ + "quorvan4");
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    Record() = {};
}

void StorageTest::TearDown() {
    // Cleared before the folder goes, so the program path no longer points into it.
    SetProgramFileName("");
    std::filesystem::remove_all(root_);
}

std::string ConfigParserSection(const std::string& file, const std::string& section) {
    const std::string script = "import configparser, sys\n"
                               "c = configparser.ConfigParser(interpolation=None)\n"
                               "c.optionxform = str\n"
                               "try:\n"
                               "    c.read(sys.argv[1], encoding='cp1251')\n"
                               "except configparser.Error:\n"
                               "    print('<unreadable>'); sys.exit(0)\n"
                               "if not c.has_section(sys.argv[2]):\n"
                               "    print('<no section>'); sys.exit(0)\n"
                               "for k, v in c.items(sys.argv[2]):\n"
                               "    print(k + '=' + v)\n";
    // The script is passed through the Q4_SCRIPT environment variable, which the shell expands
    // inside double quotes. The file and section are single-quoted. If popen fails, the result is
    // empty.
    const std::string command =
        "/usr/bin/python3 -c \"$Q4_SCRIPT\" '" + file + "' '" + section + "'";
    setenv("Q4_SCRIPT", script.c_str(), 1);
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        // fgets reads at most 255 characters at a time, so long lines are appended in pieces until
        // EOF.
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

void Settle() {
    // Processes events repeatedly for 50 ms of wall time rather than until idle, so events posted
    // meanwhile are handled too.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50)
        QCoreApplication::processEvents();
}

} // namespace storagetest
