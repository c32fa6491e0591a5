// The sub-gallery pop-up of the gallery panel: a borderless modal window under the selected
// sample with a second gallery, one sample for each sub-style of the sample's series class.

#include "chart/editors/gallerypanel/GalleryPanel.h"

#include "chart/control/SeriesFactory.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/stdctrls/Panel.h"

#include <algorithm>

namespace {

// The bar over the pop-up's gallery: a small black triangle at its left; a click on it closes
// the pop-up with the OK result.
class TPopupBar : public TCustomPanel {
public:
    // A 12-pixel strip with no bevel, aligned to the top, so the gallery placed alClient below it
    // fills the rest of the form.
    explicit TPopupBar(TComponent* owner) : TCustomPanel(owner) {
        SetBevelOuter(bvNone);
        SetAlign(alTop);
        SetHeight(12);
    }

protected:
    // The pen is cleared so the triangle is filled black with no outline. It is then set back to
    // solid so later drawing on this canvas has its usual pen. The points are (4,10), (8,2) and
    // (13,10).
    void Paint() override {
        TCustomPanel::Paint();
        TCanvas* canvas = Canvas();
        canvas->Pen()->SetStyle(psClear);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBlack);
        // The triangle of the paint box at (4, 2) - (12, 10).
        canvas->Polygon({{4 + 0, 2 + 8}, {4 + 4, 2 + 0}, {4 + 9, 2 + 8}});
        canvas->Pen()->SetStyle(psSolid);
    }
};

// Frees the pop-up however its run ends.
class TPopupScope {
public:
    // Holds references to the panel's own fields, so the destructor clears subPanel_ and
    // subGalleryForm_ themselves. It runs whether ShowModal returns or throws.
    TPopupScope(TCustomForm*& form, TChartGalleryPanel*& subPanel)
        : form_(form), subPanel_(subPanel) {}
    ~TPopupScope() {
        subPanel_ = nullptr;
        if (form_ != nullptr) {
            TCustomForm* form = form_;
            // The field is cleared before Free, so it never names a form that is being freed.
            form_ = nullptr;
            form->Free();
        }
    }
    // Not copyable, so only one scope can free the form.
    TPopupScope(const TPopupScope&) = delete;
    TPopupScope& operator=(const TPopupScope&) = delete;

private:
    TCustomForm*& form_;
    TChartGalleryPanel*& subPanel_;
};

} // namespace

// Only the right and bottom edges are tested, and width and height are kept. Example: Left 900 and
// width 200 (Right 1100) in an area whose Right is 1024 give Left 822 and Right 1022.
TRect KeepPopupInWorkArea(TRect popup, const TRect& workArea) {
    const int width = popup.Width(), height = popup.Height();
    if (popup.Right > workArea.Right) {
        popup.Left = workArea.Right - width - 2;
        popup.Right = popup.Left + width;
    }
    if (popup.Bottom > workArea.Bottom) {
        popup.Top = workArea.Bottom - height - 2;
        popup.Bottom = popup.Top + height;
    }
    return popup;
}

// Any pop-up left over is freed first. A selection with at least one series is needed, because the
// sub-styles come from its first series' class. The sample gets the plain look while the pop-up is
// up, and UpdateSelection gives it the highlight again afterwards.
void TChartGalleryPanel::ShowSubGallery() {
    if (subGalleryForm_ != nullptr) {
        subGalleryForm_->Free();
        subGalleryForm_ = nullptr;
    }
    TGalleryChart* selected = selectedChart_;
    if (selected == nullptr || selected->SeriesCount() == 0)
        return;
    ApplyPlainLook(selected);
    {
        // The form is owned by this panel, but the scope frees it when the block ends.
        auto* form = new TForm(this);
        subGalleryForm_ = form;
        TPopupScope scope(subGalleryForm_, subPanel_);
        BuildSubGallery(*form, *selected);
        // ShowModal blocks until a modal result is set. mrOk comes from a click on the bar or from
        // SubStyleChosen, and mrCancel from Escape.
        if (form->ShowModal() == mrOk && OnSubSelected)
            OnSubSelected(this);
    }
    UpdateSelection();
}

void TChartGalleryPanel::BuildSubGallery(TCustomForm& form, TGalleryChart& selected) {
    // The sample's bottom-left corner in screen coordinates, so the pop-up opens just under it.
    const TPoint corner = selected.ClientToScreen({0, selected.Height()});
    form.SetBorderStyle(bsNone);
    // With key preview on, the form's OnKeyDown sees every key first. Escape cancels, and every
    // other key goes to the inner gallery's grid keys.
    form.SetKeyPreview(true);
    // As large as this gallery at first, so its cells are this gallery's cells.
    form.SetBounds(corner.X, corner.Y, Width(), Height());

    auto* bar = new TPopupBar(&form);
    bar->SetParent(&form);
    bar->OnClick = [&form](TObject*) { form.SetModalResult(mrOk); };

    auto* sub = new TChartGalleryPanel(&form);
    sub->SetBevelOuter(bvNone);
    sub->SetParent(&form);
    sub->SetAlign(alClient);
    sub->SetView3D(view3D_);
    sub->SetSmooth(smooth_);
    // Without sub-galleries the pop-up's samples carry no arrow and cannot open another pop-up.
    sub->SetDisplaySub(false);
    sub->SetIsSubGallery(true);
    sub->SetHeight(form.Height());
    // A double click or Enter in the pop-up calls back into this panel, which applies the chosen
    // sub-style to its own selected sample.
    sub->OnSelectedChart = [this, sub](TObject*) { SubStyleChosen(sub); };
    subPanel_ = sub;
    form.OnKeyDown = [&form, sub](TObject*, TKeyCode& key, TShiftState shift) {
        if (key == VK_ESCAPE)
            form.SetModalResult(mrCancel);
        else
            sub->GalleryKeyDown(key, shift);
    };

    sub->FillSubStyles(selected.SeriesAt(0)->ClassType());
    sub->CalcChartWidthHeight();
    // Rows are the count rounded up to whole rows. For example, 6 sub-styles in 4 columns give
    // (6+3)/4 = 2 rows. Both values are at least 1, so a non-positive column count neither divides
    // by zero nor gives zero rows. The cell height is measured before the row count changes; the
    // form is then 2 times that height plus 8.
    const int cols = std::max(1, sub->NumCols());
    const int rows = std::max(1, (sub->Charts().Count() + cols - 1) / cols);
    form.SetHeight(rows * sub->CellHeight() + 8);
    sub->SetNumRows(rows);
    sub->UpdateSelection();

    // Placement is checked again only after the final height is known.
    const TRect placed = KeepPopupInWorkArea(
        Bounds(form.Left(), form.Top(), form.Width(), form.Height()), Screen->WorkAreaRect());
    form.SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
}

// The index of the sample confirmed in the pop-up is taken as the sub-style and stored as this
// sample's Tag. Style 0 rebuilds the series; any other style is applied to each series in place.
// With no confirmed sample (index -1) nothing changes, but the pop-up still closes with OK.
void TChartGalleryPanel::SubStyleChosen(TChartGalleryPanel* popup) {
    TGalleryChart* chart = selectedChart_;
    const int n = popup->Charts().IndexOf(popup->SelectedChart());
    if (chart != nullptr && n >= 0) {
        chart->SetTag(n);
        if (n != 0) {
            for (int i = 0; i < chart->SeriesCount(); ++i)
                chart->SeriesAt(i)->ApplySubStyle(chart->SeriesAt(i), n);
        } else if (chart->SeriesCount() > 0) {
            // The default style: the series made anew.
            const TClass seriesClass = chart->SeriesAt(0)->ClassType();
            // The count is read before DestroySeries, which leaves the chart without series. That
            // many series of the same class are made again.
            const int count = chart->SeriesCount();
            chart->DestroySeries();
            for (int i = 0; i < count; ++i)
                MakeSeries(chart, chart, seriesClass);
            // Only the first series gets the 3D setting, taken from the pop-up, which copied this
            // panel's View3D.
            chart->SeriesAt(0)->ApplyGallery3D(popup->View3D());
            for (int i = 0; i < chart->SeriesCount(); ++i)
                chart->SeriesAt(i)->PrepareForGallery(true);
        }
    }
    if (TCustomForm* form = popup->GetParentForm())
        form->SetModalResult(mrOk);
}
