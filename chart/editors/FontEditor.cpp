/*
 * Edits a TPlotFont directly: each control writes its value into the font as it changes, and
 * loading_ stops those writes while the controls are filled from the font. The same form runs
 * embedded in another editor's tab or as a dialog. The button panel's visibility tells the two
 * apart, and only in the dialog does FormShow keep a backup, which Cancel or a close without OK
 * copies back. The shadow, gradient and picture pages get their editors on their first visit, and
 * LoadFont and Restore pass the font's parts to whichever exist.
 */
#include "chart/editors/FontEditor.h"

#include "chart/draw/ChartPen.h"
#include "chart/draw/Gradient.h"
#include "chart/draw/PlotFont.h"
#include "chart/editors/BackImageEditor.h"
#include "chart/editors/BrushDialog.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/ButtonPen.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/editors/GradientEditor.h"
#include "chart/editors/ShadowEditor.h"
#include "chart/util/ChartUtils.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/UpDown.h"

TPlotFontEditor::TPlotFontEditor(TComponent* owner) : TForm(owner) {}

TPlotFontEditor::~TPlotFontEditor() = default;

void TPlotFontEditor::DeclareMethods(TMethodTable& m) {
    using E = TPlotFontEditor;
    m.Add("FormShow", &E::FormShow);
    m.Add("Button3Click", &E::Button3Click);
    m.Add("ESizeChange", &E::ESizeChange);
    m.Add("EInterChange", &E::EInterChange);
    m.Add("CBBoldClick", &E::CBBoldClick);
    m.Add("CBItalicClick", &E::CBItalicClick);
    m.Add("CBUnderClick", &E::CBUnderClick);
    m.Add("CBStrikeClick", &E::CBStrikeClick);
    m.Add("CBNameChange", &E::CBNameChange);
    m.Add("CBOutGradClick", &E::CBOutGradClick);
    m.Add("BCancelClick", &E::BCancelClick);
    m.Add("FormClose", &E::FormClose);
    m.Add("PageControl1Change", &E::PageControl1Change);
}

void TPlotFontEditor::AfterConstruction() {
    TForm::AfterConstruction();
    name_ = FormPart<TComboBox>(this, "CBName");
    size_ = FormPart<TUpDown>(this, "UDSize");
    inter_ = FormPart<TUpDown>(this, "UDInter");
    color_ = FormPart<TButtonColor>(this, "BColor");
    outline_ = FormPart<TButtonPen>(this, "BOutline");
    outlineGradient_ = FormPart<TCheckBox>(this, "CBOutGrad");
    // The panel is hidden and the form shrunk by its height, so an embedded editor shows no
    // buttons. RunFontEditor shows them and gives the height back.
    auto* buttons = FormPart<TPanel>(this, "PanelButtons");
    buttons->Hide();
    SetClientHeight(ClientHeight() - buttons->Height());
}

void TPlotFontEditor::LoadFontControls() {
    // The previous flag is put back afterwards, so a call from inside LoadFont leaves loading_ set
    // there.
    const bool was = loading_;
    loading_ = true;
    size_->SetPosition(font_->Size());
    const TFontStyles style = font_->Style();
    FormPart<TCheckBox>(this, "CBItalic")->SetChecked(style.Contains(fsItalic));
    FormPart<TCheckBox>(this, "CBBold")->SetChecked(style.Contains(fsBold));
    FormPart<TCheckBox>(this, "CBStrike")->SetChecked(style.Contains(fsStrikeOut));
    FormPart<TCheckBox>(this, "CBUnder")->SetChecked(style.Contains(fsUnderline));
    // Selecting fires nothing: a name that is not listed leaves the box empty and the font as it
    // is.
    name_->SetItemIndex(name_->Items()->IndexOf(font_->Name()));
    loading_ = was;
}

// A null font only clears font_; the controls keep what they showed.
void TPlotFontEditor::LoadFont(TPlotFont* font) {
    font_ = font;
    if (font == nullptr)
        return;
    loading_ = true;
    color_->LinkProperty(font, "Color");
    LoadFontControls();
    inter_->SetPosition(font->InterCharSize());
    outline_->LinkPen(font->OutLine());
    outlineGradient_->SetChecked(font->Gradient()->Outline());
    // Only the pages already opened are loaded; the rest load on their first visit.
    if (gradientEditor_ != nullptr)
        gradientEditor_->EditGradient(font->Gradient());
    if (shadowEditor_ != nullptr)
        shadowEditor_->LoadShadow(font->Shadow());
    if (pictureEditor_ != nullptr)
        pictureEditor_->LoadBackImage(font->Picture());
    loading_ = false;
}

void TPlotFontEditor::FormShow(TObject*) {
    // Translated while no backup exists: in a dialog that is the first show only, and when
    // embedded it is every show.
    if (backup_ == nullptr)
        TranslateControl(this);
    // The font names are filled once, from the screen's list.
    if (name_->Items()->Count() == 0 && Screen != nullptr)
        name_->Items()->Assign(*Screen->Fonts());
    if (font_ != nullptr)
        LoadFont(font_);
    // Only a dialog keeps a backup, copied afresh on each show. restored_ is reset so one restore
    // can follow.
    if (FormPart<TPanel>(this, "PanelButtons")->Visible() && font_ != nullptr) {
        if (backup_ == nullptr)
            backup_ = std::make_unique<TPlotFont>();
        backup_->Assign(font_);
        restored_ = false;
    }
}

void TPlotFontEditor::Button3Click(TObject*) {
    // EditFont may change the colour as well, so the colour button is redrawn and the controls are
    // read again.
    if (font_ == nullptr || !EditFont(this, font_))
        return;
    color_->Repaint();
    LoadFontControls();
}

void TPlotFontEditor::ESizeChange(TObject*) {
    // Showing() also keeps the first position setting before the form is shown from writing the
    // size.
    if (!loading_ && font_ != nullptr && Showing())
        font_->SetSize(size_->Position());
}

void TPlotFontEditor::EInterChange(TObject*) {
    if (!loading_ && font_ != nullptr && Showing())
        font_->SetInterCharSize(inter_->Position());
}

void TPlotFontEditor::StyleBox(TCheckBox* box, TFontStyle style) {
    if (loading_ || font_ == nullptr)
        return;
    // The whole set is read, one style changed and the set written back: Bold and Italic with
    // Italic unticked gives Bold alone.
    TFontStyles styles = font_->Style();
    if (box->Checked())
        styles.Include(style);
    else
        styles.Exclude(style);
    font_->SetStyle(styles);
}

void TPlotFontEditor::CBBoldClick(TObject* sender) {
    StyleBox(static_cast<TCheckBox*>(sender), fsBold);
}
void TPlotFontEditor::CBItalicClick(TObject* sender) {
    StyleBox(static_cast<TCheckBox*>(sender), fsItalic);
}
void TPlotFontEditor::CBUnderClick(TObject* sender) {
    StyleBox(static_cast<TCheckBox*>(sender), fsUnderline);
}
void TPlotFontEditor::CBStrikeClick(TObject* sender) {
    StyleBox(static_cast<TCheckBox*>(sender), fsStrikeOut);
}

void TPlotFontEditor::CBNameChange(TObject*) {
    if (!loading_ && font_ != nullptr)
        font_->SetName(name_->GetText());
}

void TPlotFontEditor::CBOutGradClick(TObject*) {
    if (!loading_ && font_ != nullptr)
        font_->Gradient()->SetOutline(outlineGradient_->Checked());
}

void TPlotFontEditor::BCancelClick(TObject*) {
    // Restored here, so a later FormClose finds restored_ set and does not restore twice.
    Restore();
    SetModalResult(mrCancel);
}

void TPlotFontEditor::FormClose(TObject*, TCloseAction&) {
    // In a dialog, any close other than OK undoes the changes; an embedded editor never does.
    if (ModalResult() != mrOk && FormPart<TPanel>(this, "PanelButtons")->Visible())
        Restore();
}

void TPlotFontEditor::Restore() {
    if (backup_ == nullptr || font_ == nullptr || restored_)
        return;
    // A shadow, picture or sub-gradient the font had not before goes with the restore: the
    // pages that show them let go first.
    if (gradientEditor_ != nullptr)
        gradientEditor_->EditGradient(nullptr);
    if (shadowEditor_ != nullptr)
        shadowEditor_->LoadShadow(nullptr);
    if (pictureEditor_ != nullptr)
        pictureEditor_->LoadBackImage(nullptr);
    // Copies the backup's values over the font. restored_ then makes further calls do nothing
    // until the next show keeps a new backup.
    font_->Assign(backup_.get());
    restored_ = true;
}

void TPlotFontEditor::PageControl1Change(TObject* sender) {
    auto* pages = dynamic_cast<TPageControl*>(sender);
    TTabSheet* page = pages != nullptr ? pages->ActivePage() : nullptr;
    if (page == nullptr || font_ == nullptr)
        return;
    // Pages are known by their names. Each editor is made once, on the first activation of its
    // page, and only when a font is loaded.
    if (page->Name() == "TabShadow" && shadowEditor_ == nullptr) {
        shadowEditor_ = EmbedShadowEditor(page);
        shadowEditor_->LoadShadow(font_->Shadow());
    } else if (page->Name() == "TabGradient" && gradientEditor_ == nullptr) {
        gradientEditor_ = TPlotGradientEditor::CreateEmbedded(nullptr, font_->Gradient());
        EmbedFormInTab(gradientEditor_, page);
    } else if (page->Name() == "TabPicture" && pictureEditor_ == nullptr) {
        pictureEditor_ = EmbedBackImageEditor(page);
        pictureEditor_->LoadBackImage(font_->Picture());
    }
}

TPlotFontEditor* EmbedFontEditor(TTabSheet* sheet) {
    // Made without an owner and filling the sheet; the button panel stays hidden from
    // AfterConstruction.
    auto* editor = TCustomForm::Create<TPlotFontEditor>(nullptr);
    editor->SetAlign(alClient);
    EmbedFormInTab(editor, sheet);
    return editor;
}

bool RunFontEditor(TComponent* control, TPlotFont* font) {
    auto* editor = CreateEditorDialog<TPlotFontEditor>(control);
    // Showing the panel is what makes FormShow keep a backup and FormClose restore it.
    auto* buttons = FormPart<TPanel>(editor, "PanelButtons");
    buttons->Show();
    editor->SetClientHeight(editor->ClientHeight() + buttons->Height());
    editor->SetFont(font);
    // The editor is freed whatever the result.
    const bool ok = editor->ShowModal() == mrOk;
    editor->Free();
    return ok;
}
