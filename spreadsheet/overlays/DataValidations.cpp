/*
 * Implements the data-validation rule and its collection. A TDataValidation finds its formula
 * handler through the collection that owns it. Its expressions therefore decode and compile only
 * while it sits in a TDataValidations that has a handler. Every setter and Assign raise the
 * Changed flag. Expressions are kept as tokens and turned into text on each read.
 * DeclareProperties publishes the rule's fields and areas for reading and writing.
 */
#include "spreadsheet/overlays/DataValidations.h"

#include "platform/classes/Properties.h"
#include "spreadsheet/areas/PublishedCollection.h"
#include "spreadsheet/formulas/FormulaHandler.h"

TDataValidations::TDataValidations(TPersistent* sheet, TFormulaHandler* handler)
    : TCollectionMoveCopy(TDataValidation::StaticClass(), sheet), Handler(handler) {
    // Bytes 10 to 13 hold the drop-down's object id; setting all of them to 0xFF makes it -1,
    // meaning no drop-down.
    for (int i = 10; i < 14; ++i)
        DVal[static_cast<size_t>(i)] = 0xFF;
}

TDataValidation::TDataValidation(TCollection* collection) : TAreaListItem(collection) {}

TDataValidation::~TDataValidation() = default;

TFormulaHandler* TDataValidation::Handler() const {
    // The handler is looked up on each call, so a validation moved into another collection uses
    // that collection's handler.
    auto* owner = dynamic_cast<TDataValidations*>(Collection());
    return owner ? owner->Handler : nullptr;
}

void TDataValidation::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TDataValidation*>(source);
    if (!other) {
        TAreaListItem::Assign(source);
        return;
    }
    Changed = true;
    Reserved = other->Reserved;
    // The options go with the rule: a validation copied to another sheet keeps them.
    options_ = other->options_;
    InputTitle = other->InputTitle;
    ErrorTitle = other->ErrorTitle;
    InputMsg = other->InputMsg;
    ErrorMsg = other->ErrorMsg;
    expression1_ = other->expression1_;
    expression2_ = other->expression2_;
    type_ = other->type_;
    style_ = other->style_;
    operator_ = other->operator_;
    // The areas are copied through their own Assign, after every field of the rule.
    Areas()->Assign(other->Areas());
}

void TDataValidation::SetValidationType(TValidationType value) {
    type_ = value;
    Changed = true;
}

void TDataValidation::SetValidationStyle(TValidationStyle value) {
    style_ = value;
    Changed = true;
}

void TDataValidation::SetValidationOperator(TValidationOperator value) {
    operator_ = value;
    Changed = true;
}

void TDataValidation::SetOptions(TValidationOptions value) {
    options_ = value;
    Changed = true;
}

std::u16string TDataValidation::Text(const std::vector<uint8_t>& tokens) const {
    TFormulaHandler* handler = Handler();
    // Empty tokens, or a validation outside a collection with a handler, read as empty text.
    if (tokens.empty() || !handler)
        return {};
    return handler->DecodeFormula(tokens.data(), static_cast<int>(tokens.size()));
}

void TDataValidation::SetExpression(std::vector<uint8_t>& tokens, const std::u16string& text) {
    TFormulaHandler* handler = Handler();
    // Unlike conditional formats, empty text still goes to the encoder. With no handler the length
    // is 0 and the expression becomes empty. The 512-byte buffer is trimmed to the returned
    // length, and tokens is replaced only after the encoder returns.
    std::vector<uint8_t> buffer(512);
    buffer.resize(static_cast<size_t>(
        handler ? handler->EncodeFormula(text, 0x20, false, 512, buffer.data()) : 0));
    tokens = std::move(buffer);
    // Changed is raised even when no handler compiled anything.
    Changed = true;
}

void TDataValidation::DeclareProperties(TPropertyList& p) {
    using T = TDataValidation;
    // Options, expressions, type, style and operator go through setters, so writing any of these
    // properties also sets Changed. The four texts are bound directly to their fields and do not
    // set it.
    p.AddFn<T>(
        "Options", [](T* t) { return t->Options(); },
        [](T* t, TValidationOptions v) { t->SetOptions(v); });
    p.Add("InputTitle", &T::InputTitle);
    p.Add("ErrorTitle", &T::ErrorTitle);
    p.Add("InputMsg", &T::InputMsg);
    p.Add("ErrorMsg", &T::ErrorMsg);
    p.AddFn<T>(
        "Expression1", [](T* t) { return t->Expression1(); },
        [](T* t, std::u16string v) { t->SetExpression1(v); });
    p.AddFn<T>(
        "Expression2", [](T* t) { return t->Expression2(); },
        [](T* t, std::u16string v) { t->SetExpression2(v); });
    p.AddFn<T>(
        "ValidationType", [](T* t) { return t->ValidationType(); },
        [](T* t, TValidationType v) { t->SetValidationType(v); });
    p.AddFn<T>(
        "ValidationStyle", [](T* t) { return t->ValidationStyle(); },
        [](T* t, TValidationStyle v) { t->SetValidationStyle(v); });
    p.AddFn<T>(
        "ValidationOperator", [](T* t) { return t->ValidationOperator(); },
        [](T* t, TValidationOperator v) { t->SetValidationOperator(v); });
    PublishOwned<T, TCollection>(p, "Areas", [](T* t) { return t->Areas(); });
}
