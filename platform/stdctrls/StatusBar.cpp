/*
 * Implements status bar panels as collection items whose setters report each change to their
 * collection, and a bar that repaints when the collection's OnUpdate tells it to. Paint chooses
 * one of three faces in order: the current hint across the whole bar, then the simple text, then
 * the panels laid out by PanelRect. The hint arrives as a hint action through ExecuteAction while
 * AutoHint is set.
 */
#include "platform/stdctrls/StatusBar.h"

#include "platform/forms/CustomAction.h"
#include "platform/stdctrls/BevelFrame.h"

#include <algorithm>

// ---- TStatusPanel -------------------------------------------------------------------------------

void TStatusPanel::DeclareProperties(TPropertyList& p) {
    p.Add("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
        .Default(taLeftJustify);
    p.Add("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
    p.Add("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    p.Add("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).Default(50);
}

void TStatusPanel::SetText(const std::string& v) {
    text_ = v;
    // Each setter ends with Changed(false), which reaches the bar's repaint through
    // TStatusPanels::Update and OnUpdate.
    Changed(false);
}

void TStatusPanel::SetWidth(int v) {
    // A negative width is stored as 0.
    width_ = std::max(v, 0);
    Changed(false);
}

void TStatusPanel::SetAlignment(TAlignment v) {
    alignment_ = v;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel v) {
    bevel_ = v;
    Changed(false);
}

// ---- TStatusBar ---------------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* owner)
    : TCustomControl(owner), panels_(std::make_unique<TStatusPanels>(this)) {
    SetBounds(0, 0, 200, 19);
    SetColor(clBtnFace);
    SetAlign(alBottom);
    // Any change to the panel collection repaints the bar.
    panels_->OnUpdate = [this] { Invalidate(); };
}

TStatusBar::~TStatusBar() {
    // The callback is cleared so that an update from the collection, which is destroyed with
    // panels_ after this body runs, cannot reach a bar that is being destroyed.
    panels_->OnUpdate = nullptr;
}

void TStatusBar::DeclareProperties(TPropertyList& p) {
    // A status bar starts aligned to the bottom, so that is what goes unsaid in a description.
    p.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alBottom);
    p.Add("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).Default(false);
    p.Add("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    p.Add("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
    p.Add("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
}

void TStatusBar::SetSimplePanel(bool v) {
    simplePanel_ = v;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& v) {
    simpleText_ = v;
    Invalidate();
}

void TStatusBar::SetAutoHint(bool v) {
    autoHint_ = v;
    // Turning AutoHint off drops any hint being shown, so the panels come back at once.
    if (!v && !hintText_.empty()) {
        hintText_.clear();
        Invalidate();
    }
}

bool TStatusBar::ExecuteAction(TBasicAction* action) {
    auto* hint = dynamic_cast<THintAction*>(action);
    // Other actions, and hint actions while AutoHint is off, go to the base class. A hint taken
    // here answers true.
    if (!autoHint_ || hint == nullptr)
        return TCustomControl::ExecuteAction(action);
    // The bar repaints only when the hint text really changes. An empty hint brings the panels
    // back, because Paint shows the hint only when it is not empty.
    if (hint->Hint() != hintText_) {
        hintText_ = hint->Hint();
        Invalidate();
    }
    return true;
}

TRect TStatusBar::PanelRect(int index) const {
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += panels_->Items(i)->Width() + 2;
    const bool last = index == panels_->Count() - 1;
    // The last panel stretches to the bar's right edge but never goes below zero width: in a bar
    // 200 wide, panel 2 of three gets 200 - 134 = 66.
    const int w = last ? std::max(0, Width() - x) : panels_->Items(index)->Width();
    return Rect(x, 2, x + w, Height());
}

void TStatusBar::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(Rect(0, 0, Width(), Height()));
    c->Font()->Assign(Font());
    auto draw = [&](TRect r, const std::string& text, TAlignment a, TStatusPanelBevel bevel,
                    unsigned more = 0) {
        if (bevel != pbNone)
            BevelFrame(c, r, bevel == pbRaised);
        c->Brush()->SetStyle(bsClear);
        unsigned flags = DT_SINGLELINE | DT_VCENTER | more;
        if (a == taCenter)
            flags |= DT_CENTER;
        else if (a == taRightJustify)
            flags |= DT_RIGHT;
        // The text is inset 2 pixels on each side so that it stays clear of the bevel.
        r.Left += 2;
        r.Right -= 2;
        c->TextRect(r, text, flags);
        c->Brush()->SetStyle(bsSolid);
    };
    // The hint takes priority over both the simple text and the panels.
    if (!hintText_.empty()) {
        // A hint longer than the bar ends in "...", so that it shows it goes on.
        draw(Rect(0, 2, Width(), Height()), hintText_, taLeftJustify, pbNone, DT_END_ELLIPSIS);
        return;
    }
    if (simplePanel_) {
        draw(Rect(0, 2, Width(), Height()), simpleText_, taLeftJustify, pbNone);
        return;
    }
    for (int i = 0; i < panels_->Count(); ++i) {
        TStatusPanel* p = panels_->Items(i);
        draw(PanelRect(i), p->Text(), p->Alignment(), p->Bevel());
    }
}
