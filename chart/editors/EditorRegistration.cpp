/*
 * Registers the editor forms' classes and the controls they contain, so their written forms can be
 * read back into objects. StartChartEditors registers them and sets the days-to-time separator
 * only when editorStarts.Start() returns true, and StopChartEditors clears the separator only when
 * editorStarts.Stop() returns true.
 */
#include "chart/editors/EditorRegistration.h"

#include "chart/draw/UnitStarts.h"
#include "chart/editors/AnnotationToolEdit.h"
#include "chart/editors/AntiAliasEditor.h"
#include "chart/editors/AxisIncrement.h"
#include "chart/editors/BackImageEditor.h"
#include "chart/editors/BrushDialog.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/ButtonPen.h"
#include "chart/editors/FiltersEditor.h"
#include "chart/editors/FontEditor.h"
#include "chart/editors/FunctionEditor.h"
#include "chart/editors/GradientEditor.h"
#include "chart/editors/MarginsEditor.h"
#include "chart/editors/PageNumToolEdit.h"
#include "chart/editors/PenDialog.h"
#include "chart/editors/PointerEditor.h"
#include "chart/editors/PreviewGradient.h"
#include "chart/editors/ShadowEditor.h"
#include "chart/editors/ShapeEditor.h"
#include "chart/editors/StringsEditor.h"
#include "chart/panel/Draw3D.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"
#include "platform/stdctrls/Registration.h"

void RegisterChartEditorClasses() {
    // The standard controls come first, since every editor form is built from them.
    RegisterStdControls();
    RegisterClasses<TButtonColor, TButtonPen, TButtonGradient, TPenDialog, TBrushDialog,
                    TPlotGradientEditor, TPlotShadowEditor, TPlotFontEditor, TStringsEditor,
                    TAxisIncrement, TBackImageEditor, TFiltersEditor, TMarginsEditor,
                    TFormPlotShape>();
    RegisterClasses<TAnnotationToolEdit, TPageNumToolEdit, TAntiAliasEditor, TTimer>();
    RegisterClasses<TSeriesPointerEditor, TBaseFunctionEditor, TPlotFunctionEditor>();
    // The filters editor's preview and menus.
    RegisterClasses<TDraw3D, TPopupMenu, TMenuItem>();
    // The preview the gradient editor makes for itself, which its written form holds.
    RegisterClass(TPreviewGradient::StaticClass());
    // The text editor's file dialogs.
    RegisterClasses<TOpenDialog, TSaveDialog>();
}

namespace {

// Counts the starts and stops of the editors; its Start and Stop results decide whether setup and
// teardown run.
TUnitStarts editorStarts;

} // namespace

// Does nothing when editorStarts.Start() returns false, so the registration and the separator are
// not repeated then.
void StartChartEditors() {
    if (!editorStarts.Start())
        return;
    RegisterChartEditorClasses();
    // The separator becomes a single space.
    DaysTimeSeparator().assign(1, ' ');
}

void StopChartEditors() {
    // Clears the separator only when editorStarts.Stop() returns true.
    if (editorStarts.Stop())
        DaysTimeSeparator().clear();
}
