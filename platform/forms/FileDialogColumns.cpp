#include "platform/forms/FileDialogColumns_p.h"

#include "platform/forms/DialogPlacement_p.h"
#include "platform/rtl/Strings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

#include <cmath>
#include <iterator>

namespace {

// Type names of the extensions a settings program meets most; others are "Файл «EXT»".
struct TKnownType {
    const char* Extension;
    const char* Name;
};
constexpr TKnownType kKnownTypes[] = {
    {"txt", "Текстовый документ"},
    {"log", "Текстовый документ"},
    {"ini", "Параметры конфигурации"},
};

} // namespace

QVariant TFileDialogColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid() ||
        index.column() == NameColumn)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case SizeColumn:
        return files->isDir(source) ? QString() : SizeText(files->size(source));
    case TypeColumn:
        // The model's file name is the display text of the row's name column.
        return TypeText(files->isDir(source), files->fileName(source.siblingAtColumn(NameColumn)));
    case DateColumn: {
        const QDateTime time = files->lastModified(source);
        return time.isValid() ? DateText(time) : QString();
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

void TFileDialogColumns::Install(QFileDialog& dialog) {
    auto* columns = new TFileDialogColumns(&dialog);
    dialog.setProxyModel(columns);
    auto* files = qobject_cast<QFileSystemModel*>(columns->sourceModel());
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (files == nullptr || view == nullptr)
        return;
    // The size, type and date columns take the width of their widest text (and header); the
    // name column keeps the width the dialog gave it. The dialog grows (within the screen) so
    // that every column shows without scrolling.
    const auto fit = [view, &dialog] {
        for (int column : {SizeColumn, TypeColumn, DateColumn})
            view->resizeColumnToContents(column);
        const int missing = view->header()->length() - view->viewport()->width();
        if (missing <= 0 || !dialog.isVisible())
            return;
        ResizeDialogOnScreen(dialog, dialog.width() + missing, dialog.height());
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
    QObject::connect(columns, &QAbstractItemModel::layoutChanged, view, fit);
}

QString TFileDialogColumns::SizeText(qint64 bytes) {
    if (bytes < 1024)
        return QString::fromStdString(CountWords(bytes, "байт", "байта", "байт"));
    static const char* const kUnits[] = {"КБ", "МБ", "ГБ", "ТБ"};
    double value = static_cast<double>(bytes) / 1024.0;
    size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
        value /= 1024.0;
        ++unit;
    }
    // One decimal below ten, whole numbers above; the decimal separator is a comma.
    QString number = value < 10.0 ? QString::number(std::floor(value * 10.0) / 10.0, 'f', 1)
                                  : QString::number(std::floor(value), 'f', 0);
    if (number.endsWith(".0"))
        number.chop(2);
    number.replace('.', ',');
    return number + " " + QString::fromUtf8(kUnits[unit]);
}

QString TFileDialogColumns::TypeText(bool folder, const QString& fileName) {
    if (folder)
        return QStringLiteral("Папка");
    const QString extension = QFileInfo(fileName).suffix();
    if (extension.isEmpty())
        return QStringLiteral("Файл");
    for (const TKnownType& known : kKnownTypes)
        if (extension.compare(QLatin1String(known.Extension), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(known.Name);
    return QStringLiteral("Файл «") + extension.toUpper() + QStringLiteral("»");
}

QString TFileDialogColumns::DateText(const QDateTime& time) {
    return QLocale::c().toString(time.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm"));
}
