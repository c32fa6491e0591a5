// What each framed class publishes, against its list: nothing missing, nothing more. Where a
// class adds to a platform class (the framed tree view publishes the platform tree view's
// properties besides its own), that class's published names count as listed; where the list is
// whole, only the names every component (Name, Tag) and every control (Left, Top, Width, Height)
// has come on top of it.
#include "controls/buttons/FrBitBtn.h"
#include "controls/buttons/FrCheckBox.h"
#include "controls/buttons/FrDialogButtons.h"
#include "controls/buttons/FrRadioButton.h"
#include "controls/common/FrFrameController.h"
#include "controls/containers/FrGroupBox.h"
#include "controls/containers/FrStatusPane.h"
#include "controls/grid/FrStringGrid.h"
#include "controls/labels/FrURLLabel.h"
#include "controls/listview/FrListView.h"
#include "controls/memo/FrMemo.h"
#include "controls/popup/FrPopupPanel.h"
#include "controls/progress/FrProgressBar.h"
#include "controls/splitter/FrSplitter.h"
#include "controls/storage/FrFormState.h"
#include "controls/storage/FrRegIniFile.h"
#include "controls/toolbar/FrSpacer.h"
#include "controls/toolbar/FrToolbar.h"
#include "controls/toolbar/FrToolbarPopupButton.h"
#include "controls/tree/FrTreeView.h"
#include "platform/classes/Properties.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/TreeView.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

using Names = std::set<std::string>;

// Turns a space-separated list into a set of names. Runs of spaces and a trailing space add no
// empty name, and repeats collapse, so lists joined by `+` may overlap freely. Empty text gives an
// empty set, which is why the default `recordedAbsent` of "" erases nothing.
Names Split(const std::string& text) {
    Names names;
    std::istringstream in(text);
    for (std::string name; in >> name;)
        names.insert(name);
    return names;
}

// Collects the names `GetPropList` reports for `cls` into a set, so their order and any repeats do
// not affect the comparison.
Names Published(TClass cls) {
    Names names;
    for (const TPropInfo* info : GetPropList(cls))
        names.insert(info->Name());
    return names;
}

// Builds the text of a failure message: the names in set order (sorted), one space between each,
// no leading or trailing space. An empty set gives "".
std::string Join(const Names& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// Chooses which names every instance has anyway when a row names no platform class. Persistent
// adds none, Component adds Name and Tag, and Control adds those plus Left, Top, Width and Height.
enum class Kind { Persistent, Component, Control };

// One class's expectation. The test merges its names with either the platform class's published
// set or the universal names of its kind, then removes the recorded absences.
struct Row {
    // The class whose published properties are compared with the list.
    TClass cls;
    Kind kind;
    // The platform class whose published names the list takes as given, or null where the list
    // is whole.
    TClass platform;
    // Space-separated names; may end in a space and may repeat names the platform set already
    // gives.
    std::string names;
    // Names of the list that this system leaves unpublished, each recorded in controls/README.md.
    const char* recordedAbsent = "";
};

// The panel's own list: its table, the platform names it publishes with them, and "the usual
// mouse, drag, dock, enter/exit, resize and click events".
const std::string kPanel =
    "Alignment AlignmentVertical BevelWidth BorderInner BorderOuter BorderSides BorderColor "
    "BorderHighlight BorderShadow BorderWidth FlatColor FlatColorAdjustment FrameController "
    "FrameControllerNotifications FullRepaint GradientColorStyle GradientColorStart "
    "GradientColorStop GradientDirection GridColor GridStyle GridXSize GridYSize Locked "
    "PaintClientArea ShowDockClientCaptions ShowGrid TextMargin TextMarginVertical Transparent "
    "VisualStyle WordWrap OnPaint "
    "Align Anchors AutoSize BiDiMode Caption Color Constraints Ctl3D DockSite DragCursor DragKind "
    "DragMode Enabled Font Padding ParentBiDiMode ParentColor ParentCtl3D ParentFont "
    "ParentShowHint PopupMenu ShowHint TabOrder TabStop UseDockManager Visible "
    "OnClick OnDblClick OnContextPopup OnMouseActivate OnMouseDown OnMouseMove OnMouseUp "
    "OnMouseWheel OnMouseEnter OnMouseLeave OnDragDrop OnDragOver OnStartDrag OnEndDrag "
    "OnDockDrop OnDockOver OnGetSiteInfo OnUnDock OnStartDock OnEndDock OnEnter OnExit OnResize "
    "OnCanResize OnConstrainedResize ";

// The same events as the tail of `kPanel`, plus OnPaint, but none of the panel's properties. It
// serves the dialog buttons row, which lists its own properties.
const std::string kPanelEvents =
    "OnClick OnDblClick OnContextPopup OnMouseActivate OnMouseDown OnMouseMove OnMouseUp "
    "OnMouseWheel OnMouseEnter OnMouseLeave OnDragDrop OnDragOver OnStartDrag OnEndDrag "
    "OnDockDrop OnDockOver OnGetSiteInfo OnUnDock OnStartDock OnEndDock OnEnter OnExit OnResize "
    "OnCanResize OnConstrainedResize OnPaint ";

// The names every framed button shares, extended by the push and glyph lists. Each string ends in
// a space because the lists are joined by `+`: without it, "Transparent" followed by "Color..."
// would read as one name, and "TransparentColor" is itself a real entry of `kGlyphButton`.
const std::string kCustomButton =
    "AlignmentVertical HotTrack HighlightColor HotTrackColor HotTrackColorType LightTextStyle "
    "TextStyle TextHighlightColor TextShadowColor TextShadowDepth ThemeAware Transparent ";

// Used as is for `TFrButton` and extended with glyph and image names for `TFrBitBtn`, both on top
// of `TCustomControl`'s published set.
const std::string kPushButton = kCustomButton +
                                "Color Alignment AllowAllUp Cancel Default DropDownOnEnter "
                                "GroupIndex Down FrameColor ModalResult ShowDownPattern "
                                "ShowFocusRect ";

// Shared by the check box and the radio button; the check box row adds State and AllowGrayed.
const std::string kGlyphButton =
    kCustomButton + "Alignment Checked CustomGlyphs UseCustomGlyphs FillColor FocusColor "
                    "FrameColor DisabledColor ReadOnly ReadOnlyColor ReadOnlyColorOnFocus "
                    "TransparentColor WinMaskColor HotTrackStyle TabOnEnter FrameController "
                    "FrameControllerNotifications ";

// Checked for both the plain and the popup tool button, each on top of `TGraphicControl`'s
// published names. Width and Height are listed here even though the platform set may already hold
// them.
const std::string kToolButton =
    "Color AllowAllUp Alignment Down DownIndex DisabledIndex HotIndex ImageIndex DropDownMenu "
    "Flat GradientColorStyle SelectionColorStart SelectionColorStop SelectionFrameColor "
    "GroupIndex Images Layout ShowCaption ToolStyle Transparent UseToolbarButtonLayout "
    "UseToolbarButtonSize UseToolbarShowCaption UseToolbarVisualStyle VisualStyle Width Height "
    "OnDropDown ";

// Used for `TFrLabel` and, with the address names added, `TFrURLLabel`, both on top of `TLabel`'s
// published set.
const std::string kLabel =
    "Color Angle Rotation CenterPoint Blinking BlinkColor BlinkIntervalOn BlinkIntervalOff "
    "BorderOuter BorderInner BorderSides BorderWidth BevelWidth BorderColor BorderHighlight "
    "BorderShadow FlatColor FlatColorAdjustment CondenseCaption FlyByEnabled FlyByColor Layout "
    "TextStyle LightTextStyle HighlightColor ShadowColor ShadowDepth TextMargin FrameController "
    "FrameControllerNotifications ";

// The framing set the memo, tree, list and grid share.
const std::string kFraming =
    "DisabledColor FocusColor FrameColor FrameController FrameControllerNotifications "
    "FrameHotColor FrameHotTrack FrameHotStyle FrameSides FrameStyle FrameVisible "
    "FramingPreference ";

// The rows the test walks. A row with a platform class gets no Name, Tag or position names from
// the test; those count only if the platform class publishes them. For example, the toolbar popup
// button row lists just FrameColor, so every other name it publishes must come from
// `TCustomControl`'s set.
const Row kRows[] = {
    {TFrRegIniFile::StaticClass(), Kind::Component, nullptr,
     "About Path PathType RegKey RegAccess SpecialFolder"},
    {TFrFormState::StaticClass(), Kind::Component, nullptr,
     "About Enabled Section RegIniFile OnSaveState OnRestoreState"},
    {TFrFrameController::StaticClass(), Kind::Component, nullptr,
     "About Color FocusColor DisabledColor ReadOnlyColor ReadOnlyColorOnFocus ParentColor "
     "FlatButtonColor FlatButtons FrameColor FrameHotColor FrameHotTrack FrameHotStyle "
     "FrameSides FrameStyle FrameVisible FramingPreference RegIniFile"},
    {TFrButton::StaticClass(), Kind::Control, TCustomControl::StaticClass(), kPushButton},
    {TFrBitBtn::StaticClass(), Kind::Control, TCustomControl::StaticClass(),
     (kPushButton + "Glyph NumGlyphs Kind Layout Margin Spacing Images ImageIndex DisabledIndex")},
    {TFrToolButton::StaticClass(), Kind::Control, TGraphicControl::StaticClass(), kToolButton},
    {TFrPopupToolButton::StaticClass(), Kind::Control, TGraphicControl::StaticClass(), kToolButton},
    {TFrCheckBox::StaticClass(), Kind::Control, TCustomControl::StaticClass(),
     (kGlyphButton + "State AllowGrayed")},
    {TFrRadioButton::StaticClass(), Kind::Control, TCustomControl::StaticClass(), kGlyphButton},
    {TFrLabel::StaticClass(), Kind::Control, TLabel::StaticClass(), kLabel},
    {TFrURLLabel::StaticClass(), Kind::Control, TLabel::StaticClass(),
     (kLabel + "URL Visited VisitedColor UnvisitedColor")},
    {TFrMemo::StaticClass(), Kind::Control, TMemo::StaticClass(),
     (kFraming + "ReadOnly ReadOnlyColor ReadOnlyColorOnFocus TabOnEnter OnLineColChange "
                 "OnClipboardChange")},
    {TFrPopupPanel::StaticClass(), Kind::Control, nullptr, (kPanel + "OnPopup OnClose")},
    {TFrPanel::StaticClass(), Kind::Control, nullptr, kPanel},
    {TFrGroupBox::StaticClass(), Kind::Control, nullptr,
     "About Align Alignment Anchors BevelWidth BiDiMode BorderColor BorderInner BorderOuter "
     "BorderSides BorderWidth Caption Color Constraints Ctl3D DockSite DragCursor DragKind "
     "DragMode Enabled FlatColor FlatColorAdjustment Font FrameControllerNotifications "
     "FrameController GradientColorStyle GradientColorStart GradientColorStop GradientDirection "
     "GroupStyle Height Padding ParentBiDiMode ParentColor ParentCtl3D ParentFont ParentShowHint "
     "PopupMenu ShowDockClientCaptions ShowHint TabOrder TabStop Transparent Visible VisualStyle "
     "OnClick OnContextPopup OnDblClick OnDockDrop OnDockOver OnDragDrop OnDragOver OnEndDock "
     "OnEndDrag OnEnter OnExit OnGetSiteInfo OnMouseActivate OnMouseDown OnMouseEnter "
     "OnMouseLeave OnMouseMove OnMouseUp OnPaint OnResize OnStartDock OnStartDrag OnUnDock"},
    {TFrToolbar::StaticClass(), Kind::Control, nullptr,
     (kPanel + "AutoResize AutoStyle Background Images Margin TopMargin Orientation RowHeight "
               "ButtonLayout ButtonWidth ButtonHeight ShowButtonCaptions ShowDivider "
               "TextOptions WrapControls CustomizeCaptions RegIniFile OnVisibleChanged")},
    {TFrSpacer::StaticClass(), Kind::Control, nullptr,
     "About Grooved Orientation Align Anchors Constraints Height Width Visible"},
    {TFrToolbarPopupButton::StaticClass(), Kind::Control, TCustomControl::StaticClass(),
     "FrameColor"},
    {TFrProgressBar::StaticClass(), Kind::Control, nullptr,
     "About Align Anchors BackColor BackColorStop BarColor BarColorStop BarStyle BevelWidth "
     "BorderColor BorderInner BorderOuter BorderWidth Constraints DragKind FlatColor "
     "FlatColorAdjustment Font FrameControllerNotifications FrameController GradientDirection "
     "Height InteriorOffset NumSegments Orientation ParentFont ParentShowHint PartsComplete "
     "Percent PopupMenu ShowHint ShowPercent ThemeAware TotalParts Visible Width OnChange "
     "OnClick OnContextPopup OnDblClick OnEndDock OnMouseActivate OnMouseDown OnMouseMove "
     "OnMouseUp OnStartDock"},
    {TFrTreeView::StaticClass(), Kind::Control, TTreeView::StaticClass(),
     (kFraming + "About AutoExpand AutoSelect PathDelimiter RightClickSelect SelectionPen "
                 "OnNodeContextMenu Color TabStop ParentColor")},
    {TFrListView::StaticClass(), Kind::Control, TListView::StaticClass(),
     (kFraming + "About AlphaSortAll EditOnRowClick FillLastColumn HeaderDefaultDrawing "
                 "HeaderSortDisplayMode OnCheckStateChanging OnCheckStateChange OnDrawHeader "
                 "OnItemContextMenu Color TabStop")},
    {TFrStringGrid::StaticClass(), Kind::Control, TStringGrid::StaticClass(),
     // The platform grid's border style and 3-D look, which this platform's string grid does
     // not publish itself.
     (kFraming + "About Color DefaultColWidth DefaultRowHeight Height Width LineColor "
                 "FixedLineColor BorderStyle Ctl3D")},
    {TFrStatusPane::StaticClass(), Kind::Control, nullptr,
     "About BorderWidth FillColor FlatColor FlatColorAdjustment FrameStyle "
     "FrameControllerNotifications FrameController ParentFillColor Transparent Align Anchors "
     "Color Constraints DragCursor DragKind DragMode Enabled Font Height ParentColor ParentFont "
     "ParentShowHint PopupMenu ShowHint Visible Width OnClick OnContextPopup OnDblClick "
     "OnDragDrop OnDragOver OnStartDrag OnEndDrag OnStartDock OnEndDock OnMouseActivate "
     "OnMouseDown OnMouseMove OnMouseUp OnMouseWheel OnMouseEnter OnMouseLeave "
     "Alignment AutoHint AutoSize Blinking BlinkColor BlinkIntervalOff BlinkIntervalOn Caption "
     "CaptionOffset DefaultWidth"},
    {TFrDialogButtons::StaticClass(), Kind::Control, nullptr,
     (kPanelEvents +
      "ActionOk ActionCancel ActionHelp Align ButtonColor ButtonFrameColor CaptionOk "
      "CaptionCancel CaptionHelp EnableOk EnableCancel EnableHelp HotTrack HighlightColor "
      "HotTrackColor HotTrackColorType CancelCancel OKDefault ModalResultOk ModalResultCancel "
      "ModalResultHelp ShowDivider ShowGlyphs ShowOKButton ShowCancelButton ShowHelpButton "
      "WidthOk WidthCancel WidthHelp OnClickOk OnClickCancel OnClickHelp "
      "Color Ctl3D DragCursor DragMode Font FullRepaint GradientColorStyle GradientColorStart "
      "GradientColorStop GradientDirection Height Locked ParentColor ParentFont ParentShowHint "
      "PopupMenu ShowHint TabOrder TabStop Visible VisualStyle")},
    {TFrSplitterPane::StaticClass(), Kind::Control, nullptr,
     "Visible Color BorderColor BorderOuter BorderInner BorderWidth FlatColor "
     "FlatColorAdjustment TabStop ShowDockClientCaptions Padding OnContextPopup"},
    {TFrSplitter::StaticClass(), Kind::Control, nullptr,
     "Orientation Position Percent PercentMin PercentMax UsePercent MarginMin MarginMax "
     "FixedPane SplitterWidth SplitterStyle RealTimeDrag LockBar SelectedPane UpperLeft "
     "LowerRight HotSpotVisible HotSpotColor HotSpotDotColor HotSpotFrameColor HotSpotHighlight "
     "HotSpotIgnoreMargins HotSpotDirection HotSpotSizePercent GradientColorAdjustment "
     "GradientPath BorderInner BorderOuter BorderSides BorderWidth ParentColor Transparent "
     "OnChange OnChanging OnHotSpotClick OnULGetSiteInfo OnULDockOver OnULDockDrop OnULUnDock "
     "OnLRGetSiteInfo OnLRDockOver OnLRDockDrop OnLRUnDock "
     "Align Anchors BevelWidth BorderColor BorderHighlight BorderShadow Color Constraints "
     "Enabled FlatColor FlatColorAdjustment FullRepaint GradientColorStyle GradientColorStart "
     "GradientColorStop GradientDirection Height Width Locked ParentShowHint PopupMenu ShowHint "
     "TabOrder TabStop Visible VisualStyle "
     "OnClick OnDblClick OnMouseDown OnMouseMove OnMouseUp OnMouseWheel OnMouseEnter "
     "OnMouseLeave OnEnter OnExit OnResize OnCanResize OnConstrainedResize"},
    {TFrPaneData::StaticClass(), Kind::Persistent, nullptr,
     "BorderColor BorderInner BorderOuter BorderWidth Color FlatColor FlatColorAdjustment "
     "DockSite ShowDockClientCaptions Visible Padding"},
    {TFrCustomizeCaptions::StaticClass(), Kind::Persistent, nullptr,
     "Title Hint Close MoveUp MoveDown TextOptions NoTextLabels ShowTextLabels "
     "SelectiveTextOnRight"},
};

// For each row, builds the expected set, takes the actual one, and reports the two set
// differences. The result is set equality, but the message names each offending property.
TEST(FramedPublishedTest, EachClassPublishesItsListNothingMoreNothingLess) {
    for (const Row& row : kRows) {
        // Labels failures with the class name, since every row's expectations run inside this one
        // loop.
        SCOPED_TRACE(row.cls->ClassName());
        // Repeated names across joined lists collapse here, so a name listed twice is expected
        // once.
        Names expected = Split(row.names);
        // With a platform class, its whole published set counts as listed. `kind` is not consulted
        // in this branch, so the universal names are added only if the platform class publishes
        // them itself.
        if (row.platform != nullptr) {
            // Takes the platform class's published names as given, whatever they are.
            const Names given = Published(row.platform);
            expected.insert(given.begin(), given.end());
        } else if (row.kind != Kind::Persistent) {
            // Reached only for rows without a platform class whose kind is Component or Control;
            // Persistent rows such as `TFrPaneData` get nothing added and must list everything.
            expected.insert({"Name", "Tag"});
            // Position and size names apply only to controls; a Component row such as the frame
            // controller would fail if it published them unlisted.
            if (row.kind == Kind::Control)
                expected.insert({"Left", "Top", "Width", "Height"});
        }
        // Runs after every addition, so a recorded absence can drop a name from the row's own
        // list, the platform set or the universal names alike. With the default "" no name is
        // removed.
        for (const std::string& name : Split(row.recordedAbsent))
            expected.erase(name);

        // The class under test is read the same way as the platform class, so inherited names are
        // treated alike on both sides.
        const Names actual = Published(row.cls);
        // `missing` collects listed names the class does not publish; `beyond` collects published
        // names the list does not give.
        Names missing, beyond;
        // Expected minus actual. For example, if a row lists OnMouseWheel and the class lacks it,
        // OnMouseWheel lands in `missing`.
        for (const std::string& name : expected)
            if (actual.count(name) == 0)
                missing.insert(name);
        // Actual minus expected: anything published that neither the list, the platform set nor
        // the universal names account for.
        for (const std::string& name : actual)
            if (expected.count(name) == 0)
                beyond.insert(name);
        // `EXPECT` rather than `ASSERT`, so both differences are reported and the loop goes on to
        // the remaining rows after a failure.
        EXPECT_TRUE(missing.empty()) << "missing: " << Join(missing);
        // An unlisted published name fails the test just as a missing one does: the list must be
        // exact in both directions.
        EXPECT_TRUE(beyond.empty()) << "beyond the list: " << Join(beyond);
    }
}

} // namespace
