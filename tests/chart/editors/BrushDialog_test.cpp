// The brush editor: the twelve pattern bitmaps against their rows, the list choosing hatches,
// patterns and textures, the transparent back, pictures from files, and Cancel putting the brush
// back field by field.

#include "chart/draw/ChartBrush.h"
#include "chart/editors/BrushDialog.h"
#include "chart/editors/ButtonColor.h"
#include "chart/editors/EditorRoutines.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/Splitter.h"
#include "tests/chart/editors/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using edtest::Part;

// Every pixel of a graphic, row by row, as colours.
std::vector<TColor> PixelsOf(TGraphic* graphic) {
    // Drawing onto a fresh 24-bit bitmap of the same size lets any graphic, such as a 1-bit
    // pattern or a loaded picture, be compared as colours. Pixels are stored row by row, so a 16 x
    // 16 graphic gives 256 entries with index y*16+x, and [0] is the top-left pixel.
    TBitmap flat(graphic->Width(), graphic->Height(), pf24bit);
    flat.Canvas()->Draw(0, 0, graphic);
    std::vector<TColor> out;
    for (int y = 0; y < flat.Height(); ++y)
        for (int x = 0; x < flat.Width(); ++x)
            out.push_back(flat.Canvas()->Pixel(x, y));
    return out;
}

// A snapshot of a brush used to check that it was put back. The image is held as pixels, so a
// restored image compares equal even if it is a different object with the same picture; the
// defaulted == compares every member.
struct TBrushFields {
    TBrushStyle style;
    TColor color;
    TColor backColor;
    bool hasImage;
    std::vector<TColor> image;
    bool operator==(const TBrushFields&) const = default;
};

// A brush without an image gets an empty pixel list, so two image-free brushes compare equal on
// their image fields.
TBrushFields FieldsOf(TChartBrush& b) {
    return {b.Style(), b.Color(), b.BackColor(), b.HasImage(),
            b.HasImage() ? PixelsOf(b.Image()->Graphic()) : std::vector<TColor>{}};
}

// Each test starts from a cross hatch in green on yellow. The destructor body frees the dialog
// before the brush member is destroyed, so the dialog never points at a dead brush.
struct BrushDialogTest : ::testing::Test {
    BrushDialogTest() {
        brush.SetStyle(bsCross);
        brush.SetColor(clGreen);
        brush.SetBackColor(clYellow);
        dialog = TCustomForm::Create<TBrushDialog>(nullptr);
        dialog->Brush = &brush;
    }
    ~BrushDialogTest() override { dialog->Free(); }
    TChartBrush brush;
    TBrushDialog* dialog;
};

} // namespace

TEST(BrushPatterns, EachPatternRepeatsItsFourRows) {
    const char* const rows[12] = {"AAAA0000AAAA0000", "5555AAAA5555AAAA", "FFFFAAAAFFFFAAAA",
                                  "FFFFBBBBFFFFEEEE", "7777FFFFFFFFFFFF", "EFBED75DBAEB7DF7",
                                  "BBBBBBBBBBBBBBBB", "FFFF0000FFFFFFFF", "DDDDEEEE7777BBBB",
                                  "BBBB7777EEEEDDDD", "BBBB0000BBBBBBBB", "BBBB5555EEEE5555"};
    // Patterns are numbered from 1 to 12, while rows is indexed from 0, hence rows[n - 1].
    for (int n = 1; n <= 12; ++n) {
        std::unique_ptr<TBitmap> pattern = LoadBrushPattern(n);
        ASSERT_EQ(pattern->Width(), 16) << n;
        ASSERT_EQ(pattern->Height(), 16) << n;
        EXPECT_EQ(pattern->PixelFormat(), pf1bit) << n;
        EXPECT_EQ(pattern->TransparentMode(), tmFixed) << n;
        EXPECT_EQ(pattern->TransparentColor(), clWhite) << n;
        for (int y = 0; y < 16; ++y) {
            // Each string holds four rows of four hex digits, and row y reads the group at offset
            // (y%4)*4, so the four rows repeat down the bitmap; for example, y=6 reads digits 8 to
            // 11.
            const unsigned row = std::stoul(std::string(rows[n - 1] + (y % 4) * 4, 4), nullptr, 16);
            for (int x = 0; x < 16; ++x) {
                // Bit 15-x puts x=0 at the highest bit of the row; a set bit is expected white and
                // a clear bit black.
                const bool white = (row >> (15 - x)) & 1;
                EXPECT_EQ(pattern->Canvas()->Pixel(x, y), white ? clWhite : clBlack)
                    << "pattern " << n << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(BrushDialogTest, TheListSetsHatchesPatternsAndTexturesAndOkKeepsThem) {
    const TModalResult result = edtest::RunModal(dialog, [&](TCustomForm* f) {
        auto* list = Part<TListBox>(f, "LStyle");
        // The list's index equals the brush style value here, so the starting cross hatch is
        // already selected.
        EXPECT_EQ(list->ItemIndex(), bsCross);
        EXPECT_EQ(Part<TButton>(f, "Button1")->Caption(), "B&rowse...");
        edtest::Shoot(f, "brush-dialog");
        // Choosing a pattern gives the brush an image, and Button1 changes from Browse to Clear.
        edtest::ClickListItem(list, 9); // Fill 60%
        EXPECT_TRUE(brush.HasImage());
        EXPECT_EQ(PixelsOf(brush.Image()->Graphic()), PixelsOf(LoadBrushPattern(2).get()));
        EXPECT_EQ(Part<TButton>(f, "Button1")->Caption(), "Clea&r");
        // Choosing a hatch drops the image again.
        edtest::ClickListItem(list, 4); // Diagonal
        EXPECT_FALSE(brush.HasImage());
        EXPECT_EQ(brush.Style(), bsFDiagonal);
        edtest::ClickListItem(list, TBrushDialog::FirstTexture + 3); // Clouds
        ASSERT_TRUE(brush.HasImage());
        EXPECT_EQ(brush.Image()->Width(), 32);
        edtest::Shoot(f, "brush-dialog-texture");
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(brush.HasImage());
    // The texture added an image but left the style from the last hatch; OK keeps both.
    EXPECT_EQ(brush.Style(), bsFDiagonal);
}

// The seven textures are hidden images of the form, and choosing one fills the brush with a copy
// of its picture; the list and the client area share the width through a splitter.
TEST_F(BrushDialogTest, TexturesAreTheFormsHiddenImages) {
    // The rows follow the list order from FirstTexture onward: the first three textures are 16
    // pixels square and the rest are 32.
    const struct {
        const char* name;
        int size;
    } textures[] = {{"ImageMetal", 16}, {"ImageWood", 16}, {"ImageStone", 16}, {"ImageClouds", 32},
                    {"ImageGrass", 32}, {"ImageFire", 32}, {"ImageSnow", 32}};
    edtest::RunModal(dialog, [&](TCustomForm* f) {
        auto* list = Part<TListBox>(f, "LStyle");
        for (int i = 0; i < TBrushDialog::TextureCount; ++i) {
            auto* image = Part<TImage>(f, textures[i].name);
            EXPECT_FALSE(image->Visible()) << textures[i].name;
            auto* texture = dynamic_cast<TBitmap*>(image->Picture()->Graphic());
            ASSERT_NE(texture, nullptr) << textures[i].name;
            EXPECT_EQ(texture->Width(), textures[i].size) << textures[i].name;
            EXPECT_EQ(texture->Height(), textures[i].size) << textures[i].name;
            EXPECT_EQ(texture->PixelFormat(), pf24bit) << textures[i].name;
            edtest::ClickListItem(list, TBrushDialog::FirstTexture + i);
            ASSERT_TRUE(brush.HasImage());
            EXPECT_EQ(PixelsOf(brush.Image()->Graphic()), PixelsOf(texture)) << textures[i].name;
        }
        EXPECT_EQ(Part<TSplitter>(f, "Splitter1")->ResizedControl(), list);
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
}

// Checking Transparent sets the back colour to clNone and disables the check box.
// PickColor(clAqua) makes the hooked colour dialog answer aqua for the back-colour button, and
// clNone afterwards makes later dialogs cancel again. Picking a real back colour unchecks
// Transparent and enables it again.
TEST_F(BrushDialogTest, NoneDisablesBothColoursAndTransparentWaitsForABackColour) {
    edtest::RunModal(dialog, [&](TCustomForm* f) {
        auto* color = Part<TButtonColor>(f, "BColor");
        auto* back = Part<TButtonColor>(f, "BBackColor");
        auto* transparent = Part<TCheckBox>(f, "CBTransp");
        EXPECT_FALSE(transparent->Checked());
        edtest::ClickControl(transparent);
        EXPECT_EQ(brush.BackColor(), clNone);
        EXPECT_FALSE(transparent->Enabled());
        edtest::PickColor(clAqua);
        edtest::ClickControl(back);
        edtest::PickColor(clNone);
        EXPECT_EQ(brush.BackColor(), clAqua);
        EXPECT_FALSE(transparent->Checked());
        EXPECT_TRUE(transparent->Enabled());
        // Item 1 gives bsClear, and with it both colour buttons turn off.
        edtest::ClickListItem(Part<TListBox>(f, "LStyle"), 1); // None
        EXPECT_EQ(brush.Style(), bsClear);
        EXPECT_FALSE(color->Enabled());
        EXPECT_FALSE(back->Enabled());
        // Escape closes the dialog, so RunModal does not have to abort it.
        edtest::PressKey(Part<TListBox>(f, "LStyle"), Qt::Key_Escape);
    });
}

// Each case builds its own brush and dialog, so no case sees another's changes. Each one changes
// the style or image, the transparency and the colour, then presses Button3, which cancels (see
// the mrCancel result below), and expects every field back.
TEST_F(BrushDialogTest, CancelPutsBackEveryField) {
    struct Case {
        const char* name;
        bool startWithPicture;
        int item;
    } cases[] = {{"texture over a hatch", false, TBrushDialog::FirstTexture},
                 {"hatch over a picture", true, 2},
                 {"pattern over a picture", true, TBrushDialog::FirstPattern + 5}};
    for (const Case& c : cases) {
        TChartBrush own;
        own.SetStyle(bsVertical);
        own.SetColor(clMaroon);
        if (c.startWithPicture)
            own.Image()->SetGraphic(LoadBrushPattern(12).get());
        TBrushDialog* d = TCustomForm::Create<TBrushDialog>(nullptr);
        d->Brush = &own;
        const TBrushFields before = FieldsOf(own);
        edtest::RunModal(d, [&](TCustomForm* f) {
            // A vertical hatch is selected as item 3; a brush with a picture has no list item
            // selected.
            EXPECT_EQ(Part<TListBox>(f, "LStyle")->ItemIndex(), c.startWithPicture ? -1 : 3);
            EXPECT_EQ(Part<TButton>(f, "Button1")->Caption(),
                      c.startWithPicture ? "Clea&r" : "B&rowse...");
            edtest::ClickListItem(Part<TListBox>(f, "LStyle"), c.item);
            edtest::ClickControl(Part<TCheckBox>(f, "CBTransp"));
            edtest::PickColor(clLime);
            edtest::ClickControl(Part<TButtonColor>(f, "BColor"));
            edtest::PickColor(clNone);
            // Button3 is the cancel button (mrCancel is checked in a later test).
            edtest::ClickControl(Part<TButton>(f, "Button3"));
        });
        EXPECT_TRUE(FieldsOf(own) == before) << c.name;
        d->Free();
    }
}

// A brush filled by a bitmap it does not own: "Clear" lets go of it, Cancel takes it back.
TEST_F(BrushDialogTest, CancelTakesBackTheBitmapThatClearLetGo) {
    // The test owns this bitmap and the brush only points at it; after Cancel the very same
    // pointer is expected back.
    std::unique_ptr<TBitmap> fill = LoadBrushPattern(3);
    brush.SetBitmap(fill.get());
    const std::vector<TColor> pixels = PixelsOf(fill.get());
    const TModalResult result = edtest::RunModal(dialog, [&](TCustomForm* f) {
        auto* image = Part<TButton>(f, "Button1");
        EXPECT_EQ(image->Caption(), "Clea&r");
        edtest::ClickControl(image);
        EXPECT_EQ(brush.Bitmap(), nullptr);
        EXPECT_EQ(image->Caption(), "B&rowse...");
        edtest::ClickControl(Part<TButton>(f, "Button3"));
    });
    EXPECT_EQ(result, mrCancel);
    ASSERT_EQ(brush.Bitmap(), fill.get());
    EXPECT_EQ(PixelsOf(brush.Bitmap()), pixels);
    // Detaches the bitmap before fill is destroyed at the end of the test, since the fixture's
    // brush lives on until teardown.
    brush.SetBitmap(nullptr);
}

TEST_F(BrushDialogTest, ClosingTheWindowRestoresLikeCancel) {
    const TBrushFields before = FieldsOf(brush);
    edtest::RunModal(dialog, [&](TCustomForm* f) {
        edtest::ClickListItem(Part<TListBox>(f, "LStyle"), TBrushDialog::FirstTexture + 1);
        EXPECT_TRUE(brush.HasImage());
        // Closing the window with changes made must undo them as Cancel does.
        f->Close();
    });
    EXPECT_TRUE(FieldsOf(brush) == before);
}

TEST_F(BrushDialogTest, APictureFileIsLoadedAndAnIconBecomesABitmap) {
    const std::string dir = ::testing::TempDir() + "brush-pictures";
    std::filesystem::create_directories(dir);
    const std::string icon = dir + "/sign.ico";
    // An external Python 3 with PIL writes a 24 x 24 icon of a single colour; if the command
    // fails, the test stops.
    const std::string make = "/usr/bin/python3 -c \"from PIL import Image; "
                             "Image.new('RGB',(24,24),(200,30,30)).save('" +
                             icon + "', sizes=[(24,24)])\"";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // The hooked file dialog accepts and returns the icon; the previous hook is kept so it can be
    // put back.
    TFileDialogHook old = SetFileDialogHook([&](const TFileDialogRequest&) {
        TFileDialogAnswer a;
        a.Accepted = true;
        a.Files = {icon};
        return a;
    });
    edtest::Messages().clear();
    edtest::RunModal(dialog, [&](TCustomForm* f) {
        edtest::ClickControl(Part<TButton>(f, "Button1"));
        // gtest evaluates the streamed text only when the expectation fails, that is when
        // Messages() is not empty, so front() always has an element to read.
        EXPECT_TRUE(edtest::Messages().empty()) << edtest::Messages().front();
        // Without an image, the checks below would dereference nothing, so the dialog is closed
        // and the lambda returns.
        if (!brush.HasImage()) {
            ADD_FAILURE() << "no picture loaded";
            f->SetModalResult(mrCancel);
            return;
        }
        EXPECT_NE(dynamic_cast<TBitmap*>(brush.Image()->Graphic()), nullptr);
        EXPECT_EQ(brush.Image()->Width(), 24);
        EXPECT_EQ(brush.Image()->Height(), 24);
        // Pixel [0] is the top-left one and should have the colour the icon was filled with.
        EXPECT_EQ(PixelsOf(brush.Image()->Graphic())[0], RGB(200, 30, 30));
        EXPECT_EQ(Part<TButton>(f, "Button1")->Caption(), "Clea&r");
        // Clear removes the loaded picture and brings back the Browse caption.
        edtest::ClickControl(Part<TButton>(f, "Button1"));
        EXPECT_FALSE(brush.HasImage());
        EXPECT_EQ(Part<TButton>(f, "Button1")->Caption(), "B&rowse...");
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    SetFileDialogHook(old);
    std::filesystem::remove_all(dir);
}

TEST_F(BrushDialogTest, APictureFileThatDoesNotReadIsReportedAndTheBrushStaysAsItWas) {
    const std::string dir = ::testing::TempDir() + "brush-broken";
    std::filesystem::create_directories(dir);
    const std::string broken = dir + "/broken.png";
    {
        std::ofstream out(broken, std::ios::binary);
        // Contents that are not a readable picture, under a .png name.
        out << "\x89PNG\r\n\x1a\n not really a picture";
    }
    TFileDialogHook old = SetFileDialogHook([&](const TFileDialogRequest&) {
        TFileDialogAnswer a;
        a.Accepted = true;
        a.Files = {broken};
        return a;
    });
    const TBrushFields before = FieldsOf(brush);
    edtest::Messages().clear();
    edtest::RunModal(dialog, [&](TCustomForm* f) {
        edtest::ClickControl(Part<TButton>(f, "Button1"));
        // The failed read is reported exactly once. The dialog stays open with mrNone, and the
        // brush is unchanged.
        EXPECT_EQ(edtest::Messages().size(), 1u);
        EXPECT_EQ(f->ModalResult(), mrNone);
        EXPECT_TRUE(FieldsOf(brush) == before);
        EXPECT_EQ(Part<TButton>(f, "Button1")->Caption(), "B&rowse...");
        edtest::ClickControl(Part<TButton>(f, "BOk"));
    });
    SetFileDialogHook(old);
    EXPECT_TRUE(FieldsOf(brush) == before);
    std::filesystem::remove_all(dir);
}

// Shown for no brush, its buttons keep their own colours and nothing breaks.
TEST(BrushDialog, WithoutABrushItsButtonsChangeNothing) {
    // Brush is never set; clicking the colour buttons with yellow picked, toggling Transparent and
    // choosing a style must all run without touching any brush.
    TBrushDialog* d = TCustomForm::Create<TBrushDialog>(nullptr);
    const TModalResult result = edtest::RunModal(d, [&](TCustomForm* f) {
        edtest::PickColor(clYellow);
        edtest::ClickControl(Part<TButtonColor>(f, "BColor"));
        edtest::ClickControl(Part<TButtonColor>(f, "BBackColor"));
        edtest::PickColor(clNone);
        edtest::ClickControl(Part<TCheckBox>(f, "CBTransp"));
        edtest::ClickListItem(Part<TListBox>(f, "LStyle"), 3);
        // Button3 cancels, which gives the mrCancel result checked below.
        edtest::ClickControl(Part<TButton>(f, "Button3"));
    });
    EXPECT_EQ(result, mrCancel);
    d->Free();
}
