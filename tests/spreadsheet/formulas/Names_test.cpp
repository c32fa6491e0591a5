/*
 * Tests the workbook's name tables. The external tables are covered first: internal and other-file
 * books, their sheet entries, encoded file names, and values cached for external names. The
 * internal names follow: built-in prefixes, duplicate checks while loading and after, and deletion
 * callbacks. Finally a workbook fixture encodes formula text, decodes it back, and checks that the
 * shown text compiles to the same tokens and calculates.
 */
#include "spreadsheet/formulas/ExternalNames.h"
#include "spreadsheet/formulas/InternalNames.h"

#include "spreadsheet/formulas/Ptg.h"
#include "tests/spreadsheet/formulas/FormulaTestSupport.h"
#include "tests/spreadsheet/formulas/WorkbookFixture.h"
#include "tests/support/ErrorMessage.h"

namespace {

TEST(ExternalNames, InternalSheetsShareTheirEntry) {
    TExternalNames names;
    // Asking twice for the same internal sheet returns the same entry 0, and only one book entry
    // is created for the workbook itself.
    EXPECT_EQ(names.GetInternalExtSheet(1, 3), 0);
    EXPECT_EQ(names.GetInternalExtSheet(1, 3), 0);
    EXPECT_EQ(names.SupBooks.Count(), 1);
    EXPECT_EQ(names.ExtSheets.size(), 1u);
    // A different sheet adds entry 1 but shares the single internal book. ExtSheetToSheet maps
    // entry 1 back to sheet 2 and gives -1 for an entry that does not exist.
    EXPECT_EQ(names.GetInternalExtSheet(2, 3), 1);
    EXPECT_EQ(names.SupBooks.Count(), 1);
    EXPECT_EQ(names.ExtSheetToSheet(1), 2);
    EXPECT_EQ(names.ExtSheetToSheet(5), -1);
}

// The tables keep a list of the external books' relationships of the newer format, which
// refers to relationships their books own.
TEST(ExternalNames, KeepTheExternalBooksRelationshipsWithoutOwningThem) {
    TXMLRelations books;
    TXMLRelation& relation = books.Add(std::make_unique<TXMLRelation>());
    relation.Target = u"book2.xlsx";
    {
        TExternalNames names;
        ASSERT_NE(names.Ex12ExtRels, nullptr);
        EXPECT_EQ(names.Ex12ExtRels->Flag, 1);
        // The relation is owned by books; the tables only point at it.
        names.Ex12ExtRels->Add(relation);
        EXPECT_EQ(&names.Ex12ExtRels->Items(0), &relation);
    }
    // The tables were destroyed at the end of the block, yet the relation is still readable.
    EXPECT_EQ(books.Items(0).Target, u"book2.xlsx");
}

TEST(ExternalNames, BooksOfOtherFiles) {
    TExternalNames names;
    int book = -1, ext = -1, sheet = -1;
    // Book and entry come back through the reference arguments, 0 and 0 for the first external
    // book.
    names.AddExternSheet(u"C:\\data\\", u"Book.xls", book, ext, u"Sales");
    EXPECT_EQ(book, 0);
    EXPECT_EQ(ext, 0);
    EXPECT_EQ(names.SupBooks.Items(0)->FileName(), u"C:\\data\\Book.xls");
    // The text quotes the whole path, puts the file in brackets before the sheet, and ends with
    // "!".
    EXPECT_EQ(names.ExternText(0, -1), u"'C:\\data\\[Book.xls]Sales'!");
    // Found again ignoring case, and a second ask adds nothing.
    EXPECT_TRUE(names.FindExternSheet(u"c:\\DATA\\", u"book.XLS", sheet, ext, u"SALES"));
    EXPECT_EQ(sheet, 0);
    names.AddExternSheet(u"C:\\data\\", u"Book.xls", book, ext, u"Sales");
    EXPECT_EQ(names.ExtSheets.size(), 1u);
    // An unknown sheet sets the sheet result to -1.
    EXPECT_FALSE(names.FindExternSheet(u"C:\\data\\", u"Book.xls", sheet, ext, u"Costs"));
    EXPECT_EQ(sheet, -1);
    // A quote in a sheet name is doubled.
    names.AddExternSheet(u"C:\\data\\", u"Book.xls", book, ext, u"Bob's");
    EXPECT_EQ(names.ExternText(ext, -1), u"'C:\\data\\[Book.xls]Bob''s'!");
    // Encoded names after their leading sign: a drive, a server, the parent folder.
    TSupBook encoded;
    // Tracing the codes: after the leading \x01, "\x01D" gives "D:\", "x" is copied, \x03 gives
    // "\", \x04 gives "..\", then "y.xls".
    encoded.Filename = StoredText(std::u16string(u"\x01\x01"
                                                 u"D"
                                                 u"x\x03\x04"
                                                 u"y.xls"));
    EXPECT_EQ(encoded.FileName(), u"D:\\x\\..\\y.xls");
    // "\x01@srv" gives a server path "\\srv". FileNameText shows the \x03 separator as "|" and
    // adds "!".
    encoded.Filename = StoredText(std::u16string(u"\x01\x01@srv\x03s.xls"));
    EXPECT_EQ(encoded.FileName(), u"\\\\srv\\s.xls");
    EXPECT_EQ(encoded.FileNameText(), u"\\\\srv|s.xls!");
}

TEST(ExternalNames, ValuesOfExternalNames) {
    TExternalNames names;
    TSupBook* book = names.SupBooks.AddSupBook(u"C:\\", u"b.xls", u"S");
    // Entry 0 has the sheet pair 0xFFFE, while entry 1 names sheet 0 of the book.
    names.ExtSheets.push_back({0, 0xFFFE, 0xFFFE});
    names.ExtSheets.push_back({0, 0, 0});
    // Row 2, columns 1 to 3 cached: a number, a string, an error.
    TCRN crn;
    crn.FirstCol = 1;
    crn.LastCol = 3;
    crn.Row = 2;
    // The cached values of columns 1 to 3 are 01 with the double 10.0, 02 with count 2, flag 0 and
    // "hi", and 10 with error 07, which is #DIV/0!.
    crn.Values = Bytes("01 0000000000002440 02 0200 00 6869 10 07");
    book->Sheets[0].CRNs.push_back(crn);
    const auto add = [&](auto name, const char* tokens) {
        name->Name = StoredText(u"N");
        name->Tokens = Bytes(tokens);
        book->ExtNames.push_back(std::move(name));
    };
    add(std::make_unique<TExtName>(), "3A 0000 0000 0200 0100"); // sheet 0, row 2, col 1
    add(std::make_unique<TExtName>(), "3A 0000 0000 0200 0200");
    add(std::make_unique<TExtName>(), "3A 0000 0000 0200 0300");
    // Row 5 has no cached row, so this name's value is #VALUE!.
    add(std::make_unique<TExtName>(), "3A 0000 0000 0500 0100");
    // A name whose tokens are no cell reference yields its own text, "N", as a string.
    add(std::make_unique<TExtName>(), "1E 0100");
    add(std::make_unique<TExtNameDDE>(), "");
    add(std::make_unique<TExtNameOLE>(), "");
    const auto value = [&](int name) {
        TFormulaValue v;
        // Names are numbered from 1 here: value(1) reads the first one added.
        names.ExternNameValue(0, name, v);
        return WorkbookFixture::Show(v);
    };
    EXPECT_EQ(value(1), "10");
    EXPECT_EQ(value(2), "\"hi\"");
    EXPECT_EQ(value(3), "#DIV/0!");
    EXPECT_EQ(value(4), "#VALUE!");
    EXPECT_EQ(value(5), "\"N\"");
    EXPECT_EQ(ErrorMessage([&] { value(6); }), "Can not access DDE values.");
    EXPECT_EQ(ErrorMessage([&] { value(7); }), "Can not access OLE values.");
    TFormulaValue v;
    // Entry 1 names a sheet, so its names are references and are refused. Entry 9 does not exist.
    EXPECT_EQ(ErrorMessage([&] { names.ExternNameValue(1, 1, v); }), "Extern name is a reference.");
    EXPECT_EQ(ErrorMessage([&] { names.ExternNameValue(9, 1, v); }),
              "Extrensheet index out of range.");
}

TEST(InternalNames, NamesAndTheirChecks) {
    TInternalNames names;
    TInternalName* area = names.AddName();
    area->SetName(u"_xlnm.Print_Area");
    // The _xlnm. prefix is stripped from the shown text and sets bit 1 of Options.
    EXPECT_EQ(area->NameText(), u"Print_Area");
    EXPECT_EQ(area->Options & 1, 1);
    TInternalName* total = names.AddName();
    total->SetName(u"Total");
    TInternalName* other = names.AddName();
    // While loading, duplicates pass; afterwards they raise.
    other->SetName(u"TOTAL");
    // Loading is reset here, so the check for duplicates applies from this point on.
    names.Loading = 0;
    TInternalName* third = names.AddName();
    // The check ignores case, and the message repeats the text as given.
    EXPECT_EQ(ErrorMessage([&] { third->SetName(u"total"); }),
              "There is allready an area named total");
    EXPECT_EQ(ErrorMessage([&] { third->SetName(u"_xlnm."); }), "Name is empty");
    third->SetName(u"Zeta");
    // Renaming keeps the places that formulas refer to.
    total->SetName(u"Alpha");
    // Renaming keeps each name at its position: Total renamed Alpha stays at index 1, and lookups
    // ignore case.
    EXPECT_EQ(names.IndexOfName(u"ALPHA"), 1);
    EXPECT_EQ(names.IndexOfName(u"zeta"), 3);
    third->SetProcedure(true);
    // SetProcedure sets bit 0x0008 and clears it again, leaving the other option bits unchanged at
    // 0.
    EXPECT_EQ(third->Options, 0x0008);
    third->SetProcedure(false);
    EXPECT_EQ(third->Options, 0);
}

TEST(InternalNames, DeletingTellsThePosition) {
    TInternalNames names;
    std::vector<int> deleted;
    names.OnNameDeleted = [&](TInternalNames&, int index) { deleted.push_back(index); };
    for (int i = 0; i < 3; ++i)
        names.AddName()->SetBuiltin(13);
    names.Names(1)->SheetIndex = 2;
    names.Names(2)->SheetIndex = 2;
    EXPECT_EQ(names.Names(0)->BuiltinCode(), 13);
    EXPECT_EQ(names.Names(0)->NameText(), u"");
    // Names 1 and 2 both carry code 13 on sheet 2. The passed name 1 is kept and name 2 is
    // deleted, and the handler is told index 2.
    names.DeleteBuiltinName(13, 2, names.Names(1));
    EXPECT_EQ(deleted, std::vector<int>{2});
    names.DeleteName(0);
    EXPECT_EQ(deleted, (std::vector<int>{2, 0}));
    EXPECT_EQ(names.Count(), 1);
    // After both deletions, the former name 1 is the only one left.
    EXPECT_EQ(names.Names(0)->SheetIndex, 2);
}

using Handler = WorkbookFixture;

TEST_F(Handler, FormulasOfSheetsAndNamesReadBack) {
    sheetNames.push_back(u"My Sheet");
    // Each name pushed needs a matching sheet of cell values for sheet references to resolve.
    handler.CellValuesList().AddNew();
    TInternalName* rate = handler.InternalNames().AddName();
    rate->SetName(u"Rate");
    // The name's definition is stored as encoded tokens.
    rate->NameDef = handler.EncodeFormula(u"0.5");
    // Sheet names come back in their own case; one that needs them in quotes.
    for (const std::u16string text :
         {u"Sheet2!B3*Rate", u"'My Sheet'!A1:B2", u"SUM(Sheet1!A1,sheet2!$A$1)",
          u"'C:\\data\\[Book.xls]Sales'!C4+1"}) {
        std::u16string expected = text;
        // The lowercase sheet2 comes back with the sheet's own case, so only that text differs
        // from its expected form.
        if (expected.find(u"sheet2") != std::u16string::npos)
            expected = u"SUM(Sheet1!A1,Sheet2!$A$1)";
        const std::vector<uint8_t> tokens = handler.EncodeFormula(text);
        const std::u16string back = handler.DecodeFormula(tokens);
        EXPECT_EQ(std::string(back.begin(), back.end()),
                  std::string(expected.begin(), expected.end()));
        EXPECT_EQ(handler.EncodeFormula(back), tokens); // the text shown compiles back
    }
    // Two books: the workbook's own and the external Book.xls added by the last formula.
    EXPECT_EQ(handler.ExternalNames().SupBooks.Count(), 2);
    Number(1, 2, 8, 1);
    // The cell value 8 times Rate 0.5 gives 4.
    EXPECT_EQ(Show(Calc(u"Sheet2!B3*Rate")), "4");
}

// An empty quoted name names no built-in name, whose text is empty too.
TEST_F(Handler, AnEmptyNameIsNoBuiltinName) {
    handler.InternalNames().AddName()->SetBuiltin(6); // a print area
    // A built-in name has empty text, yet an empty lookup still finds nothing.
    EXPECT_EQ(handler.InternalNames().IndexOfName(u""), -1);
    // The message ends with the empty name after "Unknown name ".
    EXPECT_EQ(ErrorMessage([&] { handler.EncodeFormula(u"''+1"); }),
              "Error in formula ''+1\rUnknown name ");
}

// Sheet names the encoder cannot read bare come back quoted, a quote in them doubled, and the
// text shown compiles to the same tokens again.
TEST_F(Handler, SheetNamesThatNeedQuotesReadBack) {
    // The first name starts with a digit, the second holds a dot and the third a quote, so each
    // must be quoted when shown.
    for (const char16_t* name : {u"1abc", u"Sheet.1", u"O'Brien"}) {
        sheetNames.push_back(name);
        // Each name pushed needs a matching sheet of cell values for references to it to resolve.
        handler.CellValuesList().AddNew();
    }
    const struct {
        std::u16string text;
        std::u16string shown;
    } cases[] = {
        {u"'1abc'!B2", u"'1abc'!B2"},
        {u"'Sheet.1'!A1:B2", u"'Sheet.1'!A1:B2"},
        {u"'O''Brien'!C3", u"'O''Brien'!C3"},
        {u"SUM('o''brien'!$A$1,'1ABC'!A1)", u"SUM('O''Brien'!$A$1,'1abc'!A1)"},
        {u"Sheet1!A1+'Sheet.1'!A1", u"Sheet1!A1+'Sheet.1'!A1"},
        {u"'C:\\data\\[Book.xls]O''Brien'!C4+1", u"'C:\\data\\[Book.xls]O''Brien'!C4+1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const std::vector<uint8_t> tokens = handler.EncodeFormula(c.text);
        const std::u16string back = handler.DecodeFormula(tokens);
        EXPECT_EQ(std::string(back.begin(), back.end()),
                  std::string(c.shown.begin(), c.shown.end()));
        // Compiling the shown text again yields the original bytes, so the decoder's quoting reads
        // back in the encoder.
        EXPECT_EQ(handler.EncodeFormula(back), tokens);
    }
    // A quote that doubles after a name that ends before it keeps ending the name there.
    EXPECT_EQ(handler.DecodeFormula(handler.EncodeFormula(u"'Sheet1''!A1")), u"Sheet1!A1");
    Number(2, 2, 7, 4);
    // The value 7 placed there, times 2, gives 14, read through the quoted sheet name with its
    // doubled quote.
    EXPECT_EQ(Show(Calc(u"'O''Brien'!C3*2")), "14");
}

} // namespace
