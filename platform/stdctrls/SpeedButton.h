#pragma once
// Speed buttons: flat, grouped, able to stay down; painted by the control.

#include "platform/forms/Controls.h"
#include "platform/stdctrls/ButtonPress.h"

#include <memory>

class TBitmap;

// A button without a widget. With a GroupIndex it stays down when clicked and the other
// buttons of its group (same parent, same index) come up; AllowAllUp lets a click on the down
// button raise it. Setting Down fires nothing; a click (the user's or Click()) fires OnClick.
// A Glyph holds NumGlyphs pictures side by side (the first for the enabled button, the second,
// when there is one, for the disabled); it is drawn centred, its bottom-left pixel's colour
// see-through, with the caption beside it.
class TSpeedButton : public TGraphicControl {
    Q4_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;
    static void DeclareProperties(TPropertyList& p);

    bool Down() const { return down_; }
    // Refused (kept down) for the down button of a group without AllowAllUp.
    void SetDown(bool v);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v);
    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* v);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int v);
    void Click() override;
    // Reached from the keyboard through its parent (see TControl::IsKeyboardButton).
    bool IsKeyboardButton() const override { return true; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void UpdateGroup();
    // Draws the glyph for the button's state centred in r; answers its width (0 without one).
    int PaintGlyph(TCanvas* c, const TRect& r);
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    bool down_ = false;
    TButtonPress press_;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = false;
};
