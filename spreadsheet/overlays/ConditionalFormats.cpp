/*
 * Implements the conditional-format item and its three conditions. Each TCondFmtData holds a
 * 12-byte header, two token vectors, and owned font, border and pattern blocks. It converts
 * formula text through the TFormulaHandler it received at construction. TConditionalFormat creates
 * its three conditions with the handler of its owning TConditionalFormats. Assign copies condition
 * by condition and then the areas, and both classes expose their state to the property system
 * through DeclareProperties.
 */
#include "spreadsheet/overlays/ConditionalFormats.h"

#include "platform/classes/Properties.h"
#include "spreadsheet/areas/PublishedCollection.h"
#include "spreadsheet/formulas/FormulaHandler.h"

TCondFmtData::TCondFmtData(TFormulaHandler* handler)
    : handler_(handler), font_(std::make_unique<TCondFmtFont>()),
      border_(std::make_unique<TCondFmtBorder>()), pattern_(std::make_unique<TCondFmtPattern>()) {
    // A new condition compares the cell's value with the equal operator. Bytes 6 to 8, the start
    // of the format-flags field, get fixed values, and the rest of the header stays zero.
    Header[0] = 1;
    Header[1] = coEqual;
    Header[6] = 0xFF;
    Header[7] = 0xFF;
    Header[8] = 0x3F;
}

TCondFmtData::~TCondFmtData() = default;

void TCondFmtData::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCondFmtData*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The handler is not copied: the tokens move as they are, and this object later decodes them
    // with its own handler.
    Header = other->Header;
    formula1_ = other->formula1_;
    formula2_ = other->formula2_;
    font_->Assign(other->font_.get());
    border_->Assign(other->border_.get());
    pattern_->Assign(other->pattern_.get());
}

std::u16string TCondFmtData::FormulaText(const std::vector<uint8_t>& tokens) const {
    // Empty tokens or no handler give empty text, so a condition built without a handler always
    // reads its formulas as empty.
    if (tokens.empty() || !handler_)
        return {};
    return handler_->DecodeFormula(tokens.data(), static_cast<int>(tokens.size()));
}

void TCondFmtData::SetFormula(std::vector<uint8_t>& tokens, const std::u16string& text) {
    std::vector<uint8_t> compiled;
    if (!text.empty() && handler_) {
        // The encoder writes into a 1024-byte buffer and returns the length it used, which then
        // trims the vector. Empty text or no handler leaves compiled empty, so the formula is
        // cleared.
        compiled.resize(1024);
        compiled.resize(
            static_cast<size_t>(handler_->EncodeFormula(text, 0, false, 1024, compiled.data())));
    }
    tokens = std::move(compiled);
}

void TCondFmtData::DeclareProperties(TPropertyList& p) {
    using T = TCondFmtData;
    p.AddFn<T>(
        "CompareCell", [](T* t) { return t->CompareCell(); },
        [](T* t, bool v) { t->SetCompareCell(v); });
    p.AddFn<T>(
        "CompOperator", [](T* t) { return t->CompOperator(); },
        [](T* t, TConditionOperator v) { t->SetCompOperator(v); });
    p.AddFn<T>(
        "Formula1", [](T* t) { return t->Formula1(); },
        [](T* t, std::u16string v) { t->SetFormula1(v); });
    p.AddFn<T>(
        "Formula2", [](T* t) { return t->Formula2(); },
        [](T* t, std::u16string v) { t->SetFormula2(v); });
    p.AddFn<T>("FmtFont", [](T* t) { return static_cast<TPersistent*>(t->FmtFont()); });
    p.AddFn<T>("FmtBorder", [](T* t) { return static_cast<TPersistent*>(t->FmtBorder()); });
    p.AddFn<T>("FmtPattern", [](T* t) { return static_cast<TPersistent*>(t->FmtPattern()); });
}

TConditionalFormat::TConditionalFormat(TCollection* collection) : TAreaListItem(collection) {
    auto* owner = dynamic_cast<TConditionalFormats*>(collection);
    // Outside a TConditionalFormats the cast gives null, and every condition gets no handler.
    for (auto& condition : conditions_)
        condition = std::make_unique<TCondFmtData>(owner ? owner->Handler : nullptr);
}

TConditionalFormat::~TConditionalFormat() = default;

void TConditionalFormat::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TConditionalFormat*>(source);
    if (!other) {
        TAreaListItem::Assign(source);
        return;
    }
    // Both arrays hold three conditions, so index i pairs each source condition with the condition
    // in the same position here.
    for (size_t i = 0; i < conditions_.size(); ++i)
        conditions_[i]->Assign(other->conditions_[i].get());
    Areas()->Assign(other->Areas());
}

void TConditionalFormat::DeclareProperties(TPropertyList& p) {
    using T = TConditionalFormat;
    static const char* const kNames[] = {"Condition1", "Condition2", "Condition3"};
    // Written and read like any published object: a description keeps the conditions (their
    // font, border and pattern blocks are read-only) and the areas.
    for (int n = 0; n < 3; ++n)
        PublishOwned<T, TPersistent>(p, kNames[n], [n](T* t) { return t->Condition(n); });
    PublishOwned<T, TCollection>(p, "Areas", [](T* t) { return t->Areas(); });
}
