/*
 * Keeps the process-wide list of registered format classes and the base format's shared steps:
 * filter-entry numbering, the panel check and the size default. The list is made on the first
 * registration and dropped by FreeExportFormats. The extension lookup builds a throwaway instance
 * of each registered class to ask its extension and picture class.
 */
#include "chart/export/PlotExportFormat.h"

#include "chart/draw/ChartMessages.h"
#include "chart/draw/ChartTypes.h"
#include "chart/panel/PlotPanel.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <cctype>

namespace {

std::unique_ptr<std::vector<TClass>>& Formats() {
    // The list is null until the first registration and again after FreeExportFormats.
    static std::unique_ptr<std::vector<TClass>> formats;
    return formats;
}

} // namespace

std::string UpperCaseExtension(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void TOptionsFormFree::operator()(TCustomForm* form) const {
    form->Free();
}

TCustomForm* TPlotExportFormat::Options(bool) {
    return nullptr;
}

void TPlotExportFormat::ReserveFilterIndex(int& counter) {
    // Pre-increment makes the numbers 1-based: a counter at 0 gives this format entry 1.
    filterIndex_ = ++counter;
}

bool TPlotExportFormat::WantsFilterIndex(int index) {
    return index == FilterIndex();
}

TCustomPlotPanel& TPlotExportFormat::CheckedPanel() const {
    if (panel_ == nullptr)
        throw ChartException(ChartMsg(msgExportPanelNotSet));
    return *panel_;
}

void TPlotExportFormat::ApplyPanelSize() {
    TCustomPlotPanel& panel = CheckedPanel();
    // A size of 0 is filled once and then kept. For example, width 0 on a 400-pixel panel becomes
    // 400 and stays 400 if the panel later resizes.
    if (width_ == 0)
        width_ = panel.Width();
    if (height_ == 0)
        height_ = panel.Height();
}

const std::vector<TClass>* RegisteredExportFormats() {
    return Formats().get();
}

void RegisterExportFormat(TClass formatClass) {
    if (!Formats())
        Formats() = std::make_unique<std::vector<TClass>>();
    Formats()->push_back(formatClass);
}

void UnregisterExportFormat(TClass formatClass) {
    if (!Formats())
        return;
    auto& list = *Formats();
    auto at = std::find(list.begin(), list.end(), formatClass);
    if (at != list.end())
        list.erase(at);
}

void FreeExportFormats() {
    Formats().reset();
}

std::unique_ptr<TGraphic> CreateGraphicForExtension(const std::string& extension) {
    if (!Formats())
        return nullptr;
    const std::string wanted = UpperCaseExtension(extension);
    for (TClass cls : *Formats()) {
        // Each registered class is instantiated only to ask its extension, and the instance is
        // freed at the end of the iteration.
        std::unique_ptr<TObject> object(cls->CreateInstance());
        auto* format = dynamic_cast<TPlotExportFormat*>(object.get());
        // The wanted text keeps its dot. For example, ".emf" becomes ".EMF", which matches a
        // format answering "emf".
        if (format == nullptr || "." + UpperCaseExtension(format->FileExtension()) != wanted)
            continue;
        TClass graphicClass = format->GraphicClass();
        if (graphicClass == nullptr)
            return nullptr;
        std::unique_ptr<TObject> graphic(graphicClass->CreateInstance());
        // An instance that is not a TGraphic is discarded and the lookup answers none.
        if (dynamic_cast<TGraphic*>(graphic.get()) == nullptr)
            return nullptr;
        // The pointer is released only after the type check, so ownership passes to the caller
        // intact.
        return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(graphic.release()));
    }
    return nullptr;
}
