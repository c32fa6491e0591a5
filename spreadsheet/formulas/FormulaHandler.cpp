/*
 * Implements the formula handler. The constructor wires the encoder's name and external-sheet
 * questions, and the defined names' resolver, back into the handler, so encoding and decoding
 * reach the handler's tables, while calculation goes through Sheets(). The nested TStoreSheets
 * reads cells from the handler's cell stores by sheet index and turns a cell's stored value or
 * formula result into a TFormulaValue. It also evaluates formula cells on demand, compiling text
 * formulas first and writing the result back. Resolve turns the decoder's sheet and name indexes
 * into formula text, quoting sheet names where a formula needs it.
 */
#include "spreadsheet/formulas/FormulaHandler.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "spreadsheet/cells/Cell.h"
#include "spreadsheet/core/CellRef.h"
#include "spreadsheet/formulas/DecodeFormula.h"
#include "spreadsheet/formulas/Ptg.h"
#include "spreadsheet/formulas/PtgLayout.h"

// The handler's own answer to what calculation reads: sheet i is cell store i.
class TFormulaHandler::TStoreSheets : public TFormulaSheets {
public:
    // Keeps a reference, not a copy: the handler's constructor creates this object and the handler
    // owns it, so the handler outlives it.
    explicit TStoreSheets(TFormulaHandler& handler) : h_(handler) {}

    // Maps a sheet number straight to the cell store at that position; a negative or too large
    // number gives null, which the methods below turn into no cell or an empty list.
    TCellValues* Store(int sheet) const {
        TCellValuesList& list = h_.CellValuesList();
        return sheet >= 0 && sheet < list.Count() ? list.Items(sheet) : nullptr;
    }
    TCell* FindCell(int sheet, int col, int row) override {
        TCellValues* store = Store(sheet);
        return store ? store->FindCell(col, row) : nullptr;
    }
    void StoredCells(int sheet, int col1, int row1, int col2, int row2,
                     std::vector<TCellPos>& cells) override {
        // Without a store the output is cleared, so a caller never sees cells left over from an
        // earlier area.
        if (TCellValues* store = Store(sheet))
            store->CellsInArea(col1, row1, col2, row2, cells);
        else
            cells.clear();
    }
    void GetCellValue(int sheet, int col, int row, TFormulaValue& value, bool byRef) override;
    void EvaluateCell(int sheet, int col, int row, TFormulaValue& value,
                      TCellRefArray& refs) override;
    void CallFunction(const std::u16string& name, TFormulaValue& result, int lastArg,
                      std::vector<TFormulaValue>& args) override {
        // With no OnFunction set, the result is left as the caller passed it.
        if (h_.OnFunction)
            h_.OnFunction(name, result, lastArg, args);
    }

private:
    TFormulaHandler& h_;
};

void TFormulaHandler::TStoreSheets::GetCellValue(int sheet, int col, int row, TFormulaValue& value,
                                                 bool byRef) {
    TCell* cell = FindCell(sheet, col, row);
    // A missing cell is given kind 0, and the top bit of the cell type is masked off before the
    // kinds are compared.
    const uint8_t kind = cell ? cell->CellType() & 0x7F : 0;
    switch (kind) {
    case ckInteger:
        SetNumberValue(value, static_cast<TIntegerCell*>(cell)->Value);
        break;
    case ckFloat:
        SetNumberValue(value, static_cast<TFloatCell*>(cell)->Value);
        break;
    case ckString:
        SetStringValue(value, static_cast<TStringCell*>(cell)->Text());
        break;
    case ckBoolean:
        SetBooleanValue(value, static_cast<TBooleanCell*>(cell)->Value != 0);
        break;
    case ckError:
        SetErrorValue(value, static_cast<TErrorCell*>(cell)->Value);
        break;
    case ckFormulaNumber:
        SetNumberValue(value, static_cast<TFormulaNumberCell*>(cell)->Result);
        break;
    case ckFormulaString:
        SetStringValue(value, static_cast<TFormulaStringCell*>(cell)->Result);
        break;
    case ckFormulaBoolean:
        SetBooleanValue(value, static_cast<TFormulaBooleanCell*>(cell)->Result != 0);
        break;
    case ckFormulaError:
        SetErrorValue(value, static_cast<TFormulaErrorCell*>(cell)->Result);
        break;
    // These two kinds leave value as the caller passed it.
    case ckFormulaNumberEx:
    case ckFormulaStringEx:
        break;
    // Every kind not listed above: a cell read by reference counts as empty, and one read as a
    // value gives #N/A.
    default:
        if (byRef)
            SetEmptyValue(value);
        else
            SetErrorValue(value, errNA);
    }
}

void TFormulaHandler::TStoreSheets::EvaluateCell(int sheet, int col, int row, TFormulaValue& value,
                                                 TCellRefArray& refs) {
    TCell* cell = FindCell(sheet, col, row);
    const uint8_t kind = cell ? cell->CellType() & 0x7F : 0;
    // Relies on the formula kinds forming one range from ckFormulaNumber to ckFormulaStringEx; any
    // other cell, or none, gives #N/A.
    if (kind < ckFormulaNumber || kind > ckFormulaStringEx) {
        SetErrorValue(value, errNA);
        return;
    }
    auto* formula = static_cast<TFormulaCell*>(cell);
    // A formula held as text is compiled first.
    if (formula->FormulaIsText) {
        h_.CompileCellFormula(sheet, col, row);
        // Compiling may put a new cell object in place, so the cell is looked up again rather than
        // reusing the old pointer.
        formula = static_cast<TFormulaCell*>(FindCell(sheet, col, row));
    }
    // The tokens are copied, so the calculation below works on its own buffer whatever happens to
    // the cell meanwhile.
    const std::vector<uint8_t> tokens = formula->Tokens();
    CalcFormulaTokens(h_, tokens.data(), static_cast<int>(tokens.size()), value, refs, 0, sheet,
                      row, col);
    // The cell is looked up again after calculation because evaluating referenced cells may have
    // changed the store; it is marked calculated before its result is written back.
    formula = static_cast<TFormulaCell*>(FindCell(sheet, col, row));
    formula->Calculated = 1;
    StoreFormulaResult(*Store(sheet), col, row, value);
}

TFormulaHandler::TFormulaHandler(TSST2& sst, const TFormatSettings& settings)
    : SST(sst), settings_(settings), cellValues_(std::make_unique<TCellValuesList>(sst)),
      encoder_(std::make_unique<TEncodeFormula>(settings)),
      externalNames_(std::make_unique<TExternalNames>()),
      internalNames_(std::make_unique<TInternalNames>(encoder_.get())),
      ownSheets_(std::make_unique<TStoreSheets>(*this)), sheets_(ownSheets_.get()) {
    // The lambdas capture this; the handler cannot be copied, so the captured pointer stays the
    // handler that owns the callbacks.
    cellValues_->OnDeleteSharedFormula = [this](TCellValues& store, TCell& cell) {
        DeleteSharedFormula(store, cell);
    };
    encoder_->OnGetName = [this](const std::u16string& name, int& index) {
        // A name that is not found gives -1 from IndexOfName.
        index = internalNames_->IndexOfName(name);
    };
    encoder_->OnGetExternSheet =
        [this](const std::u16string& fileName, const std::u16string& workbook, int& sheetIndex,
               int& extSheet, bool hasSheet, const std::u16string& sheetName,
               const std::u16string& sheetName2) {
            sheetIndex = extSheet = -1;
            // No file and no workbook means a sheet of this workbook. OnSheetIndex looks up
            // sheetName2 and also gives the sheet count, which GetInternalExtSheet needs to build
            // the workbook's own book. Without OnSheetIndex, or for an unknown sheet, both outputs
            // stay -1.
            if (fileName.empty() && workbook.empty()) {
                int count = 0;
                if (OnSheetIndex)
                    OnSheetIndex(sheetName2, sheetIndex, count);
                if (sheetIndex >= 0)
                    extSheet = externalNames_->GetInternalExtSheet(sheetIndex, count);
                return;
            }
            // The directory and the file: the path before the workbook, or the path split at its
            // last "\".
            std::u16string dir = fileName, file = workbook;
            // Example: fileName "C:\dir\book.xls" with an empty workbook splits into dir "C:\dir\"
            // (the slash is kept) and file "book.xls"; a path without "\" is all file, with an
            // empty dir.
            if (file.empty()) {
                const size_t slash = dir.rfind(u'\\');
                file = slash == std::u16string::npos ? dir : dir.substr(slash + 1);
                dir = slash == std::u16string::npos ? u"" : dir.substr(0, slash + 1);
            }
            if (hasSheet) {
                if (!externalNames_->FindExternSheet(dir, file, sheetIndex, extSheet, sheetName)) {
                    // When no entry exists, a new one is added and sheetIndex is set to 0.
                    int book;
                    externalNames_->AddExternSheet(dir, file, book, extSheet, sheetName);
                    sheetIndex = 0;
                }
            } else {
                // Without a sheet, the last name is an external name. The find's result is not
                // checked, so the outputs are whatever FindExternName leaves, starting from the -1
                // set above.
                externalNames_->FindExternName(dir, file, sheetIndex, extSheet, sheetName);
            }
        };
    // Defined names decode through the same resolver that DecodeFormula uses.
    internalNames_->OnGetName = [this](int kind, int index, std::u16string& text, int a1, int a2,
                                       int nameIndex) {
        Resolve(kind, index, text, a1, a2, nameIndex);
    };
}

TFormulaHandler::~TFormulaHandler() = default;

void TFormulaHandler::SetVersion(TExcelVersion version) {
    version_ = version;
    // The encoder's version follows the workbook's, without ooc: 2 for xvExcel2007, otherwise 1.
    encoder_->FormulaVersion = FormulaVersion();
    encoder_->Layout = LayoutOfVersion(version);
}

uint8_t TFormulaHandler::FormulaVersion(bool ooc) const {
    // ooc takes precedence whatever the version, giving 3.
    return ooc ? 3 : version_ == xvExcel2007 ? 2 : 1;
}

void TFormulaHandler::SetFormatSettings(const TFormatSettings& settings) {
    settings_ = settings;
    encoder_->SetFormatSettings(settings);
}

void TFormulaHandler::SetSheets(TFormulaSheets* sheets) {
    // Null falls back to the handler's own stores, so sheets_ is never null.
    sheets_ = sheets ? sheets : ownSheets_.get();
}

int TFormulaHandler::EncodeFormula(std::u16string_view text, uint8_t argClass, bool ooc,
                                   int bufSize, uint8_t* buffer) {
    return encoder_->CompileFormula(text, argClass, FormulaVersion(ooc), bufSize, buffer);
}

std::vector<uint8_t> TFormulaHandler::EncodeFormula(std::u16string_view text, uint8_t argClass,
                                                    bool ooc) {
    // Tokens are limited to MaxRecordSize bytes, 8224 by default.
    return encoder_->Compile(text, argClass, FormulaVersion(ooc), MaxRecordSize);
}

std::u16string TFormulaHandler::DecodeFormula(const uint8_t* tokens, int length, int rowBase,
                                              int colBase, int extIndex) {
    // Sheet and name indexes in the tokens come back as text through Resolve, and arguments are
    // separated by the settings' list separator.
    return DecodeFormulaTokens(
        version_, tokens, length,
        [this](int kind, int index, std::u16string& text, int a1, int a2, int nameIndex) {
            Resolve(kind, index, text, a1, a2, nameIndex);
        },
        rowBase, colBase, extIndex, ListSeparator(), settings_);
}

void TFormulaHandler::CalcFormula(const std::vector<uint8_t>& tokens, int col,
                                  TFormulaValue& result, int sheet, int row) {
    // The references gathered while calculating are dropped.
    TCellRefArray refs;
    CalcFormulaTokens(*this, tokens.data(), static_cast<int>(tokens.size()), result, refs, 0, sheet,
                      row, col);
}

namespace {

// A sheet name as formulas write it: quoted (quotes doubled) unless it is letters, digits and
// "_", not starting with a digit. Given as it stands, a name with a blank or a mark ("My
// Sheet!A1"), a leading digit ("1abc!B2", read as a number) or a point ("Sheet.1!A1", which
// ends a name) would make a formula text the encoder refuses.
std::u16string SheetNameText(const std::u16string& name) {
    // An empty name is never plain, so it comes back as ''. Characters above 0x7F count as plain.
    bool plain = !name.empty() && !(name[0] >= u'0' && name[0] <= u'9');
    for (char16_t c : name)
        plain = plain && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'a' && c <= u'z') || c == u'_' || c > 0x7F);
    if (plain)
        return name;
    std::u16string quoted = u"'";
    for (char16_t c : name)
        quoted += c == u'\'' ? u"''" : std::u16string(1, c);
    return quoted + u"'";
}

} // namespace

void TFormulaHandler::Resolve(int kind, int index, std::u16string& text, int arg1, int arg2,
                              int nameIndex) {
    // A name position the list does not hold (a damaged stream) reads as an unknown name.
    const auto nameText = [this](int i) {
        // Callers pass nameIndex - 1 because name indexes in tokens are one-based, so a nameIndex
        // of 0 becomes -1 and reads as #NAME?.
        return i >= 0 && i < internalNames_->Count() ? internalNames_->Names(i)->NameText()
                                                     : std::u16string(u"#NAME?");
    };
    const auto sheetText = [&](int sheet) {
        std::u16string name;
        // Without OnNameText the sheet's name is empty.
        if (OnNameText)
            OnNameText(0, sheet, name, arg1, arg2);
        return name;
    };
    // Kind 2 is an external-sheet entry: ExtSheetToSheet gives the entry's first sheet for the
    // workbook itself, or -1 for another book. The stored values 0xFFFF and 0xFFFE are checked
    // first: the first gives "#REF!!" and the second a defined name's text. Another book is
    // written by ExternText with its file name.
    if (kind == 2) {
        const int sheet = externalNames_->ExtSheetToSheet(index);
        if (sheet == 0xFFFF)
            text = u"#REF!!";
        else if (sheet == 0xFFFE)
            text = nameText(nameIndex - 1);
        else if (sheet < 0)
            text = externalNames_->ExternText(index, nameIndex);
        else
            text = SheetNameText(sheetText(sheet)) + u"!";
    } else if (kind == 3) {
        // A sheet of the older layout's sheet references, as a formula names it.
        text = SheetNameText(sheetText(index));
    } else if (kind == 4) {
        // Kind 4 gives the sheet's name as it stands, unquoted and without "!".
        text = sheetText(index);
    } else {
        // Any other kind is a defined name, looked up by its one-based nameIndex.
        text = nameText(nameIndex - 1);
    }
}
