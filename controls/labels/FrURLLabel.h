#pragma once
// TFrURLLabel: a label that opens its address (or, without one, its caption) with the desktop's
// program when clicked, in an underlined link colour that turns to the visited colour once opened.
// A failure to open is told to the user in a message box; nothing else happens.

#include "controls/labels/FrLabel.h"

// The screen's cursor number of the address label's hand (the desktop's pointing hand).
constexpr TCursor crURLLabelHand = 26000;

// The address label's font: underlined and in the link colour from the start, and those are the
// values a description leaves out, so that any other colour or style set on it is written.
class TFrURLLabelFont : public TFont {
    Q4_CLASS(TFrURLLabelFont, TFont)
public:
    TFrURLLabelFont() = default;
    static void DeclareProperties(TPropertyList& p);
};

class TFrURLLabel : public TFrLabel {
    Q4_CLASS(TFrURLLabel, TFrLabel)
public:
    explicit TFrURLLabel(TComponent* owner);
    static void DeclareProperties(TPropertyList& p);

    const std::string& URL() const { return url_; }
    void SetURL(const std::string& v) { url_ = v; }
    bool Visited() const { return visited_; }
    void SetVisited(bool v);
    TColor VisitedColor() const { return visitedColor_; }
    void SetVisitedColor(TColor v);
    TColor UnvisitedColor() const { return unvisitedColor_; }
    void SetUnvisitedColor(TColor v);

    // The click event, then the address is opened.
    void Click() override;

private:
    void ApplyVisitedColor();

    std::string url_;
    bool visited_ = false;
    TColor visitedColor_ = 0x800080;
    TColor unvisitedColor_ = clHighlight;
};
