#include "tests/support/ProjectFonts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

namespace {

// Writes `contents` to `path` unless the file holds them already. Test programs of one folder
// start side by side: each of them would otherwise replace the file while the others read it, so
// once it stands it is left alone; a new file is written whole and renamed over the old one, so
// that no reader finds it half written.
bool WriteOnce(const QString& path, const QByteArray& contents) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == contents)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() &&
           file.commit();
}

// The offscreen platform's own screen is 800 x 800, smaller than the program's windows, which
// the platform fits onto the screen as they show: the tests' windows stand on a screen of a
// desktop's size instead, framed as the offscreen platform frames them by default.
void UseDesktopSizedScreen(const QString& dir) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString config = dir + QStringLiteral("/screen.json");
    if (WriteOnce(config,
                  "{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"desktop\", \"x\": 0, "
                  "\"y\": 0, \"width\": 1920, \"height\": 1080, \"logicalDpi\": 96, "
                  "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
}

} // namespace

void UseProjectFontsOnly(const char* name) {
    const QString dir = QStringLiteral(Q4_BINARY_DIR "/") + QString::fromUtf8(name);
    QDir().mkpath(dir);
    UseDesktopSizedScreen(dir);
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        return;
    const QString conf = dir + QStringLiteral("/fonts.conf");
    if (!WriteOnce(conf, "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                         "<fontconfig>\n"
                         "  <dir>/usr/share/fonts/truetype/liberation2</dir>\n"
                         "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                         "  <cachedir>" +
                             dir.toUtf8() + "/cache</cachedir>\n</fontconfig>\n"))
        return;
    qputenv("FONTCONFIG_FILE", conf.toUtf8());
}
