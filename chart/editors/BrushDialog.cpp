/*
 * Edits a brush in place. FormShow copies Brush into backup_, each control writes straight into
 * Brush, and Cancel or any close other than OK assigns the backup back. The owner-drawn style list
 * holds hatch styles at items 0 to 7, where item 1 gets no sample, then pattern bitmaps loaded
 * from resources at items 8 to 19, then textures taken from hidden images on the form at items 20
 * to 26. Brush must be set before the form is shown. Also holds the colour-free picture, file and
 * font helpers that the other editors call.
 */
#include "chart/editors/BrushDialog.h"

#include "chart/draw/ChartBrush.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/EditorMessages.h"
#include "chart/editors/EditorRoutines.h"
#include "chart/util/ChartUtils.h"
#include "platform/classes/Resources.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/ListBox.h"

namespace {

// The list item that is drawn with its text only and no sample.
constexpr int NoneItem = 1;
// Items up to this index are brush style values; items after it are bitmap fills.
constexpr int LastHatch = 7;

} // namespace

// number builds the resource name, for example 3 gives "PlotBrush3". White is marked as the fixed
// transparent colour, so only the pattern's dark pixels are drawn. The caller owns each new
// bitmap.
std::unique_ptr<TBitmap> LoadBrushPattern(int number) {
    auto bitmap = std::make_unique<TBitmap>();
    TResourceStream stream("PlotBrush" + std::to_string(number), RT_BITMAP);
    bitmap->LoadFromStream(stream);
    bitmap->SetTransparentMode(tmFixed);
    bitmap->SetTransparentColor(clWhite);
    return bitmap;
}

TBrushDialog::TBrushDialog(TComponent* owner) : TForm(owner) {}

TBrushDialog::~TBrushDialog() = default;

void TBrushDialog::DeclareMethods(TMethodTable& m) {
    m.Add("FormShow", &TBrushDialog::FormShow);
    m.Add("LStyleClick", &TBrushDialog::LStyleClick);
    m.Add("Button1Click", &TBrushDialog::Button1Click);
    m.Add("CBTranspClick", &TBrushDialog::CBTranspClick);
    m.Add("BBackColorClick", &TBrushDialog::BBackColorClick);
    m.Add("Button3Click", &TBrushDialog::Button3Click);
    m.Add("FormClose", &TBrushDialog::FormClose);
}

void TBrushDialog::AfterConstruction() {
    TForm::AfterConstruction();
    style_ = FormPart<TListBox>(this, "LStyle");
    color_ = FormPart<TButtonColor>(this, "BColor");
    backColor_ = FormPart<TButtonColor>(this, "BBackColor");
    transparent_ = FormPart<TCheckBox>(this, "CBTransp");
    preview_ = FormPart<TImage>(this, "Image1");
    image_ = FormPart<TButton>(this, "Button1");
    // The order must match the texture items, since item FirstTexture + i uses image i.
    const char* const textures[TextureCount] = {"ImageMetal",  "ImageWood",  "ImageStone",
                                                "ImageClouds", "ImageGrass", "ImageFire",
                                                "ImageSnow"};
    for (int i = 0; i < TextureCount; ++i)
        textures_[i] = FormPart<TImage>(this, textures[i]);
    // The list draws its items through DrawItem, which paints a sample beside each text.
    style_->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState s) {
        DrawItem(c, i, r, s);
    };
}

// Example: index 10 gives k = 2, pattern number 3; index 22 gives k = 14, which is texture 2
// ("ImageStone"), copied so the hidden image keeps its own graphic.
std::unique_ptr<TBitmap> TBrushDialog::ItemBitmap(int index) const {
    const int k = index - FirstPattern;
    if (k >= PatternCount) {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(*textures_.at(k - PatternCount)->Picture()->Graphic());
        return copy;
    }
    return LoadBrushPattern(k + 1);
}

void TBrushDialog::FormShow(TObject*) {
    // The backup is made once and refilled on every show.
    if (backup_ == nullptr)
        backup_ = std::make_unique<TChartBrush>();
    if (Brush == nullptr)
        return;
    backup_->Assign(Brush);
    // A brush with an image selects no item, since the style alone does not tell which fill the
    // image came from.
    style_->SetItemIndex(Brush->HasImage() ? -1 : Brush->Style());
    // The colour buttons read and write the brush's properties directly, so their edits need no
    // handler here.
    color_->LinkProperty(Brush, "Color");
    backColor_->LinkProperty(Brush, "BackColor");
    RefreshPreview();
    RefreshControls();
}

void TBrushDialog::RefreshControls() {
    color_->SetEnabled(Brush->Style() != bsClear);
    backColor_->SetEnabled(color_->Enabled());
    // A back colour of clNone means transparent; the box is then disabled, so it can only turn
    // transparency on. Choosing a back colour runs this again and enables it.
    const bool transparent = Brush->BackColor() == clNone;
    transparent_->SetChecked(transparent); // its click changes nothing more here
    transparent_->SetEnabled(!transparent);
}

// An image takes precedence over a brush bitmap. The button's tag records which action it offers:
// 1 clears, 0 browses.
void TBrushDialog::RefreshPreview() {
    const TGraphic* shown = nullptr;
    if (Brush->HasImage())
        shown = Brush->Image()->Graphic();
    else if (Brush->Bitmap() != nullptr)
        shown = Brush->Bitmap();
    if (shown == nullptr) {
        image_->SetTag(0);
        image_->SetCaption(ChartMsg(msgBrowseImage));
        preview_->Picture()->SetGraphic(static_cast<const TGraphic*>(nullptr));
        return;
    }
    image_->SetTag(1);
    image_->SetCaption(ChartMsg(msgClearImage));
    preview_->Picture()->SetGraphic(shown);
}

void TBrushDialog::LStyleClick(TObject*) {
    if (Brush == nullptr)
        return;
    const int index = style_->ItemIndex();
    if (index < 0)
        return;
    // Hatch item indices equal style values, and the image is removed so that the hatch shows.
    if (index <= LastHatch) {
        Brush->SetStyle(static_cast<TBrushStyle>(index));
        Brush->SetImage(nullptr);
    } else {
        // A new bitmap for the item becomes the graphic of the brush's image.
        std::unique_ptr<TBitmap> fill = ItemBitmap(index);
        Brush->Image()->SetGraphic(fill.get());
    }
    RefreshPreview();
    RefreshControls();
}

void TBrushDialog::Button1Click(TObject*) {
    if (Brush == nullptr)
        return;
    // The list goes back to the plain style, because an image fill selects no item.
    style_->SetItemIndex(Brush->Style());
    if (image_->Tag() == 1) {
        Brush->SetImage(nullptr);
        Brush->SetBitmap(nullptr);
    } else {
        const std::string file = AskPictureFileName(this);
        if (!file.empty()) {
            TPicture loaded;
            loaded.LoadFromFile(file);
            // A graphic that is not a bitmap is drawn onto a 24-bit bitmap of the same size, so
            // the brush image always holds a bitmap.
            if (dynamic_cast<const TBitmap*>(loaded.Graphic()) == nullptr) {
                TBitmap flat(loaded.Width(), loaded.Height(), pf24bit);
                flat.Canvas()->Draw(0, 0, loaded.Graphic());
                loaded.SetGraphic(&flat);
            }
            Brush->Image()->Assign(loaded);
        }
    }
    RefreshPreview();
}

void TBrushDialog::CBTranspClick(TObject*) {
    if (Brush == nullptr)
        return;
    // Only checking has an effect: the back colour becomes clNone and its button repaints;
    // unchecking changes nothing.
    if (transparent_->Checked()) {
        Brush->SetBackColor(clNone);
        backColor_->Invalidate();
    }
    transparent_->SetEnabled(!transparent_->Checked());
}

void TBrushDialog::BBackColorClick(TObject*) {
    if (Brush != nullptr)
        RefreshControls();
}

// Restores the backup, then closes with Cancel; FormClose then restores it once more, which leaves
// the same result.
void TBrushDialog::Button3Click(TObject*) {
    if (Brush != nullptr)
        Brush->Assign(backup_.get());
    SetModalResult(mrCancel);
}

void TBrushDialog::FormClose(TObject*, TCloseAction&) {
    // Catches every close that is not OK, including the window's close box, since Button3Click is
    // not the only way out.
    if (ModalResult() != mrOk && Brush != nullptr && backup_ != nullptr)
        Brush->Assign(backup_.get());
}

// Layout per item: a 14-pixel sample with a 2-pixel margin at the left, and the text from 20
// pixels. For r.Left = 0 the sample spans 2 to 16 and the text starts at 20.
void TBrushDialog::DrawItem(TWinControl*, int index, const TRect& r, TOwnerDrawState) {
    TCanvas* canvas = style_->Canvas();
    canvas->FillRect(r);
    // The font colour is saved because drawing the sample changes the canvas, and it is put back
    // before the text is drawn.
    const TColor textColor = canvas->Font()->Color();
    if (index != NoneItem) {
        const TRect sample = Rect(r.Left + 2, r.Top + 2, r.Left + 16, r.Bottom - 2);
        if (index <= LastHatch) {
            canvas->Brush()->SetStyle(static_cast<TBrushStyle>(index));
            canvas->Brush()->SetColor(clBlack);
            canvas->SetBkColor(clWhite);
            canvas->SetBkMode(TRANSPARENT);
            canvas->FillRect(sample);
        } else {
            // A new bitmap is built for each drawn item and freed after drawing.
            canvas->StretchDraw(sample, ItemBitmap(index).get());
        }
        canvas->Brush()->SetStyle(bsClear);
        canvas->Font()->SetColor(textColor);
    }
    // A clear brush makes the text draw without a filled background over the sample area.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(r.Left + 20, r.Top, style_->Items()->Get(index));
}

// The dialog is freed before returning. On OK the edits are already in brush; on any other close
// FormClose has restored it.
bool EditChartBrush(TComponent* control, TChartBrush* brush) {
    TBrushDialog* dialog = CreateEditorDialog<TBrushDialog>(control);
    dialog->Brush = brush;
    TranslateControl(dialog);
    const bool ok = dialog->ShowModal() == mrOk;
    dialog->Free();
    return ok;
}

// On cancel it returns false and font stays unchanged.
bool EditFont(TComponent*, TFont* font) {
    TFontDialog dialog(nullptr);
    dialog.SetFont(font);
    if (!dialog.Execute())
        return false;
    font->Assign(dialog.Font());
    return true;
}

// The filter lists the graphic formats the picture class reports.
std::string AskPictureFileName(TComponent*) {
    TOpenDialog dialog(nullptr);
    dialog.SetFilter(TPicture::GraphicFilter());
    return dialog.Execute() ? dialog.FileName() : std::string();
}

void LoadOrClearPicture(TComponent* owner, TPicture* picture) {
    if (picture->Graphic() != nullptr) {
        picture->SetGraphic(static_cast<const TGraphic*>(nullptr));
        return;
    }
    const std::string file = AskPictureFileName(owner);
    if (!file.empty())
        picture->LoadFromFile(file);
}
