/*
 * Registers the classes that the windows' descriptions name, starts the libraries they are built
 * from, then creates the program's windows and later frees them. InitializeProgramModules runs the
 * library start-up before the window registrations. CreateProgramWindows installs the
 * application's error handler, creates the five forms, ties the two update dialogs to the main
 * window and hands the main window the splash, About and update dialogs. FreeProgramWindows frees
 * the forms in a fixed order and empties the struct.
 */
#include "app/mainwin/ProgramWindows.h"

#include "app/connect/DlgConnect.h"
#include "app/controller/FailureText.h"
#include "app/firmware/FormUpdateIns.h"
#include "app/firmware/FormUpdateInsertion.h"
#include "app/mainwin/DlgSplash.h"
#include "app/mainwin/FormAbout.h"
#include "app/mainwin/FormMain.h"
#include "app/pages/common/FormCommon.h"
#include "app/pages/gprs/FormGPRS.h"
#include "app/pages/gps/FormGPS.h"
#include "app/pages/history/FormHistory.h"
#include "app/pages/phones/FormPhones.h"
#include "app/pages/power/FormPower.h"
#include "chart/ChartLibrary.h"
#include "controls/buttons/ButtonsRegistration.h"
#include "controls/buttons/GlyphButtonRegistration.h"
#include "controls/common/CommonComponents.h"
#include "controls/containers/ContainerControls.h"
#include "controls/labels/LabelsRegistration.h"
#include "controls/memo/MemoControls.h"
#include "controls/progress/ProgressRegistration.h"
#include "controls/splitter/SplitterRegistration.h"
#include "controls/storage/StorageComponents.h"
#include "controls/tree/TreeControls.h"
#include "device/Comm.h"
#include "device/Modem.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Registration.h"
#include "spreadsheet/SpreadsheetUnits.h"
#include "spreadsheet/html/WorkbookComponents.h"

// Registers the standard controls and the main window's menu, timer, dialog and form classes.
void RegisterMainWindowClasses() {
    RegisterStdControls();
    RegisterClasses<TMainMenu, TMenuItem, TTimer, TOpenDialog, TSaveDialog>();
    RegisterClasses<TformMain, TdlgSplash, TFormAbout>();
}

// The spreadsheet and chart libraries are started first, then each control family's registration
// runs.
void StartProgramLibraries() {
    InitializeSpreadsheetLibrary();
    InitializeChartLibrary();
    RegisterFramedButtons();
    RegisterGlyphButtons();
    RegisterCommonComponents();
    RegisterContainerControls();
    RegisterFramedLabels();
    RegisterMemoControls();
    RegisterProgressControls();
    RegisterSplitterControls();
    RegisterStorageComponents();
    RegisterTreeControls();
    RegisterCommComponents();
    RegisterModemComponents();
    RegisterWorkbookComponents();
}

void InitializeProgramModules() {
    StartProgramLibraries();
    RegisterProgramWindows();
}

void RegisterProgramWindows() {
    RegisterMainWindowClasses();
    RegisterConnectDialogClasses();
    RegisterFirmwareDialogClasses();
    RegisterCommonPage();
    RegisterGPRSPage();
    RegisterHistoryPage();
    RegisterPhonesPage();
    RegisterPowerPage();
    RegisterGPSPage();
}

// The handler holds the application by reference, so the application must outlive it.
TProgramWindows CreateProgramWindows(TApplication& application) {
    // An error no handler took is told in the operator's words where its kind is known (a file
    // or port the system refused), else by its own message.
    application.OnException = [&application](TObject*, const std::exception& error) {
        application.MessageBox(ErrorBoxText(error), application.Title(), MB_OK | MB_ICONERROR);
    };
    TProgramWindows w;
    application.CreateForm(w.Main);
    application.CreateForm(w.Splash);
    application.CreateForm(w.About);
    application.CreateForm(w.UpdateInsertion);
    // The update dialog comes from its own factory, which takes the main window, rather than from
    // CreateForm.
    w.Update = TformUpdateIns::Create(&application, *w.Main);
    // The dialogs stay in front of the main window they lock, whatever is clicked in it.
    w.Update->SetPopupParent(w.Main);
    w.UpdateInsertion->SetPopupParent(w.Main);
    // UpdateInsertion is not passed here; the main window receives only the splash, About and
    // update dialogs.
    w.Main->AttachWindows(w.Splash, w.About, w.Update);
    return w;
}

void FreeProgramWindows(TProgramWindows& w) {
    // Null entries are skipped, so a struct that was only partly filled can still be freed.
    for (TCustomForm* form :
         {static_cast<TCustomForm*>(w.Update), static_cast<TCustomForm*>(w.UpdateInsertion),
          static_cast<TCustomForm*>(w.About), static_cast<TCustomForm*>(w.Main),
          static_cast<TCustomForm*>(w.Splash)})
        if (form != nullptr)
            form->Free();
    // Clears the application's main form only when it still points at the main window that was
    // just freed.
    if (Application != nullptr && Application->MainForm() == w.Main)
        Application->SetMainForm(nullptr);
    // Sets every pointer back to null, so a second call frees nothing.
    w = TProgramWindows{};
}
