/*
 * Runs the file, colour and font dialogs and the message dialogs, each either through a hook set
 * with the Set...Hook functions or through a Qt dialog wrapped in TPlacedDialog. The hooks and the
 * dialog language, which picks titles, button captions and column texts, live in function-local
 * statics. TOpenDialog::Execute builds a request from its properties, gets an answer from the hook
 * or from QFileDialog, and only then checks that answer in AcceptAnswer, so the existence and
 * overwrite checks are the same on both routes. Every message dialog goes through ShowMessageDlg,
 * which maps buttons to modal results and can withdraw a box whose question has lapsed.
 */
#include "platform/forms/Dialogs.h"
#include "platform/forms/DialogPlacement_p.h"
#include "platform/forms/FileDialogColumns_p.h"
#include "platform/forms/FileDialogTexts_p.h"
#include "platform/forms/MessageBoxTitle_p.h"
#include "platform/forms/MessageDlgTexts_p.h"
#include "platform/graphics/GraphicsQt_p.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace {
// Built on first use; while a hook tests false, Execute shows the Qt dialog instead.
TFileDialogHook& FileHook() {
    static TFileDialogHook hook;
    return hook;
}
TColorDialogHook& ColorHook() {
    static TColorDialogHook hook;
    return hook;
}
TFontDialogHook& FontHook() {
    static TFontDialogHook hook;
    return hook;
}
TMessageDlgHook& MessageDlgHook() {
    static TMessageDlgHook hook;
    return hook;
}

// Only spaces are trimmed. Example: " *.txt " gives "*.txt", and an all-space string gives an
// empty one.
std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Example: {"Text files", {"*.txt", "*.log"}} gives "Text files (*.txt *.log)"; entries are joined
// by ";;", Qt's separator, and no filters give an empty string.
QString QtFilter(const std::vector<TFilterEntry>& filters) {
    QStringList parts;
    for (const TFilterEntry& f : filters) {
        QStringList pats;
        for (const std::string& p : f.Patterns)
            pats << QString::fromStdString(p);
        // Qt reads the patterns from the parentheses that end an entry; a description that
        // ends with them already is shown as it is, not with its patterns twice.
        const QString description = QString::fromStdString(f.Description).trimmed();
        const QString patterns = "(" + pats.join(' ') + ")";
        // Example: a description "Text (*.txt)" with the pattern "*.txt" is kept as it is.
        parts << (description.endsWith(patterns) ? description : description + " " + patterns);
    }
    return parts.join(";;");
}
// "*.*" is every file, as the filters are written, where Qt's list would take only the names with
// a dot in them: while such a filter is chosen the list takes every name.
void ListEveryFileForAllFiles(QFileDialog& dialog, const std::vector<TFilterEntry>& filters,
                              const QStringList& names) {
    // The dialog's own model is found by type; without one the list is left to Qt.
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr)
        return;
    // The lambda keeps copies of filters and names, since it lives on as a slot after this call
    // returns.
    const auto apply = [model, filters, names](const QString& chosen) {
        const qsizetype i = names.indexOf(chosen);
        // A chosen text that is not among the names, or lies past the filters, changes nothing.
        if (i < 0 || i >= static_cast<qsizetype>(filters.size()))
            return;
        const std::vector<std::string>& patterns = filters[static_cast<size_t>(i)].Patterns;
        if (std::find(patterns.begin(), patterns.end(), "*.*") != patterns.end())
            model->setNameFilters({QStringLiteral("*")});
    };
    // After the dialog's own handling of the operator's choice, which set the patterns given.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        QObject::connect(types, &QComboBox::activated, &dialog,
                         [&dialog, apply](int) { apply(dialog.selectedNameFilter()); });
    // Applied once now for the filter selected at the start, since activated fires only on the
    // operator's choice.
    apply(dialog.selectedNameFilter());
}
} // namespace

// Fields alternate between description and patterns, split at '|'. Example: "Text|*.txt;
// *.log|All|*.*" gives two entries, the first with "*.txt" and "*.log".
std::vector<TFilterEntry> ParseDialogFilter(const std::string& filter) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = filter.find('|', start);
        // A length of npos takes the rest of the string.
        fields.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<TFilterEntry> out;
    // An odd last field has no partner and is dropped; an empty filter gives one empty field and
    // so no entries.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        TFilterEntry e;
        e.Description = fields[i];
        std::string pats = fields[i + 1];
        size_t s = 0;
        for (;;) {
            size_t semi = pats.find(';', s);
            std::string p = Trimmed(pats.substr(s, semi == std::string::npos ? semi : semi - s));
            if (!p.empty())
                e.Patterns.push_back(p);
            if (semi == std::string::npos)
                break;
            s = semi + 1;
        }
        // An entry whose patterns are all blank is dropped.
        if (!e.Patterns.empty())
            out.push_back(std::move(e));
    }
    return out;
}

namespace {
TDialogLanguage& Language() {
    // Russian until SetDialogLanguage chooses otherwise.
    static TDialogLanguage language = dlRussian;
    return language;
}
} // namespace

void SetDialogLanguage(TDialogLanguage language) {
    Language() = language;
}

TDialogLanguage DialogLanguage() {
    return Language();
}

TFileDialogHook SetFileDialogHook(TFileDialogHook hook) {
    // The previous hook is returned, so a caller can put it back later.
    TFileDialogHook old = std::move(FileHook());
    FileHook() = std::move(hook);
    return old;
}

TColorDialogHook SetColorDialogHook(TColorDialogHook hook) {
    TColorDialogHook old = std::move(ColorHook());
    ColorHook() = std::move(hook);
    return old;
}

TFontDialogHook SetFontDialogHook(TFontDialogHook hook) {
    TFontDialogHook old = std::move(FontHook());
    FontHook() = std::move(hook);
    return old;
}

TMessageDlgHook SetMessageDlgHook(TMessageDlgHook hook) {
    TMessageDlgHook old = std::move(MessageDlgHook());
    MessageDlgHook() = std::move(hook);
    return old;
}

void TCommonDialog::DeclareProperties(TPropertyList& p) {
    p.Add("OnClose", &TCommonDialog::OnClose);
    p.Add("OnShow", &TCommonDialog::OnShow);
}

// ---- TOpenDialog --------------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TComponent* owner)
    : TCommonDialog(owner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

void TOpenDialog::DeclareProperties(TPropertyList& p) {
    p.Add("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
    p.Add("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
    p.Add("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
    p.Add("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
    p.Add("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
    p.Add("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
        .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
    p.Add("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

void TOpenDialog::SetDefaultExt(const std::string& v) {
    // Kept without the dot: "txt".
    defaultExt_ = (!v.empty() && v[0] == '.') ? v.substr(1) : v;
}

// Rejects a cancelled or empty answer, then checks each file in order: it must exist, its folder
// must exist, and it may be overwritten only if allowed. The first failure shows its message and
// returns false. Files are edited in place, so Execute stores the names with the default extension
// added.
bool TOpenDialog::AcceptAnswer(TFileDialogAnswer& answer) {
    if (!answer.Accepted || answer.Files.empty())
        return false;
    namespace fs = std::filesystem;
    for (std::string& file : answer.Files) {
        fs::path path(file);
        // Example: "report" with DefaultExt "txt" becomes "report.txt", while "a.b" stays as it
        // is.
        if (!defaultExt_.empty() && !path.has_extension())
            file += "." + defaultExt_;
        fs::path checked(file);
        // The error_code forms keep exists and is_directory from throwing; an error reads as
        // false.
        std::error_code ec;
        bool exists = fs::exists(checked, ec);
        if (options_.Contains(ofFileMustExist) && !exists) {
            ShowMessage(file + "\nФайл не найден.\nПроверьте правильность имени файла.");
            return false;
        }
        if (options_.Contains(ofPathMustExist) && checked.has_parent_path() &&
            !fs::is_directory(checked.parent_path(), ec)) {
            ShowMessage(checked.parent_path().string() +
                        "\nПуть не существует.\nПроверьте правильность пути.");
            return false;
        }
        if (IsSave() && options_.Contains(ofOverwritePrompt) && exists) {
            std::string caption = title_.empty() ? "Сохранить как" : title_;
            // Without an Application the overwrite counts as agreed.
            int r = Application != nullptr
                        ? Application->MessageBox(file + " уже существует.\nЗаменить?", caption,
                                                  MB_YESNO | MB_ICONWARNING)
                        : IDYES;
            if (r != IDYES)
                return false;
        }
    }
    return true;
}

bool TOpenDialog::Execute() {
    TFileDialogRequest req;
    req.Save = IsSave();
    req.Title = title_.empty() ? TFileDialogTexts::DefaultTitle(Language(), req.Save) : title_;
    req.InitialDir = initialDir_;
    req.FileName = fileName_;
    req.DefaultExt = defaultExt_;
    req.Filters = ParseDialogFilter(filter_);
    req.FilterIndex = filterIndex_;
    req.Options = options_;
    // OnShow fires before either route, and OnClose fires after it whatever the outcome.
    if (OnShow)
        OnShow(this);
    TFileDialogAnswer answer;
    if (FileHook()) {
        answer = FileHook()(req);
    } else {
        // Qt's own dialog, whose texts the translator puts in the dialogs' language, and whose
        // columns' texts our columns do.
        const TFileDialogTexts texts(Language());
        TPlacedDialog<QFileDialog> dlg;
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        // The column texts are replaced only for languages other than English.
        if (Language() != dlEnglish)
            TFileDialogColumns::Install(dlg);
        dlg.setWindowTitle(QString::fromStdString(req.Title));
        dlg.setAcceptMode(req.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (req.Save)
            dlg.setFileMode(QFileDialog::AnyFile);
        else
            dlg.setFileMode(options_.Contains(ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                            : options_.Contains(ofFileMustExist)  ? QFileDialog::ExistingFile
                                                                  : QFileDialog::AnyFile);
        // The overwrite question is asked below, the same way with or without a window.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        QString qf = QtFilter(req.Filters);
        if (!qf.isEmpty())
            dlg.setNameFilter(qf);
        QStringList names = qf.split(";;");
        // FilterIndex counts from 1; a value outside the names leaves Qt's own choice.
        if (filterIndex_ >= 1 && filterIndex_ <= names.size())
            dlg.selectNameFilter(names[filterIndex_ - 1]);
        ListEveryFileForAllFiles(dlg, req.Filters, names);
        // The folder as a whole path, so that what the operator picks comes back whole too
        // (".", the folder the program runs in, gave "./name").
        if (!initialDir_.empty())
            dlg.setDirectory(
                QDir::cleanPath(QDir(QString::fromStdString(initialDir_)).absolutePath()));
        if (!fileName_.empty())
            dlg.selectFile(QString::fromStdString(fileName_));
        // ModalStarted and ModalFinished bracket exec.
        if (Application != nullptr)
            Application->ModalStarted();
        answer.Accepted = dlg.exec() == QDialog::Accepted;
        if (Application != nullptr)
            Application->ModalFinished();
        for (const QString& f : dlg.selectedFiles())
            answer.Files.push_back(QDir::cleanPath(QFileInfo(f).absoluteFilePath()).toStdString());
        // A selected filter not among the names gives -1 + 1 = 0, which falls back to the previous
        // index.
        answer.FilterIndex = static_cast<int>(names.indexOf(dlg.selectedNameFilter())) + 1;
        if (answer.FilterIndex < 1)
            answer.FilterIndex = filterIndex_;
    }
    bool ok = AcceptAnswer(answer);
    // Files, FileName (the first file) and FilterIndex change only on success; a cancelled or
    // refused run leaves them as they were.
    if (ok) {
        files_->Clear();
        for (const std::string& f : answer.Files)
            files_->Add(f);
        fileName_ = answer.Files.front();
        filterIndex_ = answer.FilterIndex;
    }
    if (OnClose)
        OnClose(this);
    return ok;
}

// ---- colour and font ----------------------------------------------------------------------------

void TColorDialog::DeclareProperties(TPropertyList& p) {
    p.Add("Color", &TColorDialog::Color, &TColorDialog::SetColor, TColorTypeInfo());
}

bool TColorDialog::Execute() {
    if (OnShow)
        OnShow(this);
    bool ok;
    // The hook works on a copy, so color_ changes only when it accepts.
    if (ColorHook()) {
        TColor c = color_;
        ok = ColorHook()(c);
        if (ok)
            color_ = c;
    } else {
        // color_ goes through ColorToRGB before it is split into channels.
        TColor rgb = ColorToRGB(color_);
        TPlacedDialog<QColorDialog> dialog(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
        // An invalid selected colour counts as a cancel.
        ok = dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid();
        if (ok) {
            const QColor chosen = dialog.selectedColor();
            color_ = RGB(chosen.red(), chosen.green(), chosen.blue());
        }
    }
    if (OnClose)
        OnClose(this);
    return ok;
}

TFontDialog::TFontDialog(TComponent* owner)
    : TCommonDialog(owner), font_(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

void TFontDialog::DeclareProperties(TPropertyList& p) {
    p.Add("Font", &TFontDialog::Font, &TFontDialog::SetFont);
}

bool TFontDialog::Execute() {
    if (OnShow)
        OnShow(this);
    bool ok = false;
    // As with the colour, the hook edits a copy that is assigned back only on success.
    if (FontHook()) {
        TFont copy;
        copy.Assign(*font_);
        ok = FontHook()(copy);
        if (ok)
            font_->Assign(copy);
    } else {
        TPlacedDialog<QFontDialog> dialog(TGraphicsQt::Font(*font_));
        ok = dialog.exec() == QDialog::Accepted;
        if (ok) {
            const QFont chosen = dialog.selectedFont();
            // BeginUpdate and EndUpdate group the name, size and style changes into one update of
            // the font.
            font_->BeginUpdate();
            font_->SetName(chosen.family().toStdString());
            // Qt gives a point size of -1 for a font sized in pixels; the old size is then kept.
            font_->SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : font_->Size());
            // The style is rebuilt from scratch, so a style the operator cleared is dropped.
            TFontStyles st;
            if (chosen.bold())
                st.Include(fsBold);
            if (chosen.italic())
                st.Include(fsItalic);
            if (chosen.underline())
                st.Include(fsUnderline);
            if (chosen.strikeOut())
                st.Include(fsStrikeOut);
            font_->SetStyle(st);
            font_->EndUpdate();
        }
    }
    if (OnClose)
        OnClose(this);
    return ok;
}

// ---- message dialogs ----------------------------------------------------------------------------

TModalResult ModalResultOf(TMsgDlgBtn b) {
    // mbHelp and any value outside the cases give mrNone.
    switch (b) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrNone;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

namespace {

// The button Esc presses: "Отмена", else "Нет", else "ОК", else "Закрыть".
bool IsEscapeButton(TMsgDlgBtn button, const TMsgDlgButtons& buttons) {
    // The first of the four present decides. Example: {mbYes, mbNo} makes mbNo the escape button,
    // and {mbOK, mbCancel} makes it mbCancel; with none of them present no button gets Esc.
    for (TMsgDlgBtn escape : {mbCancel, mbNo, mbOK, mbClose})
        if (buttons.Contains(escape))
            return button == escape;
    return false;
}

TModalResult ShowMessageDlg(TMessageDlgRequest req);

} // namespace

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext) {
    // A corner of -1, -1 fails the test in ShowMessageDlg, so the box is centred.
    return MessageDlgPos(text, type, buttons, helpContext, -1, -1);
}

TModalResult MessageDlgWhile(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                             std::function<bool()> stillAsked) {
    TMessageDlgRequest req;
    req.Text = text;
    req.Type = type;
    req.Buttons = buttons;
    req.StillAsked = std::move(stillAsked);
    return ShowMessageDlg(std::move(req));
}

TModalResult MessageDlgDefault(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                               TMsgDlgBtn defaultButton) {
    TMessageDlgRequest req;
    req.Text = text;
    req.Type = type;
    req.Buttons = buttons;
    req.Default = defaultButton;
    return ShowMessageDlg(std::move(req));
}

// The help context parameter is unnamed and goes unused.
TModalResult MessageDlgPos(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int,
                           int x, int y) {
    TMessageDlgRequest req;
    req.Text = text;
    req.Type = type;
    req.Buttons = buttons;
    req.X = x;
    req.Y = y;
    return ShowMessageDlg(std::move(req));
}

namespace {

TModalResult ShowMessageDlg(TMessageDlgRequest req) {
    const std::string& text = req.Text;
    const TMsgDlgType type = req.Type;
    const TMsgDlgButtons& buttons = req.Buttons;
    // An mtCustom dialog takes the application's title when there is one; the hook gets the
    // request with its caption filled in.
    req.Caption = MessageDlgCaption(type, Language());
    if (type == mtCustom && Application != nullptr)
        req.Caption = Application->Title();
    if (MessageDlgHook())
        return MessageDlgHook()(req);

    TPlacedDialog<QMessageBox> box;
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(req.Caption));
    static const QMessageBox::Icon kIcons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                               QMessageBox::Information, QMessageBox::Question,
                                               QMessageBox::NoIcon};
    // The icon table is indexed directly by the type's value.
    box.setIcon(kIcons[type]);
    FitMessageBoxTitle(box);
    std::vector<std::pair<QAbstractButton*, TModalResult>> made;
    TModalResult onlyResult = mrCancel;
    int count = 0;
    // Buttons are added in the enum's order, not the order of the set, all with ActionRole; each
    // is paired with its modal result.
    for (int b = mbYes; b <= mbClose; ++b) {
        auto btn = static_cast<TMsgDlgBtn>(b);
        if (!buttons.Contains(btn))
            continue;
        QPushButton* pb =
            box.addButton(QString::fromStdString(MessageDlgButtonCaption(btn, Language())),
                          QMessageBox::ActionRole);
        made.emplace_back(pb, ModalResultOf(btn));
        // onlyResult ends as the last added button's result and is used only when exactly one
        // button was made.
        onlyResult = ModalResultOf(btn);
        ++count;
        if (IsEscapeButton(btn, buttons))
            box.setEscapeButton(pb);
        if (req.Default == btn)
            box.setDefaultButton(pb);
    }
    // A corner is set only when both coordinates are nonnegative.
    if (req.X >= 0 && req.Y >= 0)
        box.Placement().SetCorner(req.X, req.Y);
    // A question whose point is gone goes by itself.
    bool withdrawn = false;
    // The timer asks StillAsked every 50 ms; once it answers false the box is rejected, and
    // withdrawn keeps done from being called again.
    QTimer watch;
    if (req.StillAsked) {
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, &box, [&] {
            if (withdrawn || req.StillAsked())
                return;
            withdrawn = true;
            box.done(QDialog::Rejected);
        });
        watch.start();
    }
    if (Application != nullptr)
        Application->ModalStarted();
    // The question is checked once before showing, so a question already gone never opens.
    if (!req.StillAsked || req.StillAsked())
        box.exec();
    else
        withdrawn = true;
    watch.stop();
    if (Application != nullptr)
        Application->ModalFinished();
    // A withdrawn question answers mrNone, whatever button may have been pressed.
    if (withdrawn)
        return mrNone;
    for (auto& [button, result] : made)
        if (box.clickedButton() == button)
            return result;
    // A box closed without a button answers with its only button's result, or with mrCancel when
    // there are several.
    return count == 1 ? onlyResult : mrCancel;
}

} // namespace

void ShowMessage(const std::string& text) {
    // Without an Application nothing is shown.
    std::string caption = Application != nullptr ? Application->Title() : std::string();
    if (Application != nullptr)
        Application->MessageBox(text, caption, MB_OK);
}
