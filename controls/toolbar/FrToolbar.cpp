/*
 * Lays a panel's child controls out in rows, or in columns for a vertical bar, in the order of its
 * own control list. The list is saved by name as ToolbarControls and matched to the children again
 * in Loaded. Each layout setter stores its value and calls PositionControls. Button settings reach
 * the children as messages. A TextOptions preset sets several of them at once, and a bit mask
 * keeps those a description already set while it was read. A bar that does not wrap shows a
 * chevron button when its last control is cut off, and AutoStyle ties the borders to the
 * alignment.
 */
#include "controls/toolbar/FrToolbar.h"
#include "controls/paint/FrBitmaps.h"
#include "controls/paint/FrThemeElements.h"

#include "controls/storage/FrRegIniFile.h"
#include "controls/toolbar/FrSpacer.h"
#include "controls/toolbar/FrToolbarPopupButton.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

#include <algorithm>
#include <cctype>

namespace {

// Compares the lengths first, then each byte through tolower; the cast to unsigned char keeps
// tolower defined for bytes above 127.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Property names of the nine customisation texts, matched by index with the defaults in
// kCaptionTexts; the two arrays and the loops over 9 must keep the same order and count.
const char* const kCaptionNames[9] = {"Title",        "Hint",           "Close",
                                      "MoveUp",       "MoveDown",       "TextOptions",
                                      "NoTextLabels", "ShowTextLabels", "SelectiveTextOnRight"};
const char* const kCaptionTexts[9] = {"Customize Toolbar",
                                      "Uncheck to hide control",
                                      "Close",
                                      "Move Up",
                                      "Move Down",
                                      "Text Options",
                                      "No text labels",
                                      "Show text labels",
                                      "Selective text on right"};

} // namespace

// ---- the control list ---------------------------------------------------------------------------

int TFrToolbarControlList::EntryIndex(const TControl* control) const {
    // A linear search by pointer; it gives -1 when the control is not listed.
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].Control == control)
            return i;
    return -1;
}

// at() throws std::out_of_range for a bad index. A live control gives its current name, so a
// rename after joining shows here; the stored Name serves only entries without a control.
std::string TFrToolbarControlList::EntryName(int index) const {
    const TFrToolbarControl& entry = entries_.at(index);
    return entry.Control != nullptr ? entry.Control->Name() : entry.Name;
}

// Decides whether ToolbarControls is written at all.
bool TFrToolbarControlList::HasNamedEntry() const {
    for (int i = 0; i < Count(); ++i)
        if (!EntryName(i).empty())
            return true;
    return false;
}

// The match ignores case and the first one wins; an entry with an empty name matches only an empty
// name.
int TFrToolbarControlList::EntryIndexByName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(EntryName(i), name))
            return i;
    return -1;
}

// Keeps each control at most once. A new one goes to the end, so it is laid out last, and its name
// is recorded as it is at that moment.
int TFrToolbarControlList::EnsureEntry(TControl* control) {
    const int i = EntryIndex(control);
    if (i >= 0)
        return i;
    entries_.push_back({control, control->Name()});
    return Count() - 1;
}

// Makes a placeholder entry without a control; the layout passes skip such entries.
int TFrToolbarControlList::EnsureNamedEntry(const std::string& name) {
    const int i = EntryIndexByName(name);
    if (i >= 0)
        return i;
    entries_.push_back({nullptr, name});
    return Count() - 1;
}

// Returns the index the control had, or -1; callers lay out again only when something was removed.
int TFrToolbarControlList::DropEntry(const TControl* control) {
    const int i = EntryIndex(control);
    if (i >= 0)
        entries_.erase(entries_.begin() + i);
    return i;
}

int TFrToolbarControlList::DropNamedEntry(const std::string& name) {
    const int i = EntryIndexByName(name);
    if (i >= 0)
        entries_.erase(entries_.begin() + i);
    return i;
}

void TFrToolbarControlList::BindLoadedNames(TComponent* owner) {
    // Appends the children not listed yet, or (named == false) only those without a name.
    auto appendChildren = [this](bool named) {
        for (int i = 0; i < toolbar_->ControlCount(); ++i) {
            TControl* child = toolbar_->Controls(i);
            if (child != static_cast<TControl*>(toolbar_->Chevron()) &&
                (named || child->Name().empty()))
                EnsureEntry(child);
        }
    };
    // When no list was read, every child but the chevron is appended in child order, after those
    // already listed.
    if (!HasLoadedNames) {
        appendChildren(true);
        return;
    }
    bool changed = false;
    // Stored names come in saved order. A name not found in the owner, or not naming a control, is
    // skipped. One found on this bar is listed, and one found elsewhere is dropped from the list
    // and marks a change.
    for (const std::string& name : LoadedNames) {
        auto* control =
            owner != nullptr ? dynamic_cast<TControl*>(owner->FindComponent(name)) : nullptr;
        if (control == nullptr)
            continue;
        if (control->Parent() == toolbar_) {
            EnsureEntry(control);
        } else {
            DropNamedEntry(name);
            changed = true;
        }
    }
    // A child without a name cannot be listed by name, so it is appended even when no name was
    // dropped: left out, it came back out of the layout.
    appendChildren(changed);
    // Cleared so that a later load starts with no stored list.
    LoadedNames.clear();
    HasLoadedNames = false;
}

// ---- customisation texts ------------------------------------------------------------------------

TFrCustomizeCaptions::TFrCustomizeCaptions() {
    for (int i = 0; i < 9; ++i)
        Texts[i] = kCaptionTexts[i];
}

void TFrCustomizeCaptions::DeclareProperties(TPropertyList& p) {
    using C = TFrCustomizeCaptions;
    for (int i = 0; i < 9; ++i)
        p.AddFn<C>(
             kCaptionNames[i], [i](C* c) { return c->Texts[i]; },
             [i](C* c, std::string v) {
                 c->Texts[i] = std::move(v);
                 c->Changed = true;
             })
            .NoDefaultValue() // once changed, all nine are written, empty ones included
            .Stored(&C::IsChanged);
}

bool TFrCustomizeCaptions::IsChanged() const {
    return Changed;
}

// Copies all nine texts and marks them changed even when they are equal; any other source goes to
// the base Assign.
void TFrCustomizeCaptions::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TFrCustomizeCaptions*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    for (int i = 0; i < 9; ++i)
        Texts[i] = other->Texts[i];
    Changed = true;
}

// ---- the tool bar -------------------------------------------------------------------------------

TFrToolbar::TFrToolbar(TComponent* owner)
    : TFrCustomPanel(owner), background_(std::make_unique<TBitmap>()),
      captions_(std::make_unique<TFrCustomizeCaptions>()) {
    // Calls the panel's setters directly, not the bar's own, which turn AutoStyle off for a
    // differing border; this gives the 32-pixel top bar with a groove on top that ApplyAutoStyle
    // gives alTop with a divider.
    TFrCustomPanel::SetBorderInner(fsNone);
    TFrCustomPanel::SetBorderOuter(fsGroove);
    TFrCustomPanel::SetBorderSides(TSides{sdTop});
    SetBorderWidth(0);
    TFrCustomPanel::SetAlign(alTop);
    SetBounds(Left(), Top(), 32, 32);
    SetShowDockClientCaptions(false);
    SetFullRepaint(false);
    // A change to the background bitmap invalidates the bar; a change to the image list repaints
    // it.
    background_->OnChange = [this](TObject*) { Invalidate(); };
    imagesLink_.OnChange = [this](TCustomImageList*) { Repaint(); };
}

TFrToolbar::~TFrToolbar() {
    // Unregisters the change link that SetImages attached to the list.
    if (Images() != nullptr)
        Images()->UnRegisterChanges(&imagesLink_);
}

void TFrToolbar::DeclareProperties(TPropertyList& p) {
    using C = TFrToolbar;
    // Align, Height and Width go through lambdas, so the bar's own SetAlign runs with its auto
    // style and auto resize; the 32-pixel defaults match the constructor.
    p.AddFn<C>(
         "Align", [](C* c) { return c->Align(); }, [](C* c, TAlign v) { c->SetAlign(v); })
        .Default(alTop);
    p.Add("AutoResize", &C::AutoResize, &C::SetAutoResize).Default(true);
    p.Add("AutoStyle", &C::AutoStyle, &C::SetAutoStyle).Default(true);
    p.Add("Background", &C::Background, &C::SetBackground);
    p.Add("Images", &C::Images, &C::SetImages);
    p.Add("Margin", &C::Margin, &C::SetMargin).Default(4);
    p.Add("TopMargin", &C::TopMargin, &C::SetTopMargin).Default(2);
    p.Add("Orientation", &C::Orientation, &C::SetOrientation).Default(orHorizontal);
    p.Add("RowHeight", &C::RowHeight, &C::SetRowHeight).Default(25);
    p.Add("ButtonLayout", &C::ButtonLayout, &C::SetButtonLayout).Default(blGlyphLeft);
    p.Add("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth).Default(25);
    p.Add("ButtonHeight", &C::ButtonHeight, &C::SetButtonHeight).Default(25);
    p.Add("ShowButtonCaptions", &C::ShowButtonCaptions, &C::SetShowButtonCaptions).Default(false);
    p.Add("ShowDivider", &C::ShowDivider, &C::SetShowDivider).Default(true);
    p.Add("TextOptions", &C::TextOptions, &C::SetTextOptions).Default(ttoNoTextLabels);
    p.Add("WrapControls", &C::WrapControls, &C::SetWrapControls).Default(true);
    p.Add("CustomizeCaptions", &C::CustomizeCaptions, &C::SetCustomizeCaptions);
    p.Add("RegIniFile", &C::RegIniFile, &C::SetRegIniFile);
    p.Add("OnVisibleChanged", &C::OnVisibleChanged);
    // Always stored: they follow the alignment when AutoStyle is on.
    p.Add("BorderInner", &C::BorderInner, &C::SetBorderInner).NoDefaultValue();
    p.Add("BorderOuter", &C::BorderOuter, &C::SetBorderOuter).NoDefaultValue();
    p.Add("BorderSides", &C::BorderSides, &C::SetBorderSides).NoDefaultValue();
    p.Add("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).NoDefaultValue();
    p.Add("FullRepaint", &C::FullRepaint, &C::SetFullRepaint).Default(false);
    p.Add("ShowDockClientCaptions", &C::ShowDockClientCaptions, &C::SetShowDockClientCaptions)
        .Default(false);
    p.Add("GradientColorStyle", &C::GradientColorStyle, &C::SetGradientColorStyle)
        .Default(gcsSystem);
    p.Add("VisualStyle", &C::VisualStyle, &C::SetVisualStyle).Default(vsWinXP);
    p.AddFn<C>(
         "Height", [](C* c) { return c->Height(); }, [](C* c, int v) { c->SetHeight(v); })
        .Default(32);
    p.AddFn<C>(
         "Width", [](C* c) { return c->Width(); }, [](C* c, int v) { c->SetWidth(v); })
        .Default(32);
}

void TFrToolbar::DefineProperties(TFiler* filer) {
    TFrCustomPanel::DefineProperties(filer);
    // ToolbarControls keeps the layout order as a list of identifiers, written only while some
    // entry has a name.
    filer->DefineProperty(
        "ToolbarControls",
        [this](TReader* r) {
            // Reading replaces any earlier names and sets HasLoadedNames; the names are matched to
            // controls only in Loaded, through BindLoadedNames.
            controls_.LoadedNames.clear();
            controls_.HasLoadedNames = true;
            r->ReadListBegin();
            while (!r->EndOfList())
                controls_.LoadedNames.push_back(r->ReadIdent());
            r->ReadListEnd();
        },
        [this](TWriter* w) {
            // Each control's name as it is now: a control renamed after it joined the bar
            // (or named only then) was written under its old (or an empty) name, dropped
            // from the list when read back, and an empty name made the text form fail.
            w->WriteListBegin();
            // Entries without a name are skipped, so the written list can be shorter than the
            // layout.
            for (int i = 0; i < controls_.Count(); ++i)
                if (!controls_.EntryName(i).empty())
                    w->WriteIdent(controls_.EntryName(i));
            w->WriteListEnd();
        },
        controls_.HasNamedEntry());
}

// ---- setters ------------------------------------------------------------------------------------

void TFrToolbar::SetAlign(TAlign v) {
    if (v == Align())
        return;
    // The borders follow the new alignment before the panel takes it.
    if (autoStyle_)
        ApplyAutoStyle(v);
    TFrCustomPanel::SetAlign(v);
    // Mended: not while a description is read, which gives the size before the alignment; see
    // controls/README.md (a bar that does not size itself lost its stored size to 32 pixels).
    if (autoResize_ && !InLoading()) {
        // The bar's thickness across its alignment returns to 32: the width for a side bar, and
        // the height for every other alignment, alNone and alClient included.
        if (v == alLeft || v == alRight)
            SetWidth(32);
        else
            SetHeight(32);
    }
    PositionControls();
}

void TFrToolbar::SetAutoResize(bool v) {
    autoResize_ = CheckAutoResize(v);
    PositionControls();
}

bool TFrToolbar::CheckAutoResize(bool value) const {
    // Inside a TPageScroller or TToolbar parent, found by class name regardless of case,
    // AutoResize is refused.
    if (value && Parent() != nullptr) {
        const std::string& name = Parent()->ClassName();
        if (SameText(name, "TPageScroller") || SameText(name, "TToolbar"))
            return false;
    }
    return value;
}

void TFrToolbar::SetParent(TWinControl* parent) {
    TFrCustomPanel::SetParent(parent);
    // Moved under such a parent, the bar loses AutoResize; moved out again, it stays off.
    autoResize_ = CheckAutoResize(autoResize_);
}

void TFrToolbar::SetBackground(TBitmap* v) {
    // Copies the bitmap's content into the bar's own; no pointer to v is kept.
    background_->Assign(v);
    Invalidate();
}

void TFrToolbar::SetImages(TCustomImageList* v) {
    // A bar being destroyed is not painted again.
    if (imagesLink_.Attach(v, this) && !InDestruction())
        Repaint();
}

void TFrToolbar::SetMargin(int v) {
    if (v == margin_)
        return;
    margin_ = v;
    PositionControls();
}

void TFrToolbar::SetTopMargin(int v) {
    if (v == topMargin_)
        return;
    topMargin_ = v;
    PositionControls();
}

void TFrToolbar::SetOrientation(TOrientation v) {
    if (v == orientation_)
        return;
    orientation_ = v;
    // Spacers on the bar take the new orientation before the layout runs.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* spacer = dynamic_cast<TFrSpacer*>(Controls(i)))
            spacer->SetOrientation(v);
    PositionControls();
}

void TFrToolbar::SetRowHeight(int v) {
    // Noted before the equality test, so a stored value equal to the current one still counts as
    // read for SetTextOptions.
    NoteRead(kReadRowHeight);
    if (v == rowHeight_)
        return;
    rowHeight_ = v;
    PositionControls();
}

void TFrToolbar::SetWrapControls(bool v) {
    if (v == wrapControls_)
        return;
    wrapControls_ = v;
    // Mended: a bar that wraps shows no chevron (see controls/README.md); the layout alone
    // leaves a chevron it showed before in place.
    if (v)
        ShowChevron(false);
    PositionControls();
}

void TFrToolbar::ButtonSettingChanged(unsigned message) {
    // Tells the buttons through the message; any such change not made by SetTextOptions turns the
    // text options to ttoCustom.
    NotifyControls(message);
    if (!updatingTextOptions_)
        textOptions_ = ttoCustom;
}

void TFrToolbar::SetShowButtonCaptions(bool v) {
    NoteRead(kReadCaptions);
    if (v == showButtonCaptions_)
        return;
    showButtonCaptions_ = v;
    ButtonSettingChanged(CM_FRTOOLBARCAPTIONS);
}

void TFrToolbar::SetButtonLayout(TButtonLayout v) {
    NoteRead(kReadLayout);
    if (v == buttonLayout_)
        return;
    buttonLayout_ = v;
    ButtonSettingChanged(CM_FRTOOLBARLAYOUT);
}

void TFrToolbar::SetButtonWidth(int v) {
    NoteRead(kReadWidth);
    if (v == buttonWidth_)
        return;
    buttonWidth_ = v;
    ButtonSettingChanged(CM_FRTOOLBARSIZE);
}

void TFrToolbar::SetButtonHeight(int v) {
    NoteRead(kReadHeight);
    if (v == buttonHeight_)
        return;
    buttonHeight_ = v;
    ButtonSettingChanged(CM_FRTOOLBARSIZE);
}

void TFrToolbar::SetShowDivider(bool v) {
    if (v == showDivider_)
        return;
    showDivider_ = v;
    // Uses the base setter, so toggling the divider leaves AutoStyle on.
    TFrCustomPanel::SetBorderOuter(v ? fsGroove : fsNone);
    Invalidate();
}

void TFrToolbar::SetTextOptions(TFrToolbarTextOptions v) {
    if (v == textOptions_)
        return;
    // Read from a description it leaves the button settings and RowHeight read before it as
    // they were read: they are stored themselves and come first, and a row height changed after
    // the text options was put back to the preset's (50 came back as 40). Those not read take
    // the preset, as the program's own descriptions (TextOptions alone) need.
    const TButtonLayout layout = buttonLayout_;
    const int width = buttonWidth_, height = buttonHeight_, rowHeight = rowHeight_;
    const bool captions = showButtonCaptions_;
    const unsigned read = InLoading() ? readWhileLoading_ : 0;
    // The flag stops ButtonSettingChanged from switching to ttoCustom; Reset clears it on every
    // return, including ttoCustom's.
    updatingTextOptions_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{updatingTextOptions_};
    textOptions_ = v;
    // ttoCustom only records the choice and changes no setting.
    if (v == ttoCustom)
        return;
    // The presets are: ShowTextLabels puts the glyph on top at 60 by 40 with captions;
    // SelectiveTextOnRight puts it left at 60 by 25 with captions; NoTextLabels puts it left at 25
    // by 25 without captions.
    SetButtonLayout(v == ttoShowTextLabels ? blGlyphTop : blGlyphLeft);
    const bool labels = v == ttoShowTextLabels || v == ttoSelectiveTextOnRight;
    SetButtonSizes(labels ? 60 : 25, v == ttoShowTextLabels ? 40 : 25, labels);
    // While loading, settings the description already set are put back; e.g. a stored RowHeight of
    // 50 read before ttoShowTextLabels ends as 50, not 40.
    if (read & kReadLayout)
        SetButtonLayout(layout);
    if (read & kReadWidth)
        SetButtonWidth(width);
    if (read & kReadHeight)
        SetButtonHeight(height);
    if (read & kReadCaptions)
        SetShowButtonCaptions(captions);
    if (read & kReadRowHeight)
        SetRowHeight(rowHeight);
}

void TFrToolbar::NoteRead(unsigned setting) {
    // Bits collect only while loading, and Loaded clears them.
    if (InLoading())
        readWhileLoading_ |= setting;
}

void TFrToolbar::SetButtonSizes(int width, int height, bool showCaptions) {
    SetShowButtonCaptions(showCaptions);
    SetButtonWidth(width);
    SetButtonHeight(height);
    // The row height follows the button size across rows: the width for a vertical bar and the
    // height otherwise, e.g. 60 for a vertical bar with text labels.
    SetRowHeight(orientation_ == orVertical ? width : height);
}

void TFrToolbar::SetAutoStyle(bool v) {
    if (v == autoStyle_)
        return;
    autoStyle_ = v;
    // Switched on in code, the bar takes its alignment's borders at once: it kept borders set
    // before, wrote them, and came back with the alignment's, which the end of loading applies.
    if (v && !InLoading())
        ApplyAutoStyle(Align());
}

void TFrToolbar::SetRegIniFile(TFrRegIniFile* v) {
    if (v == regIniFile_)
        return;
    // The old file's free notification is removed and the new one's registered, so Notification
    // clears regIniFile_ when that file is freed.
    if (regIniFile_ != nullptr)
        regIniFile_->RemoveFreeNotification(this);
    regIniFile_ = v;
    if (v != nullptr)
        v->FreeNotification(this);
}

void TFrToolbar::SetBorderInner(TFrameStyleEx v) {
    // A differing border set outside loading turns AutoStyle off; one read from a description does
    // not, and Loaded then puts the alignment's borders back if AutoStyle is on.
    if (v != BorderInner() && !InLoading())
        autoStyle_ = false;
    TFrCustomPanel::SetBorderInner(v);
}
void TFrToolbar::SetBorderOuter(TFrameStyleEx v) {
    if (v != BorderOuter() && !InLoading())
        autoStyle_ = false;
    TFrCustomPanel::SetBorderOuter(v);
}
void TFrToolbar::SetBorderSides(TSides v) {
    if (v != BorderSides() && !InLoading())
        autoStyle_ = false;
    TFrCustomPanel::SetBorderSides(v);
}

void TFrToolbar::SetGradientColorStyle(TFrGradientColorStyle v) {
    if (v == GradientColorStyle())
        return;
    TFrCustomPanel::SetGradientColorStyle(v);
    // The buttons pick up the new style through the message.
    NotifyControls(CM_FRTOOLBARSTYLE);
}

void TFrToolbar::SetVisualStyle(TFrVisualStyle v) {
    if (v == VisualStyle())
        return;
    TFrCustomPanel::SetVisualStyle(v);
    NotifyControls(CM_FRTOOLBARSTYLE);
}

void TFrToolbar::ApplyAutoStyle(TAlign align) {
    TFrCustomPanel::SetBorderInner(fsNone);
    TFrCustomPanel::SetBorderOuter(showDivider_ ? fsGroove : fsNone);
    // The divider runs along one side: left for alLeft, right for alRight, bottom for alBottom,
    // and top for any other alignment.
    TSides sides{sdTop};
    if (align == alLeft)
        sides = TSides{sdLeft};
    else if (align == alRight)
        sides = TSides{sdRight};
    else if (align == alBottom)
        sides = TSides{sdBottom};
    TFrCustomPanel::SetBorderSides(sides);
    Invalidate();
}

// ---- layout -------------------------------------------------------------------------------------

void TFrToolbar::AlignControls(TControl* changed, TRect& rect) {
    // A child moved or sized outside loading joins the list if it is not there yet, but the
    // chevron never does; the rect argument is not used.
    if (!InLoading() && changed != nullptr && changed->Parent() == this &&
        changed != static_cast<TControl*>(chevron_))
        controls_.EnsureEntry(changed);
    PositionControls();
    PlaceChevron();
    (void)rect;
}

void TFrToolbar::PlaceChevron() {
    // The chevron is placed only on a horizontal bar that does not wrap: on the right edge, full
    // height, in front of the controls.
    if (InLoading() || chevron_ == nullptr || !chevronShown_ || wrapControls_ ||
        orientation_ != orHorizontal)
        return;
    chevron_->SetBounds(Width() - TFrToolbarPopupButton::ChevronWidth, 0,
                        TFrToolbarPopupButton::ChevronWidth, Height());
    chevron_->SetVisible(true);
    chevron_->BringToFront();
}

void TFrToolbar::ShowChevron(bool show) {
    // Nothing happens when the shown state is unchanged, unless the chevron is to show and was
    // freed (Notification clears chevron_); in that case a new one is made.
    if (show == chevronShown_ && (chevron_ != nullptr || !show))
        return;
    chevronShown_ = show;
    if (show && chevron_ == nullptr) {
        // The new chevron is owned by the bar and takes its design state and a frame colour
        // derived from the flat colour.
        chevron_ = new TFrToolbarPopupButton(this);
        chevron_->SetDesigning(ComponentState().Contains(csDesigning));
        chevron_->SetParent(this);
        chevron_->SetFrameColor(AdjustColorLightness(FlatColor(), FlatColorAdjustment()));
    }
    if (chevron_ != nullptr)
        chevron_->SetVisible(show);
    PlaceChevron();
    Invalidate();
}

void TFrToolbar::PositionControls() {
    // Skipped while loading, since Loaded lays out once afterwards, and during destruction.
    // positioning_ makes a nested call, as from AlignControls while controls move, return at once;
    // Reset clears it on every exit.
    if (InLoading() || positioning_ || InDestruction())
        return;
    positioning_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{positioning_};
    if (orientation_ == orHorizontal)
        PositionHorizontally();
    else
        PositionVertically();
}

bool TFrToolbar::TakesRoom(const TControl* c) const {
    // While the bar is being designed its invisible controls are laid out too.
    return c != nullptr && (c->Visible() || ComponentState().Contains(csDesigning));
}

bool TFrToolbar::CutOff(const TControl* c) const {
    // Example: on a bar 200 wide with margin 4, a control at 180 that is 25 wide ends at 205, past
    // 196, and counts as cut off.
    if (c->Left() + c->Width() > Width() - margin_)
        return true;
    // A mirrored row runs out of room at the left edge.
    return c->UseRightToLeftAlignment() && c->Left() < margin_;
}

void TFrToolbar::PositionHorizontally() {
    // The chevron is judged from where the last listed control stands before this pass; if the
    // last entry is a placeholder without a control, the chevron is hidden.
    if (!wrapControls_ && controls_.Count() > 0) {
        const TControl* last = controls_.Items(controls_.Count() - 1).Control;
        ShowChevron(last != nullptr && CutOff(last));
    }
    // Rows count from 1; rowHeightNow_ is the step between rows that PositionControl uses.
    int x = margin_, maximum = 0, row = 1;
    rowHeightNow_ = RowHeightOf(1);
    for (int i = 0; i < controls_.Count(); ++i) {
        TControl* c = controls_.Items(i).Control;
        if (!TakesRoom(c))
            continue;
        // A wrap comes before a control that would pass the right margin; i > 0 keeps the first
        // listed control on row 1 even when it is too wide.
        if (i > 0 && wrapControls_ && Width() - margin_ < x + c->Width()) {
            x = margin_;
            ++row;
            rowHeightNow_ = RowHeightOf(row);
        }
        PositionControl(i, row, x);
        // x has already been advanced past the control, so maximum is the farthest right edge;
        // with margin 4 and two 25-pixel buttons, x and maximum end at 54.
        maximum = std::max(maximum, x);
    }
    if (!autoResize_)
        return;
    // A side bar takes its width from the controls (4 + 54 = 58 in the example). Top, bottom and
    // unaligned bars take rowHeight_ per row plus two top margins, e.g. 25 × 2 + 4 = 54 for two
    // rows; alClient is left as it is.
    if ((Align() == alLeft || Align() == alRight) && maximum != 0)
        AutoSizeTo(margin_ + maximum, Height());
    else if (Align() == alNone || Align() == alTop || Align() == alBottom)
        AutoSizeTo(Width(), rowHeight_ * row + 2 * topMargin_);
}

void TFrToolbar::PositionVertically() {
    // The same scheme turned on its side: columns step by rowHeightNow_, and y advances by the
    // control heights.
    int y = margin_, maximum = 0, column = 1;
    rowHeightNow_ = RowHeightOf(1);
    for (int i = 0; i < controls_.Count(); ++i) {
        TControl* c = controls_.Items(i).Control;
        if (!TakesRoom(c))
            continue;
        if (i > 0 && wrapControls_ && Height() - margin_ < y + c->Height()) {
            y = margin_;
            ++column;
            rowHeightNow_ = RowHeightOf(column);
        }
        PositionControl(i, column, y);
        maximum = std::max(maximum, y);
    }
    if (!autoResize_)
        return;
    // A side bar is rowHeight_ per column plus one top margin plus 2 pixels wide; the other
    // alignments take their height from the controls.
    if (Align() == alLeft || Align() == alRight)
        AutoSizeTo(rowHeight_ * column + topMargin_ + 2, Height());
    else if ((Align() == alNone || Align() == alTop || Align() == alBottom) && maximum != 0)
        AutoSizeTo(Width(), margin_ + maximum);
}

void TFrToolbar::AutoSizeTo(int width, int height) {
    // An unchanged size returns at once, without invalidating.
    if (width == Width() && height == Height())
        return;
    Invalidate();
    SetBounds(Left(), Top(), width, height);
    // The parent lays its controls out again for the new size.
    if (Parent() != nullptr && Parent()->Visible())
        Parent()->Realign();
}

void TFrToolbar::PositionControl(int index, int row, int& position) {
    TControl* c = controls_.Items(index).Control;
    // Placeholders and controls being destroyed are skipped and do not advance the position.
    if (c == nullptr || c->ComponentState().Contains(csDestroying))
        return;
    if (orientation_ == orHorizontal) {
        // Centres the control vertically in its row: with rowHeightNow_ 25, topMargin_ 2,
        // rowHeight_ 25 and a 22-pixel control, top is 2 + 12 - 11 = 3 on row 1 and 28 on row 2.
        const int top = (row - 1) * rowHeightNow_ + topMargin_ + rowHeight_ / 2 - c->Height() / 2;
        // A control that mirrors its layout is placed from the right edge.
        const int left = c->UseRightToLeftAlignment() ? Width() - c->Width() - position : position;
        // Example: position 4 on a 200-wide bar puts a mirrored 25-wide control at 171.
        c->SetBounds(left, top, c->Width(), c->Height());
        position += c->Width();
    } else {
        // Columns centre their controls the same way, with margin_ in place of topMargin_.
        const int left = (row - 1) * rowHeightNow_ + margin_ + rowHeight_ / 2 - c->Width() / 2;
        c->SetBounds(left, position, c->Width(), c->Height());
        position += c->Height();
    }
}

void TFrToolbar::Loaded() {
    // The read mask is cleared first, so settings made from here on are not taken for stored ones.
    readWhileLoading_ = 0;
    TFrCustomPanel::Loaded();
    // The order is: names bound to children, then one layout, then the alignment's borders over
    // any stored ones when AutoStyle is on.
    controls_.BindLoadedNames(Owner());
    PositionControls();
    if (autoStyle_)
        ApplyAutoStyle(Align());
}

void TFrToolbar::Notification(TComponent* component, TOperation operation) {
    TFrCustomPanel::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Freed components are forgotten: the settings file, the chevron (made again when it is next
    // shown) and the image list.
    if (component == regIniFile_)
        regIniFile_ = nullptr;
    if (component == chevron_)
        chevron_ = nullptr;
    if (component != nullptr && component == Images())
        SetImages(nullptr);
    // A removed control leaves the list and the layout, unless the bar itself is being destroyed.
    if (InDestruction() || component == this)
        return;
    if (auto* control = dynamic_cast<TControl*>(component))
        if (controls_.DropEntry(control) >= 0)
            PositionControls();
}

void TFrToolbar::WndProc(TMessage& message) {
    // The base handles the message first, and WParam carries the control. LParam zero drops the
    // control and any other value adds it, but not while the bar or the control is loading, when
    // BindLoadedNames builds the list.
    if (message.Msg == CM_CONTROLLISTCHANGE && !InDestruction()) {
        TFrCustomPanel::WndProc(message);
        auto* control = reinterpret_cast<TControl*>(message.WParam);
        if (control == static_cast<TControl*>(chevron_) || control == nullptr)
            return;
        if (message.LParam == 0) {
            if (controls_.DropEntry(control) >= 0)
                PositionControls();
        } else if (!InLoading() && !control->ComponentState().Contains(csLoading)) {
            controls_.EnsureEntry(control);
            PositionControls();
        }
        return;
    }
    if (message.Msg == CM_BIDIMODECHANGED) {
        TFrCustomPanel::WndProc(message); // the children take the new mode first
        // Mirrored controls are placed from the right edge, so the layout runs again.
        if (!InLoading())
            PositionControls();
        return;
    }
    if (message.Msg == CM_VISIBLECHANGED) {
        TFrCustomPanel::WndProc(message);
        // After the base handling, the OnVisibleChanged handler, if one is set, is called with the
        // bar.
        if (OnVisibleChanged)
            OnVisibleChanged(this);
        return;
    }
    TFrCustomPanel::WndProc(message);
}

// ---- painting -----------------------------------------------------------------------------------

TPoint TFrToolbar::RepaintMarginSize() const {
    // While the chevron shows, a fixed margin replaces the panel's; otherwise the panel's margin
    // is used.
    if (orientation_ == orHorizontal && !wrapControls_ && chevronShown_)
        return TPoint{15, 1};
    return TFrCustomPanel::RepaintMarginSize();
}

void TFrToolbar::Paint() {
    if (VisualStyle() == vsWinXP && ThemeServicesEnabled()) {
        // The theme's rebar background over the whole client area: no frame, no tiling.
        PaintThemedRebarBackground(Canvas(), ClientRect());
    } else {
        TFrCustomPanel::Paint();
        PaintBackgroundTiles();
    }
    // The chevron is invalidated so that it paints again over the fresh background.
    if (chevronShown_ && chevron_ != nullptr)
        chevron_->Invalidate();
}

void TFrToolbar::PaintBackgroundTiles() {
    TBitmap* bitmap = background_.get();
    // An empty bitmap draws nothing.
    if (bitmap->Width() <= 0 || bitmap->Height() <= 0)
        return;
    TCanvas* canvas = Canvas();
    const TRect b = ShrinkByBorders(Rect(0, 0, Width(), Height()), true);
    // Uses ceiling division: a 100-pixel client width with 32-pixel tiles gives 4 columns, the
    // last one cut by the clip.
    const int columns = (ClientWidth() + bitmap->Width() - 1) / bitmap->Width();
    const int rows = (ClientHeight() + bitmap->Height() - 1) / bitmap->Height();
    // The clip to the inside of the borders is undone by RestoreDC, so later painting is not
    // clipped.
    const int saved = canvas->SaveDC();
    canvas->IntersectClipRect(b);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            canvas->Draw(b.Left + i * bitmap->Width(), b.Top + j * bitmap->Height(), bitmap);
    canvas->RestoreDC(saved);
}
