/*
 * Edits a TPen in place from a modal dialog. FormShow copies the pen into a backup chart pen and
 * into the controls. Each handler writes its control straight to the pen and marks the dialog
 * modified, and Cancel or any close without OK assigns the backup back. Chart pens also get the
 * visibility box, the end style, the dot spacing and an extra small-dots style item; for a plain
 * pen the visibility box is hidden. The style combo is owner-drawn, and each item shows a line in
 * the pen's colour.
 */
#include "chart/editors/PenDialog.h"

#include "chart/draw/ChartPen.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/EditorMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/util/ChartUtils.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/UpDown.h"

namespace {

// Every platform here draws wide styled pens and the fine dotted style.
constexpr bool NTPlatform = true;
// The combo's first five items are indexed by TPenStyle values up to psDashDotDot, so the added
// small-dots item lands at index 5.
constexpr int SmallDotsItem = 5;

} // namespace

TPenDialog::TPenDialog(TComponent* owner) : TForm(owner) {}

TPenDialog::~TPenDialog() = default;

void TPenDialog::DeclareMethods(TMethodTable& m) {
    m.Add("FormShow", &TPenDialog::FormShow);
    m.Add("CBVisibleClick", &TPenDialog::CBVisibleClick);
    m.Add("SEWidthChange", &TPenDialog::SEWidthChange);
    m.Add("CBStyleChange", &TPenDialog::CBStyleChange);
    m.Add("CBEndStyleChange", &TPenDialog::CBEndStyleChange);
    m.Add("ESpaceChange", &TPenDialog::ESpaceChange);
    m.Add("BColorClick", &TPenDialog::BColorClick);
    m.Add("BCancelClick", &TPenDialog::BCancelClick);
    m.Add("FormClose", &TPenDialog::FormClose);
}

void TPenDialog::AfterConstruction() {
    TForm::AfterConstruction();
    visible_ = FormPart<TCheckBox>(this, "CBVisible");
    style_ = FormPart<TComboBox>(this, "CBStyle");
    endStyle_ = FormPart<TComboBox>(this, "CBEndStyle");
    width_ = FormPart<TUpDown>(this, "UDWidth");
    space_ = FormPart<TUpDown>(this, "UDSpace");
    color_ = FormPart<TButtonColor>(this, "BColor");
    style_->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState s) {
        DrawStyleItem(c, i, r, s);
    };
}

TChartPen* TPenDialog::ChartPen() const {
    return dynamic_cast<TChartPen*>(Pen);
}

void TPenDialog::FormShow(TObject*) {
    // The backup is made on the first show only and reused on later shows of the same dialog;
    // translation also runs only on that first show.
    const bool first = backup_ == nullptr;
    if (first)
        backup_ = std::make_unique<TChartPen>();
    // With no pen, the controls keep their state and only the translation and the modified reset
    // happen.
    if (Pen != nullptr) {
        loading_ = true;
        // Visibility is copied on its own after Assign, and Restore puts it back on its own as
        // well.
        backup_->Assign(Pen);
        if (TChartPen* pen = ChartPen()) {
            visible_->SetChecked(pen->Visible());
            backup_->SetVisible(pen->Visible());
            // The item is added only while the combo holds exactly five items, so later shows do
            // not add it a second time.
            if (NTPlatform && style_->Items()->Count() == SmallDotsItem)
                style_->Items()->Add(ChartMsg(msgSmallDots));
            if (pen->SmallDots()) {
                style_->SetItemIndex(style_->Items()->Count() - 1);
                EnableSmallDots(true);
            } else {
                // Styles past psDashDotDot have no item of their own, so the combo shows no choice
                // (-1).
                style_->SetItemIndex(pen->Style() <= psDashDotDot ? pen->Style() : -1);
            }
            if (NTPlatform)
                endStyle_->SetItemIndex(pen->EndStyle());
            else
                endStyle_->Hide();
            space_->SetPosition(pen->SmallSpace());
        } else {
            visible_->Hide();
            style_->SetItemIndex(Pen->Style() <= psDashDotDot ? Pen->Style() : -1);
        }
        width_->SetPosition(Pen->Width());
        // Does nothing while NTPlatform is true; otherwise it would allow a style choice only for
        // one-pixel pens.
        ApplyWidthRule();
        color_->LinkProperty(Pen, "Color");
        loading_ = false;
    }
    if (first)
        TranslateControl(this);
    // Reset after loading, so only changes made afterwards make Restore act.
    modified_ = false;
}

void TPenDialog::ApplyWidthRule() {
    if (!NTPlatform)
        style_->SetEnabled(Pen != nullptr && Pen->Width() == 1);
}

void TPenDialog::EnableSmallDots(bool on) {
    EnableUpDown(width_, !on);
    EnableUpDown(space_, on);
}

void TPenDialog::CBVisibleClick(TObject*) {
    if (loading_ || ChartPen() == nullptr || !Showing())
        return;
    modified_ = true;
    ChartPen()->SetVisible(visible_->Checked());
}

void TPenDialog::SEWidthChange(TObject*) {
    if (loading_ || Pen == nullptr || !Showing())
        return;
    modified_ = true;
    Pen->SetWidth(width_->Position());
    ApplyWidthRule();
}

void TPenDialog::CBStyleChange(TObject*) {
    if (Pen == nullptr)
        return;
    modified_ = true;
    TChartPen* pen = ChartPen();
    // Choosing small dots keeps the previous TPenStyle and only sets SmallDots, which disables
    // width and enables spacing; any other item sets the style and clears SmallDots.
    if (pen != nullptr && NTPlatform && style_->ItemIndex() == SmallDotsItem) {
        pen->SetSmallDots(true);
        EnableSmallDots(true);
        return;
    }
    Pen->SetStyle(static_cast<TPenStyle>(style_->ItemIndex()));
    if (pen != nullptr)
        pen->SetSmallDots(false);
    EnableSmallDots(false);
}

void TPenDialog::CBEndStyleChange(TObject*) {
    if (ChartPen() == nullptr)
        return;
    modified_ = true;
    ChartPen()->SetEndStyle(static_cast<TPenEndStyle>(endStyle_->ItemIndex()));
}

void TPenDialog::ESpaceChange(TObject*) {
    if (loading_ || ChartPen() == nullptr || !Showing())
        return;
    modified_ = true;
    ChartPen()->SetSmallSpace(space_->Position());
}

void TPenDialog::BColorClick(TObject*) {
    modified_ = true;
    // The colour is linked to the button in FormShow; this handler only marks the dialog modified
    // and repaints the style samples in the new colour.
    style_->Invalidate();
}

void TPenDialog::BCancelClick(TObject*) {
    Restore();
    SetModalResult(mrCancel);
}

void TPenDialog::FormClose(TObject*, TCloseAction&) {
    // After BCancelClick the result is mrCancel, so Restore runs a second time here; modified_ is
    // already false by then, so that second call does nothing.
    if (ModalResult() != mrOk)
        Restore();
}

void TPenDialog::Restore() {
    // Nothing is restored unless some handler ran since the show.
    if (modified_ && Pen != nullptr) {
        Pen->Assign(backup_.get());
        if (TChartPen* pen = ChartPen()) {
            pen->SetVisible(backup_->Visible());
            // Called explicitly after the restore so the pen's listener is told of the restored
            // values.
            if (pen->OnChange)
                pen->OnChange(this);
        }
    }
    modified_ = false;
}

void TPenDialog::DrawStyleItem(TWinControl* control, int index, const TRect& r,
                               TOwnerDrawState state) {
    TCanvas* canvas = style_->Canvas();
    canvas->FillRect(r);
    if (Pen == nullptr)
        return;
    // Highlight colour for a selected item in the drop-down list, and the control's own colour in
    // the edit part.
    const TColor back = state.Contains(odSelected) && !state.Contains(odComboBoxEdit)
                            ? clHighlight
                            : control->Color();
    TColor color = Pen->Color();
    // A line in the background colour would not show: a white pen on a white list is drawn black,
    // and any other clash is drawn white.
    if (ColorToRGB(color) == ColorToRGB(back))
        color = ColorToRGB(color) == ColorToRGB(clWhite) ? clBlack : clWhite;
    // The sample line runs from 2 to 30 pixels right of the item's left edge, 8 pixels down; the
    // name starts at 34.
    const int y = r.Top + 8;
    // "Small Dots" draws with the library's small-dots pen: every other pixel.
    canvas->Pen()->SetStyle(index == SmallDotsItem ? psAlternate : static_cast<TPenStyle>(index));
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(r.Left + 2, y);
    canvas->LineTo(r.Left + 30, y);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(r.Left + 34, r.Top + 2, style_->Items()->Get(index));
}

bool EditChartPen(TComponent* control, TPen* pen) {
    TPenDialog* dialog = CreateEditorDialog<TPenDialog>(control);
    dialog->Pen = pen;
    const bool ok = dialog->ShowModal() == mrOk;
    dialog->Free();
    return ok;
}
