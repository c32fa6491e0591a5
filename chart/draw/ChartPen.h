#pragma once
// Chart pens: the platform pen plus visibility, line ends and fine dotted lines, and the few
// variants that only change the defaults. Stored with the chart's description.

#include "chart/draw/ChartTypes.h"
#include "platform/graphics/Graphics.h"

class TChartPen : public TPen {
    Q4_CLASS(TChartPen, TPen)
public:
    // onChange becomes the pen's change notification (the owner repaints).
    explicit TChartPen(TNotifyEvent onChange = {});
    static void DeclareProperties(TPropertyList& p);

    using TPen::Assign;
    void Assign(TPersistent* source) override;

    TPenEndStyle EndStyle() const { return endStyle_; }
    void SetEndStyle(TPenEndStyle style);
    bool SmallDots() const { return smallDots_; }
    void SetSmallDots(bool on);
    int SmallSpace() const { return smallSpace_; }
    void SetSmallSpace(int space);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // The end style an owner gives its pen, and which is then not stored.
    void SetDefaultEndStyle(TPenEndStyle style) { defaultEndStyle_ = style; }
    // Sets the visibility and the default it is stored against (a pen hidden until shown is
    // stored only when visible), without a change notice.
    void SetDefaultVisible(bool on) { visible_ = defaultVisible_ = on; }
    // Set the colour, style or mode an owner gives its pen, and the value it is stored against,
    // so that any other value, the platform pen's own included, comes back from a description.
    void SetDefaultColor(TColor color) { SetColor(defaultColor_ = color); }
    void SetDefaultStyle(TPenStyle style) { SetStyle(defaultStyle_ = style); }
    void SetDefaultMode(TPenMode mode) { SetMode(defaultMode_ = mode); }
    void SetDefaultSmallDots(bool on) { SetSmallDots(defaultSmallDots_ = on); }
    void SetDefaultSmallSpace(int space) { SetSmallSpace(defaultSmallSpace_ = space); }
    // Stores every value, whatever it holds: for a pen that reading a description makes as a
    // copy of another pen (a drawn line's own pen copies its tool's), where a value left out
    // would come back as the other pen's.
    void SetStoreEveryValue(bool on) { storeEveryValue_ = on; }

protected:
    // What Visible and EndStyle are compared with when deciding whether to store them.
    bool defaultVisible_ = true;
    TPenEndStyle defaultEndStyle_ = esRound;

private:
    bool VisibleStored() const { return storeEveryValue_ || visible_ != defaultVisible_; }
    bool EndStyleStored() const { return storeEveryValue_ || endStyle_ != defaultEndStyle_; }
    bool ColorStored() const { return storeEveryValue_ || Color() != defaultColor_; }
    bool StyleStored() const { return storeEveryValue_ || Style() != defaultStyle_; }
    bool ModeStored() const { return storeEveryValue_ || Mode() != defaultMode_; }
    bool WidthStored() const { return storeEveryValue_ || Width() != 1; }
    bool SmallDotsStored() const { return storeEveryValue_ || smallDots_ != defaultSmallDots_; }
    bool SmallSpaceStored() const { return storeEveryValue_ || smallSpace_ != defaultSmallSpace_; }

    bool storeEveryValue_ = false;

    TColor defaultColor_ = clBlack;
    TPenStyle defaultStyle_ = psSolid;
    TPenMode defaultMode_ = pmCopy;
    bool defaultSmallDots_ = false;
    int defaultSmallSpace_ = 0;

    TPenEndStyle endStyle_ = esRound;
    bool smallDots_ = false;
    int smallSpace_ = 0;
    bool visible_ = true;
};

// Invisible until shown; stored only when visible.
class TChartHiddenPen : public TChartPen {
    Q4_CLASS(TChartHiddenPen, TChartPen)
public:
    explicit TChartHiddenPen(TNotifyEvent onChange = {});
};

class TDottedGrayPen : public TChartPen {
    Q4_CLASS(TDottedGrayPen, TChartPen)
public:
    explicit TDottedGrayPen(TNotifyEvent onChange = {});
};

class TDarkGrayPen : public TChartPen {
    Q4_CLASS(TDarkGrayPen, TChartPen)
public:
    explicit TDarkGrayPen(TNotifyEvent onChange = {});
};

// White; its Visible is always stored.
class TWhitePen : public TChartPen {
    Q4_CLASS(TWhitePen, TChartPen)
public:
    explicit TWhitePen(TNotifyEvent onChange = {});
    static void DeclareProperties(TPropertyList& p);
};
