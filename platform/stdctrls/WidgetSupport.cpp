/*
 * Qt helpers that the control sources share: an image-list icon with a fallback, the dialog-code
 * answer that keeps arrow keys inside a control, a one-line edit limit that holds back the user's
 * typing while still showing longer program-set text whole, and palette colours for views. Each
 * function stands alone and keeps no state between calls.
 */
#include "platform/stdctrls/WidgetSupport_p.h"

#include "platform/graphics/GraphicsQt_p.h"
#include "platform/graphics/ImageList.h"

#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

QIcon IconOf(TCustomImageList* images, int index, const QIcon& fallback) {
    // A null list or an index outside 0..Count()-1 gives the fallback without reading the list.
    if (!images || index < 0 || index >= images->Count())
        return fallback;
    return QIcon(QPixmap::fromImage(TGraphicsQt::Image(*images, index)));
}

bool KeepArrowKeys(TMessage& message) {
    if (message.Msg != WM_GETDLGCODE)
        return false;
    message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return true;
}

int LineLimitFor(int maxLength) {
    // A maxLength of zero or below falls back to the fixed default limit.
    return maxLength > 0 ? maxLength : 32767;
}

void FitLineLimit(QLineEdit* line, int limit, qsizetype textLength) {
    // The widget's own limit is the larger of `limit` and the text's length: with limit 10 and a
    // program-set text of 25 characters it becomes 25, and goes back to 10 once the text is 10 or
    // shorter.
    const int wanted = static_cast<int>(std::max<qsizetype>(limit, textLength));
    if (line->maxLength() == wanted)
        return;
    // Setting the limit puts the text in again, the cursor at its end.
    const bool selected = line->hasSelectedText();
    const int start = static_cast<int>(line->selectionStart());
    const int length = static_cast<int>(line->selectedText().size());
    const int cursor = line->cursorPosition();
    QSignalBlocker block(line);
    line->setMaxLength(wanted);
    // A cursor at the selection's start means the selection was made backward, so it is set again
    // from its end with a negative length, keeping the cursor where it was.
    if (selected && cursor == start)
        line->setSelection(start + length, -length);
    else if (selected)
        line->setSelection(start, length);
    else
        line->setCursorPosition(cursor);
}

bool TypedKeyFits(const QLineEdit& line, int limit, char16_t key) {
    // Delete comes as a character of its own.
    if (limit <= 0 || key < 0x20 || key == 0x7F)
        return true;
    // The typed key replaces the selection, so the selection does not count: 10 characters with 3
    // selected leave 7, which fits a limit of 10.
    return line.text().size() - line.selectedText().size() < limit;
}

namespace {

QColor QtColor(TColor color) {
    const TColor c = ColorToRGB(color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

void ApplyViewColors(QWidget* widget, TColor background, TColor text, bool hideSelection) {
    QPalette palette = widget->palette();
    // A disabled view keeps the style's grey text.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QtColor(background));
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, QtColor(text));
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     QtColor(hideSelection ? background : clBtnFace));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     QtColor(hideSelection ? text : clBtnText));
    // The palette is set only when a colour actually differs.
    if (palette != widget->palette())
        widget->setPalette(palette);
}
