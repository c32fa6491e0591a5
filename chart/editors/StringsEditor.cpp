/*
 * Shows a list of strings in a memo for viewing or editing, with copying to the clipboard, loading
 * from and saving to a text file, and Escape to cancel. The memo, the two file dialogs and their
 * filter and titles are set up once after construction. RunTextEditor copies the strings into the
 * memo, runs the form modally and copies the lines back only on OK when the editor was not
 * read-only.
 */
#include "chart/editors/StringsEditor.h"

#include "chart/editors/EditorMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/util/ChartUtils.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/CodePage.h"
#include "platform/stdctrls/Memo.h"

#include <algorithm>

TStringsEditor::TStringsEditor(TComponent* owner) : TForm(owner) {}

TStringsEditor::~TStringsEditor() = default;

void TStringsEditor::DeclareMethods(TMethodTable& m) {
    m.Add("Button3Click", &TStringsEditor::Button3Click);
    m.Add("Button4Click", &TStringsEditor::Button4Click);
    m.Add("Button5Click", &TStringsEditor::Button5Click);
    m.Add("FormKeyDown", &TStringsEditor::FormKeyDown);
}

void TStringsEditor::AfterConstruction() {
    TForm::AfterConstruction();
    memo_ = FormPart<TMemo>(this, "Memo1");
    open_ = FormPart<TOpenDialog>(this, "OpenDialog1");
    save_ = FormPart<TSaveDialog>(this, "SaveDialog1");
    // The filter and the titles are library messages.
    const std::string filter = ChartMsg(msgTextFile) + "|*.txt";
    open_->SetFilter(filter);
    open_->SetTitle(ChartMsg(msgSelectTextFile));
    save_->SetFilter(filter);
    save_->SetTitle(ChartMsg(msgSaveAsTextFile));
}

void TStringsEditor::Button3Click(TObject*) {
    const std::u16string text = Utf8ToUtf16(memo_->GetText());
    // Selection positions count UTF-16 units and are clamped to the text: with 10 units, start 8
    // and length 5, the length becomes 2.
    const int start = std::clamp(memo_->SelStart(), 0, static_cast<int>(text.size()));
    const int length = std::clamp(memo_->SelLength(), 0, static_cast<int>(text.size()) - start);
    // With no selection the whole text is copied.
    Clipboard()->SetAsText(length > 0 ? Utf16ToUtf8(text.substr(start, length))
                                      : Utf16ToUtf8(text));
}

void TStringsEditor::Button4Click(TObject*) {
    if (open_->Execute())
        memo_->Lines()->LoadFromFile(open_->FileName());
}

void TStringsEditor::Button5Click(TObject*) {
    if (save_->Execute())
        memo_->Lines()->SaveToFile(save_->FileName());
}

void TStringsEditor::FormKeyDown(TObject*, TKeyCode& key, TShiftState) {
    if (key == VK_ESCAPE)
        SetModalResult(mrCancel);
}

bool RunTextEditor(TComponent* owner, TStrings* strings, bool readOnly) {
    auto* editor = TCustomForm::Create<TStringsEditor>(owner);
    // The dialog is positioned only when its owner has no owner of its own.
    if (owner != nullptr && owner->Owner() == nullptr)
        PositionDialog(editor);
    // The memo holds a copy, so strings stays as it was on cancel or when read-only.
    editor->Memo()->Lines()->Assign(*strings);
    editor->Memo()->SetReadOnly(readOnly);
    TranslateControl(editor);
    const bool ok = editor->ShowModal() == mrOk;
    if (ok && !readOnly)
        strings->Assign(*editor->Memo()->Lines());
    editor->Free();
    return ok;
}
