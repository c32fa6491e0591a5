#pragma once
// The file dialog's columns in Russian: Qt's file model words sizes, types and dates itself (in
// IEC units, its own type names and the machine's locale), whatever the translators say. This
// model, put between the dialog's file model and its views, shows them as a Russian desktop
// does: "1,5 КБ", "Папка", "Текстовый документ", "12.12.2016 05:16"; and the dialog's detail
// view keeps every column as wide as its widest text.

#include <QDateTime>
#include <QIdentityProxyModel>
#include <QString>

class QFileDialog;

class TFileDialogColumns final : public QIdentityProxyModel {
public:
    // The columns of Qt's file model.
    enum { NameColumn, SizeColumn, TypeColumn, DateColumn };

    explicit TFileDialogColumns(QObject* parent = nullptr) : QIdentityProxyModel(parent) {}
    QVariant data(const QModelIndex& index, int role) const override;

    // Puts the columns under `dialog`'s views (the dialog owns them) and fits the columns of its
    // detail view to their texts whenever a folder has been read.
    static void Install(QFileDialog& dialog);

    // "512 байт", "1,5 КБ", "23 МБ".
    static QString SizeText(qint64 bytes);
    // "Папка", "Текстовый документ", "Файл «HEX»", "Файл".
    static QString TypeText(bool folder, const QString& fileName);
    // "12.12.2016 05:16", in local time.
    static QString DateText(const QDateTime& time);
};
