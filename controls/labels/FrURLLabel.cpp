#include "controls/labels/FrURLLabel.h"

#include "platform/forms/Forms.h"
#include "platform/graphics/CursorResources.h"
#include "platform/rtl/ShellOpen.h"

#include <algorithm>
#include <cctype>
#include <memory>

void TFrURLLabelFont::DeclareProperties(TPropertyList& p) {
    p.Add("Color", &TFont::Color, &TFont::SetColor, TColorTypeInfo()).Default(clHighlight);
    p.Add("Style", &TFont::Style, &TFont::SetStyle).Default(TFontStyles{fsUnderline});
}

TFrURLLabel::TFrURLLabel(TComponent* owner) : TFrLabel(owner) {
    ReplaceFont(std::make_unique<TFrURLLabelFont>());
    TFontStyles styles = Font()->Style();
    styles.Include(fsUnderline);
    Font()->SetStyle(styles);
    Font()->SetColor(clHighlight);
    RegisterCursorShape(crURLLabelHand, crHandPoint);
    SetCursor(crURLLabelHand);
}

void TFrURLLabel::DeclareProperties(TPropertyList& p) {
    using C = TFrURLLabel;
    // The hand and the link font are where the label starts: the values a description leaves out.
    p.Add("Cursor", &C::Cursor, &C::SetCursor).Default(crURLLabelHand);
    p.Add("ParentFont", &C::ParentFont, &C::SetParentFont).Default(false);
    p.Add("URL", &C::URL, &C::SetURL);
    p.Add("Visited", &C::Visited, &C::SetVisited).Default(false);
    p.Add("VisitedColor", &C::VisitedColor, &C::SetVisitedColor, TColorTypeInfo())
        .Default(0x800080);
    p.Add("UnvisitedColor", &C::UnvisitedColor, &C::SetUnvisitedColor, TColorTypeInfo())
        .Default(clHighlight);
}

void TFrURLLabel::SetVisited(bool v) {
    visited_ = v;
    ApplyVisitedColor();
}

void TFrURLLabel::SetVisitedColor(TColor v) {
    visitedColor_ = v;
    ApplyVisitedColor();
}

void TFrURLLabel::SetUnvisitedColor(TColor v) {
    unvisitedColor_ = v;
    ApplyVisitedColor();
}

void TFrURLLabel::ApplyVisitedColor() {
    // Mended: not while a description is read. The font colour it holds, read before these
    // three, is the one the label showed; applied again here it was lost through save and reload.
    if (InLoading())
        return;
    Font()->SetColor(visited_ ? visitedColor_ : unvisitedColor_);
    Invalidate();
}

void TFrURLLabel::Click() {
    TFrLabel::Click();
    auto blank = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(),
                           [](unsigned char c) { return std::isspace(c) != 0; });
    };
    const std::string target = !blank(url_) ? url_ : Caption();
    if (blank(target))
        return;
    const TShellOpenResult result = ShellOpen(target);
    if (result.Ok()) {
        SetVisited(true);
        return;
    }
    if (Application != nullptr)
        Application->MessageBox(result.Message, Application->Title(), MB_OK | MB_ICONERROR);
}
