// The chart panel's life, properties, stored form, listeners and mouse.

#include "chart/panel/PlotPanel.h"

#include "platform/classes/Reader.h"
#include "platform/forms/HintWindow.h"
#include "platform/graphics/Gdi.h"

// Read by ClippingAllowed: when printing, or when the canvas writes a metafile, clipping is
// allowed only while the matching one of these two switches is true.
bool ClipWhenPrinting = true;
bool ClipWhenMetafiling = true;
// Read when WM_ERASEBKGND arrives; a panel constructed while its component state contains
// csDesigning sets it to false, and the value then holds for every panel.
bool EraseBackground = false;
// While printing, DrawPanelFrame draws the bevels and the border width only when this is true; the
// border pen is drawn either way.
bool PrintPanelBackground = false;

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* owner) : TCustomPanel(owner) {
    // Only csSetCaption is taken out of the inherited style; every other flag stays.
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

// ---- life ---------------------------------------------------------------------------------------

TCustomPlotPanel::TCustomPlotPanel(TComponent* owner) : TCustomPanelNoCaption(owner) {
    // The position is kept and the size becomes 400 x 250.
    SetBounds(Left(), Top(), 400, 250);
    // Every change to the 3D options goes through Invalidate, so it repaints only once
    // repaintEnabled_ is true.
    view3DOptions_ = std::make_unique<TView3DOptions>([this] { Invalidate(); });
    auto canvas = std::make_unique<TPlotCanvas3D>();
    canvas->AttachCanvas(Canvas());
    drawCanvas_ = std::move(canvas);
    savedCursor_ = Cursor();
    panningState_ = std::make_unique<TZoomPanning>();
    // The shadow and the border pen share this callback, so their changes reach PartChanged, which
    // subclasses may override.
    auto changed = [this](TObject* sender) { PartChanged(sender); };
    shadow_ = std::make_unique<TPlotShadow>(changed);
    border_ = std::make_unique<TChartHiddenPen>(changed);
    // Both the end style and its default become flat.
    border_->SetEndStyle(esFlat);
    border_->SetDefaultEndStyle(esFlat);
    // A panel in design mode leaves the erasing to the window.
    if (EraseBackground)
        EraseBackground = !ComponentState().Contains(csDesigning);
    // This is set only at the end: an Invalidate reached while the constructor runs returns at
    // once.
    repaintEnabled_ = true;
}

TCustomPlotPanel::~TCustomPlotPanel() {
    // Listeners are no longer told anything; tools freed later find the list empty.
    destroying_ = true;
    drawCanvas_.reset();
    border_.reset();
    shadow_.reset();
    view3DOptions_.reset();
    panningState_.reset();
    // The list releases its references last, after the parts listeners might look at are already
    // gone.
    listeners_.Clear();
}

void TCustomPlotPanel::DeclareProperties(TPropertyList& p) {
    using P = TCustomPlotPanel;
    // Border, Shadow and View3DOptions have no default: their setters Assign into the object the
    // panel owns and never replace it. The defaults below match the field initialisers, such as
    // margins 3, 4, 3, 4 and muPercent.
    p.Add("Border", &P::Border, &P::SetBorder);
    p.Add("BorderRound", &P::BorderRound, &P::SetBorderRound).Default(0);
    p.Add("BufferedDisplay", &P::BufferedDisplay, &P::SetBufferedDisplay).Default(true);
    p.AddFn<P>(
         "MarginLeft", [](P* s) { return s->Margin(0); }, [](P* s, int v) { s->SetMargin(0, v); })
        .Default(3);
    p.AddFn<P>(
         "MarginTop", [](P* s) { return s->Margin(1); }, [](P* s, int v) { s->SetMargin(1, v); })
        .Default(4);
    p.AddFn<P>(
         "MarginRight", [](P* s) { return s->Margin(2); }, [](P* s, int v) { s->SetMargin(2, v); })
        .Default(3);
    p.AddFn<P>(
         "MarginBottom", [](P* s) { return s->Margin(3); }, [](P* s, int v) { s->SetMargin(3, v); })
        .Default(4);
    p.Add("MarginUnits", &P::MarginUnits, &P::SetMarginUnits).Default(muPercent);
    p.Add("Monochrome", &P::Monochrome, &P::SetMonochrome).Default(false);
    p.Add("PrintProportional", &P::PrintProportional, &P::SetPrintProportional).Default(true);
    p.Add("PrintResolution", &P::PrintResolution, &P::SetPrintResolution).Default(0);
    p.Add("Shadow", &P::Shadow, &P::SetShadow);
    p.Add("View3D", &P::View3D, &P::SetView3D).Default(true);
    p.Add("View3DOptions", &P::View3DOptions, &P::SetView3DOptions);
    p.Add("OnBeforePrint", &P::OnBeforePrint);
}

void TCustomPlotPanel::DefineProperties(TFiler* filer) {
    TCustomPanelNoCaption::DefineProperties(filer);
    // Older descriptions: a single border style is the border pen shown.
    filer->DefineProperty(
        "BorderStyle", [this](TReader* reader) { ReadBorderStyle(reader); }, nullptr, false);
}

void TCustomPlotPanel::ReadBorderStyle(TReader* reader) {
    // Any identifier other than "bsSingle" hides the border pen; "bsNone" is one example.
    border_->SetVisible(reader->ReadIdent() == "bsSingle");
}

void TCustomPlotPanel::Loaded() {
    TCustomPanelNoCaption::Loaded();
    // The cursor read from the stored form replaces the one taken in the constructor.
    savedCursor_ = Cursor();
    if (borderRound_ > 0)
        ApplyRoundRegion();
}

void TCustomPlotPanel::Assign(TPersistent* source) {
    // A source that is not a plot panel goes to the base class.
    auto* other = dynamic_cast<TCustomPlotPanel*>(source);
    if (other == nullptr) {
        TCustomPanelNoCaption::Assign(source);
        return;
    }
    border_->Assign(other->border_.get());
    SetBorderRound(other->borderRound_);
    SetBufferedDisplay(other->BufferedDisplay());
    printMargins_ = other->printMargins_;
    printProportional_ = other->printProportional_;
    printResolution_ = other->printResolution_;
    // Margins and units are copied directly, without SetChecked; the Invalidate at the end
    // repaints once for all of them.
    margins_ = other->margins_;
    marginUnits_ = other->marginUnits_;
    SetMonochrome(other->Monochrome());
    shadow_->Assign(other->shadow_.get());
    view3D_ = other->view3D_; // without telling the listeners
    view3DOptions_->Assign(other->view3DOptions_.get());
    SetColor(other->Color());
    Invalidate();
}

// ---- properties ---------------------------------------------------------------------------------

void TCustomPlotPanel::SetBorderRound(int round) {
    if (round == borderRound_)
        return;
    borderRound_ = round;
    // During loading, Loaded applies the region instead.
    if (!InLoading())
        ApplyRoundRegion();
}

bool TCustomPlotPanel::BufferedDisplay() const {
    // Buffering and monochrome live in the canvas, not the panel, so ReplaceDrawCanvas must carry
    // them over to a new canvas.
    return drawCanvas_->GetBufferedDisplay();
}

void TCustomPlotPanel::SetBufferedDisplay(bool on) {
    drawCanvas_->SetBufferedDisplay(on);
}

bool TCustomPlotPanel::Monochrome() const {
    return drawCanvas_->GetMonochrome();
}

void TCustomPlotPanel::SetMonochrome(bool on) {
    drawCanvas_->SetMonochrome(on);
}

void TCustomPlotPanel::SetMargin(int side, int value) {
    // The side must be 0 to 3: at throws std::out_of_range for any other. SetChecked repaints only
    // when the value changes.
    SetChecked(margins_.at(static_cast<std::size_t>(side)), value);
}

void TCustomPlotPanel::SetMarginUnits(TPlotUnits units) {
    SetChecked(marginUnits_, units);
}

void TCustomPlotPanel::SetView3D(bool on) {
    if (on == view3D_)
        return;
    view3D_ = on;
    // The panel repaints before its listeners hear of the change; Assign sets view3D_ without
    // either step.
    Invalidate();
    TPlotView3DEvent event;
    NotifyListeners(event);
}

void TCustomPlotPanel::SetPlotRect(const TRect& r) {
    plotRect_ = r;
    // A fixed rectangle is left alone by CalcPlotRect and is not clamped by RecalcPlotSize;
    // SetFixedPlotRect(false) returns to the computed one.
    fixedPlotRect_ = true;
}

void TCustomPlotPanel::ReplaceDrawCanvas(std::unique_ptr<TCanvas3D> canvas) {
    if (!canvas)
        return;
    canvas->AttachCanvas(Canvas());
    if (drawCanvas_) {
        const bool enabled = repaintEnabled_;
        // While the settings are copied, any Invalidate returns without repainting; the earlier
        // value is then restored.
        repaintEnabled_ = false;
        canvas->TakeOverSettings(*drawCanvas_);
        repaintEnabled_ = enabled;
    }
    // The move assignment frees the old canvas.
    drawCanvas_ = std::move(canvas);
    if (repaintEnabled_)
        Invalidate();
}

void TCustomPlotPanel::SetCanvasBrush(TColor color, TChartBrush* brush, TColor backColor) {
    if (brush->Style() != bsSolid && color == backColor)
        color = backColor != 0 ? clBlack : clWhite;
    drawCanvas_->SelectBrushColors(brush, color, backColor);
}

TRect TCustomPlotPanel::PanelRectangle() const {
    if (Parent() != nullptr)
        return ClientRect();
    // With no parent, the rectangle comes from the control's own width and height.
    return {0, 0, Width(), Height()};
}

TPoint TCustomPlotPanel::CursorClientPos() const {
    return ScreenToClient(GetCursorPos());
}

double TCustomPlotPanel::PlotDeviceAspectRatio(TCanvas* canvas) {
    const int vertical = GetDeviceCaps(canvas->Handle(), VERTSIZE);
    if (vertical == 0)
        return 0;
    // Example: HORZSIZE 320 and VERTSIZE 240 give 1.333.
    return static_cast<double>(GetDeviceCaps(canvas->Handle(), HORZSIZE)) / vertical;
}

void TCustomPlotPanel::InitializeWidget(QWidget* widget) {
    TCustomPanelNoCaption::InitializeWidget(widget);
    // The next DrawPanel hands the options back through BeginDrawing.
    drawCanvas_->DetachView3DOptions();
}

// ---- the window's shape -------------------------------------------------------------------------

void TCustomPlotPanel::ApplyRoundRegion() {
    // The flag stops a nested call while the region is being set. The region spans the whole
    // control, border included, not only its client area.
    if (Parent() == nullptr || applyingRoundRegion_)
        return;
    applyingRoundRegion_ = true;
    if (borderRound_ > 0) {
        const TRegion round =
            TRegion::RoundRect({0, 0, Width(), Height()}, borderRound_, borderRound_);
        SetWindowRegion(&round);
    } else {
        // A round of 0 or less removes any region.
        SetWindowRegion(nullptr);
    }
    applyingRoundRegion_ = false;
}

void TCustomPlotPanel::Resize() {
    // The region follows the new Width and Height before the base class handles the resize.
    if (!InLoading() && borderRound_ > 0)
        ApplyRoundRegion();
    TCustomPanelNoCaption::Resize();
}

// ---- listeners and the mouse --------------------------------------------------------------------

TPlotEvent& TCustomPlotPanel::NotifyListeners(TPlotEvent& event) {
    if (destroying_)
        return event;
    event.Sender = this;
    const bool mouse = dynamic_cast<TPlotMouseEvent*>(&event) != nullptr;
    // Only mouse events can be stopped. The check runs after each listener: with three listeners,
    // if the second sets MouseCancelled, the third is not told.
    listeners_.Send(event, [&] { return mouse && MouseCancelled; });
    return event;
}

void TCustomPlotPanel::NotifyMouseListeners(TPanelMouseEventKind kind, TMouseButton button,
                                            TShiftState shift, int x, int y) {
    // No event is built when nobody listens.
    if (listeners_.Count() == 0)
        return;
    TPlotMouseEvent event(kind, button, shift, x, y);
    NotifyListeners(event);
}

void TCustomPlotPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The flag is reset before the base handler, so a mouse handler can cancel the press before
    // any listener hears it. MouseUp does not reset the flag, so a value left by the press or a
    // move still stands.
    MouseCancelled = false;
    TCustomPanelNoCaption::MouseDown(button, shift, x, y);
    NotifyMouseListeners(pmkDown, button, shift, x, y);
}

void TCustomPlotPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomPanelNoCaption::MouseUp(button, shift, x, y);
    NotifyMouseListeners(pmkUp, button, shift, x, y);
}

void TCustomPlotPanel::MouseMove(TShiftState shift, int x, int y) {
    MouseCancelled = false;
    TCustomPanelNoCaption::MouseMove(shift, x, y);
    // Moves are not sent in design mode, and a move always reports mbLeft as its button.
    if (listeners_.Count() > 0 && !ComponentState().Contains(csDesigning))
        NotifyMouseListeners(pmkMove, mbLeft, shift, x, y);
}

void TCustomPlotPanel::DblClick() {
    MouseCancelled = false;
    TCustomPanelNoCaption::DblClick();
    // If a double-click handler set MouseCancelled, Abort is called, ending the processing that
    // follows.
    if (MouseCancelled)
        Abort();
}

void TCustomPlotPanel::MouseLeft() {
    SetCursor(savedCursor_);
    // Any panning in progress ends when the mouse leaves.
    panningState_->Active = false;
}

void TCustomPlotPanel::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSELEAVE:
        MouseLeft();
        break;
    case WM_GETDLGCODE:
        TCustomPanelNoCaption::WndProc(message);
        // The panel receives the arrow keys itself instead of leaving them to dialog navigation.
        message.Result |= DLGC_WANTARROWS;
        return;
    case WM_ERASEBKGND:
        // The panel paints every pixel itself; it erases only when asked to.
        if (EraseBackground)
            TCustomPanelNoCaption::WndProc(message);
        // A result of 1 marks the background as handled, whether it was erased or not.
        message.Result = 1;
        return;
    default:
        break;
    }
    TCustomPanelNoCaption::WndProc(message);
    if (message.Msg == CM_SYSCOLORCHANGE)
        Invalidate();
    // Without a colour the window is see-through: its host shows where the chart draws nothing.
    if (message.Msg == CM_COLORCHANGED)
        SetTransparentWindow(Color() == clNone);
}
