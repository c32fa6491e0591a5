/*
 * Gives chart elements their shared state and stored properties: an active switch, a brush and a
 * pen whose changes repaint the chart, and a link to the chart host that holds them. The series
 * layer on top adds a legend switch, a title, style flags and an identifier. It stores the
 * identifier and style through the filer only when they are set, and reports changes of activity
 * and title to the chart's listeners. Every repaint and notification goes through the parent chart
 * pointer and does nothing while the element is detached.
 */
#include "chart/core/ChartElement.h"

#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"

// ---- TCustomChartElement ------------------------------------------------------------------------

TCustomChartElement::TCustomChartElement(TComponent* owner) : TComponent(owner) {
    // Both children call ChildChanged on any change, so editing the brush or the pen ends in
    // Repaint. The lambdas capture this, which is why the destructor releases the children first.
    brush_ = std::make_unique<TChartBrush>([this](TObject* sender) { ChildChanged(sender); });
    pen_ = std::make_unique<TChartPen>([this](TObject* sender) { ChildChanged(sender); });
}

TCustomChartElement::~TCustomChartElement() {
    // The pen and brush, whose callbacks point back at this element, go before anything else is
    // torn down.
    pen_.reset();
    brush_.reset();
    // Descendants detach themselves while they are whole; here only the field is left.
    parentChart_ = nullptr;
}

void TCustomChartElement::DeclareProperties(TPropertyList& p) {
    using E = TCustomChartElement;
    p.Add("Active", &E::Active, &E::SetActive).Default(true);
    p.Add("Brush", &E::Brush, &E::SetBrush);
    // The chart, as the component that stands for it. A description holds the element inside
    // its chart instead.
    p.AddFn<E>(
         "ParentChart", [](E* e) { return e->GetParentComponent(); },
         [](E* e, TComponent* chart) {
             // A null chart detaches the element. Any other component must be a chart host,
             // otherwise the conversion fails with EPropertyConvertError.
             auto* host = dynamic_cast<TChartHost*>(chart);
             if (chart != nullptr && host == nullptr)
                 throw EPropertyConvertError("Invalid property value");
             e->SetParentChart(host);
         })
        .Stored(false);
    p.Add("ShowInEditor", &E::ShowInEditor, &E::SetShowInEditor).Default(true);
}

void TCustomChartElement::Assign(TPersistent* source) {
    // Copies activity, brush, pen and tag from another element. active_ is written directly, so no
    // repaint follows from it, while the pen goes through SetPen. Any other source falls back to
    // TComponent::Assign.
    if (auto* other = dynamic_cast<TCustomChartElement*>(source)) {
        active_ = other->active_;
        brush_->Assign(other->brush_.get());
        SetPen(other->pen_.get());
        SetTag(other->Tag());
        return;
    }
    TComponent::Assign(source);
}

void TCustomChartElement::SetActive(bool value) {
    SetField(active_, value);
}

void TCustomChartElement::ChildChanged(TObject*) {
    Repaint();
}

void TCustomChartElement::Repaint() {
    if (parentChart_)
        parentChart_->Invalidate();
}

// Answers the chart's component rather than the host, so the description sees a TComponent. It is
// null while detached.
TComponent* TCustomChartElement::GetParentComponent() const {
    return parentChart_ ? parentChart_->ChartComponent() : nullptr;
}

void TCustomChartElement::SetParentComponent(TComponent* parent) {
    // A parent that is not a chart host is ignored, and the element stays where it was.
    if (auto* chart = dynamic_cast<TChartHost*>(parent))
        SetParentChart(chart);
}

// ---- TCustomChartSeries -------------------------------------------------------------------------

TCustomChartSeries::TCustomChartSeries(TComponent* owner) : TCustomChartElement(owner) {}

void TCustomChartSeries::DeclareProperties(TPropertyList& p) {
    using S = TCustomChartSeries;
    p.Add("ShowInLegend", &S::ShowInLegend, &S::SetShowInLegend).Default(true);
    p.Add("Title", &S::Title, &S::SetTitle);
}

void TCustomChartSeries::DefineProperties(TFiler* filer) {
    TCustomChartElement::DefineProperties(filer);
    // Identifier is written only when non-empty, and Style only when a bit inside StyleFlagsMask
    // is set. Reading Style goes through SetStyleFlags, and writing drops the bits outside the
    // mask.
    filer->DefineProperty(
        "Identifier", [this](TReader* reader) { identifier_ = reader->ReadString(); },
        [this](TWriter* writer) { writer->WriteString(identifier_); }, !identifier_.empty());
    filer->DefineProperty(
        "Style", [this](TReader* reader) { SetStyleFlags(reader->ReadInteger()); },
        [this](TWriter* writer) { writer->WriteInteger(styleFlags_ & StyleFlagsMask); },
        (styleFlags_ & StyleFlagsMask) != 0);
}

void TCustomChartSeries::Assign(TPersistent* source) {
    // Copies the series fields, then lets the element copy the rest. A source that is only an
    // element gets just the element part.
    if (auto* other = dynamic_cast<TCustomChartSeries*>(source)) {
        showInLegend_ = other->showInLegend_;
        title_ = other->title_;
        styleFlags_ = other->styleFlags_;
        identifier_ = other->identifier_;
    }
    TCustomChartElement::Assign(source);
}

void TCustomChartSeries::SetActive(bool value) {
    // Replaces the element setter. An unchanged value returns early; otherwise the field is set,
    // the chart repainted and the listeners told with sekChangeActive.
    if (Active() == value)
        return;
    SetActiveField(value);
    Repaint();
    if (ParentChart())
        ParentChart()->NotifySeries(this, sekChangeActive);
}

void TCustomChartSeries::SetTitle(const std::string& value) {
    // SetField reports whether title_ changed, and only a change reaches the listeners.
    if (!SetField(title_, value))
        return;
    if (ParentChart())
        ParentChart()->NotifySeries(this, sekChangeTitle);
}

void TCustomChartSeries::GetHorizMargins(int& left, int& right) {
    left = right = 0;
}

void TCustomChartSeries::GetVertMargins(int& top, int& bottom) {
    top = bottom = 0;
}

void TCustomChartSeries::RemovedFromChart() {
    // Only clears the chart link. The host's DetachSeries calls this after taking the series from
    // its list.
    SetParentChart(nullptr);
}

void TCustomChartSeries::ApplyGallery3D(bool is3D) {
    if (ParentChart())
        ParentChart()->SetView3D(is3D);
}

bool TCustomChartSeries::IsSameKindAs(const TCustomChartSeries* other) const {
    // True when either class derives from the other, so a subclass and its base match both ways.
    // Null or sibling classes give false.
    return other && (ClassType()->InheritsFrom(other->ClassType()) ||
                     other->ClassType()->InheritsFrom(ClassType()));
}
