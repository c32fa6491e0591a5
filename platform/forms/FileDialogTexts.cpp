/*
 * Answers Qt's translation lookups for the widget-based file dialog from a fixed table of Russian
 * texts, keyed by the Qt class that asks and the exact English text it passes. The constructor
 * adds the object to the application's translators unless the language is English. The destructor
 * removes it only if that addition succeeded, so the table answers only while the object lives.
 * translate returns an empty string for anything not in the table, which leaves Qt to try its
 * other translators or show the English text. DefaultTitle chooses a window title for a dialog
 * that has none.
 */
#include "platform/forms/FileDialogTexts_p.h"

#include "platform/forms/Forms.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// One row of the table. Both Context and English must match for the row to apply, because the same
// English text can need different Russian in different classes. For example, "%1 File" becomes
// "Файл %1" under QFileSystemModel but "Файл «%1»" under QAbstractFileIconProvider. An '&' marks
// the mnemonic letter, in the Russian text as in the English.
struct TText {
    const char* Context;
    const char* English;
    const char* Russian;
};

// What the widget-based file dialog shows, by the Qt class that asks.
constexpr TText kRussian[] = {
    {"QFileDialog", "Look in:", "Папка:"},
    {"QFileDialog", "File &name:", "&Имя файла:"},
    {"QFileDialog", "File &name", "&Имя файла"},
    {"QFileDialog", "Files of type:", "Тип файлов:"},
    {"QFileDialog", "&Open", "&Открыть"},
    {"QFileDialog", "&Save", "&Сохранить"},
    {"QFileDialog", "&Choose", "&Выбрать"},
    {"QFileDialog", "Open", "Открыть"},
    {"QFileDialog", "Save As", "Сохранить как"},
    {"QFileDialog", "Find Directory", "Выбор папки"},
    {"QFileDialog", "Directory:", "Папка:"},
    {"QFileDialog", "Back", "Назад"},
    {"QFileDialog", "Forward", "Вперёд"},
    {"QFileDialog", "Parent Directory", "Вверх"},
    {"QFileDialog", "Create New Folder", "Создать папку"},
    {"QFileDialog", "List View", "Список"},
    {"QFileDialog", "Detail View", "Таблица"},
    {"QFileDialog", "Go back", "Назад"},
    {"QFileDialog", "Go forward", "Вперёд"},
    {"QFileDialog", "Go to the parent directory", "Перейти в папку уровнем выше"},
    {"QFileDialog", "Create a New Folder", "Создать новую папку"},
    {"QFileDialog", "Change to list view mode", "Показать списком"},
    {"QFileDialog", "Change to detail view mode", "Показать таблицей"},
    {"QFileDialog", "Sidebar", "Боковая панель"},
    {"QFileDialog", "List of places and bookmarks", "Места и закладки"},
    {"QFileDialog", "Files", "Файлы"},
    {"QFileDialog", "Recent Places", "Недавние места"},
    {"QFileDialog", "New Folder", "Новая папка"},
    {"QFileDialog", "&New Folder", "Созд&ать папку"},
    {"QFileDialog", "&Rename", "&Переименовать"},
    {"QFileDialog", "&Delete", "&Удалить"},
    {"QFileDialog", "Show &hidden files", "Показать скр&ытые файлы"},
    {"QFileDialog", "All Files (*)", "Все файлы (*)"},
    {"QFileDialog", "Directories", "Папки"},
    {"QFileDialog", "My Computer", "Мой компьютер"},
    {"QFileDialog", "Computer", "Компьютер"},
    {"QFileDialog", "Delete", "Удалить"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Удалить «%1»?"},
    {"QFileDialog", "Could not delete directory.", "Не удалось удалить папку."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 уже существует.\nЗаменить?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nФайл не найден.\nПроверьте правильность имени файла."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nПапка не найдена.\nПроверьте правильность имени папки."},
    {"QFileSystemModel", "Name", "Имя"},
    {"QFileSystemModel", "Size", "Размер"},
    {"QFileSystemModel", "Type", "Тип"},
    {"QFileSystemModel", "Kind", "Тип"},
    {"QFileSystemModel", "Date Modified", "Изменён"},
    {"QFileSystemModel", "My Computer", "Мой компьютер"},
    {"QFileSystemModel", "Computer", "Компьютер"},
    {"QFileSystemModel", "Folder", "Папка"},
    {"QFileSystemModel", "File Folder", "Папка"},
    {"QFileSystemModel", "Drive", "Диск"},
    {"QFileSystemModel", "File", "Файл"},
    {"QFileSystemModel", "%1 File", "Файл %1"},
    {"QFileSystemModel", "Unknown", "Неизвестно"},
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "File", "Файл"},
    {"QAbstractFileIconProvider", "%1 File", "Файл «%1»"},
    {"QPlatformTheme", "Cancel", "Отмена"},
    {"QPlatformTheme", "&Cancel", "&Отмена"},
    {"QPlatformTheme", "Open", "Открыть"},
    {"QPlatformTheme", "&Open", "&Открыть"},
    {"QPlatformTheme", "Save", "Сохранить"},
    {"QPlatformTheme", "&Save", "&Сохранить"},
    {"QPlatformTheme", "OK", "ОК"},
    {"QPlatformTheme", "&Yes", "&Да"},
    {"QPlatformTheme", "&No", "&Нет"},
    {"QPlatformTheme", "Yes to &All", "Д&а для всех"},
    {"QPlatformTheme", "N&o to All", "Н&ет для всех"},
    {"QPlatformTheme", "Abort", "Прервать"},
    {"QPlatformTheme", "Retry", "Повторить"},
    {"QPlatformTheme", "Ignore", "Пропустить"},
    {"QPlatformTheme", "Close", "Закрыть"},
    {"QPlatformTheme", "Help", "Справка"},
};

} // namespace

// installed_ records whether installTranslator succeeded, so the destructor never removes a
// translator that was not added.
TFileDialogTexts::TFileDialogTexts(TDialogLanguage language) {
    if (language != dlEnglish)
        installed_ = QCoreApplication::installTranslator(this);
}

TFileDialogTexts::~TFileDialogTexts() {
    if (installed_)
        QCoreApplication::removeTranslator(this);
}

QString TFileDialogTexts::translate(const char* context, const char* sourceText, const char*,
                                    int) const {
    // A missing context or text cannot match any row and counts as having no translation.
    if (context == nullptr || sourceText == nullptr)
        return {};
    // A linear scan in which the first matching row wins. Disambiguation and plural count are
    // ignored, so one context and text pair always gives the same Russian.
    for (const TText& t : kRussian)
        if (std::strcmp(t.Context, context) == 0 && std::strcmp(t.English, sourceText) == 0)
            return QString::fromUtf8(t.Russian);
    // An empty answer means the text is not one of ours.
    return {};
}

std::string TFileDialogTexts::DefaultTitle(TDialogLanguage language, bool save) {
    // A non-empty program title wins in every language. Without one and in English, save=true
    // gives "Save As" and save=false gives "Open".
    if (Application != nullptr && !Application->Title().empty())
        return Application->Title();
    if (language == dlEnglish)
        return save ? "Save As" : "Open";
    return save ? "Сохранить как" : "Открыть";
}
