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
// The classes the platform's own registration and the program's windows registered.
std::set<TClass> notLibraries;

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

std::set<TClass> RegisteredSet() {
    const std::vector<TClass> classes = RegisteredClasses();
    return {classes.begin(), classes.end()};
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
    const std::set<TClass> loaded = RegisteredSet();
    RegisterStdControls();
    notLibraries = RegisteredSet();
    for (TClass cls : loaded)
        notLibraries.erase(cls);
    StartLibraries();
    const std::set<TClass> beforeWindows = RegisteredSet();
    RegisterProgramWindows();
    for (TClass cls : RegisteredSet())
        if (beforeWindows.count(cls) == 0)
            notLibraries.insert(cls);
    // The gallery forms register the list and the panel their descriptions name when made:
    // those are the chart library's.
    (new TPlotGallery(nullptr))->Free();
    (new TPlotGalleryForm(nullptr))->Free();
    libraryClasses = LibraryClassesRegisteredNow();
    return libraryClasses;
}

std::vector<TClass> LibraryClassesRegisteredNow() {
    std::vector<TClass> classes;
    for (TClass cls : RegisteredClasses())
        if (notLibraries.count(cls) == 0)
            classes.push_back(cls);
    return classes;
}

void StopEveryLibrary() {
    if (!started)
        return;
    started = false;
    libraryClasses.clear();
    notLibraries.clear();
    FinalizeChartLibrary();
    FinalizeSpreadsheetLibrary();
    application.reset();
}
