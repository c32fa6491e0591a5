#include "tests/support/descriptions/EveryLibrary.h"

#include "app/mainwin/ProgramWindows.h"
#include "chart/ChartLibrary.h"
#include "chart/editors/gallery/PlotGallery.h"
#include "chart/editors/gallery/PlotGalleryForm.h"
#include "controls/grid/GridControls.h"
#include "controls/listview/ListViewControls.h"
#include "controls/popup/PopupRegistration.h"
#include "controls/toolbar/ToolbarRegistration.h"
#include "i18n/lang/LocLang.h"
#include "i18n/state/LocFormStorage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/Registration.h"
#include "spreadsheet/SpreadsheetUnits.h"
#include "tests/support/ProjectFonts.h"

#include <memory>
#include <set>

namespace {

int argc = 1;
char program[] = "test_descriptions";
char* argv[] = {program, nullptr};
bool started = false;
std::vector<TClass> libraryClasses;
std::unique_ptr<TApplication> application;

// Every library's start-up or registration: those the program's start-up runs, and those of the
// libraries' classes that no window of the program holds (the grid, list view, popup panel, tool
// bar, localiser, form-state storage).
void StartLibraries() {
    StartProgramLibraries();
    RegisterGridControls();
    RegisterListViewControls();
    RegisterPopupControls();
    RegisterToolbarControls();
    InitLocaliserClasses();
    InitFormStorageClasses();
}

} // namespace

const std::vector<TClass>& StartEveryLibrary() {
    if (started)
        return libraryClasses;
    started = true;
    if (Application == nullptr) {
        UseProjectFontsOnly("descriptions-fonts");
        application = std::make_unique<TApplication>(argc, argv);
    }
    // Some libraries register their classes as soon as they are loaded, before any of this
    // runs: those are the libraries', not the platform's.
    const std::vector<TClass> loaded = RegisteredClasses();
    RegisterStdControls();
    std::set<TClass> platform;
    for (TClass cls : RegisteredClasses())
        platform.insert(cls);
    for (TClass cls : loaded)
        platform.erase(cls);
    StartLibraries();
    for (TClass cls : RegisteredClasses())
        if (platform.count(cls) == 0)
            libraryClasses.push_back(cls);
    RegisterProgramWindows();
    // The gallery forms register the list and the panel their descriptions name when made.
    (new TPlotGallery(nullptr))->Free();
    (new TPlotGalleryForm(nullptr))->Free();
    return libraryClasses;
}

void StopEveryLibrary() {
    if (!started)
        return;
    started = false;
    libraryClasses.clear();
    FinalizeChartLibrary();
    FinalizeSpreadsheetLibrary();
    application.reset();
}
