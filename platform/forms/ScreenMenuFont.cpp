// The desktop's menu font: the font Qt draws menus in.

#include "platform/forms/Forms.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

// Refilled from Qt on each call, so the one font it returns, owned by the screen, follows the
// desktop's current menu font.
TFont* TScreen::MenuFont() {
    if (!menuFont_)
        menuFont_ = std::make_unique<TFont>();
    const QFont qt = QApplication::font("QMenu");
    menuFont_->SetName(QFontInfo(qt).family().toStdString());
    // A font sized in pixels becomes a negative height; otherwise the point size is rounded, so
    // 10.5 becomes 11.
    if (qt.pixelSize() > 0)
        menuFont_->SetHeight(-qt.pixelSize());
    else
        menuFont_->SetSize(qRound(qt.pointSizeF()));
    TFontStyles style;
    if (qt.bold())
        style.Include(fsBold);
    if (qt.italic())
        style.Include(fsItalic);
    menuFont_->SetStyle(style);
    return menuFont_.get();
}
