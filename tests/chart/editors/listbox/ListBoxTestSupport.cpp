/*
 * Provides the ChartListBoxTest fixture and a global environment for the list box tests. The
 * environment starts the series types once for the whole program and seeds the chart random
 * generator, so generated values repeat from run to run. SetUp builds a form holding a chart with
 * three titled lines and a list box bound to that chart, and resets the message log and its
 * default answer to yes; TearDown clears the two global hooks and frees the form, which owns
 * everything else. The mouse helpers turn list coordinates into Qt events on the list's viewport
 * and remember the held button between press and release, so a move in between counts as a drag.
 */
#include "tests/chart/editors/listbox/ListBoxTestSupport.h"

#include "chart/series/SeriesLibrary.h"
#include "chart/util/ChartRandom.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace {

// The series types on top of what the editor tests start.
class SeriesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        StartChartSeries();
        // The sample values of the gallery's charts, the same in every run.
        SetChartRandSeed(20261214);
    }
    void TearDown() override { StopChartSeries(); }
};

// The environment is registered during static initialisation, before main runs the tests;
// googletest takes ownership of it.
[[maybe_unused]] ::testing::Environment* const kSeries =
    ::testing::AddGlobalTestEnvironment(new SeriesEnvironment);

} // namespace

void ChartListBoxTest::SetUp() {
    edtest::Messages().clear();
    // A test that sets no answer gets yes to every question.
    edtest::AnswerMessages(mrYes);
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetBounds(0, 0, 420, 300);
    chart = new TChart(form);
    chart->SetParent(form);
    chart->SetBounds(300, 0, 100, 100);
    AddLine("Line1", "Напряжение питания");
    AddLine("Line2", "Temperature");
    AddLine("Line3", "Зажигание");
    list = new TChartListBox(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 290, 200);
    // The chart is bound after its three lines exist, so the first fill shows three rows with row
    // 0 selected.
    list->SetChart(chart);
    form->Show();
    // Reading Handle creates the widget before any event is sent, and processing events lets
    // showing the form settle.
    list->Handle();
    QApplication::processEvents();
}

void ChartListBoxTest::TearDown() {
    // The hooks are global, so they are cleared so that a test's lambda, with its captured locals,
    // is not called after that test ends.
    AddSeriesHook() = nullptr;
    ChangeSeriesTypeHook() = nullptr;
    form->Free();
}

TLineSeries* ChartListBoxTest::AddLine(const std::string& name, const std::string& title) {
    auto* line = new TLineSeries(form);
    line->SetName(name);
    line->SetTitle(title);
    line->SetParentChart(chart);
    lines.push_back(line);
    return line;
}

int ChartListBoxTest::ColumnX(TChartListBox::TColumn column) const {
    return list->ColumnLeft(column) + list->ColumnWidth(column) / 2;
}

int ChartListBoxTest::RowY(int row) const {
    const TRect r = list->ItemRect(row);
    return (r.Top + r.Bottom) / 2;
}

void ChartListBoxTest::Mouse(QEvent::Type type, int x, int y, Qt::KeyboardModifiers mods) {
    QListWidget* w = WidgetOf(static_cast<TCustomListBox*>(list));
    // Callers give list coordinates, and the viewport's offset is subtracted because events go to
    // the viewport.
    const QPointF at = QPointF(x, y) - QPointF(w->viewport()->pos());
    // Presses and releases use the left button; a move reports whatever mouseHeld_ has recorded
    // since the last press.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? mouseHeld_
                                                                     : Qt::LeftButton;
    if (type == QEvent::MouseButtonPress)
        mouseHeld_ = Qt::LeftButton;
    if (type == QEvent::MouseButtonRelease)
        mouseHeld_ = Qt::NoButton;
    QMouseEvent e(type, at, w->viewport()->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(w->viewport(), &e);
    QApplication::processEvents();
}

void ChartListBoxTest::ClickCell(int row, TChartListBox::TColumn column,
                                 Qt::KeyboardModifiers mods) {
    Mouse(QEvent::MouseButtonPress, ColumnX(column), RowY(row), mods);
    Mouse(QEvent::MouseButtonRelease, ColumnX(column), RowY(row), mods);
}

// A double click is sent as Qt delivers one: press, release, double-click press, release.
void ChartListBoxTest::DoubleClickCell(int row, TChartListBox::TColumn column) {
    ClickCell(row, column);
    Mouse(QEvent::MouseButtonDblClick, ColumnX(column), RowY(row));
    Mouse(QEvent::MouseButtonRelease, ColumnX(column), RowY(row));
}

void ChartListBoxTest::Key(int qtKey) {
    edtest::PressKey(list, qtKey);
}

std::vector<TChartSeries*> ChartListBoxTest::ChartOrder() const {
    std::vector<TChartSeries*> order;
    for (int i = 0; i < chart->SeriesCount(); ++i)
        order.push_back(chart->SeriesAt(i));
    return order;
}

std::vector<int> ChartListBoxTest::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Selected(i))
            rows.push_back(i);
    return rows;
}

std::vector<std::string> ChartListBoxTest::RowTexts() const {
    return list->Items()->ToVector();
}
