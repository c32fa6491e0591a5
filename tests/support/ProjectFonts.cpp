#include "tests/support/ProjectFonts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

namespace {

// The offscreen platform's own screen is 800 x 800, smaller than the program's windows, which
// the platform fits onto the screen as they show: the tests' windows stand on a screen of a
// desktop's size instead, framed as the offscreen platform frames them by default.
void UseDesktopSizedScreen(const QString& dir) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    QSaveFile config(dir + QStringLiteral("/screen.json"));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"desktop\", \"x\": 0, "
                 "\"y\": 0, \"width\": 1920, \"height\": 1080, \"logicalDpi\": 96, "
                 "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n");
    if (config.commit())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
}

} // namespace

void UseProjectFontsOnly(const char* name) {
    const QString dir = QStringLiteral(Q4_BINARY_DIR "/") + QString::fromUtf8(name);
    QDir().mkpath(dir);
    UseDesktopSizedScreen(dir);
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        return;
    // Test programs of one folder start side by side: each writes a whole new file and renames
    // it over the old one, so that no reader finds it half written.
    QSaveFile conf(dir + QStringLiteral("/fonts.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return;
    conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
               "<fontconfig>\n"
               "  <dir>/usr/share/fonts/truetype/liberation2</dir>\n"
               "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
               "  <cachedir>" +
               dir.toUtf8() + "/cache</cachedir>\n</fontconfig>\n");
    if (!conf.commit())
        return;
    qputenv("FONTCONFIG_FILE", conf.fileName().toUtf8());
}
