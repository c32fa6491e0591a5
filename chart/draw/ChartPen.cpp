/*
 * Implements the chart pen's extra state (visibility, line ends and fine dots) and the variants
 * that differ only in their defaults. Each setter returns early on an unchanged value and
 * otherwise calls Changed. Each property is stored only when it differs from its default, unless
 * the pen stores every value. The variants set their defaults before OnChange is installed, so
 * building one sends no change notice.
 */
#include "chart/draw/ChartPen.h"

TChartPen::TChartPen(TNotifyEvent onChange) {
    OnChange = std::move(onChange);
}

void TChartPen::DeclareProperties(TPropertyList& p) {
    p.Add("Color", &TPen::Color, &TPen::SetColor, TColorTypeInfo()).Stored(&TChartPen::ColorStored);
    p.Add("Mode", &TPen::Mode, &TPen::SetMode).Stored(&TChartPen::ModeStored);
    p.Add("Style", &TPen::Style, &TPen::SetStyle).Stored(&TChartPen::StyleStored);
    p.Add("Width", &TPen::Width, &TPen::SetWidth).Stored(&TChartPen::WidthStored);
    p.Add("EndStyle", &TChartPen::EndStyle, &TChartPen::SetEndStyle)
        .Stored(&TChartPen::EndStyleStored);
    p.Add("SmallDots", &TChartPen::SmallDots, &TChartPen::SetSmallDots)
        .Stored(&TChartPen::SmallDotsStored);
    p.Add("SmallSpace", &TChartPen::SmallSpace, &TChartPen::SetSmallSpace)
        .Stored(&TChartPen::SmallSpaceStored);
    p.Add("Visible", &TChartPen::Visible, &TChartPen::SetVisible).Stored(&TChartPen::VisibleStored);
}

void TChartPen::Assign(TPersistent* source) {
    // Chart-only fields come across only from another chart pen; any source then goes through the
    // platform pen's Assign.
    if (auto* pen = dynamic_cast<TChartPen*>(source)) {
        visible_ = pen->visible_;
        smallDots_ = pen->smallDots_;
        smallSpace_ = pen->smallSpace_;
        endStyle_ = pen->endStyle_;
    }
    TPen::Assign(source);
}

void TChartPen::SetEndStyle(TPenEndStyle style) {
    if (style == endStyle_)
        return;
    endStyle_ = style;
    Changed();
}

void TChartPen::SetSmallDots(bool on) {
    if (on == smallDots_)
        return;
    smallDots_ = on;
    Changed();
}

void TChartPen::SetSmallSpace(int space) {
    if (space == smallSpace_)
        return;
    smallSpace_ = space;
    Changed();
}

void TChartPen::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Changed();
}

TChartHiddenPen::TChartHiddenPen(TNotifyEvent onChange) : TChartPen() {
    // Both the default and the value are false. A hidden pen is therefore not stored, and showing
    // it makes Visible differ from its default, so it is stored.
    defaultVisible_ = false;
    SetVisible(false);
    OnChange = std::move(onChange);
}

TDottedGrayPen::TDottedGrayPen(TNotifyEvent onChange) : TChartPen() {
    // Colour and style both go through the default setters, so this pen is stored only for values
    // other than grey and dotted.
    SetDefaultColor(clGray);
    SetDefaultStyle(psDot);
    OnChange = std::move(onChange);
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent onChange) : TChartPen() {
    SetDefaultColor(clGray);
    OnChange = std::move(onChange);
}

TWhitePen::TWhitePen(TNotifyEvent onChange) : TChartPen() {
    SetDefaultColor(clWhite);
    OnChange = std::move(onChange);
}

void TWhitePen::DeclareProperties(TPropertyList& p) {
    p.Add("Visible", &TChartPen::Visible, &TChartPen::SetVisible).Stored(true);
}
