/*
 * Takes layout sizes from the Qt style in use and the wheel setting from the application, never
 * less than one line.
 */
#include "platform/forms/SystemMetrics.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CXSIZE:
        return QApplication::style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
    default:
        return 0;
    }
}

int WheelScrollLines() {
    return std::max(1, QApplication::wheelScrollLines());
}
