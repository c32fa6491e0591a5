#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

// The screen every canvas draws for: the primary screen's pixels, 1024 x 768 without one.
QSize ScreenPixels() {
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    const QSize size = screen != nullptr ? screen->geometry().size() : QSize();
    return size.isEmpty() ? QSize(1024, 768) : size;
}

// Pixels at 96 to the inch in whole millimetres.
int Millimetres(int pixels) {
    return (pixels * 254 + 480) / 960;
}

} // namespace

int GetDeviceCaps(HDC dc, int index) {
    const QImage* image = dc ? TGraphicsQt::Image(*dc) : nullptr;
    int w = image ? image->width() : 0;
    int h = image ? image->height() : 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return w;
    case VERTRES:
        return h;
    // The device's size is the screen's, whatever the size of the surface drawn on: a bitmap or
    // a metafile is drawn for the screen, as a memory device context is.
    case HORZSIZE:
        return Millimetres(ScreenPixels().width());
    case VERTSIZE:
        return Millimetres(ScreenPixels().height());
    case BITSPIXEL:
        return 32;
    case NUMCOLORS:
        return -1;
    default:
        return 0;
    }
}
