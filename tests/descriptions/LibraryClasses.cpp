#include "tests/descriptions/LibraryClasses.h"

#include "chart/ChartLibrary.h"
#include "controls/buttons/ButtonsRegistration.h"
#include "controls/buttons/GlyphButtonRegistration.h"
#include "controls/containers/ContainerControls.h"
#include "controls/grid/GridControls.h"
#include "controls/labels/LabelsRegistration.h"
#include "controls/listview/ListViewControls.h"
#include "controls/memo/MemoControls.h"
#include "controls/popup/PopupRegistration.h"
#include "controls/progress/ProgressRegistration.h"
#include "controls/splitter/SplitterRegistration.h"
#include "controls/storage/StorageComponents.h"
#include "controls/toolbar/ToolbarRegistration.h"
#include "controls/tree/TreeControls.h"
#include "device/Comm.h"
#include "device/Modem.h"
#include "i18n/lang/LocLang.h"
#include "i18n/state/LocFormStorage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Properties.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/Registration.h"
#include "spreadsheet/SpreadsheetUnits.h"
#include "spreadsheet/html/WorkbookComponents.h"

#include <set>
#include <variant>

namespace {

// Every library's start-up or registration entry: those the program's start-up runs, and those
// of the libraries' classes that no window of the program holds (the grid, list view, popup
// panel, tool bar, form-state storage).
void RegisterEveryLibrary() {
    InitializeSpreadsheetLibrary();
    InitializeChartLibrary();
    RegisterFramedButtons();
    RegisterGlyphButtons();
    RegisterContainerControls();
    RegisterFramedLabels();
    RegisterMemoControls();
    RegisterProgressControls();
    RegisterSplitterControls();
    RegisterStorageComponents();
    RegisterTreeControls();
    RegisterGridControls();
    RegisterListViewControls();
    RegisterPopupControls();
    RegisterToolbarControls();
    RegisterCommComponents();
    RegisterModemComponents();
    RegisterWorkbookComponents();
    InitLocaliserClasses();
    InitFormStorageClasses();
}

class TClassWalk {
public:
    explicit TClassWalk(TLibraryClasses& out) : out_(out) {}

    void Reach(TClass cls, const std::string& through) {
        for (; cls != nullptr; cls = cls->ClassParent()) {
            if (out_.Reached.count(cls->ClassName()) != 0)
                return;
            out_.Reached[cls->ClassName()] = cls;
            out_.ReachedThrough[cls->ClassName()] = through;
            for (const TPropInfo* info : GetPropList(cls))
                if (info->Kind() == tkClass && info->PropType()->ClassType != nullptr)
                    Reach(info->PropType()->ClassType, cls->ClassName() + "." + info->Name());
        }
    }

    // The classes an instance holds: the actual classes of its published objects (a pen
    // property may hold a pen of a class of its own), and its collections' item classes, with
    // one item added to an empty collection so that what an item holds is reached too.
    // Walks one instance, which the caller frees afterwards (so that a later instance at the same
    // address is walked as well).
    void WalkInstance(TObject* instance, const std::string& path) {
        seen_.clear();
        Walk(instance, path, 0);
    }

private:
    void Walk(TObject* object, const std::string& path, int depth) {
        if (object == nullptr || depth > 8 || !seen_.insert(object).second)
            return;
        for (const TPropInfo* info : GetPropList(object->ClassType())) {
            if (info->Kind() != tkClass)
                continue;
            TObject* value = nullptr;
            try {
                TPropValue v = info->Get(object);
                if (auto* held = std::get_if<TObject*>(&v))
                    value = *held;
            } catch (const std::exception&) {
                continue;
            }
            if (value == nullptr || dynamic_cast<TComponent*>(value) != nullptr)
                continue;
            const std::string here = path + "." + info->Name();
            Reach(value->ClassType(), here);
            if (auto* collection = dynamic_cast<TCollection*>(value))
                WalkItems(collection, here, depth);
            Walk(value, here, depth + 1);
        }
    }

    void WalkItems(TCollection* collection, const std::string& path, int depth) {
        if (collection->ItemClass() == nullptr)
            return;
        Reach(collection->ItemClass(), path + "[]");
        try {
            if (collection->Count() == 0)
                collection->Add();
        } catch (const std::exception&) {
            return;
        }
        for (int i = 0; i < collection->Count(); ++i) {
            Reach(collection->Items(i)->ClassType(), path + "[]");
            Walk(collection->Items(i), path + "[]", depth + 1);
        }
    }

    TLibraryClasses& out_;
    std::set<TObject*> seen_;
};

void Collect(TLibraryClasses& out) {
    TClassWalk walk(out);
    for (TClass cls : out.Registered)
        walk.Reach(cls, "registered");
    for (TClass cls : out.Registered) {
        // Forms are left alone: they read their descriptions when made, and hold no collection.
        if (cls->Construct() != TMetaClass::TConstruct::Component ||
            cls->InheritsFrom(TCustomForm::StaticClass()))
            continue;
        TComponent* instance = cls->CreateComponent(nullptr);
        walk.WalkInstance(instance, cls->ClassName());
        instance->Free();
    }
}

} // namespace

const TLibraryClasses& StartLibraries() {
    static TLibraryClasses classes;
    static bool started = false;
    if (started)
        return classes;
    started = true;
    // The platform's classes are those its own registration adds; some libraries register
    // theirs as soon as they are loaded, before any of this runs.
    const std::vector<TClass> loaded = RegisteredClasses();
    RegisterStdControls();
    std::set<TClass> platform;
    for (TClass cls : RegisteredClasses())
        platform.insert(cls);
    for (TClass cls : loaded)
        platform.erase(cls);
    RegisterEveryLibrary();
    for (TClass cls : RegisteredClasses())
        if (platform.count(cls) == 0)
            classes.Registered.push_back(cls);
    Collect(classes);
    return classes;
}

void StopLibraries() {
    FinalizeChartLibrary();
    FinalizeSpreadsheetLibrary();
}
