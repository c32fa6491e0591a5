/*
 * Implements the in-place cell editor and the grid window for both grid kinds. TCustomDrawGrid
 * keeps its state in data_ and hands each setter to it, then calls Changed, which re-places and
 * reloads a shown editor and repaints. The current cell moves only through FocusCell, which asks
 * data_.MoveTo, scrolls and re-shows the editor; the CanSelect hook set on data_ in the
 * constructor routes to SelectCell and so to OnSelectCell. The editor is made on the first
 * ShowEditor and loaded from GetEditText with loading_ set, so only the user's edits reach
 * SetEditText; TStringGrid overrides both to read and write its cells.
 */
#include "platform/stdctrls/Grids.h"

#include "platform/rtl/CodePage.h"
#include "platform/stdctrls/BevelFrame.h"
#include "platform/stdctrls/WidgetSupport_p.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace {

// Handled next to VK_RETURN in TCustomDrawGrid::KeyDown to open the editor.
constexpr TKeyCode kF2 = 0x71;

} // namespace

// ---- TInplaceEdit -------------------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TComponent* owner) : TEdit(owner) {
    // Null when the owner is not a grid; every forwarding step below then leaves the key or change
    // with the edit alone.
    grid_ = dynamic_cast<TCustomDrawGrid*>(owner);
    // The grid itself is the Tab stop, so Tab never lands on the editor.
    SetTabStop(false);
}

// The editor lies flat in its cell, in the colour it is given.
void TInplaceEdit::UpdateWidgetState() {
    TEdit::UpdateWidgetState();
    // Setting the frame needs the QLineEdit, which exists only once the handle does.
    if (!HandleAllocated())
        return;
    static_cast<QLineEdit*>(Handle())->setFrame(false);
    ApplyViewColors(Handle(), Color(), Font()->Color());
}

void TInplaceEdit::KeyDown(TKeyCode& key, TShiftState shift) {
    TEdit::KeyDown(key, shift);
    // A key the base handler zeroed is already consumed and goes no further.
    if (!grid_ || key == 0)
        return;
    switch (key) {
    // Vertical moves go to the grid, which moves the current cell and the editor with it; zeroing
    // the key keeps the edit from acting on it too. Left and Right stay here to move the caret.
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        grid_->KeyDown(key, shift);
        key = 0;
        break;
    case VK_ESCAPE:
    case VK_RETURN:
        // With goAlwaysShowEditor the editor stays open; the key is consumed either way.
        if (!grid_->Options().Contains(goAlwaysShowEditor))
            grid_->HideEditor();
        key = 0;
        break;
    default:
        break;
    }
}

void TInplaceEdit::KeyPress(char16_t& key) {
    // While editorMode_ is set the grid's KeyPress stops after its base handling, so this only
    // runs the grid's key filter and cannot reopen the editor.
    if (grid_)
        grid_->KeyPress(key); // the grid's OnKeyPress filters what is typed in a cell
    if (key != 0)
        TEdit::KeyPress(key);
}

void TInplaceEdit::Change() {
    TEdit::Change();
    // loading_ is set while UpdateEditor puts a cell's text in, so loading is not written back as
    // an edit; every other change goes to the current cell.
    if (grid_ && !loading_)
        grid_->SetEditText(grid_->Col(), grid_->Row(), GetText());
}

// ---- TCustomDrawGrid ----------------------------------------------------------------------------

TCustomDrawGrid::TCustomDrawGrid(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    SetTabStop(true);
    // The lambda holds this; the destructor clears it.
    data_.CanSelect = [this](int col, int row) { return SelectCell(col, row); };
}

TCustomDrawGrid::~TCustomDrawGrid() {
    // Clears the hook before the members go, so data_ keeps no callback into a grid that is being
    // destroyed.
    data_.CanSelect = nullptr;
}

void TCustomDrawGrid::DeclareProperties(TPropertyList& p) {
    // Constructed with the focus by Tab and a window colour of its own.
    p.Redeclare("ParentColor").Default(false);
    p.Redeclare("TabStop").Default(true);
    // The counts come first, so that fixed counts read later fit them.
    p.Add("ColCount", &TCustomDrawGrid::ColCount, &TCustomDrawGrid::SetColCount).Default(5);
    p.Add("RowCount", &TCustomDrawGrid::RowCount, &TCustomDrawGrid::SetRowCount).Default(5);
    // Each property below hands its value to data_, whose setters hold the range rules.
    p.Add("DefaultColWidth", &TCustomDrawGrid::DefaultColWidth,
          &TCustomDrawGrid::SetDefaultColWidth)
        .Default(64);
    p.Add("DefaultRowHeight", &TCustomDrawGrid::DefaultRowHeight,
          &TCustomDrawGrid::SetDefaultRowHeight)
        .Default(24);
    p.Add("DefaultDrawing", &TCustomDrawGrid::DefaultDrawing, &TCustomDrawGrid::SetDefaultDrawing)
        .Default(true);
    p.Add("FixedColor", &TCustomDrawGrid::FixedColor, &TCustomDrawGrid::SetFixedColor,
          TColorTypeInfo())
        .Default(clBtnFace);
    p.Add("FixedCols", &TCustomDrawGrid::FixedCols, &TCustomDrawGrid::SetFixedCols).Default(1);
    p.Add("FixedRows", &TCustomDrawGrid::FixedRows, &TCustomDrawGrid::SetFixedRows).Default(1);
    p.Add("GridLineWidth", &TCustomDrawGrid::GridLineWidth, &TCustomDrawGrid::SetGridLineWidth)
        .Default(1);
    p.Add("Options", &TCustomDrawGrid::Options, &TCustomDrawGrid::SetOptions)
        .Default(TStringGridData::DefaultOptions());
    p.Add("ScrollBars", &TCustomDrawGrid::ScrollBars, &TCustomDrawGrid::SetScrollBars)
        .Default(ssBoth);
    p.Add("OnDrawCell", &TCustomDrawGrid::OnDrawCell);
    p.Add("OnSelectCell", &TCustomDrawGrid::OnSelectCell);
    p.Add("OnGetEditText", &TCustomDrawGrid::OnGetEditText);
    p.Add("OnSetEditText", &TCustomDrawGrid::OnSetEditText);
}

void TCustomDrawGrid::Changed() {
    // Every layout setter ends here, so a shown editor follows the current cell's new rectangle
    // and text before the repaint.
    UpdateEditor();
    Invalidate();
}

void TCustomDrawGrid::SetColCount(int v) {
    // As with each setter that follows, data_ applies the value and Changed updates the editor and
    // view.
    data_.SetColCount(v);
    Changed();
}

void TCustomDrawGrid::SetRowCount(int v) {
    data_.SetRowCount(v);
    Changed();
}

void TCustomDrawGrid::SetFixedCols(int v) {
    data_.SetFixedCols(v);
    Changed();
}

void TCustomDrawGrid::SetFixedRows(int v) {
    data_.SetFixedRows(v);
    Changed();
}

void TCustomDrawGrid::SetDefaultColWidth(int v) {
    data_.SetDefaultColWidth(v);
    Changed();
}

void TCustomDrawGrid::SetDefaultRowHeight(int v) {
    data_.SetDefaultRowHeight(v);
    Changed();
}

void TCustomDrawGrid::SetColWidths(int col, int width) {
    data_.SetColWidths(col, width);
    Changed();
}

void TCustomDrawGrid::SetRowHeights(int row, int height) {
    data_.SetRowHeights(row, height);
    Changed();
}

void TCustomDrawGrid::SetGridLineWidth(int v) {
    data_.SetGridLineWidth(v);
    Changed();
}

void TCustomDrawGrid::SetOptions(TGridOptions v) {
    data_.SetOptions(v);
    // A cell that can no longer be edited closes the editor; otherwise goAlwaysShowEditor opens it
    // at once, except while loading, when FocusCell opens it on the next move.
    if (!data_.CanEditCell())
        HideEditor();
    else if (v.Contains(goAlwaysShowEditor) && !InLoading())
        ShowEditor();
    Changed();
}

void TCustomDrawGrid::SetFixedColor(TColor v) {
    // Only painting uses this colour, so the editor is left as it is.
    fixedColor_ = v;
    Invalidate();
}

void TCustomDrawGrid::SetSelection(const TGridRect& r) {
    data_.SetSelection(r);
    Changed();
}

void TCustomDrawGrid::SetTopRow(int v) {
    data_.SetTopRow(v);
    Changed();
}

void TCustomDrawGrid::SetLeftCol(int v) {
    data_.SetLeftCol(v);
    Changed();
}

bool TCustomDrawGrid::SelectCell(int col, int row) {
    // Selection is allowed unless a handler clears can.
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, can);
    return can;
}

bool TCustomDrawGrid::FocusCell(int col, int row, bool extend) {
    // When data_ refuses or makes no move, nothing is scrolled, shown or repainted.
    if (!data_.MoveTo(col, row, extend))
        return false;
    // Scrolls so the new current cell lies within the client area.
    data_.ScrollToCurrent(ClientWidth(), ClientHeight());
    // A shown editor moves to the new cell and reloads its text; with goAlwaysShowEditor it opens
    // on every editable cell.
    if (editorMode_ || (Options().Contains(goAlwaysShowEditor) && data_.CanEditCell()))
        ShowEditor();
    Invalidate();
    return true;
}

std::string TCustomDrawGrid::GetEditText(int col, int row) {
    // Empty unless OnGetEditText fills it.
    std::string value;
    if (OnGetEditText)
        OnGetEditText(this, col, row, value);
    return value;
}

void TCustomDrawGrid::SetEditText(int col, int row, const std::string& value) {
    // The base grid keeps no text, so only the event sees the value.
    if (OnSetEditText)
        OnSetEditText(this, col, row, value);
}

void TCustomDrawGrid::SetEditorMode(bool v) {
    if (v)
        ShowEditor();
    else
        HideEditor();
}

void TCustomDrawGrid::ShowEditor() {
    // Does nothing for a cell that cannot be edited; the editor is neither made nor shown.
    if (!data_.CanEditCell())
        return;
    if (!editor_) {
        // Made once and kept; HideEditor only hides it.
        editor_ = CreateEditor();
        editor_->SetParent(this);
    }
    // Set before UpdateEditor, which does nothing unless editorMode_ is set.
    editorMode_ = true;
    UpdateEditor();
    editor_->SetVisible(true);
    // Focus goes to the editor only when the grid or the editor already has it, so opening the
    // editor from code does not pull focus away from another control.
    if (Focused() || editor_->Focused())
        editor_->SetFocus();
}

void TCustomDrawGrid::HideEditor() {
    // The editor is kept for the next ShowEditor.
    editorMode_ = false;
    if (editor_)
        editor_->SetVisible(false);
}

void TCustomDrawGrid::UpdateEditor() {
    if (!editor_ || !editorMode_)
        return;
    TRect r = data_.CellRect(Col(), Row());
    // A cell scrolled out of view or of no width hides the editor, but editorMode_ stays set, so a
    // later update that finds the cell shown brings it back.
    if (r.Width() <= 0) {
        editor_->SetVisible(false);
        return;
    }
    editor_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // Keeps the Change that loading may cause from being written back into the cell.
    editor_->loading_ = true;
    editor_->SetText(GetEditText(Col(), Row()));
    editor_->loading_ = false;
    editor_->SetVisible(true);
}

void TCustomDrawGrid::WndProc(TMessage& message) {
    if (message.Msg == WM_GETDLGCODE) {
        // Asks for arrows and characters so dialog navigation leaves them to the grid; Tab only
        // with goTabs.
        message.Result =
            DLGC_WANTARROWS | DLGC_WANTCHARS | (Options().Contains(goTabs) ? DLGC_WANTTAB : 0);
        return;
    }
    TCustomControl::WndProc(message);
    // A font or colour change repaints the cells, whose text and background use them.
    if (message.Msg == CM_FONTCHANGED || message.Msg == CM_COLORCHANGED)
        Invalidate();
}

void TCustomDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Focus first, so the editor opened below can take it.
    if (CanFocus() && !Focused())
        SetFocus();
    if (button == mbLeft) {
        const TGridCoord cell = data_.MouseCoord(x, y);
        // A negative column means the click hit no cell.
        if (cell.X >= 0) {
            const bool same = cell.X == Col() && cell.Y == Row();
            // FocusCell runs even on the current cell (Shift extends the selection); the editor
            // opens only when an already current cell is clicked again under goEditing.
            if (FocusCell(cell.X, cell.Y, shift.Contains(ssShift)) || same) {
                if (same && Options().Contains(goEditing))
                    ShowEditor();
            }
        }
    }
    // The base handler runs last, so OnMouseDown sees the new current cell.
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomDrawGrid::KeyDown(TKeyCode& key, TShiftState shift) {
    // OnKeyDown, run by the base handler, may consume the key.
    TCustomControl::KeyDown(key, shift);
    if (key == 0)
        return;
    const bool extend = shift.Contains(ssShift);
    // One row less than a full screen, at least one: 10 visible rows page by 9, and 1 visible row
    // by 1.
    const int page = std::max(1, data_.VisibleRowCount(ClientHeight()) - 1);
    int col = Col(), row = Row();
    switch (key) {
    case VK_LEFT:
        // Each move is clamped so it never enters the fixed cells nor passes the last column or
        // row.
        col = std::max(FixedCols(), col - 1);
        break;
    case VK_RIGHT:
        col = std::min(ColCount() - 1, col + 1);
        break;
    case VK_UP:
        row = std::max(FixedRows(), row - 1);
        break;
    case VK_DOWN:
        row = std::min(RowCount() - 1, row + 1);
        break;
    case VK_PRIOR:
        row = std::max(FixedRows(), row - page);
        break;
    case VK_NEXT:
        row = std::min(RowCount() - 1, row + page);
        break;
    case VK_HOME:
        // Home and End pick a column; with Ctrl they also pick the first non-fixed or last row.
        col = FixedCols();
        if (shift.Contains(ssCtrl))
            row = FixedRows();
        break;
    case VK_END:
        col = ColCount() - 1;
        if (shift.Contains(ssCtrl))
            row = RowCount() - 1;
        break;
    case VK_TAB:
        // Without goTabs the key is left for the form.
        if (!Options().Contains(goTabs))
            return;
        if (extend) {
            // Shift+Tab before the first scrollable column goes to the last column of the row
            // above, and from the first scrollable row to the last row.
            if (--col < FixedCols()) {
                col = ColCount() - 1;
                row = row > FixedRows() ? row - 1 : RowCount() - 1;
            }
        } else if (++col >= ColCount()) {
            col = FixedCols();
            row = row + 1 < RowCount() ? row + 1 : FixedRows();
        }
        FocusCell(col, row, false);
        key = 0;
        return;
    case kF2:
    case VK_RETURN:
        // Without goEditing these keys stay unconsumed.
        if (Options().Contains(goEditing)) {
            ShowEditor();
            key = 0;
        }
        return;
    default:
        // Unhandled keys are left unconsumed.
        return;
    }
    FocusCell(col, row, extend && key != VK_TAB);
    key = 0;
}

void TCustomDrawGrid::KeyPress(char16_t& key) {
    TCustomControl::KeyPress(key);
    // Control characters below 0x20 (Tab, Return, Escape, Backspace) never open the editor, nor
    // does typing while it is already shown.
    if (key == 0 || editorMode_ || !data_.CanEditCell() || key < 0x20)
        return;
    // A character typed on the grid opens the editor with it.
    ShowEditor();
    if (editor_) {
        std::string text;
        AppendUtf8(text, key);
        // The typed character replaces the cell's text in the editor.
        editor_->SetText(text);
        // SelStart counts UTF-16 units, so the caret is placed after the character by its UTF-16
        // length.
        editor_->SetSelStart(static_cast<int>(Utf8ToUtf16(text).size()));
    }
    key = 0;
}

void TCustomDrawGrid::Paint() {
    TCanvas* c = Canvas();
    // The canvas starts at the client area's corner, inside any border.
    const TRect client = Rect(0, 0, ClientWidth(), ClientHeight());
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(client);
    const TGridOptions opt = Options();
    const TGridRect sel = Selection();
    // The editor's focus counts as the grid's, so the current cell keeps its focused look while
    // typing.
    const bool focused = Focused() || (editor_ && editor_->Focused());

    auto rows = std::vector<int>();
    // Fixed rows are always drawn, then the scrolled rows from TopRow down to the client bottom.
    for (int r = 0; r < FixedRows(); ++r)
        rows.push_back(r);
    for (int r = TopRow(); r < RowCount(); ++r) {
        if (data_.CellRect(0, r).Top >= client.Bottom && FixedCols() > 0)
            break;
        rows.push_back(r);
    }
    auto cols = std::vector<int>();
    for (int col = 0; col < FixedCols(); ++col)
        cols.push_back(col);
    // A column is added before the edge test, so the partly shown last column is still drawn;
    // widths are measured on the first drawn row.
    for (int col = LeftCol(); col < ColCount(); ++col) {
        cols.push_back(col);
        if (data_.CellRect(col, rows.empty() ? 0 : rows.front()).Right >= client.Right)
            break;
    }

    for (int r : rows) {
        for (int col : cols) {
            const TRect rect = data_.CellRect(col, r);
            if (rect.Width() <= 0 && rect.Height() <= 0)
                continue;
            // A cell starting past the client area has nothing to show.
            if (rect.Top >= client.Bottom || rect.Left >= client.Right)
                continue;
            TGridDrawState state;
            const bool fixed = col < FixedCols() || r < FixedRows();
            // Fixed cells get only gdFixed; selection and focus apply to the others.
            if (fixed)
                state.Include(gdFixed);
            else {
                if (sel.Contains(col, r))
                    state.Include(gdSelected);
                if (col == Col() && r == Row() && focused)
                    state.Include(gdFocused);
            }
            // Lines: to the right of and below each cell.
            const bool vert = fixed ? opt.Contains(goFixedVertLine) : opt.Contains(goVertLine);
            const bool horz = fixed ? opt.Contains(goFixedHorzLine) : opt.Contains(goHorzLine);
            // Lines come first, so the cell's background and content are drawn after them.
            DrawCellLines(rect, fixed, vert, horz);
            if (defaultDrawing_) {
                // A selected cell is highlighted unless it is the focused one, which still is
                // under goDrawFocusSelected or goRowSelect.
                const bool highlight =
                    state.Contains(gdSelected) &&
                    (!state.Contains(gdFocused) || opt.Contains(goDrawFocusSelected) ||
                     opt.Contains(goRowSelect));
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(fixed ? fixedColor_ : highlight ? clHighlight : Color());
                // The font, highlight colour included, is set before DrawCell so default text and
                // OnDrawCell start from it.
                c->Font()->Assign(Font());
                if (highlight)
                    c->Font()->SetColor(clHighlightText);
                c->FillRect(rect);
            }
            DrawCell(col, r, rect, state);
            if (defaultDrawing_ && fixed)
                DrawFixedCellEdge(rect);
            // No focus rectangle while the editor covers the cell, nor per cell under goRowSelect,
            // which DrawRowFocus handles.
            if (defaultDrawing_ && state.Contains(gdFocused) && !opt.Contains(goRowSelect) &&
                !editorMode_)
                c->DrawFocusRect(rect);
        }
    }
    // A grid that selects whole rows shows its focus round the selected row's shown cells.
    if (defaultDrawing_ && focused && opt.Contains(goRowSelect) && !editorMode_)
        DrawRowFocus(rows, cols);
}

void TCustomDrawGrid::DrawRowFocus(const std::vector<int>& rows, const std::vector<int>& cols) {
    // Nothing when the current row is not drawn or is a fixed row.
    if (std::find(rows.begin(), rows.end(), Row()) == rows.end() || Row() < FixedRows())
        return;
    TRect row;
    bool any = false;
    for (int col : cols) {
        if (col < FixedCols())
            continue;
        // The union spans the shown scrollable cells of the current row, skipping those of no
        // width.
        const TRect cell = data_.CellRect(col, Row());
        if (cell.Width() <= 0)
            continue;
        row = any ? Rect(std::min(row.Left, cell.Left), cell.Top, std::max(row.Right, cell.Right),
                         cell.Bottom)
                  : cell;
        any = true;
    }
    if (any)
        Canvas()->DrawFocusRect(row);
}

void TCustomDrawGrid::DrawCellLines(const TRect& cell, bool fixed, bool vertical, bool horizontal) {
    const int line = GridLineWidth();
    // A zero or negative width draws no lines.
    if (line <= 0)
        return;
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(fixed ? clBlack : clSilver);
    if (vertical)
        c->FillRect(Rect(cell.Right, cell.Top, cell.Right + line, cell.Bottom + line));
    if (horizontal)
        c->FillRect(Rect(cell.Left, cell.Bottom, cell.Right + line, cell.Bottom + line));
}

void TCustomDrawGrid::DrawFixedCellEdge(const TRect& cell) {
    // A copy, because cell is const.
    TRect edge = cell;
    BevelFrame(Canvas(), edge, true);
}

TInplaceEdit* TCustomDrawGrid::CreateEditor() {
    // Owned by the grid, so the editor's constructor finds it as grid_.
    return new TInplaceEdit(this);
}

void TCustomDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    // The draw grid paints nothing of its own; cells show only what OnDrawCell draws.
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}

// ---- TStringGrid --------------------------------------------------------------------------------

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    data_.SetCells(col, row, text);
    // Only a change to the current cell reloads the editor; layout is unchanged, so a repaint is
    // enough.
    if (col == Col() && row == Row())
        UpdateEditor();
    Invalidate();
}

void TStringGrid::SetRows(int row, const std::vector<std::string>& texts) {
    data_.SetRows(row, texts);
    // Changed reloads a shown editor, since the current cell may be among the cells replaced.
    Changed();
}

void TStringGrid::SetCols(int col, const std::vector<std::string>& texts) {
    data_.SetCols(col, texts);
    Changed();
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing()) {
        TCanvas* c = Canvas();
        // A clear brush leaves the background Paint filled, highlight included, under the text.
        c->Brush()->SetStyle(bsClear);
        TRect r = rect;
        // The text starts 2 pixels in from the top-left and is clipped to the cell.
        c->TextRect(r, rect.Left + 2, rect.Top + 2, data_.Cells(col, row));
        c->Brush()->SetStyle(bsSolid);
    }
    // The base runs after the text, so OnDrawCell can draw over it.
    TCustomDrawGrid::DrawCell(col, row, rect, state);
}

std::string TStringGrid::GetEditText(int col, int row) {
    // The cell's text is the starting value, which OnGetEditText may replace.
    std::string value = data_.Cells(col, row);
    if (OnGetEditText)
        OnGetEditText(this, col, row, value);
    return value;
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
    // Stored before the event runs, so OnSetEditText sees the cell already holding the new text.
    data_.SetCells(col, row, value);
    TCustomDrawGrid::SetEditText(col, row, value);
    Invalidate();
}
