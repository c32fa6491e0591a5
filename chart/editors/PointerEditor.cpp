/*
 * Edits a series pointer in place, or the pointer of a series together with the series' point
 * colouring and null handling. The subject arrives in the form's Tag; FormShow works out whether
 * it is a series or a pointer, and LoadSubject mirrors it into the controls with loading_ set.
 * Each handler then writes its control straight to the pointer. Enabling follows the pointer:
 * hiding it disables its controls, and the 3D boxes are enabled only for styles the chart can draw
 * in 3D. Fill, gradient and shadow open their own editors, and the style list is owner-drawn with
 * each marker as the pointer paints it.
 */
#include "chart/editors/PointerEditor.h"

#include "chart/core/ChartHost.h"
#include "chart/core/MarksCallout.h"
#include "chart/core/SeriesPointer.h"
#include "chart/draw/ChartBrush.h"
#include "chart/draw/ChartPen.h"
#include "chart/draw/PlotCanvas3D.h"
#include "chart/editors/BrushDialog.h"
#include "chart/editors/ButtonPen.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/GradientEditor.h"
#include "chart/editors/ShadowEditor.h"
#include "chart/series/CustomSeries.h"
#include "chart/util/ChartUtils.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"

#include <memory>
#include <utility>

namespace {

// Where a style's sample stands in its item, and its half-size.
constexpr int SampleLeft = 6;
constexpr int SampleTop = 8;
constexpr int SampleHalfSize = 4;
constexpr int TextLeft = 14;
constexpr int TextTop = 2;

// Styles drawn with lines only: without a pen they would show nothing.
bool LineOnly(TSeriesPointerStyle style) {
    return style == psCross || style == psDiagCross || style == psStar || style == psSmallDot;
}

// Styles the chart can draw as solids on any canvas; a circle needs a canvas that renders true 3D.
bool Solid3DStyle(TSeriesPointerStyle style) {
    return style == psRectangle || style == psTriangle || style == psDownTriangle;
}

} // namespace

TSeriesPointerEditor::TSeriesPointerEditor(TComponent* owner) : TForm(owner) {}

void TSeriesPointerEditor::DeclareMethods(TMethodTable& m) {
    using E = TSeriesPointerEditor;
    m.Add("FormShow", &E::FormShow);
    m.Add("CBDrawPointClick", &E::CBDrawPointClick);
    m.Add("CB3dPointClick", &E::CB3dPointClick);
    m.Add("CBPoDarkClick", &E::CBPoDarkClick);
    m.Add("CBInflateClick", &E::CBInflateClick);
    m.Add("SEPointHorizSizeChange", &E::SEPointHorizSizeChange);
    m.Add("SEPointVertSizeChange", &E::SEPointVertSizeChange);
    m.Add("CBStyleChange", &E::CBStyleChange);
    m.Add("BPointFillColorClick", &E::BPointFillColorClick);
    m.Add("CBDefBrushColorClick", &E::CBDefBrushColorClick);
    m.Add("BPoinPenColClick", &E::BPoinPenColClick);
    m.Add("BGradientClick", &E::BGradientClick);
    m.Add("Button2Click", &E::Button2Click);
    m.Add("TBTranspChange", &E::TBTranspChange);
    m.Add("CBColorEachClick", &E::CBColorEachClick);
    m.Add("CBIgnoreNullsClick", &E::CBIgnoreNullsClick);
    m.Add("Button1Click", &E::Button1Click);
}

void TSeriesPointerEditor::AfterConstruction() {
    // Raised while the inherited construction and the control lookups run, since the handlers use
    // these controls.
    loading_ = true;
    TForm::AfterConstruction();
    visible_ = FormPart<TCheckBox>(this, "CBDrawPoint");
    draw3D_ = FormPart<TCheckBox>(this, "CB3dPoint");
    dark3D_ = FormPart<TCheckBox>(this, "CBPoDark");
    inflate_ = FormPart<TCheckBox>(this, "CBInflate");
    widthLabel_ = FormPart<TLabel>(this, "LHorizSize");
    heightLabel_ = FormPart<TLabel>(this, "LVertSize");
    width_ = FormPart<TUpDown>(this, "UDPointHorizSize");
    height_ = FormPart<TUpDown>(this, "UDPointVertSize");
    style_ = FormPart<TComboBox>(this, "CBStyle");
    pattern_ = FormPart<TButton>(this, "BPointFillColor");
    defaultColor_ = FormPart<TCheckBox>(this, "CBDefBrushColor");
    border_ = FormPart<TButtonPen>(this, "BPoinPenCol");
    ignoreNulls_ = FormPart<TCheckBox>(this, "CBIgnoreNulls");
    transparency_ = FormPart<TTrackBar>(this, "TBTransp");
    colorEach_ = FormPart<TCheckBox>(this, "CBColorEach");
    bottom_ = FormPart<TPanel>(this, "PanelBottom");
    style_->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState s) {
        DrawStyleItem(c, i, r, s);
    };
    // Fills its parent's client area when the form is embedded.
    SetAlign(alClient);
    loading_ = false;
}

void TSeriesPointerEditor::SetSubject(TSeriesPointer* pointer) {
    SetTag(TagOf(pointer));
}

void TSeriesPointerEditor::SetSubject(TCustomSeries* series) {
    SetTag(TagOf(series));
}

void TSeriesPointerEditor::FormShow(TObject*) {
    if (Tag() != 0) {
        subjectSeries_ = TagObject<TCustomSeries>(this);
        // A series is looked up first; the Tag is read as a pointer only when it names no series.
        subjectPointer_ = subjectSeries_ == nullptr ? TagObject<TSeriesPointer>(this) : nullptr;
        if (subjectPointer_ != nullptr || subjectSeries_ != nullptr)
            LoadSubject();
    }
    TranslateControl(this);
}

// Mirrors the pointer (and the series) into the controls with the handlers held off, so that
// opening the editor changes nothing.
void TSeriesPointerEditor::LoadSubject() {
    loading_ = true;
    series_ = subjectSeries_;
    // For a series, the edited pointer is the series' own, and colour-each and ignore-nulls are
    // shown and enabled only in that case.
    pointer_ = series_ != nullptr ? series_->Pointer() : subjectPointer_;
    colorEach_->SetVisible(series_ != nullptr);
    colorEach_->SetEnabled(series_ != nullptr);
    ignoreNulls_->SetVisible(series_ != nullptr);
    ignoreNulls_->SetEnabled(series_ != nullptr);
    if (series_ != nullptr) {
        colorEach_->SetChecked(series_->ColorEachPoint());
        ignoreNulls_->SetChecked(series_->TreatNulls() == tnIgnore);
    }
    ApplyVisibility(pointer_->Visible());
    visible_->SetChecked(pointer_->Visible());
    draw3D_->SetChecked(pointer_->Draw3D());
    // Runs again after the 3D box is loaded, so the dark box's enabling reflects the pointer's own
    // Draw3D.
    Check3DAvailable();
    width_->SetPosition(pointer_->HorizSize());
    height_->SetPosition(pointer_->VertSize());
    // Items follow TSeriesPointerStyle order: the index is the style value, as CBStyleChange casts
    // it back.
    style_->SetItemIndex(pointer_->Style());
    inflate_->SetChecked(pointer_->InflateMargins());
    dark3D_->SetChecked(pointer_->Dark3D());
    CheckDefaultColors();
    border_->LinkPen(pointer_->Pen());
    transparency_->SetPosition(pointer_->Transparency());
    // The size up-downs, their associated edits and their labels are shown only when the pointer
    // allows its size to change.
    ShowControls(pointer_->AllowChangeSize(), {widthLabel_, heightLabel_, width_->Associate(),
                                               width_, height_->Associate(), height_});
    loading_ = false;
}

void TSeriesPointerEditor::ApplyVisibility(bool visible) {
    if (visible) {
        Check3DAvailable();
    } else {
        draw3D_->SetEnabled(false);
        dark3D_->SetEnabled(false);
    }
    for (TControl* control : std::initializer_list<TControl*>{
             inflate_, width_->Associate(), width_, height_->Associate(), height_, pattern_, style_,
             border_, defaultColor_})
        control->SetEnabled(visible);
}

void TSeriesPointerEditor::Check3DAvailable() {
    bool available = false;
    // With no chart, or a chart not in 3D, both 3D boxes end up disabled.
    TChartHost* chart = pointer_ != nullptr ? pointer_->ParentChart() : nullptr;
    if (chart != nullptr && chart->View3D()) {
        const TSeriesPointerStyle style = pointer_->Style();
        TCanvas3D* canvas = chart->ChartCanvas();
        // A triangle in a 3D chart enables the box on any canvas, a circle only when the chart's
        // canvas renders true 3D, and any other style disables it.
        available = Solid3DStyle(style) ||
                    (style == psCircle && canvas != nullptr && canvas->RendersTrue3D());
    }
    draw3D_->SetEnabled(available);
    // Dark 3D needs both an available 3D and the 3D box ticked.
    dark3D_->SetEnabled(available && draw3D_->Checked());
}

// Ticks "Default" when the fill and the border both take the series' colour; when that changes
// the box, its click follows as for the user's click, while loading too.
void TSeriesPointerEditor::CheckDefaultColors() {
    const bool ticked =
        pointer_->Brush()->Color() == clDefault && pointer_->Pen()->Color() == clDefault;
    // When the box already matches, nothing is written, so the pointer's colours stay as they are.
    if (defaultColor_->Checked() == ticked)
        return;
    // The box's click handler is held off while the box is set, and ApplyDefaultColors is called
    // directly instead; the previous loading_ value is put back afterwards.
    const bool wasLoading = std::exchange(loading_, true);
    defaultColor_->SetChecked(ticked);
    loading_ = wasLoading;
    ApplyDefaultColors();
}

void TSeriesPointerEditor::CBDrawPointClick(TObject*) {
    if (Guarded())
        return;
    pointer_->SetVisible(visible_->Checked());
    ApplyVisibility(visible_->Checked());
}

void TSeriesPointerEditor::CB3dPointClick(TObject*) {
    if (Guarded())
        return;
    pointer_->SetDraw3D(draw3D_->Checked());
    dark3D_->SetEnabled(draw3D_->Checked());
}

void TSeriesPointerEditor::CBPoDarkClick(TObject*) {
    if (!Guarded())
        pointer_->SetDark3D(dark3D_->Checked());
}

void TSeriesPointerEditor::CBInflateClick(TObject*) {
    if (!Guarded())
        pointer_->SetInflateMargins(inflate_->Checked());
}

void TSeriesPointerEditor::SEPointHorizSizeChange(TObject*) {
    if (!Guarded() && Showing())
        pointer_->SetHorizSize(width_->Position());
}

void TSeriesPointerEditor::SEPointVertSizeChange(TObject*) {
    if (!Guarded() && Showing())
        pointer_->SetVertSize(height_->Position());
}

void TSeriesPointerEditor::CBStyleChange(TObject*) {
    // An index of -1 (no item chosen) writes nothing.
    if (Guarded() || style_->ItemIndex() < 0)
        return;
    pointer_->SetStyle(static_cast<TSeriesPointerStyle>(style_->ItemIndex()));
    Check3DAvailable();
}

void TSeriesPointerEditor::BPointFillColorClick(TObject*) {
    if (pointer_ == nullptr)
        return;
    // The brush editor is given the pointer's own brush; afterwards a fill moved off the default
    // unticks Default, and a fill set back to default with a default border ticks it.
    EditChartBrush(this, pointer_->Brush());
    CheckDefaultColors();
    style_->Invalidate();
}

void TSeriesPointerEditor::CBDefBrushColorClick(TObject*) {
    if (!Guarded())
        ApplyDefaultColors();
}

void TSeriesPointerEditor::ApplyDefaultColors() {
    // When ticked, fill and border both take clDefault. When unticked, the fill is left as it is,
    // and a default border becomes black.
    if (defaultColor_->Checked()) {
        pointer_->Brush()->SetColor(clDefault);
        pointer_->Pen()->SetColor(clDefault);
    } else if (pointer_->Pen()->Color() == clDefault) {
        pointer_->Pen()->SetColor(clBlack);
    }
    border_->Invalidate();
    style_->Invalidate();
}

void TSeriesPointerEditor::BPoinPenColClick(TObject*) {
    if (pointer_ == nullptr)
        return;
    // The border is linked to this button with LinkPen in LoadSubject; this only re-syncs Default
    // and repaints the samples.
    CheckDefaultColors();
    style_->Invalidate();
}

void TSeriesPointerEditor::BGradientClick(TObject*) {
    // The end colour and swap button are hidden for a pointer without FullGradient; the Visible
    // box always stays.
    if (pointer_ != nullptr)
        RunGradientEditor(this, pointer_->Gradient(), !pointer_->FullGradient(), false);
}

void TSeriesPointerEditor::Button2Click(TObject*) {
    if (pointer_ != nullptr)
        RunShadowEditor(this, pointer_->Shadow());
}

void TSeriesPointerEditor::TBTranspChange(TObject*) {
    if (!Guarded())
        pointer_->SetTransparency(static_cast<TPlotTransparency>(transparency_->Position()));
}

void TSeriesPointerEditor::CBColorEachClick(TObject*) {
    if (!Guarded() && series_ != nullptr)
        series_->SetColorEachPoint(colorEach_->Checked());
}

void TSeriesPointerEditor::CBIgnoreNullsClick(TObject*) {
    // Unticking sets tnDontPaint, not whatever setting the series had before.
    if (!Guarded() && series_ != nullptr)
        series_->SetTreatNulls(ignoreNulls_->Checked() ? tnIgnore : tnDontPaint);
}

void TSeriesPointerEditor::Button1Click(TObject*) {
    Close();
}

// Each style's item: its sample as the pointer draws it (its colours, or the series' colour
// for a default fill) left of the style's name.
void TSeriesPointerEditor::DrawStyleItem(TWinControl*, int index, const TRect& r, TOwnerDrawState) {
    TCanvas* canvas = style_->Canvas();
    // The item's background is saved before the marker drawing changes the brush, and is restored
    // for the text.
    const TColor back = canvas->Brush()->Color();
    canvas->FillRect(r);
    if (index < 0)
        return;
    if (pointer_ != nullptr) {
        const auto style = static_cast<TSeriesPointerStyle>(index);
        TColor color = pointer_->Brush()->Color();
        // With a default fill, the sample takes the series colour.
        if (color == clDefault && pointer_->Series() != nullptr)
            color = pointer_->Series()->SeriesColor();
        TPlotCanvas3D sample;
        // Draws straight onto the combo's canvas, with no buffer.
        sample.SetBufferedDisplay(false);
        sample.AttachCanvas(canvas);
        pointer_->SetupCanvas(sample, color);
        // For example, a cross with the border hidden is drawn with a one-pixel solid pen in the
        // fill colour, so the sample still shows.
        if (LineOnly(style) && !pointer_->Pen()->Visible()) {
            sample.Pen()->SetStyle(psSolid);
            sample.Pen()->SetWidth(1);
            sample.Pen()->SetColor(color);
        }
        // The marker is placed 6 and 8 pixels from the item's top-left, with half-size 4 both
        // ways; the text starts at 14.
        pointer_->DrawMarker(sample, false, r.Left + SampleLeft, r.Top + SampleTop, SampleHalfSize,
                             SampleHalfSize, color, style);
    }
    canvas->Brush()->SetColor(back);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(r.Left + TextLeft, r.Top + TextTop, style_->Items()->Get(index));
}

bool RunCalloutPointerEditor(TComponent* owner, TCallout* callout) {
    TFreeingPtr<TSeriesPointerEditor> editor(CreateEditorDialog<TSeriesPointerEditor>(owner));
    PositionDialog(editor.get());
    editor->SetCaption("Pointer");
    editor->SetSubject(callout);
    // Hidden for the callout editor, while the bottom panel is shown.
    FormPart<TCheckBox>(editor.get(), "CBInflate")->Hide();
    FormPart<TCheckBox>(editor.get(), "CBColorEach")->Hide();
    editor->BottomPanel()->Show();
    TranslateControl(editor.get());
    editor->ShowModal();
    // Returns true whatever the modal result.
    return true;
}
