/*
 * Renders the panel as a metafile and hands it to the clipboard or writes its bytes to a stream.
 * The kind of metafile, enhanced or older, is kept in the options form's "Enhanced" box. With no
 * form the kind is enhanced, and SetEnhanced and WantsFilterIndex make the form so a choice can be
 * recorded. The format holds two consecutive filter entries, the first for the enhanced kind.
 */
#include "chart/export/EMFExportFormat.h"

#include "chart/draw/ChartMessages.h"
#include "chart/export/EMFOptions.h"
#include "chart/panel/PlotPanel.h"
#include "platform/forms/Clipbrd.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/CheckBox.h"

TEMFExportFormat::TEMFExportFormat() = default;

TEMFExportFormat::~TEMFExportFormat() = default;

bool TEMFExportFormat::Enhanced() const {
    // Without an options form the enhanced kind is the default.
    return !options_ || options_->CBEnhanced()->Checked();
}

void TEMFExportFormat::SetEnhanced(bool on) {
    // The form is made first, because the choice lives only in its box.
    Options(true);
    options_->CBEnhanced()->SetChecked(on);
}

TCustomForm* TEMFExportFormat::Options(bool check) {
    if (check && !options_)
        options_.reset(TCustomForm::Create<TEMFOptions>(nullptr));
    return options_.get();
}

std::unique_ptr<TMetafile> TEMFExportFormat::Metafile() {
    ApplyPanelSize();
    return CheckedPanel().CreateMetafileImage(Enhanced(), {0, 0, Width(), Height()});
}

void TEMFExportFormat::CopyToClipboard() {
    std::unique_ptr<TMetafile> metafile = Metafile();
    Clipboard()->Assign(*metafile);
}

int TEMFExportFormat::FilterIndex() const {
    // With entries 3 and 4 reserved, the enhanced kind answers 3 and the older kind answers 4.
    return Enhanced() ? FilterIndexValue() : FilterIndexValue() + 1;
}

void TEMFExportFormat::ReserveFilterIndex(int& counter) {
    TPlotExportFormat::ReserveFilterIndex(counter);
    // The base takes the next number for the enhanced entry, and this extra step reserves the one
    // after it for the older kind. For example, a counter at 2 leaves FilterIndexValue 3 and the
    // counter at 4.
    ++counter;
}

bool TEMFExportFormat::WantsFilterIndex(int index) {
    // Choosing an entry also sets the kind, so FileExtension and SaveToStream follow the user's
    // choice.
    if (index == FilterIndexValue()) {
        SetEnhanced(true);
        return true;
    }
    if (index == FilterIndexValue() + 1) {
        SetEnhanced(false);
        return true;
    }
    return false;
}

std::string TEMFExportFormat::Description() const {
    return ChartMsg(msgAsMetafile);
}

std::string TEMFExportFormat::FileFilter() const {
    return ChartMsg(msgMetafileFilter);
}

void TEMFExportFormat::SaveToStream(TStream& stream) {
    std::unique_ptr<TMetafile> metafile = Metafile();
    const std::vector<std::uint8_t> file = metafile->SaveToBytes();
    stream.WriteBuffer(file.data(), static_cast<std::int64_t>(file.size()));
}
