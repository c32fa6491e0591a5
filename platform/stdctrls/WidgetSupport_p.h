#pragma once
// What the control sources share about their Qt widgets. For this library's .cpp files only: it
// hands Qt types, so no public header includes it.

#include "platform/forms/Messages.h"
#include "platform/graphics/Color.h"
#include "platform/stdctrls/SignalGuard_p.h"

#include <QIcon>
#include <QString>

#include <string>

class QLineEdit;
class QWidget;
class TCustomImageList;

inline QString QStr(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string StdStr(const QString& s) {
    return s.toStdString();
}

// The data roles of a view row that keep its item's image and state index.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;

// The icon of image `index` in `images`, or `fallback` when there is none.
QIcon IconOf(TCustomImageList* images, int index, const QIcon& fallback = QIcon());

// Arrow keys (and characters) belong to a control that moves within itself, not to the form's
// dialog navigation. Answers the form's question and returns true; false for any other message.
bool KeepArrowKeys(TMessage& message);

// The most characters a one-line widget takes from the user for a control's MaxLength (0: as
// many as an edit holds).
int LineLimitFor(int maxLength);
// A one-line widget limited to `limit` characters takes no more of the user's typing and pasting
// (a paste is cut to the room left), while a text the program sets is shown whole however long:
// the widget's own limit, which would cut that text too, is raised to its length, and comes back
// down once the user has brought the text within `limit`. Qt drops the widget's undo steps
// whenever its limit is set, so it is set only when it changes; cursor and selection stay.
void FitLineLimit(QLineEdit* line, int limit, qsizetype textLength);
// Whether a key typed into the widget fits: a character, in place of the selection, stays within
// `limit` (0: no limit), and a key that adds no character (Delete, Backspace) always fits. A text
// the program set longer than the limit takes nothing more until it is shorter.
bool TypedKeyFits(const QLineEdit& line, int limit, char16_t key);

// A view's background (the control's Color, also while disabled) and its text colour. While the
// view has no focus its selection disappears (hideSelection) or shows in the face colour.
void ApplyViewColors(QWidget* widget, TColor background, TColor text, bool hideSelection = true);
