/*
 * Gathers the class records of classes made only at run time: five from the tool bar and
 * spreadsheet libraries, then those ChartClassesNoDescriptionReaches returns, appended in its
 * order.
 */
#include "tests/descriptions/UnreachedClasses.h"

#include "controls/toolbar/FrToolbarPopupButton.h"
#include "spreadsheet/charts/ChartSerie.h"
#include "spreadsheet/charts/DrwChart.h"
#include "spreadsheet/charts/SheetCharts.h"
#include "spreadsheet/records/Selection.h"

std::vector<TClass> ClassesNoDescriptionReaches() {
    std::vector<TClass> classes{TFrToolbarPopupButton::StaticClass(), TSelection::StaticClass(),
                                TXLSChartSerie::StaticClass(), TDrwChart::StaticClass(),
                                TSheetChart::StaticClass()};
    for (TClass cls : ChartClassesNoDescriptionReaches())
        classes.push_back(cls);
    return classes;
}
