/*
 * Adds a hatch background colour and a picture fill to the platform brush, and declares which
 * values a chart description stores. Setters notify through Changed only when something changes.
 * The picture is created on first read with a handler that calls Changed, so editing it in place
 * also reaches the owner.
 */
#include "chart/draw/ChartBrush.h"

TChartBrush::TChartBrush(TNotifyEvent onChange) {
    // The colour is set before OnChange is installed, so construction sends no change notice.
    SetColor(clDefault);
    OnChange = std::move(onChange);
}

TChartBrush::~TChartBrush() = default;

void TChartBrush::DeclareProperties(TPropertyList& p) {
    p.Add("BackColor", &TChartBrush::BackColor, &TChartBrush::SetBackColor, TColorTypeInfo())
        .Default(clNone);
    p.Add("Color", &TBrush::Color, &TBrush::SetColor, TColorTypeInfo())
        .Stored(&TChartBrush::ColorStored);
    p.Add("Image", &TChartBrush::Image, &TChartBrush::SetImage).Stored(&TChartBrush::ImageStored);
    p.Add("Style", &TBrush::Style, &TBrush::SetStyle).Stored(&TChartBrush::StyleStored);
}

void TChartBrush::Assign(TPersistent* source) {
    if (auto* brush = dynamic_cast<TChartBrush*>(source)) {
        // A source picture without a graphic counts as none, so this brush's picture is freed
        // rather than an empty one being created.
        SetImage(brush->HasImage() ? brush->image_.get() : nullptr);
        backColor_ = brush->backColor_;
    }
    TBrush::Assign(source);
}

void TChartBrush::SetBackColor(TColor color) {
    if (color == backColor_)
        return;
    backColor_ = color;
    Changed();
}

TPicture* TChartBrush::Image() {
    if (!image_) {
        image_ = std::make_unique<TPicture>();
        image_->OnChange = [this](TObject*) { Changed(); };
    }
    return image_.get();
}

void TChartBrush::SetImage(TPicture* picture) {
    if (picture == nullptr) {
        if (!image_)
            return;
        image_.reset();
    } else {
        if (picture != image_.get())
            Image()->Assign(*picture); // the picture's change notice tells the owner
        return;
    }
    Changed();
}
