// The workbook component: what a new one holds, its published properties in the global
// records, the version and the sheet limits, the locale's paper size, streaming, and the range
// operations.

#include "tests/spreadsheet/workbook/support/WorkbookTestSupport.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/LocalePaper.h"
#include "spreadsheet/areas/CellAreas.h"
#include "spreadsheet/cells/CellStorage.h"
#include "spreadsheet/core/XLSPalette.h"
#include "spreadsheet/drawing/EscherDrawing.h"
#include "spreadsheet/drawingobjects/ControlObjects.h"
#include "spreadsheet/drawingobjects/DrawingObjects.h"
#include "spreadsheet/formats/CellFormats.h"
#include "spreadsheet/formats/Ex12CellStyles.h"
#include "spreadsheet/formulas/FormulaHandler.h"
#include "spreadsheet/overlays/ConditionalFormats.h"
#include "spreadsheet/overlays/DataValidations.h"
#include "spreadsheet/overlays/Hyperlinks.h"
#include "spreadsheet/records/RecordStorage.h"
#include "spreadsheet/sheets/XLSQueries.h"
#include "spreadsheet/tables/XMLRelations.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Fixture for the workbook tests. Each test gets a fresh test workbook in wb, and book() reaches
// the TXLSWorkbook4 inside it. TearDown puts the process-wide globals back, because a test that
// changes the version or the Boolean texts would otherwise leak those values into every later
// test.
struct WorkbookTest : ::testing::Test {
    void TearDown() override {
        // The limits and Boolean texts are process-wide: leave them as a new workbook sets them.
        StrTRUE = u"TRUE";
        StrFALSE = u"FALSE";
        // A new workbook sets the classic limits (255 columns, 65535 rows, as the defaults test
        // checks), so tests that switch to the 2007 version must not leave 16383 and 1048575
        // behind.
        MaxCol = MaxColClassic;
        MaxRow = MaxRowClassic;
    }
    // Declared before book() uses it, and rebuilt for every test, so no test sees another's sheets
    // or records.
    TTestWorkbook wb;
    TXLSWorkbook4& book() { return wb.Book(); }
};

TEST_F(WorkbookTest, ANewWorkbookHoldsOneSheetAndTheDefaults) {
    TXLSWorkbook4& b = book();
    // A new workbook starts with exactly one sheet; most later tests use Items(0) without checking
    // the count.
    ASSERT_EQ(b.Sheets()->Count(), 1);
    EXPECT_EQ(b.Sheets()->Items(0)->Name(), u"Sheet1");
    // The window options word lives at offset 8 of the WINDOW1 global record. The default value
    // includes the 0x20 bit that the options test maps to woTabs.
    EXPECT_EQ(b.GlobalRecords().WINDOW1().WordAt(8), 0x0038);
    EXPECT_EQ(b.Workbook()->Left(), 100);
    EXPECT_EQ(b.Workbook()->Top(), 100);
    EXPECT_EQ(b.Workbook()->Width(), 10000);
    EXPECT_EQ(b.Workbook()->Height(), 7000);
    EXPECT_EQ(b.Workbook()->SelectedTab(), 0);
    EXPECT_FALSE(b.Workbook()->Date1904());
    const TOptionsDialog& o = *b.OptionsDialog();
    // These defaults are read back from the global records by the options dialog's getters, not
    // kept in separate fields.
    EXPECT_EQ(o.CalcCount(), 100);
    EXPECT_EQ(o.CalcMode, cmAutomatic);
    EXPECT_EQ(o.Delta, 0.001);
    EXPECT_FALSE(o.Iteration);
    EXPECT_FALSE(o.R1C1Mode);
    EXPECT_TRUE(o.SaveRecalc);
    EXPECT_TRUE(o.PrecisionAsDisplayed());
    EXPECT_FALSE(o.SaveExtLinkVal());
    EXPECT_EQ(o.ShowObjects(), soShowAll);
    EXPECT_EQ(b.ComponentVersion(), "4.00.12a");
    EXPECT_EQ(b.Version(), xvExcel97);
    EXPECT_EQ(b.OrigVersion(), xvNone);
    // The constructor resets the process-wide limits to the classic sheet size, whatever a
    // previous workbook set.
    EXPECT_EQ(MaxCol, 255);
    EXPECT_EQ(MaxRow, 65535);
    EXPECT_EQ(b.Fonts().Count(), 5);
    EXPECT_EQ(b.MasterFormats().Count(), 22);
    // The default format is the 16th master format (index 15) of the 22 created, not the first.
    EXPECT_EQ(b.DefaultFormat(), b.MasterFormats().Formats(15));
    EXPECT_EQ(b.StyleFormats().Count(), 0);
    EXPECT_FALSE(b.RecomendReadOnly());
    EXPECT_TRUE(b.FileSharing().empty());
    EXPECT_TRUE(b.PreserveMacros);
    EXPECT_EQ(b.TempFileMode, tfmOnDisk);
    EXPECT_EQ(b.UserName(), "");
    // Font() is a view of the first entry in the font list, not a separate object.
    EXPECT_EQ(b.Font(), b.Fonts().Fonts(0));
    EXPECT_EQ(ExcelPalette, DefaultExcelPalette());
    // The holders of the newer format are there, and empty.
    EXPECT_EQ(b.Ex12Styles().Count(), 0);
    EXPECT_TRUE(b.SavedTags().Tags.empty());
    EXPECT_TRUE(b.Sheets()->Items(0)->XMLCache().Tags.empty());
    // A sheet makes its query list when it is first asked for it.
    TSheet& sheet = *b.Sheets()->Items(0);
    EXPECT_EQ(sheet.QueriesIfMade(), nullptr);
    TXLSQueries* queries = sheet.Queries();
    ASSERT_NE(queries, nullptr);
    EXPECT_EQ(sheet.Queries(), queries);
    EXPECT_EQ(queries->Count(), 0);
}

// SetFont copies the given font's values into Fonts(0) and does not store the pointer, so Font()
// keeps pointing into the list.
TEST_F(WorkbookTest, TheFontCopiesIntoTheFirstFontOnly) {
    TXLSWorkbook4& b = book();
    TXFont tahoma;
    tahoma.Name = u"Tahoma";
    tahoma.SetSize20(240);
    b.SetFont(&tahoma);
    EXPECT_EQ(b.Font(), b.Fonts().Fonts(0));
    EXPECT_EQ(b.Font()->Name, u"Tahoma");
    EXPECT_EQ(b.Font()->Size20(), 240);
    // Only the first font changes; the second font keeps its default name and the count stays at
    // 5.
    EXPECT_EQ(b.Fonts().Fonts(1)->Name, u"Arial");
    EXPECT_EQ(b.Fonts().Count(), 5);
    // A null font is ignored and leaves the first font as it was.
    b.SetFont(nullptr);
    EXPECT_EQ(b.Font()->Name, u"Tahoma");
    // Without fonts there is no font to read or set.
    b.Fonts().Clear();
    EXPECT_EQ(b.Font(), nullptr);
    // With an empty list there is no first font to copy into, and SetFont adds none.
    b.SetFont(&tahoma);
    EXPECT_EQ(b.Fonts().Count(), 0);
}

// SetVersion does more than store the version. It sets the process-wide MaxCol and MaxRow, hands
// the version to the formula handler, and sets the record size both on the workbook and on its
// shared string table.
TEST_F(WorkbookTest, VersionSetsTheRecordSizeAndTheProcessWideLimits) {
    TXLSWorkbook4& b = book();
    b.SetVersion(xvExcel2007);
    EXPECT_EQ(MaxCol, 16383);
    EXPECT_EQ(MaxRow, 1048575);
    EXPECT_EQ(b.FormulaHandler().Version(), xvExcel2007);
    // Going back to an older version also brings the limits back to the classic size, so the
    // limits follow the last version set on any workbook.
    b.SetVersion(xvExcel50);
    EXPECT_EQ(b.MaxRecordSize(), 2080);
    EXPECT_EQ(b.SST().MaxRecordSize, 2080);
    EXPECT_EQ(MaxCol, 255);
    EXPECT_EQ(MaxRow, 65535);
    b.SetVersion(xvExcel97);
    // Each version sets its own record size: 2080 for Excel 5.0 and 8224 for Excel 97.
    EXPECT_EQ(b.SST().MaxRecordSize, 8224);
}

TEST_F(WorkbookTest, PublishedPropertiesLiveInTheGlobalRecords) {
    TXLSWorkbook4& b = book();
    TRecordStorageGlobals& g = b.GlobalRecords();
    // Setting woTabs alone writes 0x20 into the WINDOW1 options word and clears the default bits.
    b.Workbook()->SetOptions({woTabs});
    EXPECT_EQ(g.WINDOW1().WordAt(8), 0x20);
    // Writing the record directly shows that the options property reads the record: 0x01 comes
    // back as woHidden, 0x20 as woTabs, and 0x04 maps to no option.
    g.WINDOW1().SetWordAt(8, 0x20 | 0x01 | 0x04); // an unknown bit is ignored
    EXPECT_EQ(b.Workbook()->Options(), (TWorkbookOptions{woHidden, woTabs}));

    TOptionsDialog& o = *b.OptionsDialog();
    // CalcCount is clamped to 1..32767: 0 becomes 1 and 40000 becomes 32767, while 500 is kept.
    o.SetCalcCount(0);
    EXPECT_EQ(o.CalcCount(), 1);
    o.SetCalcCount(40000);
    EXPECT_EQ(o.CalcCount(), 32767);
    o.SetCalcCount(500);
    EXPECT_EQ(o.CalcCount(), 500);
    o.SetSaveExtLinkVal(true);
    o.SetPrecisionAsDisplayed(false);
    o.SetShowObjects(soHideAll);
    // Each setter writes the first word of its own global record; showing no objects is stored as
    // 2.
    EXPECT_EQ(g.Word(recBOOKBOOL), 1);
    EXPECT_EQ(g.Word(recPRECISION), 0);
    EXPECT_EQ(g.Word(recHIDEOBJ), 2);

    b.SetBookProtected(true);
    b.SetBackup(true);
    b.SetRefreshAll(true);
    EXPECT_EQ(g.Word(recWINDOWPROTECT), 1);
    EXPECT_EQ(g.Word(recBACKUP), 1);
    EXPECT_EQ(g.Word(recREFRESHALL), 1);
    EXPECT_TRUE(b.BookProtected() && b.Backup() && b.RefreshAll());
    // The Date1904 getter reads the 1904 record, so a raw write to that record shows through the
    // property.
    g.Record(rec1904).SetWordAt(0, 1);
    EXPECT_TRUE(b.Workbook()->Date1904());
}

// The write-access record keeps at most 109 characters: a 200-character name is cut to its first
// 109, and the count byte reads 109 with byte 1 at zero.
TEST_F(WorkbookTest, UserNameKeepsItsFirst109CharactersInWriteAccess) {
    TXLSWorkbook4& b = book();
    const std::string longName(200, 'x');
    b.SetUserName(longName);
    EXPECT_EQ(b.UserName(), std::string(109, 'x'));
    const TRawRecord& r = b.GlobalRecords().WRITEACCESS();
    EXPECT_EQ(r.ByteAt(0), 109);
    EXPECT_EQ(r.ByteAt(1), 0);
    // For a name with spaces around it, the record's count byte keeps 9, the length as given,
    // while the getter returns the name trimmed.
    b.SetUserName("  Иванов ");
    EXPECT_EQ(b.UserName(), "Иванов");
    EXPECT_EQ(r.ByteAt(0), 9);
    EXPECT_EQ(r.ByteAt(5), 0xC8); // "И" in Windows-1251
    // Byte 111, well past the nine characters, is 0x20, so the rest of the record body is filled
    // with spaces.
    EXPECT_EQ(r.ByteAt(111), 0x20);
}

TEST_F(WorkbookTest, ReadOnlyRecommendationLivesInTheFileSharingBody) {
    TXLSWorkbook4& b = book();
    // The flag is not stored on its own. Setting it makes a six-byte file-sharing body with a 1 in
    // the first byte, and clearing it empties the body again, so the getter follows that body.
    b.SetRecomendReadOnly(true);
    EXPECT_TRUE(b.RecomendReadOnly());
    EXPECT_EQ(b.FileSharing(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
    b.SetRecomendReadOnly(false);
    EXPECT_FALSE(b.RecomendReadOnly());
    EXPECT_TRUE(b.FileSharing().empty());
}

// Excel2007MacroFile compares the filename's last four characters with "xlsm" ignoring case. A
// name of exactly "xlsm" counts, while three characters or an empty name cannot match.
TEST_F(WorkbookTest, MacroFileByTheNamesLastFourCharacters) {
    const struct {
        std::u16string name;
        bool macro;
    } cases[] = {{u"book.XLSM", true}, {u"c:\\a.xlsm", true}, {u"book.xls", false},
                 {u"xlsm", true},      {u"lsm", false},       {u"", false}};
    for (const auto& c : cases) {
        book().Filename = c.name;
        // The name is narrowed byte by byte only to label a failing case in the test output.
        EXPECT_EQ(book().Excel2007MacroFile(), c.macro)
            << std::string(c.name.begin(), c.name.end());
    }
}

// StrTRUE is a published property, but setting it through one workbook changes the text that every
// workbook, here the other one, reads and writes for a true Boolean cell.
TEST_F(WorkbookTest, BooleanTextsAreSharedByEveryWorkbook) {
    TTestWorkbook other;
    SetPropValue(&book(), "StrTRUE", "ИСТИНА");
    EXPECT_EQ(GetPropValue(&other.Book(), "StrTRUE"), "ИСТИНА");
    other.Boolean(0, 0, true);
    EXPECT_EQ(other.Sheet().GetAsWideString(0, 0), u"ИСТИНА");
}

// Paper sizes come from the locale's width and height in millimetres. Exact sizes map to their
// paper; 215x280, a millimetre off Letter each way, still gives Letter; 100x100 matches nothing
// and falls back to A4.
TEST(WorkbookPaperTest, PaperSizeFromTheLocalesMillimetres) {
    const struct {
        int w, h;
        TPaperSize size;
    } cases[] = {{216, 279, psLetter}, {216, 356, psLegal},  {297, 420, psA3},
                 {210, 297, psA4},     {215, 280, psLetter}, {100, 100, psA4}};
    for (const auto& c : cases)
        EXPECT_EQ(PaperSizeFromMillimetres(c.w, c.h), c.size) << c.w << "x" << c.h;

    // The override answers the platform's paper query for as long as it is in scope. Each workbook
    // built inside the loop therefore takes that case's size as its default, and so does a new
    // sheet's print settings.
    for (const auto& c : cases) {
        TPaperQueryOverride paper([&c](int& w, int& h) {
            w = c.w;
            h = c.h;
            return true;
        });
        TXLSWorkbook4 book(nullptr);
        EXPECT_EQ(book.GetDefaultPaperSize(), c.size);
        EXPECT_EQ(book.Sheets()->Add()->PrintSettings()->PaperSize(), c.size);
    }
    // When the query reports failure, its Letter-sized numbers are ignored and the workbook falls
    // back to A4.
    TPaperQueryOverride failing([](int& w, int& h) {
        w = 216;
        h = 279;
        return false;
    });
    TXLSWorkbook4 book(nullptr);
    EXPECT_EQ(book.GetDefaultPaperSize(), psA4);
}

// This test calls the real platform query with LC_ALL set to the C locale, then restores LC_ALL,
// or unsets it if it was unset, before any assertion can end the test early.
TEST(WorkbookPaperTest, ThePlatformReadsTheLocalesPaper) {
    // The C locale prints on A4.
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    int w = 0, h = 0;
    // The environment is read and changed only around this one call, so the process's locale
    // setting is back to normal before the results are checked.
    const bool known = LocalePaperSize(w, h);
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
    ASSERT_TRUE(known);
    EXPECT_EQ(w, 210);
    EXPECT_EQ(h, 297);
}

// The file's name starts like the workbook's temporary files and carries the process id so that
// parallel runs do not collide. Making and destroying a workbook must not delete it.
TEST(WorkbookTempFolderTest, AFileNamedLikeATemporaryWorkbookFileSurvivesANewWorkbook) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("XLSkeep" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file);
        out << "mine";
    }
    { TTestWorkbook wb; }
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

TEST_F(WorkbookTest, ADescriptionStreamsInAndWritesBackTheSame) {
    // Registering the class lets the text reader make a TXLSWorkbook4 from the description's class
    // name.
    RegisterClasses<TXLSWorkbook4>();
    const std::string text = "object XLSWorkbook41: TXLSWorkbook4\n"
                             "  Version = xvExcel97\n"
                             "  Sheets = <\n"
                             "    item\n"
                             "      Name = 'Лист1'\n"
                             "      Options = [soGridlines, soRowColHeadings]\n"
                             "      DefaultColWidth = 10\n"
                             "    end\n"
                             "    item\n"
                             "      Name = 'Sheet2'\n"
                             "      Hidden = hsHidden\n"
                             "    end>\n"
                             "  Workbook.Left = 200\n"
                             "  Workbook.Width = 9000\n"
                             "  Workbook.Options = [woHScroll, woTabs]\n"
                             "  OptionsDialog.CalcCount = 0\n"
                             "  OptionsDialog.Delta = 0.01\n"
                             "  OptionsDialog.PrecisionAsDisplayed = False\n"
                             "  UserName = 'operator'\n"
                             "end\n";
    TXLSWorkbook4& b = book();
    // Reading a description replaces the single default sheet with the two listed. The Cyrillic
    // sheet name shows that names come through as UTF-16 text.
    ReadComponentDescription(text, &b);
    ASSERT_EQ(b.Sheets()->Count(), 2);
    EXPECT_EQ(b.Sheets()->Items(0)->Name(), u"Лист1");
    EXPECT_EQ(b.Sheets()->Items(0)->DefaultColWidth(), 10);
    EXPECT_EQ(b.Sheets()->Items(0)->Options(), (TSheetOptions{soGridlines, soRowColHeadings}));
    EXPECT_EQ(b.Sheets()->Items(1)->Hidden, hsHidden);
    // Reading the sheets also fills the sheet-name list and the formula handler's cell-value
    // lists, one per sheet, so formulas can reach the new sheets.
    EXPECT_EQ(b.Sheets()->SheetNames().Strings(0), u"Лист1");
    EXPECT_EQ(b.Sheets()->SheetNames().Count(), 2);
    EXPECT_EQ(b.FormulaHandler().CellValuesList().Count(), 2);
    EXPECT_EQ(b.Workbook()->Left(), 200);
    EXPECT_EQ(b.Workbook()->Width(), 9000);
    EXPECT_EQ(b.Workbook()->Options(), (TWorkbookOptions{woHScroll, woTabs}));
    // The description's CalcCount of 0 goes through the same clamp as the setter and reads back as
    // 1.
    EXPECT_EQ(b.OptionsDialog()->CalcCount(), 1);
    EXPECT_EQ(b.OptionsDialog()->Delta, 0.01);
    EXPECT_FALSE(b.OptionsDialog()->PrecisionAsDisplayed());
    EXPECT_EQ(b.UserName(), "operator");

    // What it writes reads back into a new workbook as the same description.
    const std::string written = ComponentToText(&b);
    TTestWorkbook copy;
    ReadComponentDescription(written, &copy.Book());
    EXPECT_EQ(ComponentToText(&copy.Book()), written);
    EXPECT_EQ(copy.Book().Sheets()->Items(1)->Name(), u"Sheet2");
}

TEST_F(WorkbookTest, TheFontAndTheQueriesStreamInAndWriteBack) {
    RegisterClasses<TXLSWorkbook4>();
    // A new workbook's font and its sheet's empty query list write nothing, and writing makes
    // no query list.
    EXPECT_EQ(ComponentToText(&book()).find("Font."), std::string::npos);
    EXPECT_EQ(ComponentToText(&book()).find("Queries"), std::string::npos);
    EXPECT_EQ(book().Sheets()->Items(0)->QueriesIfMade(), nullptr);

    const std::string text = "object XLSWorkbook41: TXLSWorkbook4\n"
                             "  Sheets = <\n"
                             "    item\n"
                             "      Name = 'Sheet1'\n"
                             "      Queries = <\n"
                             "        item\n"
                             "          Name = 'Курсы'\n"
                             "        end\n"
                             "        item\n"
                             "          Name = 'Rates'\n"
                             "        end>\n"
                             "    end>\n"
                             "  Font.Name = 'Tahoma'\n"
                             "  Font.Charset = 204\n"
                             "  Font.Color = xcRed\n"
                             "  Font.Size20 = 240\n"
                             "  Font.Style = [xfsBold, xfsItalic]\n"
                             "  Font.Underline = xulDouble\n"
                             "end\n";
    TXLSWorkbook4& b = book();
    ReadComponentDescription(text, &b);
    const TXFont& f = *b.Fonts().Fonts(0);
    EXPECT_EQ(f.Name, u"Tahoma");
    EXPECT_EQ(f.Charset(), 204);
    // xcRed is read by name and stored as palette index 10; the style set becomes a bit mask with
    // one bit per style.
    EXPECT_EQ(f.Color(), 10);
    EXPECT_EQ(f.Size20(), 240);
    EXPECT_EQ(f.Style(), (1 << xfsBold) | (1 << xfsItalic));
    EXPECT_EQ(f.Underline(), xulDouble);
    // Family is not in the description, yet reads 2 after the font is read; the written text then
    // leaves it out, as the next assertions check.
    EXPECT_EQ(f.Family(), 2);
    EXPECT_EQ(b.Fonts().Fonts(1)->Name, u"Arial");
    TXLSQueries& queries = *b.Sheets()->Items(0)->Queries();
    ASSERT_EQ(queries.Count(), 2);
    EXPECT_EQ(queries.Items(0)->Name, u"Курсы");
    EXPECT_EQ(queries.Items(1)->Name, u"Rates");

    const std::string written = ComponentToText(&b);
    // Only values that differ from the defaults are written, so the size appears and the family
    // does not.
    EXPECT_NE(written.find("Font.Size20 = 240"), std::string::npos) << written;
    EXPECT_EQ(written.find("Font.Family"), std::string::npos) << written;
    TTestWorkbook copy;
    ReadComponentDescription(written, &copy.Book());
    EXPECT_EQ(ComponentToText(&copy.Book()), written);
    // Style survives the second read as the same bit mask, which shows the set is written by its
    // names.
    EXPECT_EQ(copy.Book().Font()->Style(), (1 << xfsBold) | (1 << xfsItalic));
    EXPECT_EQ(copy.Book().Sheets()->Items(0)->Queries()->Items(1)->Name, u"Rates");
}

// The overlays' enumerations and sets are written and read by their names.
TEST_F(WorkbookTest, OverlaysStreamTheirKindsByName) {
    RegisterClasses<TXLSWorkbook4>();
    const std::string text = "object XLSWorkbook41: TXLSWorkbook4\n"
                             "  Sheets = <\n"
                             "    item\n"
                             "      Name = 'Sheet1'\n"
                             "      Validations = <\n"
                             "        item\n"
                             "          Options = [voSupressDropDown, voShowErrorBox]\n"
                             "          ValidationType = vtList\n"
                             "          ValidationStyle = vsWarning\n"
                             "          ValidationOperator = vopLessEqual\n"
                             "          Areas = <\n"
                             "            item\n"
                             "              Col1 = 1\n"
                             "              Row1 = 2\n"
                             "              Col2 = 3\n"
                             "              Row2 = 4\n"
                             "            end>\n"
                             "        end>\n"
                             "      Hyperlinks = <\n"
                             "        item\n"
                             "          HyperlinkType = hltUNC\n"
                             "          HyperlinkEncoding = hleFile\n"
                             "        end>\n"
                             "      ConditionalFormats = <\n"
                             "        item\n"
                             "          Condition1.CompOperator = coGreater\n"
                             "          Condition1.FmtFont.FontStyle = [xfsBold]\n"
                             "          Condition1.FmtFont.Underline = xulDouble\n"
                             "          Condition1.FmtFont.Color = xcRed\n"
                             "          Condition1.FmtBorder.TopStyle = cbsDouble\n"
                             "          Condition1.FmtBorder.TopColor = xcBlue\n"
                             "          Condition1.FmtPattern.FillPattern = efpDarkGrid\n"
                             "          Condition1.FmtPattern.BackColor = xcYellow\n"
                             "          Areas = <\n"
                             "            item\n"
                             "              Col2 = 5\n"
                             "              Row2 = 6\n"
                             "            end>\n"
                             "        end>\n"
                             "    end>\n"
                             "end\n";
    TXLSWorkbook4& b = book();
    ReadComponentDescription(text, &b);
    TSheet& sheet = *b.Sheets()->Items(0);
    const TDataValidation& v = *sheet.Validations()->Items(0);
    EXPECT_EQ(v.Options(), (TValidationOptions{voSupressDropDown, voShowErrorBox}));
    EXPECT_EQ(v.ValidationType(), vtList);
    EXPECT_EQ(v.ValidationStyle(), vsWarning);
    EXPECT_EQ(v.ValidationOperator(), vopLessEqual);
    const THyperlink& link = *sheet.Hyperlinks()->Items(0);
    EXPECT_EQ(link.HyperlinkType, hltUNC);
    EXPECT_EQ(link.HyperlinkEncoding, hleFile);
    // Condition(0) is the one described as Condition1 in the text, so condition names count from 1
    // and indexes from 0.
    TCondFmtData& c = *sheet.ConditionalFormats()->Items(0)->Condition(0);
    EXPECT_EQ(c.CompOperator(), coGreater);
    EXPECT_EQ(c.FmtFont()->FontStyle(), 1 << xfsBold);
    EXPECT_EQ(c.FmtFont()->Underline(), xulDouble);
    EXPECT_EQ(c.FmtFont()->Color(), xcRed);
    // The border's top side is index 2 in the Style and Color getters.
    EXPECT_EQ(c.FmtBorder()->Style(2), cbsDouble);
    EXPECT_EQ(c.FmtBorder()->Color(2), xcBlue);
    EXPECT_EQ(c.FmtPattern()->FillPattern(), efpDarkGrid);
    EXPECT_EQ(c.FmtPattern()->BackColor(), xcYellow);
    EXPECT_EQ(v.Areas()->Items(0)->Rect(), (TAreaRect{1, 2, 3, 4}));

    // Written back: the kinds by name, the conditions and the areas (the read-only font,
    // border and pattern blocks are not written).
    const std::string written = ComponentToText(&b);
    // Each of these lines must appear in the written text: sets and enumerations by their names,
    // and the area fields that differ from zero.
    for (const char* line :
         {"Options = [voSupressDropDown, voShowErrorBox]", "ValidationType = vtList",
          "HyperlinkType = hltUNC", "Condition1.CompOperator = coGreater", "Row2 = 6"})
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    // The font, border and pattern blocks of a condition are read-only, so their values are not
    // written and do not come back in the copy.
    EXPECT_EQ(written.find("FmtBorder"), std::string::npos) << written;
    TTestWorkbook copy;
    ReadComponentDescription(written, &copy.Book());
    EXPECT_EQ(ComponentToText(&copy.Book()), written);
    TSheet& back = *copy.Book().Sheets()->Items(0);
    EXPECT_EQ(back.Validations()->Items(0)->Areas()->Items(0)->Rect(), (TAreaRect{1, 2, 3, 4}));
    // The conditional format's area gave only Col2 and Row2, so Col1 and Row1 stay 0 on the way
    // out and back.
    EXPECT_EQ(back.ConditionalFormats()->Items(0)->Areas()->Items(0)->Rect(),
              (TAreaRect{0, 0, 5, 6}));
    EXPECT_EQ(back.ConditionalFormats()->Items(0)->Condition(0)->CompOperator(), coGreater);
}

// A sheet's drawing objects and controls are written with it and read back as new shapes.
TEST_F(WorkbookTest, DrawingObjectsAndControlsStreamWithTheirSheet) {
    RegisterClasses<TXLSWorkbook4>();
    TSheet& sheet = *book().Sheets()->Items(0);
    // Five shapes are added in all, one of each kind the test checks: a text box, a button, a
    // basic shape, an auto shape and a picture.
    TDrwText& text = *sheet.DrawingObjects()->Texts().Add();
    text.SetText(u"Примечание");
    text.SetCol1(4);
    sheet.ControlsObjects()->Buttons().Add()->SetText(u"Go");
    sheet.DrawingObjects()->Basics().Add()->SetShapeType(bstArrow);
    sheet.DrawingObjects()->AutoShapes().Add()->SetShapeType(astMoon);
    // A picture's name is read before the workbook's picture store, and comes back as written.
    sheet.DrawingObjects()->Pictures().Add();
    const std::string written = ComponentToText(&book());
    EXPECT_NE(written.find("DrawingObjects.Texts = <"), std::string::npos) << written;
    EXPECT_NE(written.find("ControlsObjects.Buttons = <"), std::string::npos) << written;
    EXPECT_NE(written.find("ShapeType = bstArrow"), std::string::npos) << written;
    EXPECT_NE(written.find("ShapeType = astMoon"), std::string::npos) << written;

    TTestWorkbook copy;
    ReadComponentDescription(written, &copy.Book());
    TSheet& back = *copy.Book().Sheets()->Items(0);
    ASSERT_EQ(back.DrawingObjects()->Texts().Count(), 1);
    EXPECT_EQ(back.DrawingObjects()->Texts().Items(0)->Text(), u"Примечание");
    EXPECT_EQ(back.DrawingObjects()->Texts().Items(0)->Col1(), 4);
    ASSERT_EQ(back.ControlsObjects()->Buttons().Count(), 1);
    EXPECT_EQ(back.ControlsObjects()->Buttons().Items(0)->Text(), u"Go");
    EXPECT_EQ(back.DrawingObjects()->Basics().Items(0)->ShapeType(), bstArrow);
    EXPECT_EQ(back.DrawingObjects()->AutoShapes().Items(0)->ShapeType(), astMoon);
    ASSERT_EQ(back.DrawingObjects()->Pictures().Count(), 1);
    EXPECT_EQ(back.DrawingObjects()->Pictures().Items(0)->PictureName(),
              sheet.DrawingObjects()->Pictures().Items(0)->PictureName());
    // Reading the description rebuilds the sheet's drawing, giving one shape for each of the five
    // objects read.
    EXPECT_EQ(back.Drawing().ShapeCount(), 5);
    EXPECT_EQ(ComponentToText(&copy.Book()), written);
}

// A list box without a source range and a filter drop-down, which has no linked cell, leave those
// out of the description (their getters raise): the workbook is still written, and what the boxes
// hold comes back.
TEST_F(WorkbookTest, ListAndComboBoxesWithoutARangeOrALinkedCellAreWritten) {
    RegisterClasses<TXLSWorkbook4>();
    TControlObjects& controls = *book().Sheets()->Items(0)->ControlsObjects();
    // The first list box gets no source range and no linked cell; the second gets both.
    controls.ListBoxes().Add();
    TControlListBox& linked = *controls.ListBoxes().Add();
    linked.SetSourceArea(u"A1:A5");
    linked.SetDestCell(u"C3");
    // A combo box added while AutoFilter is 1 is a filter drop-down, and its DestCell getter
    // raises. AutoFilter is reset right after so that later additions are not drop-downs too.
    controls.ComboBoxes().AutoFilter = 1;
    TControlComboBox& dropDown = *controls.ComboBoxes().Add();
    controls.ComboBoxes().AutoFilter = 0;
    ASSERT_THROW(dropDown.DestCell(), Exception);
    std::string text;
    ASSERT_NO_THROW(text = ComponentToText(&book()));
    // The first and last positions of "SourceArea" being equal means it appears at most once, so
    // only the linked list box writes its range.
    EXPECT_EQ(text.find("SourceArea"), text.rfind("SourceArea")) << text;
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        TTestWorkbook copy;
        // Each pass reads the same description, once as text and once after conversion to the
        // binary form, and both must give back the same boxes.
        ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, &copy.Book());
        TControlObjects& back = *copy.Book().Sheets()->Items(0)->ControlsObjects();
        ASSERT_EQ(back.ListBoxes().Count(), 2);
        EXPECT_THROW(back.ListBoxes().Items(0)->SourceArea(), Exception);
        // The list box written without a linked cell comes back with $B$2 as its linked cell; the
        // cells that were set come back in absolute form.
        EXPECT_EQ(back.ListBoxes().Items(0)->DestCell(), u"$B$2");
        EXPECT_EQ(back.ListBoxes().Items(1)->SourceArea(), u"$A$1:$A$5");
        EXPECT_EQ(back.ListBoxes().Items(1)->DestCell(), u"$C$3");
        EXPECT_EQ(back.ComboBoxes().Count(), 1);
    }
}

// Values whose new workbook holds something else than '' or 0 come back empty or 0 through the
// text and the binary form: the Boolean texts, the calculation delta, a sheet's margins and name,
// the font's name.
TEST_F(WorkbookTest, EmptyTextsAndZeroMarginsComeBackFromTheDescription) {
    RegisterClasses<TXLSWorkbook4>();
    struct Row {
        const char* path;
        const char* value;
    };
    // Each row sets one property to an empty text or a zero, which differs from its value in a new
    // workbook, and checks that it survives writing and reading. The last MarginTop row is a
    // nonzero value that still differs from the default.
    const Row rows[] = {
        {"StrTRUE", ""},
        {"StrFALSE", ""},
        {"OptionsDialog.Delta", "0"},
        {"Font.Name", ""},
        {"Print.MarginLeft", "0"},
        {"Print.MarginRight", "0"},
        {"Print.MarginTop", "0"},
        {"Print.MarginBottom", "0"},
        {"Print.HeaderMargin", "0"},
        {"Print.FooterMargin", "0"},
        {"Print.MarginTop", "0.25"},
        {"Sheet.Name", ""},
    };
    // A path on the workbook, or under "Print." or "Sheet." on the first sheet's print settings
    // or the sheet itself.
    const auto target = [](TXLSWorkbook4& b, const Row& row, std::string& path) -> TObject* {
        path = row.path;
        TSheet* sheet = b.Sheets()->Items(0);
        // The rfind(prefix, 0) == 0 test checks that the path starts with the prefix; the prefix
        // is then cut off and the rest is the property path on that object.
        for (auto [prefix, object] :
             {std::pair<std::string, TObject*>{"Print.", sheet->PrintSettings()},
              std::pair<std::string, TObject*>{"Sheet.", sheet}})
            if (path.rfind(prefix, 0) == 0) {
                path = path.substr(prefix.size());
                return object;
            }
        return &b;
    };
    for (const Row& row : rows) {
        TTestWorkbook source;
        std::string path;
        TObject* object = target(source.Book(), row, path);
        const std::string fresh = GetPropValue(object, path);
        SetPropValue(object, path, row.value);
        const std::string set = GetPropValue(object, path);
        // The check only makes sense if setting the property changed it; otherwise the copy would
        // match by reading back its own default.
        ASSERT_NE(set, fresh) << row.path;
        const std::string text = ComponentToText(&source.Book());
        for (bool binary : {false, true}) {
            // The Boolean texts are process-wide, so the source's empty values must be replaced
            // before each read. Otherwise the copy would show them whether or not the description
            // carried them.
            StrTRUE = u"TRUE";
            StrFALSE = u"FALSE";
            TTestWorkbook copy;
            ReadComponentDescription(binary ? ObjectTextToBinary(text) : text, &copy.Book());
            EXPECT_EQ(GetPropValue(target(copy.Book(), row, path), path), set)
                << row.path << (binary ? " (binary)" : "") << "\n"
                << text;
        }
    }
    // A new workbook's sheet writes no margin.
    EXPECT_EQ(ComponentToText(&book()).find("Margin"), std::string::npos);
}

// RangeTest adds short ways to reach the test workbook's sheet and its cell storage to the
// workbook fixture.
struct RangeTest : WorkbookTest {
    TSheet& s() { return wb.Sheet(); }
    TCellValues& cells() { return s().Cells(); }
};

TEST_F(RangeTest, CopyOntoItselfDoesNothingAndReversedAreasAreOrdered) {
    wb.Number(1, 1, 5);
    // The arguments are the source sheet, the source block's first column, first row, last column
    // and last row, then the destination sheet, column and row, and the options. A copy onto its
    // own place leaves the value unchanged.
    book().CopyCells(0, 1, 1, 3, 3, 0, 1, 1, ccoCells);
    EXPECT_EQ(s().GetAsFloat(1, 1), 5);
    // A block given with its corners swapped, from 3,3 to 1,1, is put in order first, so B2 with
    // its 5 lands at 6,6 and the source keeps its cell.
    book().CopyCells(0, 3, 3, 1, 1, 0, 6, 6, ccoCells);
    EXPECT_EQ(s().GetAsFloat(6, 6), 5);
    EXPECT_EQ(s().GetAsFloat(1, 1), 5);
    // Without ccoCells no cell moves.
    book().MoveCells(0, 1, 1, 1, 1, 0, 9, 9, 0);
    EXPECT_EQ(s().GetCell(9, 9), nullptr);
    EXPECT_NE(s().GetCell(1, 1), nullptr);
}

// With the classic limits the last column is 255. Copying columns 250..255 so that they start at
// column 253 sends 250, 251 and 252 to columns 253..255, while the cells that would land on
// columns 256..258 are dropped.
TEST_F(RangeTest, CopiesThatWouldLandBeyondTheSheetsEdgeAreDropped) {
    for (int c = 250; c <= 255; ++c)
        wb.Integer(c, 65530, c);
    book().CopyCells(0, 250, 65530, 255, 65530, 0, 253, 65535, ccoCells);
    EXPECT_EQ(s().GetAsFloat(253, 65535), 250);
    EXPECT_EQ(s().GetAsFloat(255, 65535), 252);
    for (int c = 256; c < 260; ++c)
        EXPECT_EQ(cells().FindCell(c, 65535), nullptr);
    // A block partly beyond the edge copies what lies on the sheet, at its place in the block.
    book().CopyCells(0, 254, 65530, 300, 65530, 0, 0, 0, ccoCells);
    EXPECT_EQ(s().GetAsFloat(0, 0), 254);
    EXPECT_EQ(s().GetAsFloat(1, 0), 255);
    // Negative destinations drop too.
    book().MoveCells(0, 250, 65530, 251, 65530, 0, -1, 10, ccoCells);
    EXPECT_EQ(s().GetAsFloat(0, 10), 251);
}

TEST_F(RangeTest, CopiedTextsHoldTheirOwnReferences) {
    wb.Text(0, 0, u"shared");
    book().CopyCells(0, 0, 0, 0, 0, 0, 0, 1, ccoCells);
    book().CopyCells(0, 0, 0, 0, 0, 0, 0, 2, ccoCells);
    // A copy placed over a copy frees it with its reference.
    book().CopyCells(0, 0, 1, 0, 1, 0, 0, 2, ccoCells);
    s().DeleteCell(0, 0);
    s().DeleteCell(0, 1);
    EXPECT_EQ(s().GetAsWideString(0, 2), u"shared");
    // Once the original and the first copy are deleted, the cell at row 2 is the only holder, so
    // the string table entry's count is 1 and its text is still readable.
    EXPECT_EQ(TSST2::RefCount(static_cast<TStringCell*>(s().GetCell(0, 2))->Entry()), 1);
}

TEST_F(RangeTest, MovesRemoveTheSourceAndAdjustFormulas) {
    wb.Number(1, 0, 2);
    wb.Formula(0, 0, u"B1+1");
    wb.Formula(0, 1, u"$B$1+1");
    // Moving A1:B2 to column 3, row 4 shifts everything by 3 columns and 4 rows. The relative B1
    // in the moved formula becomes E5 and the source cells are removed; the absolute $B$1 is left
    // as it was.
    book().MoveCells(0, 0, 0, 1, 1, 0, 3, 4, ccoCells | ccoAdjustFormulas);
    EXPECT_EQ(s().GetCell(0, 0), nullptr);
    EXPECT_EQ(s().GetAsFloat(4, 4), 2);
    // ShowFormulas makes GetAsWideString return a formula's text instead of its result, so the
    // references can be compared.
    SetPropValue(&book(), "ShowFormulas", "True");
    EXPECT_EQ(s().GetAsWideString(3, 4), u"E5+1");
    EXPECT_EQ(s().GetAsWideString(3, 5), u"$B$1+1");
    // ccoMoveAbsolute shifts absolute references as well: copying from 3,5 to 6,6 is 3 columns and
    // 1 row, so $B$1 becomes $E$2.
    book().CopyCells(0, 3, 5, 3, 5, 0, 6, 6, ccoCells | ccoAdjustFormulas | ccoMoveAbsolute);
    EXPECT_EQ(s().GetAsWideString(6, 6), u"$E$2+1");
    // ccoKeepRows leaves row references alone: the copy moves 3 columns and 4 rows, so E5 becomes
    // H5, not H9.
    book().CopyCells(0, 3, 4, 3, 4, 0, 6, 8, ccoCells | ccoAdjustFormulas | ccoKeepRows);
    EXPECT_EQ(s().GetAsWideString(6, 8), u"H5+1");
}

TEST_F(RangeTest, AreasFollowWithinASheetAndAcrossSheets) {
    TSheet& other = *book().Sheets()->Add();
    s().MergedCells()->AddArea(1, 1, 2, 2);
    wb.Number(1, 1, 7);
    // Merged areas inside the copied block are copied with it: B2:C3 moved by 10 in each direction
    // becomes 11..12 on both axes and is added to the sheet's list.
    book().CopyCells(0, 0, 0, 3, 3, 0, 10, 10, ccoCells | ccoMergedCells);
    ASSERT_EQ(s().MergedCells()->Count(), 2);
    EXPECT_EQ(s().MergedCells()->Items(1)->Rect(), (TAreaRect{11, 11, 12, 12}));
    // Moving a block to another sheet takes its merged areas and cells along, shifted to the new
    // place, and removes both from the source.
    book().MoveCells(0, 10, 10, 13, 13, 1, 0, 0, ccoCells | ccoMergedCells);
    ASSERT_EQ(s().MergedCells()->Count(), 1);
    ASSERT_EQ(other.MergedCells()->Count(), 1);
    EXPECT_EQ(other.MergedCells()->Items(0)->Rect(), (TAreaRect{1, 1, 2, 2}));
    EXPECT_EQ(other.GetAsFloat(1, 1), 7);
    EXPECT_EQ(s().GetCell(11, 11), nullptr);
}

TEST_F(RangeTest, ShapesMovedToAnotherSheetLandWithTheBlockAndKeepTheirViews) {
    TSheet& other = *book().Sheets()->Add();
    TDrwText* box = s().DrawingObjects()->Texts().Add();
    box->SetText(u"заметка");
    box->SetCol1(1);
    box->SetRow1(1);
    box->SetCol2(3);
    box->SetRow2(4);
    TDrwText* outside = s().DrawingObjects()->Texts().Add();
    outside->SetCol1(20);
    outside->SetRow1(20);
    // Only shapes wholly or partly inside the block 0..5 move; here that is the first box, while
    // the box at 20,20 is outside it. The move shifts by 10 columns and 100 rows and goes to sheet
    // 1.
    book().MoveCells(0, 0, 0, 5, 5, 1, 10, 100, ccoShapes);
    // The source keeps only the shape outside the block, with its view.
    ASSERT_EQ(s().DrawingObjects()->Texts().Count(), 1);
    // The shape left behind is the same object, not a copy, and it still has its view in the
    // source sheet's drawing.
    EXPECT_EQ(s().DrawingObjects()->Texts().Items(0), outside);
    EXPECT_EQ(s().Drawing().ShapeCount(), 1);
    // The destination shows the moved one, moved with the block.
    ASSERT_EQ(other.DrawingObjects()->Texts().Count(), 1);
    TDrwText* moved = other.DrawingObjects()->Texts().Items(0);
    EXPECT_EQ(moved->Text(), u"заметка");
    // Both corners shift by the block's offset: columns 1..3 become 11..13 and rows 1..4 become
    // 101..104.
    EXPECT_EQ(moved->Col1(), 11);
    EXPECT_EQ(moved->Row1(), 101);
    EXPECT_EQ(moved->Col2(), 13);
    EXPECT_EQ(moved->Row2(), 104);
}

TEST_F(RangeTest, DeleteCellsClearsTheBlockAndAnUnknownSheetRaises) {
    wb.Number(0, 0, 1);
    wb.Number(5, 5, 1);
    // Deleting the block 0..4 clears A1 and leaves 5,5 untouched.
    book().DeleteCells(0, 0, 0, 4, 4);
    EXPECT_EQ(s().GetCell(0, 0), nullptr);
    EXPECT_NE(s().GetCell(5, 5), nullptr);
    // Sheet index 3 does not exist, so the call raises. The copy to sheet 7 raises too, and it
    // leaves the source cell at 5,5 in place.
    EXPECT_THROW(book().DeleteCells(3, 0, 0, 1, 1), Exception);
    EXPECT_THROW(book().CopyCells(0, 0, 0, 1, 1, 7, 0, 0, ccoCells), Exception);
    EXPECT_NE(s().GetCell(5, 5), nullptr);
}

TEST_F(RangeTest, FunctionsLeftToTheWorkbookReachItsHandlerWithTheWorkbook) {
    wb.Number(1, 0, 16); // B1
    TFormulaHandler& h = book().FormulaHandler();
    // The formula is encoded by the handler that belongs to this workbook.
    const std::vector<uint8_t> tokens = h.EncodeFormula(u"SQRT(B1)+1");
    TFormulaValue v;
    // SQRT is not calculated by the handler itself. With no OnFunction set, calculating it raises
    // this message.
    EXPECT_EQ(ErrorMessage([&] { h.CalcFormula(tokens, 0, v, 0, 0); }),
              "Can not calculate function SQRT");
    TObject* sender = nullptr;
    std::u16string name;
    int last = -1;
    std::vector<TFormulaValue> seen;
    // When OnFunction is set, the handler passes the call to the workbook's event, giving the
    // workbook as sender, the function's name, the index of the last argument and the arguments.
    book().OnFunction = [&](TObject* who, const std::u16string& function, TFormulaValue& result,
                            int lastArg, std::vector<TFormulaValue>& args) {
        sender = who;
        name = function;
        last = lastArg;
        seen = args;
        // The handler adds 1 to the 4 returned here, so the result is 5 and the 16 in B1 is never
        // used.
        SetNumberValue(result, 4);
    };
    h.CalcFormula(tokens, 0, v, 0, 0);
    EXPECT_EQ(v.Number, 5);
    EXPECT_EQ(sender, &book());
    EXPECT_EQ(name, u"SQRT");
    EXPECT_EQ(last, 0);
    ASSERT_EQ(seen.size(), 1u);
    // The argument arrives as a reference to B1 (column 1, row 0), not as its value.
    EXPECT_EQ(seen[0].Kind, fvRef3d);
    EXPECT_EQ(seen[0].Col1, 1);
    EXPECT_EQ(seen[0].Row1, 0);
}

TEST_F(RangeTest, FormulasNameSheetsAndCellsThroughTheWorkbook) {
    book().Sheets()->Add()->SetName(u"Итоги");
    // The fourth argument puts 8 into C4 (column 2, row 3) of the second sheet, the one named
    // Итоги.
    wb.Number(2, 3, 8, 1);
    TFormulaHandler& h = book().FormulaHandler();
    // A sheet name in a formula is looked up through the workbook. It encodes and decodes
    // unchanged, and the result is 8*2 = 16, while an unknown sheet name makes encoding raise.
    const std::vector<uint8_t> tokens = h.EncodeFormula(u"Итоги!C4*2");
    EXPECT_EQ(h.DecodeFormula(tokens), u"Итоги!C4*2");
    TFormulaValue v;
    h.CalcFormula(tokens, 0, v, 0, 0);
    EXPECT_EQ(v.Number, 16);
    EXPECT_THROW(h.EncodeFormula(u"Nowhere!A1"), Exception);

    // The callbacks themselves: sheets by name ignoring case, names and cell texts by index.
    int index = 7, count = 7;
    // The sheet lookup ignores case, so the lower-case name finds sheet 1. Count is set to 2 here,
    // and to 0 when no sheet matches, where the index is -1.
    h.OnSheetIndex(u"итоги", index, count);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(count, 2);
    h.OnSheetIndex(u"Nowhere", index, count);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(count, 0);
    std::u16string text = u"kept";
    // A first argument of 0 yields the sheet's name; 1 and 2 yield the text of the cell at column
    // 2, row 3 on that sheet, here "8".
    h.OnNameText(0, 1, text, 0, 0);
    EXPECT_EQ(text, u"Итоги");
    h.OnNameText(1, 1, text, 2, 3);
    EXPECT_EQ(text, u"8");
    h.OnNameText(2, 1, text, 2, 3);
    EXPECT_EQ(text, u"8");
    // A sheet index of 2 or -1 lies outside the two sheets and raises EListError instead of
    // returning text.
    EXPECT_THROW(h.OnNameText(0, 2, text, 0, 0), EListError);
    EXPECT_THROW(h.OnNameText(1, -1, text, 0, 0), EListError);
}

} // namespace
