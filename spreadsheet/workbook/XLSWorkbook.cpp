// The workbook component: construction in its fixed order, the version, the published
// properties and the callbacks the formula handler asks.

#include "spreadsheet/workbook/XLSWorkbook.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/LocalePaper.h"
#include "spreadsheet/cells/SST.h"
#include "spreadsheet/charts/SheetCharts.h"
#include "spreadsheet/core/XLSPalette.h"
#include "spreadsheet/core/XLSUtils.h"
#include "spreadsheet/formats/CellFormats.h"
#include "spreadsheet/formats/Ex12CellStyles.h"
#include "spreadsheet/formats/XFont.h"
#include "spreadsheet/formulas/FormulaHandler.h"
#include "spreadsheet/records/RecordStorage.h"
#include "spreadsheet/records/XLSVBA.h"
#include "spreadsheet/tables/XMLRelations.h"

#include <algorithm>
#include <cstdlib>

// Asked once per workbook for the locale's paper size in millimetres. It may be replaced or
// emptied, and ReadLocalePaperSize checks for an empty function.
std::function<bool(int&, int&)> TXLSWorkbook4::PaperQuery = LocalePaperSize;

// Each side may be off by 1 mm, and width and height are matched in that order. For example, 215 x
// 280 gives Letter, while 279 x 216 and 210 x 297 both fall through to A4.
TPaperSize PaperSizeFromMillimetres(int widthMm, int heightMm) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (near(widthMm, 216) && near(heightMm, 279))
        return psLetter;
    if (near(widthMm, 216) && near(heightMm, 356))
        return psLegal;
    if (near(widthMm, 297) && near(heightMm, 420))
        return psA3;
    return psA4;
}

// The order matters. globalRecords_ comes before workbook_ and optionsDialog_, which take it by
// reference. fonts_ comes before the format lists, the shared strings and the chart sheets. sst_
// comes before formulaHandler_, and the handler and its callbacks come before sheets_. The first
// sheet must exist before LoadCalcOptions reads its records, and SetVersion comes last because it
// calls into sheets_ and formulaHandler_.
TXLSWorkbook4::TXLSWorkbook4(TComponent* owner) : TComponent(owner) {
    // No temporary files are cleaned up here: the library makes none, and a pattern over the
    // temporary folder would reach other programs' files.
    ResetExcelPalette();
    defaultPaperSize_ = psA4;
    ReadLocalePaperSize();
    globalRecords_ = std::make_unique<TRecordStorageGlobals>();
    ex2007Records_ = std::make_unique<TRecordStorageEx2007Unknown>();
    PreserveMacros = true;
    extraObjects_ = std::make_unique<TExtraObjects>();
    IsMac = false;
    workbook_ = std::make_unique<TWorkbookData>(*globalRecords_);
    // A new workbook shows both scroll bars and the tabs, with its window at 100, 100 and sized
    // 10000 by 7000 in the record's units.
    workbook_->SetOptions({woHScroll, woVScroll, woTabs});
    workbook_->SetTop(100);
    workbook_->SetLeft(100);
    workbook_->SetWidth(10000);
    workbook_->SetHeight(7000);
    optionsDialog_ = std::make_unique<TOptionsDialog>(*globalRecords_);
    fonts_ = std::make_unique<TXFonts>();
    masterFormats_ = std::make_unique<TCellFormats>(*fonts_, true);
    defaultFormat_ = masterFormats_->DefaultFormat();
    styleFormats_ = std::make_unique<TCellFormats>(*fonts_, false);
    sst_ = std::make_unique<TSST2>(*fonts_);
    formulaHandler_ = std::make_unique<TFormulaHandler>(*sst_);
    // Installed while sheets_ is still null, which is why every callback tests sheets_ before
    // using it.
    InstallFormulaCallbacks();
    StrTRUE = u"TRUE";
    StrFALSE = u"FALSE";
    msoPictures_ = std::make_unique<TMSOPictures>(this);
    ex12Styles_ = std::make_unique<TEx12CellStyles>();
    sheets_ = std::make_unique<TSheets>(this, this);
    // A new workbook starts with one sheet, the one LoadCalcOptions reads.
    sheets_->Add();
    sheetCharts_ = std::make_unique<TSheetCharts>(this, msoPictures_.get(), fonts_.get());
    vba_ = std::make_unique<TXLSVBA>();
    savedTags_ = std::make_unique<TXLSSavedTags>();
    relations_ = std::make_unique<TXMLRelationsWorkbook>();
    LoadCalcOptions();
    SetVersion(xvExcel97);
}

TXLSWorkbook4::~TXLSWorkbook4() {
    // The chart sheets, the sheets and the formula handler with the cell stores go before the
    // shared strings, formats and fonts their cells and chart records give back; the rest goes
    // in the workbook's order.
    sheetCharts_.reset();
    sheets_.reset();
    formulaHandler_.reset();
    sst_.reset();
    masterFormats_.reset();
    styleFormats_.reset();
    fonts_.reset();
    optionsDialog_.reset();
    workbook_.reset();
    styles_.clear();
    ex12Styles_.reset();
    globalRecords_.reset();
    ex2007Records_.reset();
    msoPictures_.reset();
    extraObjects_.reset();
    vba_.reset();
    savedTags_.reset();
    relations_.reset();
}

// Starts from zeros. If there is no query function or it reports failure, the A4 set in the
// constructor stays.
void TXLSWorkbook4::ReadLocalePaperSize() {
    int width = 0, height = 0;
    if (PaperQuery && PaperQuery(width, height))
        defaultPaperSize_ = PaperSizeFromMillimetres(width, height);
}

void TXLSWorkbook4::InstallFormulaCallbacks() {
    // Reports index -1 and count 0 when the name matches no sheet or there are no sheets yet.
    formulaHandler_->OnSheetIndex = [this](const std::u16string& name, int& index, int& count) {
        index = -1;
        count = 0;
        if (!sheets_)
            return;
        if (TSheet* sheet = sheets_->FindByName(name)) {
            index = sheet->Index();
            count = sheets_->Count();
        }
    };
    formulaHandler_->OnNameText = [this](int kind, int index, std::u16string& text, int col,
                                         int row) {
        // An index outside the lists raises their index error.
        if (!sheets_)
            return;
        // Kind 0 gives a sheet name and kind 1 a cell's text; any other kind leaves text
        // unchanged.
        if (kind == 0)
            text = sheets_->SheetNames().Strings(index);
        else if (kind == 1)
            text = sheets_->Items(index)->GetAsWideString(col, row);
    };
    formulaHandler_->OnFunction = [this](const std::u16string& name, TFormulaValue& result,
                                         int lastArg, std::vector<TFormulaValue>& args) {
        // Forwards to the user's handler when one is set; otherwise result is left as the handler
        // passed it.
        if (OnFunction)
            OnFunction(this, name, result, lastArg, args);
    };
    // Lets every sheet react to the deletion of a defined name by its index; this also covers the
    // time after the sheets are gone in the destructor.
    formulaHandler_->InternalNames().OnNameDeleted = [this](TInternalNames&, int nameIndex) {
        if (!sheets_)
            return;
        for (int i = 0; i < sheets_->Count(); ++i)
            sheets_->Items(i)->NameDeleted(nameIndex);
    };
}

void TXLSWorkbook4::LoadCalcOptions() {
    TRecordStorageSheet& records = sheets_->Items(0)->Records();
    // The word is read as signed, so 0xFFFF becomes -1 and selects automatic-except-tables. Any
    // value other than 0, 1 and -1 keeps the CalcMode already set.
    switch (static_cast<int16_t>(records.Word(recCALCMODE))) {
    case 0:
        optionsDialog_->CalcMode = cmManual;
        break;
    case 1:
        optionsDialog_->CalcMode = cmAutomatic;
        break;
    case -1:
        optionsDialog_->CalcMode = cmAutoExTables;
        break;
    default:
        break;
    }
    // Goes through the setter, so a stored 0 becomes 1.
    optionsDialog_->SetCalcCount(records.Word(recCALCCOUNT));
    optionsDialog_->Delta = records.Record(recDELTA).DoubleAt(0);
    // R1C1 mode is on when the REFMODE word is 0.
    optionsDialog_->R1C1Mode = records.Word(recREFMODE) == 0;
    optionsDialog_->Iteration = records.Word(recITERATION) == 1;
    optionsDialog_->SaveRecalc = records.Word(recSAVERECALC) == 1;
}

void TXLSWorkbook4::SetVersion(TExcelVersion value) {
    version_ = value;
    // Records are limited to 2080 bytes before Excel 97 and to 8224 bytes from it on. The column
    // and row limits switch at Excel 2007.
    maxRecordSize_ = value < xvExcel97 ? 2080 : 8224;
    if (value < xvExcel2007) {
        MaxCol = MaxColClassic;
        MaxRow = MaxRowClassic;
    } else {
        MaxCol = MaxColWide;
        MaxRow = MaxRowWide;
    }
    // The sheets and the formula handler are told after the limits are set, so they see the new
    // values.
    sheets_->SetMaxRecordSize(maxRecordSize_);
    formulaHandler_->SetVersion(value);
}

bool TXLSWorkbook4::Excel2007MacroFile() const {
    // Compares the last four characters in ASCII lower case; for example "Book.XLSM" gives "xlsm"
    // and returns true, while a name shorter than four characters returns false.
    if (Filename.size() < 4)
        return false;
    std::u16string tail = Filename.substr(Filename.size() - 4);
    for (char16_t& c : tail)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return tail == u"xlsm";
}

void TXLSWorkbook4::SetSheets(TSheets* value) {
    // The workbook keeps its own list and assigns from value; the pointer itself is not stored.
    sheets_->Assign(value);
}

void TXLSWorkbook4::SetWorkbook(TWorkbookData* value) {
    // Copies field by field into the owned object; a null value or the owned object itself is
    // ignored.
    if (value && value != workbook_.get()) {
        workbook_->SetLeft(value->Left());
        workbook_->SetTop(value->Top());
        workbook_->SetWidth(value->Width());
        workbook_->SetHeight(value->Height());
        workbook_->SetOptions(value->Options());
        workbook_->SetSelectedTab(value->SelectedTab());
    }
}

void TXLSWorkbook4::SetOptionsDialog(TOptionsDialog* value) {
    if (!value || value == optionsDialog_.get())
        return;
    TOptionsDialog& o = *optionsDialog_;
    // Goes through the setters so the count is clamped and the flag words are written to the
    // records.
    o.SetCalcCount(value->CalcCount());
    o.CalcMode = value->CalcMode;
    o.Delta = value->Delta;
    o.Iteration = value->Iteration;
    o.R1C1Mode = value->R1C1Mode;
    o.RecalcBeforeSave = value->RecalcBeforeSave;
    o.Uncalced = value->Uncalced;
    o.SaveRecalc = value->SaveRecalc;
    o.SetSaveExtLinkVal(value->SaveExtLinkVal());
    o.SetPrecisionAsDisplayed(value->PrecisionAsDisplayed());
    o.SetShowObjects(value->ShowObjects());
}

void TXLSWorkbook4::SetMSOPictures(TMSOPictures* value) {
    msoPictures_->Assign(value);
}

TXFont* TXLSWorkbook4::Font() const {
    // The first font in the list, or null when the list is empty.
    return fonts_->Count() > 0 ? fonts_->Fonts(0) : nullptr;
}

void TXLSWorkbook4::SetFont(TXFont* value) {
    // Assigns into the first font rather than replacing it, since formats and strings refer to
    // that object.
    if (value && fonts_->Count() > 0 && value != fonts_->Fonts(0))
        fonts_->Fonts(0)->Assign(*value);
}

std::string TXLSWorkbook4::UserName() const {
    // Reads the 109-byte text field after the three header bytes and does not use the length in
    // byte 0. It trims spaces at both ends and converts from code page 1251; an all-blank field
    // gives an empty string.
    const TRawRecord& r = globalRecords_->WRITEACCESS();
    std::string bytes;
    for (int i = 0; i < 109; ++i)
        bytes += static_cast<char>(r.ByteAt(3 + i));
    const size_t first = bytes.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    bytes = bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
    return Cp1251ToUtf8(bytes);
}

void TXLSWorkbook4::SetUserName(const std::string& value) {
    // Characters, not bytes, count: the record keeps single-byte text.
    std::string bytes = Utf8ToCp1251(value);
    // Truncation counts bytes after conversion, so the stored text is at most 109 bytes.
    if (bytes.size() > 109)
        bytes.resize(109);
    TRawRecord& r = globalRecords_->WRITEACCESS();
    // The whole record is first filled with spaces, so text left from a longer earlier name does
    // not remain.
    for (int i = 0; i < r.Length(); ++i)
        r.SetByteAt(i, 0x20);
    for (size_t i = 0; i < bytes.size(); ++i)
        r.SetByteAt(3 + static_cast<int>(i), static_cast<uint8_t>(bytes[i]));
    // Byte 0 holds the byte length; for example "Ann" gives 3, with 'A', 'n', 'n' at offsets 3 to
    // 5 and spaces after them.
    r.SetByteAt(0, static_cast<uint8_t>(bytes.size()));
    r.SetByteAt(1, 0);
    r.SetByteAt(2, 0);
}

bool TXLSWorkbook4::BookProtected() const {
    return globalRecords_->Word(recWINDOWPROTECT) == 1;
}

void TXLSWorkbook4::SetBookProtected(bool value) {
    // Stored as word 1 or 0, the value BookProtected tests for; Backup and RefreshAll below follow
    // the same rule.
    globalRecords_->SetWord(recWINDOWPROTECT, static_cast<uint16_t>(value & 0x7F));
}

bool TXLSWorkbook4::Backup() const {
    return globalRecords_->Word(recBACKUP) == 1;
}

void TXLSWorkbook4::SetBackup(bool value) {
    globalRecords_->SetWord(recBACKUP, static_cast<uint16_t>(value & 0x7F));
}

bool TXLSWorkbook4::RefreshAll() const {
    return globalRecords_->Word(recREFRESHALL) == 1;
}

void TXLSWorkbook4::SetRefreshAll(bool value) {
    globalRecords_->SetWord(recREFRESHALL, static_cast<uint16_t>(value & 0x7F));
}

bool TXLSWorkbook4::RecomendReadOnly() const {
    // True only when the sharing block holds at least two bytes and they are 1 and 0.
    return fileSharing_.size() >= 2 && fileSharing_[0] == 1 && fileSharing_[1] == 0;
}

void TXLSWorkbook4::SetRecomendReadOnly(bool value) {
    // Turning it on creates a six-byte block of zeros when fewer than two bytes are held, then
    // writes 1, 0 at its start.
    if (value) {
        if (fileSharing_.size() < 2)
            fileSharing_.assign(6, 0);
        fileSharing_[0] = 1;
        fileSharing_[1] = 0;
        return;
    }
    if (fileSharing_.size() < 2) {
        fileSharing_.clear();
        return;
    }
    // Turning it off zeroes the first two bytes and empties the block when every byte is zero. For
    // example, {1,0,0,0,0,0} becomes empty, while a block with other nonzero bytes keeps them.
    fileSharing_[0] = fileSharing_[1] = 0;
    if (std::all_of(fileSharing_.begin(), fileSharing_.end(), [](uint8_t b) { return b == 0; }))
        fileSharing_.clear();
}

void TXLSWorkbook4::DeclareProperties(TPropertyList& p) {
    p.Add("Version", &TXLSWorkbook4::Version, &TXLSWorkbook4::SetVersion);
    p.Add("OrigVersion", &TXLSWorkbook4::OrigVersion);
    p.Add("Excel2007MacroFile", &TXLSWorkbook4::Excel2007MacroFile);
    p.Add("Sheets", &TXLSWorkbook4::Sheets, &TXLSWorkbook4::SetSheets);
    p.Add("Workbook", &TXLSWorkbook4::Workbook, &TXLSWorkbook4::SetWorkbook);
    p.Add("OptionsDialog", &TXLSWorkbook4::OptionsDialog, &TXLSWorkbook4::SetOptionsDialog);
    p.Add("Font", &TXLSWorkbook4::Font, &TXLSWorkbook4::SetFont);
    p.Add("UserName", &TXLSWorkbook4::UserName, &TXLSWorkbook4::SetUserName);
    p.Add("BookProtected", &TXLSWorkbook4::BookProtected, &TXLSWorkbook4::SetBookProtected)
        .Default(false);
    p.Add("Backup", &TXLSWorkbook4::Backup, &TXLSWorkbook4::SetBackup).Default(false);
    p.Add("RefreshAll", &TXLSWorkbook4::RefreshAll, &TXLSWorkbook4::SetRefreshAll).Default(false);
    // Written always, '' included: the texts start "TRUE" and "FALSE".
    p.Add("StrTRUE", &TXLSWorkbook4::GetStrTRUE, &TXLSWorkbook4::SetStrTRUE).NoDefaultValue();
    p.Add("StrFALSE", &TXLSWorkbook4::GetStrFALSE, &TXLSWorkbook4::SetStrFALSE).NoDefaultValue();
    // Registered by field, so reading and writing this property bypasses any setter.
    p.Add("ShowFormulas", &TXLSWorkbook4::showFormulas_).Default(false);
    p.Add("Filename", &TXLSWorkbook4::Filename);
    p.Add("IsMac", &TXLSWorkbook4::IsMac).Default(false);
    p.Add("PreserveMacros", &TXLSWorkbook4::PreserveMacros).Default(true);
    p.Add("ComponentVersion", &TXLSWorkbook4::ComponentVersion,
          &TXLSWorkbook4::SetComponentVersion);
    p.Add("MSOPictures", &TXLSWorkbook4::MSOPictures, &TXLSWorkbook4::SetMSOPictures);
    p.Add("Password", &TXLSWorkbook4::Password);
    p.Add("RecomendReadOnly", &TXLSWorkbook4::RecomendReadOnly, &TXLSWorkbook4::SetRecomendReadOnly)
        .Default(false);
    p.Add("TempFileMode", &TXLSWorkbook4::TempFileMode).Default(tfmOnDisk);
    p.Add("OnProgress", &TXLSWorkbook4::OnProgress);
    p.Add("OnFunction", &TXLSWorkbook4::OnFunction);
    p.Add("OnPassword", &TXLSWorkbook4::OnPassword);
}
