/*
 * Ties a drawing anchor to the chart records under it. AttachChart walks the chart's record list
 * and hands each record to the typed object that reads it: series, labels, default texts, frame,
 * plot area or sheet properties. The constructor builds empty objects and a chart shape, and
 * SetShape attaches the records whenever the shape carries a chart part. SheetOptions reads and
 * writes two bits of the SHTPROPS record found by the latest attach, so it raises until one was
 * found.
 */
#include "spreadsheet/charts/DrwChart.h"

#include "platform/rtl/Exception.h"
#include "spreadsheet/drawing/ChartPart.h"
#include "spreadsheet/drawing/EscherDrawing.h"

TDrwChart::TDrwChart(TCollection* collection)
    : TDrwAnchor(collection), defaultTextA_(std::make_unique<xlschart::TChartText>()),
      defaultTextB_(std::make_unique<xlschart::TChartText>()),
      labels_(std::make_unique<TChartLabels>(this)),
      series_(std::make_unique<TXLSChartSeries>(this, nullptr)),
      plotArea_(std::make_unique<TChartPlotArea>()),
      paintFrame_(std::make_unique<xlschart::TPaintFrame>()) {
    // Only a chart made inside a TDrwCharts collection gets that collection's handler and sheet
    // index; otherwise the series keeps what it was built with.
    if (auto* charts = dynamic_cast<TDrwCharts*>(collection)) {
        series_->Handler = charts->Handler;
        series_->SheetIndexOf = &charts->SheetIndex;
    }
    MakeShape([](TEscherDrawing& d) { return d.NewChartShape(); }, "Chart ");
}

TDrwChart::~TDrwChart() = default;

void TDrwChart::SetShape(TShapeClientAnchor* shape) {
    TDrwAnchor::SetShape(shape);
    // A shape without a chart part keeps whatever records were attached before.
    if (shape && shape->Object)
        if (auto* part = dynamic_cast<TShapeOutsideMsoChart*>(shape->Object.get()))
            AttachChart(*this, *part->Root);
}

TChartSheetOptions TDrwChart::SheetOptions() const {
    if (!shtProps_)
        throw Exception("Property has no data");
    const uint16_t bits = shtProps_->Word(0);
    TChartSheetOptions options;
    // Example: a first word of 0x0006 gives both options, 0x0001 gives neither.
    if (bits & 0x0002)
        options.Include(csoOnlyVisibleCells);
    if (bits & 0x0004)
        options.Include(csoDoNotSize);
    return options;
}

void TDrwChart::SetSheetOptions(TChartSheetOptions value) {
    if (!shtProps_)
        throw Exception("Property has no data");
    // Bits other than 0x0002 and 0x0004 are kept: 0x0003 with only csoDoNotSize set becomes
    // 0x0005. A body shorter than two bytes is grown first so the word can be written.
    uint16_t bits = shtProps_->Word(0) & ~0x0006;
    if (value.Contains(csoOnlyVisibleCells))
        bits |= 0x0002;
    if (value.Contains(csoDoNotSize))
        bits |= 0x0004;
    if (shtProps_->Body.size() < 2)
        shtProps_->Body.resize(2);
    shtProps_->SetWord(0, bits);
}

void TDrwChart::DeclareProperties(TPropertyList& p) {
    using T = TDrwChart;
    p.AddFn<T>("Rec", [](T* t) { return t->Rec(); });
    p.AddFn<T>("DefaultTextA", [](T* t) { return &t->DefaultTextA(); });
    p.AddFn<T>("DefaultTextB", [](T* t) { return &t->DefaultTextB(); });
    p.AddFn<T>("Labels", [](T* t) { return &t->Labels(); });
    p.AddFn<T>("Series", [](T* t) { return &t->Series(); });
    p.AddFn<T>("PlotArea", [](T* t) { return &t->PlotArea(); });
    p.AddFn<T>(
        "SheetOptions", [](T* t) { return t->SheetOptions(); },
        [](T* t, TChartSheetOptions v) { t->SetSheetOptions(v); });
}

void AttachChart(TDrwChart& item, TChartRecord& root) {
    // Whatever was attached before goes.
    item.rec_ = nullptr;
    item.shtProps_ = nullptr;
    item.defaultTextA_ = std::make_unique<xlschart::TChartText>();
    item.defaultTextB_ = std::make_unique<xlschart::TChartText>();
    item.plotArea_ = std::make_unique<TChartPlotArea>();
    item.paintFrame_ = std::make_unique<xlschart::TPaintFrame>();
    // Series and labels are emptied in place rather than rebuilt, so the objects made with this
    // chart as their owner stay.
    item.series_->Clear();
    item.labels_->Clear();
    TChartRecord* list = &root;
    // Under a BOF-led root the records sit in its CHART child, which also becomes rec_; otherwise
    // the root itself is the list and rec_ stays null.
    if (root.Count() > 0 && root.Items(0).Id == crBOF) {
        list = nullptr;
        for (const auto& r : root.Children)
            if (r->Id == crCHART) {
                list = r.get();
                break;
            }
        if (!list)
            throw Exception("Can not find CHART record.");
        item.rec_ = list;
    }
    for (int i = 0; i < list->Count(); ++i) {
        TChartRecord& r = list->Items(i);
        switch (r.Id) {
        case crSERIES:
            item.series_->Add()->AttachRecords(&r);
            break;
        case crDEFAULTTEXT: {
            // A DEFAULTTEXT must be followed by its TEXT, and the ++i consumes that TEXT so it is
            // not also added as a label. Word 0 of 2 or 3 picks the default text; any other value
            // leaves that TEXT unattached.
            if (i + 1 >= list->Count() || list->Items(i + 1).Id != crTEXT)
                throw Exception("Excpected Chart record missing: TEXT");
            TChartRecord& text = list->Items(++i);
            if (r.Word(0) == 2)
                item.defaultTextA_->AttachRecords(&text);
            else if (r.Word(0) == 3)
                item.defaultTextB_->AttachRecords(&text);
            break;
        }
        case crTEXT:
            item.labels_->Add()->AttachRecords(&r);
            break;
        // A later FRAME, AXISPARENT or SHTPROPS record replaces the one attached before it.
        case crFRAME:
            item.paintFrame_->AttachRecords(&r);
            break;
        case crAXISPARENT:
            item.plotArea_->AttachRecords(&r);
            break;
        case crSHTPROPS:
            item.shtProps_ = &r;
            break;
        default:
            break;
        }
    }
}
