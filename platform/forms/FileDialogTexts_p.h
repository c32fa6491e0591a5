#pragma once
// The file dialog's own texts in the program's language. Qt's file dialog asks its translators
// for every caption, label, button, tool tip and column header it shows; while a dialog of ours
// is open in Russian, TFileDialogTexts answers those questions from its own table (the machine
// need not have Qt's translations installed).

#include "platform/forms/Dialogs.h"

#include <QTranslator>

class TFileDialogTexts final : public QTranslator {
public:
    // Installed for the lifetime of the object when `language` is not English.
    explicit TFileDialogTexts(TDialogLanguage language);
    ~TFileDialogTexts() override;
    TFileDialogTexts(const TFileDialogTexts&) = delete;
    TFileDialogTexts& operator=(const TFileDialogTexts&) = delete;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

    // The window title of a dialog without a title of its own: the program's title, or, without
    // one, what the dialog does ("Открыть", "Сохранить как").
    static std::string DefaultTitle(TDialogLanguage language, bool save);

private:
    bool installed_ = false;
};
