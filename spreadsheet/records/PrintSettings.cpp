/*
 * Maps a sheet's print settings onto the sheet store's page-setup record and four flag records.
 * Header and footer text, the four page margins and both page-break lists live in the object
 * itself. Each getter reads the current SETUP block through the store on every call, so values
 * placed from a file show at once and nothing is cached. The constructor runs SetDefaults, which
 * rewrites the start page and options and so overrides the table's default option word.
 */
#include "spreadsheet/records/PrintSettings.h"

#include "platform/rtl/Exception.h"
#include "spreadsheet/core/XLSGlobals.h"
#include "spreadsheet/records/RecordStorage.h"

namespace {

// Offsets in the page-setup body.
constexpr int kPaperSize = 0;
constexpr int kScale = 2;
constexpr int kStartPage = 4;
constexpr int kFitWidth = 6;
constexpr int kFitHeight = 8;
constexpr int kOptions = 10;
constexpr int kResolution = 12;
// The two margins are 8-byte doubles, so copies follows the second at 24 + 8 = 32; the word at 14
// has no accessor here.
constexpr int kHeaderMargin = 16;
constexpr int kFooterMargin = 24;
constexpr int kCopies = 32;

// Set in the option word whenever the starting page is not 1.
constexpr uint16_t kStartPageBit = 0x80;

// The margins of a new sheet, in inches: left and right, top and bottom, and the header's and
// footer's of its page-setup record. A description writes a margin only when it differs, so that
// a margin of 0 comes back.
constexpr double kSideMargin = 0.75;
constexpr double kTopBottomMargin = 1.0;
constexpr double kHeaderFooterMargin = 0.5;

// Option-word bits of the first five options, in their order.
constexpr uint16_t kOptionBits[] = {0x01, 0x02, 0x08, 0x10, 0x20};

// The records that hold the last four options, in their order.
constexpr uint16_t kOptionRecords[] = {recPRINTHEADERS, recPRINTGRIDLINES, recHCENTER, recVCENTER};

// Counts outside 0..65535 are stored as 0 rather than wrapped: -1 and 70000 both become 0, while 3
// stays 3.
uint16_t FitValue(int value) {
    return value < 0 || value > 65535 ? 0 : static_cast<uint16_t>(value);
}

} // namespace

// Col2 starts at MaxCol, so a new horizontal break reaches to it unless narrowed.
THorizPagebreak::THorizPagebreak(TCollection* collection)
    : TCollectionItem(collection), Col2(MaxCol) {}

// Copies row and column range; a source of any other type throws.
void THorizPagebreak::Assign(TPersistent* source) {
    auto* other = dynamic_cast<THorizPagebreak*>(source);
    if (!other)
        throw Exception("Object is not THorizPagebreak");
    Row = other->Row;
    Col1 = other->Col1;
    Col2 = other->Col2;
}

TVertPagebreak::TVertPagebreak(TCollection* collection)
    : TCollectionItem(collection), Row2(MaxRow) {}

void TVertPagebreak::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TVertPagebreak*>(source);
    if (!other)
        throw Exception("Object is not TVertPagebreak");
    Col = other->Col;
    Row1 = other->Row1;
    Row2 = other->Row2;
}

// Keeps a reference to the sheet's record store, which must outlive this object. SetDefaults runs
// in the body because it writes through records_ and the break lists.
TPrintSettings::TPrintSettings(TRecordStorageSheet& records, TPersistent* owner)
    : records_(records), owner_(owner), horiz_(std::make_unique<THorizPagebreaks>(this)),
      vert_(std::make_unique<TVertPagebreaks>(this)) {
    SetDefaults();
}

TPrintSettings::~TPrintSettings() = default;

// Start page 1 clears the start-page bit. The option word is then rebuilt as portrait alone, and
// the four flag records are set to 0. Margins return to the constants DeclareProperties names as
// defaults, and both break lists are emptied. Paper size, scale, fit, resolution, header and
// footer margins and copies keep their record values.
void TPrintSettings::SetDefaults() {
    SetStartingPage(1);
    SetOptions({psoPortrait});
    MarginLeft = kSideMargin;
    MarginRight = kSideMargin;
    MarginTop = kTopBottomMargin;
    MarginBottom = kTopBottomMargin;
    horiz_->Clear();
    vert_->Clear();
}

// Only header, footer, margins and page breaks are copied; values held in the page-setup record
// are not.
void TPrintSettings::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TPrintSettings*>(source);
    if (!other)
        throw Exception("Object is not TPrintSettings");
    Header = other->Header;
    Footer = other->Footer;
    MarginLeft = other->MarginLeft;
    MarginRight = other->MarginRight;
    MarginTop = other->MarginTop;
    MarginBottom = other->MarginBottom;
    horiz_->Assign(other->horiz_.get());
    vert_->Assign(other->vert_.get());
}

// Only the low byte of the paper-size word is read and written.
TPaperSize TPrintSettings::PaperSize() const {
    return static_cast<TPaperSize>(records_.SETUP().ByteAt(kPaperSize));
}

void TPrintSettings::SetPaperSize(TPaperSize value) {
    records_.SETUP().SetByteAt(kPaperSize, value);
}

int TPrintSettings::ScalingFactor() const {
    return records_.SETUP().WordAt(kScale);
}

void TPrintSettings::SetScalingFactor(int value) {
    records_.SETUP().SetWordAt(kScale, static_cast<uint16_t>(value));
}

int TPrintSettings::StartingPage() const {
    return records_.SETUP().WordAt(kStartPage);
}

// Writes the page and keeps the start-page bit in step: 1 clears it, and any other value, 0
// included, sets it.
void TPrintSettings::SetStartingPage(int value) {
    TRawRecord& setup = records_.SETUP();
    setup.SetWordAt(kStartPage, static_cast<uint16_t>(value));
    uint16_t options = setup.WordAt(kOptions);
    if (value == 1)
        options &= static_cast<uint16_t>(~kStartPageBit);
    else
        options |= kStartPageBit;
    setup.SetWordAt(kOptions, options);
}

int TPrintSettings::FitWidth() const {
    return records_.SETUP().WordAt(kFitWidth);
}

void TPrintSettings::SetFitWidth(int value) {
    records_.SETUP().SetWordAt(kFitWidth, FitValue(value));
}

int TPrintSettings::FitHeight() const {
    return records_.SETUP().WordAt(kFitHeight);
}

void TPrintSettings::SetFitHeight(int value) {
    records_.SETUP().SetWordAt(kFitHeight, FitValue(value));
}

int TPrintSettings::Resolution() const {
    return records_.SETUP().WordAt(kResolution);
}

void TPrintSettings::SetResolution(int value) {
    records_.SETUP().SetWordAt(kResolution, static_cast<uint16_t>(value));
}

double TPrintSettings::HeaderMargin() const {
    return records_.SETUP().DoubleAt(kHeaderMargin);
}

void TPrintSettings::SetHeaderMargin(double inches) {
    records_.SETUP().SetDoubleAt(kHeaderMargin, inches);
}

double TPrintSettings::FooterMargin() const {
    return records_.SETUP().DoubleAt(kFooterMargin);
}

void TPrintSettings::SetFooterMargin(double inches) {
    records_.SETUP().SetDoubleAt(kFooterMargin, inches);
}

int TPrintSettings::Copies() const {
    return records_.SETUP().WordAt(kCopies);
}

void TPrintSettings::SetCopies(int value) {
    records_.SETUP().SetWordAt(kCopies, static_cast<uint16_t>(value));
}

// The option-word bits 0, 1, 3, 4 and 5 give the first five options in order. The last four come
// from the flag records, each on only when its word is exactly 1. Example: a word of 0x0012 yields
// options 1 and 3.
TPrintSetupOptions TPrintSettings::Options() const {
    TPrintSetupOptions result;
    uint16_t word = records_.SETUP().WordAt(kOptions);
    for (int i = 0; i < 5; ++i)
        if (word & kOptionBits[i])
            result.Include(static_cast<TPrintSetupOption>(i));
    for (int i = 0; i < 4; ++i)
        if (records_.Flag(kOptionRecords[i]))
            result.Include(static_cast<TPrintSetupOption>(psoRowColHeading + i));
    return result;
}

// The option word is rebuilt from the five option bits alone, so every other bit in it, the
// start-page bit among them, ends up 0.
void TPrintSettings::SetOptions(TPrintSetupOptions value) {
    uint16_t word = 0;
    for (int i = 0; i < 5; ++i)
        if (value.Contains(static_cast<TPrintSetupOption>(i)))
            word |= kOptionBits[i];
    records_.SETUP().SetWordAt(kOptions, word);
    for (int i = 0; i < 4; ++i)
        records_.SetFlag(kOptionRecords[i],
                         value.Contains(static_cast<TPrintSetupOption>(psoRowColHeading + i)));
}

// Defaults are declared only for the six margins and equal the margin constants and the table's
// 0.5 header and footer margins.
void TPrintSettings::DeclareProperties(TPropertyList& p) {
    using T = TPrintSettings;
    p.Add("Header", &T::Header);
    p.Add("Footer", &T::Footer);
    p.Add("MarginLeft", &T::MarginLeft).Default(kSideMargin);
    p.Add("MarginRight", &T::MarginRight).Default(kSideMargin);
    p.Add("MarginTop", &T::MarginTop).Default(kTopBottomMargin);
    p.Add("MarginBottom", &T::MarginBottom).Default(kTopBottomMargin);
    p.Add("HorizPagebreaks", &T::HorizPagebreaks, &T::SetHorizPagebreaks);
    p.Add("VertPagebreaks", &T::VertPagebreaks, &T::SetVertPagebreaks);
    // Paper size passes through an int on both sides, so the property list sees a plain number.
    p.AddFn<T>(
        "PaperSize", [](T* t) { return static_cast<int>(t->PaperSize()); },
        [](T* t, int v) { t->SetPaperSize(static_cast<TPaperSize>(v)); });
    p.Add("ScalingFactor", &T::ScalingFactor, &T::SetScalingFactor);
    p.Add("StartingPage", &T::StartingPage, &T::SetStartingPage);
    p.Add("FitWidth", &T::FitWidth, &T::SetFitWidth);
    p.Add("FitHeight", &T::FitHeight, &T::SetFitHeight);
    p.Add("Options", &T::Options, &T::SetOptions);
    p.Add("Resolution", &T::Resolution, &T::SetResolution);
    p.Add("HeaderMargin", &T::HeaderMargin, &T::SetHeaderMargin).Default(kHeaderFooterMargin);
    p.Add("FooterMargin", &T::FooterMargin, &T::SetFooterMargin).Default(kHeaderFooterMargin);
    p.Add("Copies", &T::Copies, &T::SetCopies);
}
