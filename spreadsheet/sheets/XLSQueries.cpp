/*
 * Copies a query's name between queries in Assign, uses the name as the display name unless it is
 * empty, and publishes it as the one declared property.
 */
#include "spreadsheet/sheets/XLSQueries.h"

#include "platform/rtl/CodePage.h"

void TXLSQuery::Assign(TPersistent* source) {
    if (auto* query = dynamic_cast<TXLSQuery*>(source))
        Name = query->Name;
    else
        TCollectionItem::Assign(source);
}

std::string TXLSQuery::DisplayName() const {
    return Name.empty() ? TCollectionItem::DisplayName() : Utf16ToUtf8(Name);
}

void TXLSQuery::DeclareProperties(TPropertyList& p) {
    p.Add("Name", &TXLSQuery::Name);
}
