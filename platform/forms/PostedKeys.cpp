/*
 * Posts a made-up key press to a control's Qt widget, so that it comes through the event loop like
 * a typed key, carrying the text Qt expects for that key.
 */
#include "platform/forms/PostedKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

QString CharacterOf(TKeyCode key) {
    switch (key) {
    case VK_TAB:
        return QStringLiteral("\t");
    case VK_RETURN:
        return QStringLiteral("\r");
    case VK_ESCAPE:
        return QString(QChar(0x1B));
    case VK_BACK:
        return QString(QChar(0x08));
    case VK_SPACE:
        return QStringLiteral(" ");
    default:
        break;
    }
    // Letters give lower-case text whatever the shift state ('A' gives "a"); keys not listed, such
    // as arrows or function keys, give empty text.
    if (key >= '0' && key <= '9')
        return QString(QChar(key));
    if (key >= 'A' && key <= 'Z')
        return QString(QChar(key - 'A' + 'a'));
    return {};
}

} // namespace

void PostKeyDown(TWinControl& control, TKeyCode key, TShiftState shift) {
    if (!control.HandleAllocated())
        return;
    const auto modifiers =
        Qt::KeyboardModifiers::fromInt(static_cast<int>(QtModifiersFromShiftState(shift)));
    // Qt frees the event, also when the window goes before it is delivered.
    QCoreApplication::postEvent(
        control.Handle(),
        new QKeyEvent(QEvent::KeyPress, QtKeyFromVirtualKey(key), modifiers, CharacterOf(key)));
}
