#pragma once
// The picture editor: load or clear a picture, see its size, kind and (filtered) look, and make
// it transparent; for a back image also its drawing style and its position in the custom style.
// Every change goes to the picture at once. "Filters..." edits the picture's filters, also for a
// picture without a graphic of its own (a shape's or a wall's, whose filters apply to what lies
// under it). Embedded in the font and shape editors' "Picture" pages.

#include "platform/forms/Forms.h"

class TButton;
class TCheckBox;
class TImage;
class TGroupBox;
class TLabel;
class TPicture;
class TRadioGroup;
class TUpDown;
class TTabSheet;

class TBackImageEditor : public TForm {
    Q4_CLASS(TBackImageEditor, TForm)
public:
    explicit TBackImageEditor(TComponent* owner);
    static void DeclareMethods(TMethodTable& m);
    void AfterConstruction() override;

    void LoadBackImage(TPicture* picture);
    TPicture* Picture() const { return picture_; }

    void FormShow(TObject* sender);
    void BBrowseClick(TObject* sender);
    void CBTranspClick(TObject* sender);
    void Button1Click(TObject* sender);
    void RGBitmapClick(TObject* sender);
    void ELeftChange(TObject* sender);
    void ETopChange(TObject* sender);

private:
    void RefreshControls();
    void RefreshPreview();

    TPicture* picture_ = nullptr;
    bool loading_ = false;
    TImage* preview_ = nullptr;
    TLabel* size_ = nullptr;
    TLabel* extension_ = nullptr;
    TButton* browse_ = nullptr;
    TCheckBox* transparent_ = nullptr;
    TRadioGroup* style_ = nullptr;
    TGroupBox* position_ = nullptr;
    TUpDown* left_ = nullptr;
    TUpDown* top_ = nullptr;
};

// An editor without owner, embedded in sheet.
TBackImageEditor* EmbedBackImageEditor(TTabSheet* sheet);
// The default file extension of the graphic's kind ("bmp"), empty for none.
std::string GraphicExtensionOf(const TPicture& picture);
