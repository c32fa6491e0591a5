/*
 * Converts cursor values to and from their names and to Qt cursors. Names and screen shapes come
 * from one fixed table, searched in order on each lookup, and a value missing from it is written
 * and read as its decimal number. A program may also register its own cursor for a value, either
 * as a picture with a hot spot or as another value's shape. CursorOf checks that lock-guarded
 * registry before the table.
 */
#include "platform/graphics/Cursors_p.h"

#include "platform/graphics/CursorResources.h"
#include "platform/rtl/Exception.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <cctype>
#include <map>
#include <mutex>

namespace {

struct CursorEntry {
    TCursor cursor;
    const char* name;
    Qt::CursorShape shape;
};

constexpr CursorEntry kCursors[] = {
    {crDefault, "crDefault", Qt::ArrowCursor},
    {crNone, "crNone", Qt::BlankCursor},
    {crArrow, "crArrow", Qt::ArrowCursor},
    {crCross, "crCross", Qt::CrossCursor},
    {crIBeam, "crIBeam", Qt::IBeamCursor},
    {crSizeNESW, "crSizeNESW", Qt::SizeBDiagCursor},
    {crSizeNS, "crSizeNS", Qt::SizeVerCursor},
    {crSizeNWSE, "crSizeNWSE", Qt::SizeFDiagCursor},
    {crSizeWE, "crSizeWE", Qt::SizeHorCursor},
    {crUpArrow, "crUpArrow", Qt::UpArrowCursor},
    {crHourGlass, "crHourGlass", Qt::WaitCursor},
    {crDrag, "crDrag", Qt::DragCopyCursor},
    {crNoDrop, "crNoDrop", Qt::ForbiddenCursor},
    {crHSplit, "crHSplit", Qt::SplitHCursor},
    {crVSplit, "crVSplit", Qt::SplitVCursor},
    {crMultiDrag, "crMultiDrag", Qt::DragCopyCursor},
    {crSQLWait, "crSQLWait", Qt::BusyCursor},
    {crNo, "crNo", Qt::ForbiddenCursor},
    {crAppStart, "crAppStart", Qt::BusyCursor},
    {crHelp, "crHelp", Qt::WhatsThisCursor},
    {crHandPoint, "crHandPoint", Qt::PointingHandCursor},
    {crSizeAll, "crSizeAll", Qt::SizeAllCursor},
};

// A program's own cursor: a picture with its hot spot, or one of the screen's shapes (an image
// left null).
struct Custom {
    QImage image;
    int hotX = 0;
    int hotY = 0;
    TCursor shape = crDefault;
};

// The lock and the map are created on first call, so a use during another file's static
// initialisation still finds them built. Every read or write of Customs() holds this lock.
std::mutex& CustomLock() {
    static std::mutex lock;
    return lock;
}

std::map<TCursor, Custom>& Customs() {
    static std::map<TCursor, Custom> customs;
    return customs;
}

// Compares ignoring case, and only whole strings match: "CRARROW" matches "crArrow", but
// "crArrowX" fails because a character of a is left when b ends.
bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && !b[i];
}

} // namespace

std::string CursorToString(TCursor cursor) {
    for (const auto& e : kCursors) {
        if (e.cursor == cursor)
            return e.name;
    }
    // An unnamed value becomes its decimal digits, which StringToCursor reads back.
    return std::to_string(cursor);
}

TCursor StringToCursor(const std::string& text) {
    for (const auto& e : kCursors) {
        if (SameName(text, e.name))
            return e.cursor;
    }
    // Only a whole base-10 number counts. For "12abc", stoi stops after 2 of 5 characters, and a
    // number beyond int's range makes stoi throw. Both cases end in EConvertError.
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used, 10);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    throw EConvertError("'" + text + "' is not a valid integer value");
}

void GetCursorValues(const std::function<void(const std::string&)>& proc) {
    for (const auto& e : kCursors)
        proc(e.name);
}

QCursor CursorOf(TCursor cursor) {
    {
        std::lock_guard guard(CustomLock());
        auto it = Customs().find(cursor);
        // A registered picture wins. A registered shape only replaces the value looked up in the
        // table below, so a shape that is itself registered is not followed further.
        if (it != Customs().end() && !it->second.image.isNull())
            return QCursor(QPixmap::fromImage(it->second.image), it->second.hotX, it->second.hotY);
        if (it != Customs().end())
            cursor = it->second.shape;
    }
    for (const auto& e : kCursors) {
        if (e.cursor == cursor)
            return QCursor(e.shape);
    }
    return QCursor(Qt::ArrowCursor);
}

void RegisterCursor(TCursor cursor, const QImage& image, int hotX, int hotY) {
    std::lock_guard guard(CustomLock());
    // copy() takes the pixels now, so later changes to the caller's image do not reach the cursor.
    // Registering again replaces the entry. A null image leaves shape at crDefault, which shows as
    // an arrow.
    Customs()[cursor] = Custom{image.copy(), hotX, hotY};
}

void RegisterCursorShape(TCursor cursor, TCursor shape) {
    std::lock_guard guard(CustomLock());
    Customs()[cursor] = Custom{QImage(), 0, 0, shape};
}

void UnregisterCursor(TCursor cursor) {
    std::lock_guard guard(CustomLock());
    Customs().erase(cursor);
}
