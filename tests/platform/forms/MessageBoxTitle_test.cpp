// A message box is as wide as its title needs, whatever its text: the program's long title over
// "Чтение настроек завершено" was cut by the title bar.

#include "platform/forms/MessageBoxTitle_p.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

TEST(MessageBoxTitle, TheBoxIsWideEnoughForItsTitle) {
    const QString title = QString::fromUtf8(
        "Программа настройки QUORVAN-4 v1.0.0.0 QUORVAN-4 REV 07.503.090 AT45DB161D");
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int titleWidth = QFontMetrics(font).horizontalAdvance(title);
    for (const bool fitted : {false, true}) {
        QMessageBox box;
        box.setText(QString::fromUtf8("Чтение настроек завершено"));
        box.setWindowTitle(title);
        if (fitted)
            FitMessageBoxTitle(box);
        box.addButton(QMessageBox::Ok);
        box.show();
        QApplication::processEvents();
        if (fitted)
            EXPECT_GT(box.width(), titleWidth) << box.width();
        else // the fault this mends: the box fits only its text
            EXPECT_LT(box.width(), titleWidth) << box.width();
        box.hide();
    }
}
