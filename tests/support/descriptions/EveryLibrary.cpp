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
#include "platform/forms/Forms.h"
#include "spreadsheet/SpreadsheetUnits.h"
#include "tests/support/ProjectFonts.h"

#include <memory>

namespace {

int argc = 1;
char program[] = "test_descriptions";
char* argv[] = {program, nullptr};
bool started = false;
std::unique_ptr<TApplication> application;

} // namespace

void StartEveryLibrary() {
    if (started)
        return;
    started = true;
    if (Application == nullptr) {
        UseProjectFontsOnly("descriptions-fonts");
        application = std::make_unique<TApplication>(argc, argv);
    }
    InitializeProgramModules();
    RegisterGridControls();
    RegisterListViewControls();
    RegisterPopupControls();
    RegisterToolbarControls();
    InitLocaliserClasses();
    InitFormStorageClasses();
    // The gallery forms register the list and the panel their descriptions name when made.
    (new TPlotGallery(nullptr))->Free();
    (new TPlotGalleryForm(nullptr))->Free();
}

void StopEveryLibrary() {
    if (!started)
        return;
    started = false;
    FinalizeChartLibrary();
    FinalizeSpreadsheetLibrary();
    application.reset();
}
