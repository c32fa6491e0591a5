// The series list box driven by the mouse and keys offscreen: the rows following the chart, the
// check column, deleting with the question answered both ways, adding and changing types through
// the hooks, the colour swatch (none for a pie), renaming in place, dragging a title onto another
// row.
#include "tests/chart/editors/listbox/ListBoxTestSupport.h"

#include "chart/control/SeriesFactory.h"
#include "chart/core/SeriesMarks.h"
#include "chart/draw/ChartMessages.h"
#include "chart/editors/EditorMessages.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>

#include <string>
#include <vector>

namespace {

using Column = TChartListBox::TColumn;
using Rows = std::vector<int>;
using Texts = std::vector<std::string>;

std::vector<bool> ActiveFlags(const std::vector<TChartSeries*>& series) {
    std::vector<bool> flags;
    for (TChartSeries* s : series)
        flags.push_back(s->Active());
    return flags;
}

// A window whose description binds the list box's seven events to its methods by name.
class TListHost : public TForm {
    Q4_CLASS(TListHost, TForm)
public:
    explicit TListHost(TComponent* owner) : TForm(owner) {}
    // The seven names registered here must match, character for character, the method names that
    // ADescriptionBindsTheSevenEventsByName writes into its description text.
    static void DeclareMethods(TMethodTable& m) {
        m.Add("ListActive", &TListHost::ListActive);
        m.Add("ListColor", &TListHost::ListColor);
        m.Add("ListRemoved", &TListHost::ListRemoved);
        m.Add("ListOrder", &TListHost::ListOrder);
        m.Add("ListDblClick", &TListHost::ListDblClick);
        m.Add("ListOther", &TListHost::ListOther);
        m.Add("ListRefresh", &TListHost::ListRefresh);
    }
    void ListActive(TChartListBox*, TCustomChartSeries*) { calls.push_back("active"); }
    void ListColor(TChartListBox*, TCustomChartSeries*) { calls.push_back("color"); }
    void ListRemoved(TChartListBox*, TCustomChartSeries*) { calls.push_back("removed"); }
    void ListOrder(TChartListBox*, TCustomChartSeries*, TCustomChartSeries*) {
        calls.push_back("order");
    }
    void ListDblClick(TChartListBox*, int) { calls.push_back("dblclick"); }
    void ListOther(TObject*) { calls.push_back("other"); }
    void ListRefresh(TObject*) { calls.push_back("refresh"); }
    // Tags are appended in firing order; the description test clears this after the fill so that
    // later checks see only the events it raises itself.
    std::vector<std::string> calls;
};

// The fixture starts with three titled lines, and the first row is selected after the fill.
TEST_F(ChartListBoxTest, RowsFollowTheChartsSeriesEvents) {
    EXPECT_EQ(RowTexts(), (Texts{"Напряжение питания", "Temperature", "Зажигание"}));
    EXPECT_EQ(SelectedRows(), Rows{0});
    // The counters and the removed list are filled by the list box's own events, so each later
    // step can check what it raised and what it did not.
    int refreshes = 0, others = 0;
    std::vector<TCustomChartSeries*> removed;
    list->OnRefresh = [&](TObject*) { ++refreshes; };
    list->OnOtherItemsChange = [&](TObject*) { ++others; };
    list->OnRemovedSeries = [&](TChartListBox*, TCustomChartSeries* s) { removed.push_back(s); };

    // Adding points only changes data; neither OnRefresh nor OnOtherItemsChange is expected to
    // fire.
    lines[1]->AddXYValue(1, 2);
    lines[1]->AddXYValue(2, 3);
    EXPECT_EQ(refreshes, 0) << "data changes do not refill";
    EXPECT_EQ(others, 0);

    // The carriage return inside the title shows in the row as a single blank.
    lines[1]->SetTitle("Temperature\rof the unit");
    EXPECT_EQ(list->Items()->Get(1), "Temperature of the unit") << "line breaks become blanks";
    // With the title emptied, the row falls back to the component name.
    lines[2]->SetTitle("");
    EXPECT_EQ(list->Items()->Get(2), "Line3") << "an empty title shows the name";

    // Row 2 is selected first so the refill caused by the next two series can be checked to keep
    // that selection.
    ClickCell(2, TChartListBox::colTitle);
    TLineSeries* hidden = AddLine("Hidden", "not in editors");
    hidden->SetShowInEditor(false);
    AddLine("Line5", "Пятая");
    // The count is 4: the three fixture lines plus Line5, while the series hidden from editors
    // gets no row.
    EXPECT_EQ(list->Count(), 4) << "a series hidden from editors has no row";
    EXPECT_EQ(list->SelectedSeries(), lines[2]) << "a refill keeps the selected series";

    // Swapping the series in the chart swaps their rows: positions 0 and 2 trade places.
    chart->SwapSeries(lines[0], lines[2]);
    EXPECT_EQ(list->SeriesAt(0), lines[2]);
    EXPECT_EQ(list->SeriesAt(2), lines[0]);

    // The freed pointer is only compared afterwards, never dereferenced; OnRemovedSeries must have
    // passed exactly that object, and the row count drops from 4 to 3.
    TChartSeries* gone = lines[1];
    gone->Free();
    EXPECT_EQ(removed, (std::vector<TCustomChartSeries*>{gone}));
    EXPECT_EQ(list->Count(), 3);

    // Freeing the chart detaches the list box, which is left with no chart and no rows.
    chart->Free();
    EXPECT_EQ(list->Chart(), nullptr);
    EXPECT_EQ(list->Count(), 0);
}

// A sorted list (the alternate gallery's) cannot take a text in place: the platform's sorted
// list raises on it. A renamed series' row moves to where its new title belongs.
TEST_F(ChartListBoxTest, ASortedListTakesARenamedSeriesInItsPlace) {
    list->SetSorted(true);
    ASSERT_EQ(list->Count(), 3);
    // Retitling must not raise even though the sorted list cannot take a text in place; the row is
    // removed and put back where "Aaa" sorts, which is expected to be position 0.
    EXPECT_NO_THROW(lines[1]->SetTitle("Aaa"));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->SeriesAt(0), lines[1]);
    EXPECT_EQ(list->Items()->Get(0), "Aaa");
}

TEST_F(ChartListBoxTest, CheckColumnSwitchesSeriesAsChecksOrRadios) {
    std::vector<TCustomChartSeries*> changed;
    list->OnChangeActive = [&](TChartListBox*, TCustomChartSeries* s) { changed.push_back(s); };
    // The fixed vector lets ActiveFlags report the three fixture lines in their original order,
    // whatever the rows show.
    const std::vector<TChartSeries*> all{lines[0], lines[1], lines[2]};

    // In check mode one click turns the series off and a second click turns it back on; each click
    // reports the clicked series through OnChangeActive.
    ClickCell(1, TChartListBox::colActive);
    EXPECT_EQ(ActiveFlags(all), (std::vector<bool>{true, false, true}));
    ClickCell(1, TChartListBox::colActive);
    EXPECT_EQ(ActiveFlags(all), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(changed, (std::vector<TCustomChartSeries*>{lines[1], lines[1]}));

    // Switching to radio style keeps only the first active series (row 0) and turns the rest off.
    list->SetCheckStyle(cbsRadio);
    EXPECT_EQ(ActiveFlags(all), (std::vector<bool>{true, false, false}))
        << "becoming radio buttons leaves the first active series alone";

    lines[2]->SetActive(true);
    ClickCell(2, TChartListBox::colActive);
    EXPECT_EQ(ActiveFlags(all), (std::vector<bool>{false, false, true}))
        << "a radio click on an active series makes it the only one";
    // A radio click on an inactive row activates it and turns off the one that was active.
    ClickCell(1, TChartListBox::colActive);
    EXPECT_EQ(ActiveFlags(all), (std::vector<bool>{false, true, false}));

    // Once the legend shows check boxes, the list box takes its check style from the legend;
    // activating a series afterwards must not bring radio style back.
    chart->Legend()->SetCheckBoxes(true);
    chart->Legend()->SetCheckBoxesStyle(cbsCheck);
    lines[0]->SetActive(true);
    EXPECT_EQ(list->CheckStyle(), cbsCheck) << "with legend check boxes the list follows them";
}

TEST_F(ChartListBoxTest, DeleteAsksAndFreesOnlyOnYes) {
    // Each case gives the rows to select, the answer to the question, the question text expected
    // and the series left; for example, selecting rows 0 and 2 and answering yes leaves 3 - 2 = 1.
    struct Case {
        Rows select;
        TModalResult answer;
        std::string question;
        int rowsLeft;
    };
    const Case cases[] = {
        {{1}, mrNo, "Delete Temperature ?", 3},
        {{0, 2}, mrNo, "Delete (Selected Series) ?", 3},
        {{0, 2}, mrYes, "Delete (Selected Series) ?", 1},
    };
    // Every case deletes from the same three-series chart, so the fixture is torn down and built
    // again for each one.
    for (const Case& c : cases) {
        // A fresh chart for each case.
        TearDown();
        // SetUp's AddLine appends to lines, so the vector is emptied first; otherwise pointers
        // from the freed form would stay at its front.
        lines.clear();
        SetUp();
        // The first click selects alone; the following clicks hold Ctrl to add rows to the
        // selection.
        ClickCell(c.select[0], TChartListBox::colTitle);
        for (std::size_t i = 1; i < c.select.size(); ++i)
            ClickCell(c.select[i], TChartListBox::colTitle, Qt::ControlModifier);
        ASSERT_EQ(SelectedRows(), c.select);
        // The reply is set before the key is pressed; Messages collects the text of each question
        // asked.
        edtest::AnswerMessages(c.answer);
        Key(Qt::Key_Delete);
        // One Delete press asks exactly one question, whether one row or several are selected.
        ASSERT_EQ(edtest::Messages().size(), 1u);
        EXPECT_EQ(edtest::Messages().back(), c.question);
        EXPECT_EQ(chart->SeriesCount(), c.rowsLeft);
        EXPECT_EQ(list->Count(), c.rowsLeft);
    }
    // After the last case only the former lines[1] remains; it sits in row 0 and becomes the
    // selection.
    EXPECT_EQ(list->SeriesAt(0), lines[1]);
    EXPECT_EQ(SelectedRows(), Rows{0}) << "the first row is selected after deleting";

    // With AskDelete off and AllowDeleteSeries off, Delete must neither ask nor remove anything.
    list->AskDelete = false;
    list->AllowDeleteSeries = false;
    Key(Qt::Key_Delete);
    EXPECT_EQ(chart->SeriesCount(), 1) << "deleting not allowed";
    list->AllowDeleteSeries = true;
    Key(Qt::Key_Delete);
    EXPECT_EQ(chart->SeriesCount(), 0) << "no question without AskDelete";
    // The message count is still the 1 left over from the last case, because no new question was
    // asked.
    EXPECT_EQ(edtest::Messages().size(), 1u);
}

TEST_F(ChartListBoxTest, TheQuestionForSeveralSeriesNamesThemByTheMessage) {
    // The message is saved and put back before any assertion runs, so that a failing ASSERT cannot
    // leave the changed text behind for later tests.
    const std::string message = ChartMsg(msgSelectedSeries);
    ChartMsg(msgSelectedSeries) = "(выбранные серии)";
    ClickCell(0, TChartListBox::colTitle);
    // Two rows are selected, so the question names the series by the selected-series message and
    // not by a title.
    ClickCell(2, TChartListBox::colTitle, Qt::ControlModifier);
    edtest::AnswerMessages(mrNo);
    Key(Qt::Key_Delete);
    ChartMsg(msgSelectedSeries) = message;
    ASSERT_EQ(edtest::Messages().size(), 1u);
    EXPECT_EQ(edtest::Messages().back(), "Delete (выбранные серии) ?");
}

TEST_F(ChartListBoxTest, InsertAddsThroughTheHookOnly) {
    // With no add hook installed, Insert adds nothing.
    Key(Qt::Key_Insert);
    EXPECT_EQ(chart->SeriesCount(), 3) << "nothing without a hook";

    TChartSeries* current = nullptr;
    // The hook receives the series selected when Insert is pressed; whatever it returns is added
    // to the chart.
    AddSeriesHook() = [&](TComponent* owner, TCustomChart* c, TChartSeries* selected) {
        current = selected;
        return MakeSeries(owner, c, TBarSeries::StaticClass());
    };
    ClickCell(1, TChartListBox::colTitle);
    // The new bar series goes to the end of the chart, index 3, and its row becomes the only
    // selection.
    Key(Qt::Key_Insert);
    ASSERT_EQ(chart->SeriesCount(), 4);
    EXPECT_EQ(current, lines[1]);
    EXPECT_EQ(list->SelectedSeries(), chart->SeriesAt(3));
    EXPECT_EQ(SelectedRows(), Rows{3});
    EXPECT_TRUE(dynamic_cast<TBarSeries*>(list->SelectedSeries()) != nullptr);

    // With AllowAddSeries off, Insert leaves the count at 4 even though the hook is still set.
    list->AllowAddSeries = false;
    Key(Qt::Key_Insert);
    EXPECT_EQ(chart->SeriesCount(), 4);
}

TEST_F(ChartListBoxTest, TypeChangeOfSeveralSeriesFollowsTheFirstOrChangesNothing) {
    int calls = 0;
    bool cancel = false;
    // The hook may replace the series through the reference; the returned class tells the list box
    // which type was chosen.
    ChangeSeriesTypeHook() = [&](TComponent*, TChartSeries*& series) -> TClass {
        ++calls;
        if (!cancel)
            ReplaceSeriesClass(series, TBarSeries::StaticClass());
        return series->ClassType();
    };
    // A point series among the lines: a cancel must leave every class and object as it was.
    TChartSeries* point = nullptr;
    {
        TChartSeries* s = lines[1];
        ReplaceSeriesClass(s, TPointSeries::StaticClass());
        point = s;
    }
    // All three rows are selected, so the change covers several series of mixed types.
    ClickCell(0, TChartListBox::colTitle);
    ClickCell(1, TChartListBox::colTitle, Qt::ControlModifier);
    ClickCell(2, TChartListBox::colTitle, Qt::ControlModifier);

    cancel = true;
    int refreshes = 0;
    list->OnRefresh = [&](TObject*) { ++refreshes; };
    const std::vector<TChartSeries*> before = ChartOrder();
    // Only one hook call is made for three selected series, because the first series decides; when
    // it cancels, no object in the chart is replaced.
    list->ChangeTypeOfSelected();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ChartOrder(), before) << "cancelled: no series replaced";
    EXPECT_EQ(chart->SeriesAt(1), point);
    EXPECT_TRUE(dynamic_cast<TPointSeries*>(chart->SeriesAt(1)) != nullptr);
    EXPECT_EQ(SelectedRows(), (Rows{0, 1, 2})) << "the rows stay selected";
    // OnRefresh fires once even though nothing changed.
    EXPECT_EQ(refreshes, 1) << "a cancelled change is still told";

    // Chosen for the first, then the same for the others without asking; then a cancel again.
    cancel = false;
    // The hook is called only once more (calls goes from 1 to 2), yet all three series become
    // bars; titles and selection survive the replacement.
    list->ChangeTypeOfSelected();
    EXPECT_EQ(calls, 2);
    for (TChartSeries* s : ChartOrder())
        EXPECT_EQ(s->ClassType(), TBarSeries::StaticClass()) << s->Name();
    EXPECT_EQ(RowTexts(), (Texts{"Напряжение питания", "Temperature", "Зажигание"}));
    EXPECT_EQ(SelectedRows(), (Rows{0, 1, 2}));
    // This cancel raises calls to 3 and leaves the bar objects exactly as they were.
    cancel = true;
    const std::vector<TChartSeries*> bars = ChartOrder();
    list->ChangeTypeOfSelected();
    EXPECT_EQ(ChartOrder(), bars);

    // A double click on a picture changes the type of the row it selects.
    cancel = false;
    ChangeSeriesTypeHook() = [&](TComponent*, TChartSeries*& series) -> TClass {
        ++calls;
        ReplaceSeriesClass(series, TPointSeries::StaticClass());
        return series->ClassType();
    };
    // The double click selects row 1 and changes only that series, so calls goes from 3 to 4 and
    // row 0 stays a bar.
    DoubleClickCell(1, TChartListBox::colIcon);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(chart->SeriesAt(1)->ClassType(), TPointSeries::StaticClass());
    EXPECT_EQ(chart->SeriesAt(0)->ClassType(), TBarSeries::StaticClass());
    EXPECT_EQ(list->SelectedSeries(), chart->SeriesAt(1));
    // With EnableChangeType off, a double click on the picture column reaches no hook.
    list->EnableChangeType = false;
    DoubleClickCell(0, TChartListBox::colIcon);
    EXPECT_EQ(calls, 4) << "the picture column changes no type when switched off";
}

TEST_F(ChartListBoxTest, ColourSwatchDoubleClickRecoloursTheSeries) {
    std::vector<TCustomChartSeries*> recoloured;
    list->OnChangeColor = [&](TChartListBox*, TCustomChartSeries* s) { recoloured.push_back(s); };
    // ColorEachPoint is switched on first, so the test can see that a chosen colour switches it
    // off.
    lines[1]->SetColorEachPoint(true);
    ClickCell(1, TChartListBox::colTitle);
    // The picked colour clNone makes the colour dialog count as cancelled: the colour stays and
    // OnChangeColor stays silent.
    edtest::PickColor(clNone);
    const TColor old = lines[1]->SeriesColor();
    DoubleClickCell(1, TChartListBox::colColor);
    EXPECT_EQ(lines[1]->SeriesColor(), old) << "cancelled";
    EXPECT_TRUE(recoloured.empty());

    // Choosing clFuchsia sets the series colour, clears ColorEachPoint and reports the series
    // once.
    edtest::PickColor(clFuchsia);
    DoubleClickCell(1, TChartListBox::colColor);
    EXPECT_EQ(lines[1]->SeriesColor(), clFuchsia);
    EXPECT_FALSE(lines[1]->ColorEachPoint());
    EXPECT_EQ(recoloured, (std::vector<TCustomChartSeries*>{lines[1]}));
    // The picker is reset so that no later dialog picks a colour by accident.
    edtest::PickColor(clNone);

    // A double click on the title column reports the row index through OnDblClickSeries instead of
    // opening a dialog.
    int doubleClicked = -1;
    list->OnDblClickSeries = [&](TChartListBox*, int index) { doubleClicked = index; };
    DoubleClickCell(1, TChartListBox::colTitle);
    EXPECT_EQ(doubleClicked, 1);
}

// A pie's slices have colours of their own: its row has no swatch, and a double click there
// neither asks for a colour nor takes the slices' colours away.
TEST_F(ChartListBoxTest, APieOffersNoColourToChange) {
    // The pie gets three values and joins the chart as the fourth row.
    auto* pie = new TPieSeries(form);
    pie->SetName("Pie1");
    for (double v : {5, 3, 2})
        pie->AddValue(v);
    pie->SetParentChart(chart);
    ASSERT_EQ(list->Count(), 4);
    std::vector<TCustomChartSeries*> recoloured;
    list->OnChangeColor = [&](TChartListBox*, TCustomChartSeries* s) { recoloured.push_back(s); };
    const TColor before = pie->SeriesColor();
    ClickCell(3, TChartListBox::colTitle);
    // A colour is offered to the picker, so an empty recoloured list shows that no colour dialog
    // took effect on the pie's row.
    edtest::PickColor(clFuchsia);
    DoubleClickCell(3, TChartListBox::colColor);
    edtest::PickColor(clNone);
    EXPECT_TRUE(pie->ColorEachPoint());
    EXPECT_EQ(pie->SeriesColor(), before);
    EXPECT_TRUE(recoloured.empty());

    // The cell stays in the list box's colour on the pie's row; a line's row has its swatch.
    const std::string path = edtest::Shoot(form, "chart-listbox-pie");
    const QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    // The list's origin inside the form maps list coordinates onto the form's screenshot.
    const QPoint origin = list->Handle()->mapTo(form->Handle(), QPoint(0, 0));
    const QColor base =
        WidgetOf(static_cast<TCustomListBox*>(list))->palette().color(QPalette::Base);
    // The colour cell begins 2 pixels left of its column.
    const int cell = list->ColumnLeft(TChartListBox::colColor) - 2;
    // This counts the pixels along the row's middle line, 4 pixels in from each cell edge, that
    // differ from the list's base colour.
    auto othersInCell = [&](int row) {
        int others = 0;
        for (int x = cell + 4; x < cell + list->ColumnWidth(TChartListBox::colColor) - 4; ++x)
            others += shot.pixelColor(origin.x() + x, origin.y() + RowY(row)) != base ? 1 : 0;
        return others;
    };
    // The pie's cell is all base colour, while a line's row shows more than 8 pixels of swatch.
    EXPECT_EQ(othersInCell(3), 0);
    EXPECT_GT(othersInCell(0), 8);
}

TEST_F(ChartListBoxTest, RenameInPlaceStoresOnEnterAndKeepsOnEscape) {
    ClickCell(1, TChartListBox::colTitle);
    // F2 opens the title editor over the selected row, filled with the current title.
    Key(Qt::Key_F2);
    TEdit* edit = list->TitleEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(edit->GetText(), "Temperature");
    // The editor sits where the title cell starts (column left minus 2) and at the top of row 1.
    EXPECT_EQ(edit->Left(), list->ColumnLeft(TChartListBox::colTitle) - 2);
    EXPECT_EQ(edit->Top(), list->ItemRect(1).Top);
    edtest::TypeInto(edit, "ab");
    // Escape hides the editor and drops the typed text.
    edtest::PressKey(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(lines[1]->Title(), "Temperature") << "Escape keeps the old title";

    // The same TitleEdit object is reused for each rename, so edit stays valid.
    Key(Qt::Key_F2);
    edtest::TypeInto(edit, "abc");
    // Return stores the text both in the series title and in the row.
    edtest::PressKey(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(lines[1]->Title(), "abc");
    EXPECT_EQ(list->Items()->Get(1), "abc");

    // Down ends the rename storing the text, as Up and F2 do.
    Key(Qt::Key_F2);
    edtest::TypeInto(edit, "a b");
    edtest::PressKey(edit, Qt::Key_Down);
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(lines[1]->Title(), "a b");

    // A click elsewhere stores what was typed.
    Key(Qt::Key_F2);
    edtest::TypeInto(edit, "a-1");
    // Clicking another row ends the rename and stores what was typed before the selection moves.
    ClickCell(2, TChartListBox::colTitle);
    EXPECT_EQ(lines[1]->Title(), "a-1");
}

TEST_F(ChartListBoxTest, DraggingATitleSwapsTwoSeriesButNotAfterADoubleClick) {
    std::vector<std::pair<TCustomChartSeries*, TCustomChartSeries*>> swaps;
    list->OnChangeOrder = [&](TChartListBox*, TCustomChartSeries* a, TCustomChartSeries* b) {
        swaps.push_back({a, b});
    };
    const int x = ColumnX(TChartListBox::colTitle);
    // Pressing on row 0 and moving onto row 1 shows the drag cursor; releasing on row 2 swaps rows
    // 0 and 2 and leaves row 1 in place.
    Mouse(QEvent::MouseButtonPress, x, RowY(0));
    Mouse(QEvent::MouseMove, x, RowY(1));
    EXPECT_EQ(list->Cursor(), crDrag);
    Mouse(QEvent::MouseMove, x, RowY(2));
    Mouse(QEvent::MouseButtonRelease, x, RowY(2));
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{lines[2], lines[1], lines[0]}));
    EXPECT_EQ(RowTexts(), (Texts{"Зажигание", "Temperature", "Напряжение питания"}));
    ASSERT_EQ(swaps.size(), 1u);
    // OnChangeOrder receives the dragged series first and the series it was dropped on second.
    EXPECT_EQ(swaps[0].first, lines[0]);
    EXPECT_EQ(swaps[0].second, lines[2]);
    EXPECT_EQ(list->SelectedSeries(), lines[0]) << "the dragged series stays selected";

    // The press of a double click starts no drag.
    DoubleClickCell(1, TChartListBox::colTitle);
    // The events are sent one by one in the order of a double click, so the release after the move
    // to row 0 follows a double-click press.
    Mouse(QEvent::MouseButtonPress, x, RowY(1));
    Mouse(QEvent::MouseButtonRelease, x, RowY(1));
    Mouse(QEvent::MouseButtonDblClick, x, RowY(1));
    Mouse(QEvent::MouseMove, x, RowY(0));
    Mouse(QEvent::MouseButtonRelease, x, RowY(0));
    EXPECT_EQ(swaps.size(), 1u);

    // With EnableDragSeries off, a plain press, move and release swaps nothing.
    list->EnableDragSeries = false;
    Mouse(QEvent::MouseButtonPress, x, RowY(0));
    Mouse(QEvent::MouseMove, x, RowY(2));
    Mouse(QEvent::MouseButtonRelease, x, RowY(2));
    EXPECT_EQ(swaps.size(), 1u) << "dragging switched off";
}

TEST_F(ChartListBoxTest, CursorShowsAHandOverTheIconAndSwatchColumns) {
    // Each case gives a column, the setting for both enable switches and the cursor expected over
    // that column.
    struct Case {
        Column column;
        bool enable;
        TCursor cursor;
    };
    const Case cases[] = {
        {TChartListBox::colIcon, true, crHandPoint},  {TChartListBox::colIcon, false, crDefault},
        {TChartListBox::colColor, true, crHandPoint}, {TChartListBox::colColor, false, crDefault},
        {TChartListBox::colActive, true, crDefault},  {TChartListBox::colTitle, true, crDefault},
    };
    for (const Case& c : cases) {
        // Both switches take the same value, so each case tests the switch that belongs to its own
        // column.
        list->EnableChangeType = c.enable;
        list->EnableChangeColor = c.enable;
        Mouse(QEvent::MouseMove, ColumnX(c.column), RowY(1));
        EXPECT_EQ(list->Cursor(), c.cursor) << "column " << c.column << " enable " << c.enable;
    }
    // At design time no column shows the hand.
    list->EnableChangeType = true;
    list->EnableChangeColor = true;
    for (Column column : {TChartListBox::colIcon, TChartListBox::colColor}) {
        Mouse(QEvent::MouseMove, ColumnX(column), RowY(1));
        ASSERT_EQ(list->Cursor(), crHandPoint);
        // While the list is in design mode, moving over either clickable column leaves the default
        // cursor.
        list->SetDesigning(true, false);
        Mouse(QEvent::MouseMove, ColumnX(column), RowY(2));
        EXPECT_EQ(list->Cursor(), crDefault) << "designing, column " << column;
        list->SetDesigning(false, false);
    }
    // Without the icon column the others move left.
    list->SetShowColumn(TChartListBox::colIcon, false);
    EXPECT_EQ(list->ColumnLeft(TChartListBox::colColor), 16);
    EXPECT_FALSE(list->InColumn(TChartListBox::colIcon, 10));
    EXPECT_TRUE(list->InColumn(TChartListBox::colActive, 10));
    EXPECT_FALSE(list->InColumn(TChartListBox::colActive, 0)) << "edges lie outside";
}

TEST_F(ChartListBoxTest, PictureOfTheRows) {
    // Row 1 is made inactive and titles are drawn in series colours, so the shot covers both kinds
    // of row.
    lines[1]->SetActive(false);
    list->SetFontSeriesColor(true);
    ClickCell(2, TChartListBox::colTitle);
    // Focus is given after the selection so that the list paints its selected row in the focused
    // state.
    list->SetFocus();
    const std::string path = edtest::Shoot(form, "chart-listbox");
    const QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    // The selected row's title area carries the highlight; its columns left of it do not.
    QListWidget* w = WidgetOf(static_cast<TCustomListBox*>(list));
    const QPoint origin = list->Handle()->mapTo(form->Handle(), QPoint(0, 0));
    // The sample line lies 2 pixels below the top of the selected row 2.
    const int y = origin.y() + list->ItemRect(2).Top + 2;
    // One pixel is taken 5 pixels inside the right end of the title column and one 3 pixels left
    // of that column; only the first may show the highlight.
    const QColor title = shot.pixelColor(origin.x() + list->ColumnLeft(TChartListBox::colTitle) +
                                             list->ColumnWidth(TChartListBox::colTitle) - 5,
                                         y);
    const QColor beside =
        shot.pixelColor(origin.x() + list->ColumnLeft(TChartListBox::colTitle) - 3, y);
    EXPECT_NE(title, beside);
    EXPECT_EQ(beside, w->palette().color(QPalette::Base));

    // The swatch lies 4 pixels inside its cell, which starts 2 pixels before the column.
    const TColor color = ColorToRGB(lines[0]->SeriesColor());
    const QColor swatch(GetRValue(color), GetGValue(color), GetBValue(color));
    const int cell = list->ColumnLeft(TChartListBox::colColor) - 2;
    const int middle = origin.y() + RowY(0);
    int first = -1, last = -1;
    // The scan runs 4 pixels past the cell and records the first and last pixels in the swatch
    // colour along row 0's middle line.
    for (int x = cell; x < cell + list->ColumnWidth(TChartListBox::colColor) + 4; ++x)
        if (shot.pixelColor(origin.x() + x, middle) == swatch) {
            first = first < 0 ? x : first;
            last = x;
        }
    EXPECT_GE(first, cell + 4);
    EXPECT_LT(last, cell + list->ColumnWidth(TChartListBox::colColor) - 4);
    EXPECT_GT(last - first, 8) << "a swatch is drawn";
}

TEST_F(ChartListBoxTest, AnUnnamedSeriesIsTitledByTheSeriesMessageInTheListTheMarksAndTheLegend) {
    // The "Series" message given another text: the row, the series-title mark and the legend all
    // show it, with the series' place in the chart.
    const std::string message = ChartMsg(msgSeries);
    ChartMsg(msgSeries) = "Серия";
    // The series has neither name nor title, and as the fourth series it takes the number 4.
    auto* unnamed = new TLineSeries(form);
    unnamed->SetParentChart(chart);
    unnamed->AddXYValue(0, 1);
    unnamed->Marks()->SetStyle(smsSeriesTitle);
    const std::string row = list->Items()->Get(3);
    const std::string mark = unnamed->MarkText(0);
    const std::string legend = chart->LegendSeriesTitle(3, false);
    ChartMsg(msgSeries) = message;
    EXPECT_EQ(row, "Серия4");
    EXPECT_EQ(mark, "Серия4");
    EXPECT_EQ(legend, "Серия4");
    // After the message is restored the title follows the restored text, so the title is not kept
    // from the earlier call.
    EXPECT_EQ(unnamed->DisplayTitle(), message + "4") << "the message's own text comes back";
}

TEST_F(ChartListBoxTest, ADescriptionBindsTheSevenEventsByName) {
    const char* const events[][2] = {
        {"OnChangeActive", "ListActive"},    {"OnChangeColor", "ListColor"},
        {"OnChangeOrder", "ListOrder"},      {"OnDblClickSeries", "ListDblClick"},
        {"OnOtherItemsChange", "ListOther"}, {"OnRefresh", "ListRefresh"},
        {"OnRemovedSeries", "ListRemoved"}};
    // Each event line is written as "name = method" inside a ChartListBox1 object nested in a
    // TListHost object.
    std::string text = "object ListHost: TListHost\n  object ChartListBox1: TChartListBox\n";
    for (const auto& event : events)
        text += std::string("    ") + event[0] + " = " + event[1] + "\n";
    text += "  end\nend\n";
    // The reader must find TChartListBox by name before it can create ChartListBox1 from the text.
    RegisterClass(TChartListBox::StaticClass()); // as the gallery's start does
    // The host has no owner and is freed at the end of the test, together with the list box it
    // reads.
    auto* host = new TListHost(nullptr);
    ReadComponentDescription(ObjectTextToBinary(text), host);
    auto* read = dynamic_cast<TChartListBox*>(host->FindComponent("ChartListBox1"));
    ASSERT_NE(read, nullptr);
    // Writing the host back to text must reproduce each of the seven bindings unchanged.
    const std::string written = ComponentToText(host);
    for (const auto& event : events)
        EXPECT_NE(written.find(std::string(event[0]) + " = " + event[1]), std::string::npos)
            << written;

    // The bound methods are the window's: the list's own work reaches them.
    read->SetChart(chart);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"other", "refresh"})) << "the fill";
    host->calls.clear();
    // The read events are invoked directly; each must reach the host's method and record its tag.
    read->OnChangeActive(read, lines[0]);
    read->OnChangeColor(read, lines[0]);
    read->OnChangeOrder(read, lines[0], lines[1]);
    read->OnDblClickSeries(read, 1);
    // Freeing a series fires OnRemovedSeries; pop_back stops lines from keeping the freed pointer.
    lines[2]->Free();
    lines.pop_back();
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"active", "color", "order", "dblclick", "removed"}));
    host->Free();
}

} // namespace
