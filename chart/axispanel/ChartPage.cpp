/*
 * Keeps a chart's paging settings and turns them into page numbers. PageCount divides, rounding
 * up, the most points any active series has on the two position axes by the page size. SetCurrent,
 * SetMaxPointsPerPage, NextPage and PreviousPage keep the current page within 1 .. PageCount. When
 * there is a panel, setters write through its SetChecked, and page changes then reach listeners
 * and OnPageChange. While the chart loads, the page is only kept at least 1, and Loaded clamps it
 * once the series exist.
 */
#include "chart/axispanel/ChartPage.h"

#include "chart/axispanel/AxisPanel.h"
#include "chart/draw/ChartMessages.h"

#include <algorithm>

TChartPage::TChartPage(TCustomAxisPanel* panel) : panel_(panel) {}

void TChartPage::DeclareProperties(TPropertyList& p) {
    using P = TChartPage;
    // These defaults match the member initializers.
    p.Add("AutoScale", &P::AutoScale, &P::SetAutoScale).Default(false);
    p.Add("Current", &P::Current, &P::SetCurrent).Default(1);
    p.Add("MaxPointsPerPage", &P::MaxPointsPerPage, &P::SetMaxPointsPerPage).Default(0);
    p.Add("ScaleLastPage", &P::ScaleLastPage, &P::SetScaleLastPage).Default(true);
}

void TChartPage::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TChartPage*>(source)) {
        autoScale_ = other->autoScale_;
        current_ = other->current_;
        maxPointsPerPage_ = other->maxPointsPerPage_;
        scaleLastPage_ = other->scaleLastPage_;
        return;
    }
    // Any other source goes to the base Assign.
    TPersistent::Assign(source);
}

void TChartPage::SetAutoScale(bool value) {
    if (panel_)
        panel_->SetChecked(autoScale_, value);
    else
        autoScale_ = value;
}

void TChartPage::SetScaleLastPage(bool value) {
    if (panel_)
        panel_->SetChecked(scaleLastPage_, value);
    else
        scaleLastPage_ = value;
}

bool TChartPage::Loading() const {
    return panel_ != nullptr && panel_->ChartLoading();
}

void TChartPage::SetCurrent(int value) {
    // While the chart is read its series are not there yet to make the pages: the page read is
    // kept, and put within the pages when loading ends (Loaded).
    if (!Loading())
        value = std::min(value, PageCount());
    // For example, 7 with PageCount 5 becomes 5, and 0 or a negative value becomes 1. An unchanged
    // page sends no notice.
    value = std::max(1, value);
    if (value == current_)
        return;
    // While loading, the value is stored directly, without SetChecked or notification.
    if (Loading()) {
        current_ = value;
        return;
    }
    if (panel_)
        panel_->SetChecked(current_, value);
    else
        current_ = value;
    if (panel_) {
        panel_->NotifyPanelEvent<TChartChangePage>();
        if (panel_->OnPageChange)
            panel_->OnPageChange(this);
    }
}

void TChartPage::SetMaxPointsPerPage(int value) {
    if (value < 0)
        throw ChartException(ChartMsg(msgMaxPointsPerPage));
    if (panel_)
        panel_->SetChecked(maxPointsPerPage_, value);
    else
        maxPointsPerPage_ = value;
    // For example, 100 points at 10 per page, sitting on page 8: setting 25 per page gives 4 pages
    // and moves to page 4, which notifies. The notice below is sent in any case.
    if (!Loading() && PageCount() < current_)
        SetCurrent(PageCount());
    if (panel_)
        panel_->NotifyPanelEvent<TChartChangePage>();
}

void TChartPage::Loaded() {
    current_ = std::max(1, std::min(current_, PageCount()));
}

void TChartPage::NextPage() {
    if (Paging() && current_ < PageCount())
        SetCurrent(current_ + 1);
}

void TChartPage::PreviousPage() {
    if (Paging() && current_ > 1)
        SetCurrent(current_ - 1);
}

namespace {

// The pages the points of the active series bound to the axis fill.
int PagesOnAxis(const TCustomAxisPanel& panel, TChartAxis* axis, int perPage) {
    int most = 0;
    for (int i = 0; i < panel.SeriesCount(); ++i) {
        TChartSeries* series = panel.SeriesAt(i);
        if (series->Active() && series->UsesAxis(axis))
            most = std::max(most, series->Count());
    }
    if (most <= 0)
        return 1;
    // The division rounds up, so 25 points at 10 per page make 3 pages. No points still count as
    // one page.
    return most / perPage + (most % perPage != 0 ? 1 : 0);
}

} // namespace

int TChartPage::PageCount() const {
    if (maxPointsPerPage_ <= 0 || panel_ == nullptr || panel_->SeriesCount() == 0)
        return 1;
    // The first series' YMandatory picks the position axes: bottom and top, or right and left.
    const bool yMandatory = panel_->SeriesAt(0)->YMandatory();
    TChartAxis* a = yMandatory ? panel_->BottomAxis() : panel_->RightAxis();
    TChartAxis* b = yMandatory ? panel_->TopAxis() : panel_->LeftAxis();
    return std::max(PagesOnAxis(*panel_, a, maxPointsPerPage_),
                    PagesOnAxis(*panel_, b, maxPointsPerPage_));
}
