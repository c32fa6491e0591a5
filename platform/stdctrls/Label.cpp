/*
 * Draws a caption on its parent's canvas and sizes itself to it. Setters that change the caption's
 * measured size call Changed (resize and repaint); those that only change how it is drawn just
 * repaint. CanAutoSize measures the caption with Qt font metrics as it shows, accelerator marks
 * removed. The accelerator arrives as CM_DIALOGCHAR and moves focus to FocusControl, which is
 * tracked by free notification so the pointer is cleared when that control goes.
 */
#include "platform/stdctrls/Label.h"

#include "platform/forms/Menus.h"
#include "platform/graphics/GraphicsQt_p.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QFontMetrics>

#include <algorithm>

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
    // The starting bounds apply until AutoSize, switched on next, resizes to the caption.
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TCustomLabel::DeclareProperties(TPropertyList& p) {
    p.Add("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
        .Default(taLeftJustify);
    p.Add("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
    p.Add("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
    p.Add("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
    p.Add("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
        .Default(true);
    p.Add("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
    p.Add("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
}

void TCustomLabel::Changed() {
    AdjustSize();
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment v) {
    if (v != alignment_) {
        alignment_ = v;
        Invalidate();
    }
}

void TCustomLabel::SetLayout(TTextLayout v) {
    if (v != layout_) {
        layout_ = v;
        Invalidate();
    }
}

void TCustomLabel::SetWordWrap(bool v) {
    if (v != wordWrap_) {
        wordWrap_ = v;
        Changed();
    }
}

void TCustomLabel::SetTransparent(bool v) {
    if (v != transparent_) {
        transparent_ = v;
        Invalidate();
    }
}

void TCustomLabel::SetShowAccelChar(bool v) {
    if (v != showAccelChar_) {
        showAccelChar_ = v;
        Changed();
    }
}

unsigned TCustomLabel::DrawFlags() const {
    // Tabs are always expanded; DT_NOPREFIX makes '&' draw as itself when accelerators are off.
    unsigned flags = DT_EXPANDTABS;
    if (alignment_ == taRightJustify)
        flags |= DT_RIGHT;
    else if (alignment_ == taCenter)
        flags |= DT_CENTER;
    if (wordWrap_)
        flags |= DT_WORDBREAK;
    if (!showAccelChar_)
        flags |= DT_NOPREFIX;
    // The flags are adjusted for the control's bidi mode.
    return DrawTextBiDiModeFlags(flags);
}

bool TCustomLabel::CanAutoSize(int& newWidth, int& newHeight) {
    QFontMetrics fm(TGraphicsQt::Font(*Font()));
    std::string text = Caption();
    if (showAccelChar_) {
        std::string plain;
        // Drops the accelerator marks as drawn text does: "Save && &Quit" measures as "Save &
        // Quit"; a lone trailing '&' is kept.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && i + 1 < text.size())
                ++i;
            plain += text[i];
        }
        text = plain;
    }
    if (text.empty())
        text.push_back(' ');
    if (wordWrap_) {
        // With word wrap the width stays and only the height follows the wrapping at the current
        // width (at least 1).
        QRect r = fm.boundingRect(QRect(0, 0, std::max(Width(), 1), 100000), Qt::TextWordWrap,
                                  QStr(text));
        newHeight = r.height();
    } else {
        QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, QStr(text));
        newWidth = r.width();
        newHeight = r.height();
    }
    return true;
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
    // Stops the old control's notice first, so only the current one can clear the pointer.
    if (focusControl_ != nullptr)
        focusControl_->RemoveFreeNotification(this);
    focusControl_ = control;
    if (control != nullptr)
        control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // Clears the pointer when the bound control is freed, so the accelerator never reaches a
    // destroyed control.
    if (operation == opRemove && component == focusControl_)
        focusControl_ = nullptr;
}

void TCustomLabel::WndProc(TMessage& message) {
    if (message.Msg == CM_DIALOGCHAR) {
        // The accelerator moves the focus to the bound control.
        if (focusControl_ != nullptr && showAccelChar_ && Enabled() &&
            IsAccelerator(static_cast<char32_t>(message.WParam), Caption()) &&
            focusControl_->CanFocus()) {
            focusControl_->SetFocus();
            // Marks the character as handled; it is never passed to the base handler either way.
            message.Result = 1;
        }
        return;
    }
    TGraphicControl::WndProc(message);
    // A new caption or font changes the measured size.
    if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED)
        Changed();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // Sizes once after loading, with every property read.
    AdjustSize();
}

void TCustomLabel::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(Font());
    const unsigned flags = DrawFlags();
    if (layout_ != tlTop) {
        TRect calc = r;
        // Measures the text height on a copy, then moves the drawing rectangle down: a 16-pixel
        // text in a 40-pixel label moves 12 when centred and 24 at the bottom.
        c->TextRect(calc, Caption(), flags | DT_CALCRECT);
        const int h = calc.Height();
        OffsetRect(r, 0, layout_ == tlCenter ? (r.Height() - h) / 2 : r.Height() - h);
    }
    if (!Enabled()) {
        // A disabled label draws an embossed caption: a highlight copy one pixel down and right,
        // then the text in the shadow colour over it.
        TRect shadow = r;
        OffsetRect(shadow, 1, 1);
        c->Font()->SetColor(clBtnHighlight);
        c->TextRect(shadow, Caption(), flags);
        c->Font()->SetColor(clBtnShadow);
    }
    c->TextRect(r, Caption(), flags);
}
