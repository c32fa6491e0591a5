/*
 * Lets the operator pick an Intel HEX file and checks it before any flashing. The file is read
 * whole, and it is refused when it cannot be opened or is over 16 MiB. ReadIntelHex then parses it
 * into image_, and its bytes are shown sixteen to a grid row. A green or red status label says
 * what was loaded or why not, and button 1 of the dialog buttons is enabled only after a load that
 * parsed completely. Each load starts from an emptied grid and image, so a failed load never
 * leaves an earlier file's image in place.
 */
#include "app/firmware/FormUpdateInsertion.h"

#include "app/firmware/IntelHexFile.h"
#include "controls/buttons/FrDialogButtons.h"
#include "platform/forms/Dialogs.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/Label.h"

#include <fstream>
#include <sstream>

namespace {

// One column for the row's address, then one for each of the 16 bytes of that row.
constexpr int kColumns = 17;
// A header row plus eight empty rows; the grid never gets fewer rows than this, even for a tiny
// image.
constexpr int kFirstRows = 9;
// A HEX file of the whole flash is about 360 KB; anything much bigger is not one.
constexpr std::streamoff kMaxFileBytes = 16 * 1024 * 1024;

// The file's bytes; false when it cannot be read or is too big to be an image.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "Не удалось открыть файл " + path + ".";
        return false;
    }
    in.seekg(0, std::ios::end);
    if (in.tellg() > kMaxFileBytes) {
        problem = "Файл слишком велик для прошивки панели.";
        return false;
    }
    // Rewinds after measuring the size, so that rdbuf copies the file from its first byte.
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        problem = "Не удалось прочитать файл " + path + ".";
        return false;
    }
    bytes = text.str();
    return true;
}

} // namespace

TformUpdateInsertion::TformUpdateInsertion(TComponent* owner) : TForm(owner) {}

void TformUpdateInsertion::DeclareMethods(TMethodTable& m) {
    m.Add("FormCreate", &TformUpdateInsertion::FormCreate);
    m.Add("FrBitBtn1Click", &TformUpdateInsertion::FrBitBtn1Click);
}

// Looks up a form component by name and type; a missing or differently typed component raises
// EComponentError rather than returning null.
template <class T> T* TformUpdateInsertion::Part(const char* name) const {
    T* part = dynamic_cast<T*>(FindComponent(name));
    if (part == nullptr)
        throw EComponentError(std::string("The service flashing dialog has no ") + name);
    return part;
}

TStringGrid* TformUpdateInsertion::Grid() const {
    return Part<TStringGrid>("sgHex");
}

std::string TformUpdateInsertion::Path() const {
    return Part<TEdit>("etPath")->GetText();
}

void TformUpdateInsertion::FormCreate(TObject*) {
    ResetGrid();
    // The button stays disabled until ShowLoadState reports a successful load.
    Part<TFrDialogButtons>("FrDialogButtons1")->SetButtonEnabled(1, false);
}

void TformUpdateInsertion::ResetGrid() {
    TStringGrid* grid = Grid();
    grid->SetRowCount(kFirstRows);
    grid->SetColCount(kColumns);
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 0; col < kColumns; ++col)
            grid->SetCells(col, row, "");
    // The header row labels byte columns 00 to 0F.
    for (int col = 1; col < kColumns; ++col)
        grid->SetCells(col, 0, IntToHex(col - 1, 2));
}

void TformUpdateInsertion::FillGrid() {
    if (image_.Empty())
        return;
    TStringGrid* grid = Grid();
    // Rows cover whole 16-byte paragraphs from Start to End-1. For example, Start 0x1234 and End
    // 0x1300 give paragraphs 0x123 to 0x12F, which is 13 rows below the header.
    const uint32_t first = image_.Start() / 16;
    const uint32_t last = (image_.End() - 1) / 16;
    const int rows = static_cast<int>(last - first + 1);
    grid->SetRowCount(std::max(kFirstRows, rows + 1));
    for (int r = 0; r < rows; ++r) {
        const uint32_t paragraph = first + static_cast<uint32_t>(r);
        std::vector<std::string> cells(kColumns);
        // The row label is the paragraph number (address divided by 16), not the byte address.
        cells[0] = IntToHex(paragraph, 4);
        for (int c = 0; c < 16; ++c)
            cells[c + 1] = IntToHex(image_.At(paragraph * 16 + static_cast<uint32_t>(c)), 2);
        grid->SetRows(r + 1, cells);
    }
}

void TformUpdateInsertion::ShowLoadState(const std::string& text, bool ok) {
    auto* state = Part<TLabel>("lbLoadState");
    state->SetCaption(text);
    state->Font()->SetColor(ok ? clGreen : clRed);
    Part<TFrDialogButtons>("FrDialogButtons1")->SetButtonEnabled(1, ok);
}

void TformUpdateInsertion::LoadHexFile(const std::string& path) {
    Part<TEdit>("etPath")->SetText(path);
    ResetGrid();
    // The image and flag are cleared before reading, so every early return below leaves nothing
    // loaded.
    image_ = TFirmwareImage();
    loaded_ = false;
    std::string bytes;
    std::string problem;
    if (!ReadFileBytes(path, bytes, problem)) {
        ShowLoadState(problem, false);
        return;
    }
    try {
        ReadIntelHex(bytes, image_);
        loaded_ = true;
    } catch (const EHexFileError& e) {
        problem = e.Message();
    }
    // Also runs after a parse failure, showing the bytes that the records before the faulty line
    // had placed.
    FillGrid();
    if (loaded_)
        ShowLoadState(
            "Файл загружен: " +
                CountWords(static_cast<int64_t>(image_.ByteCount()), "байт", "байта", "байт") +
                ", адреса " + IntToHex(image_.Start(), 5) + "-" + IntToHex(image_.End() - 1, 5) +
                ".",
            true);
    else
        ShowLoadState(problem + " Прошивка из этого файла невозможна.", false);
}

// A cancelled open dialog leaves the current file and state as they were.
void TformUpdateInsertion::FrBitBtn1Click(TObject*) {
    auto* dialog = Part<TOpenDialog>("openHex");
    if (dialog->Execute())
        LoadHexFile(dialog->FileName());
}
