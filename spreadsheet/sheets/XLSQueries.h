#pragma once
// The query tables of a sheet (a block of cells filled from an outside source), by name. The
// library keeps them for a reader and writer of the newer format; it does not run them. A sheet
// makes its list the first time it is asked for it.

#include "platform/classes/Collection.h"

#include <string>

class TXLSQuery : public TCollectionItem {
    Q4_CLASS(TXLSQuery, TCollectionItem)
    explicit TXLSQuery(TCollection* collection) : TCollectionItem(collection) {}
    // Copies the name from another query.
    void Assign(TPersistent* source) override;
    std::string DisplayName() const override;

    std::u16string Name;

    static void DeclareProperties(TPropertyList& p);
};

class TXLSQueries : public TCollection {
    Q4_CLASS(TXLSQueries, TCollection)
    explicit TXLSQueries(TPersistent* sheet = nullptr)
        : TCollection(TXLSQuery::StaticClass(), sheet) {}
    TXLSQuery* Add() { return static_cast<TXLSQuery*>(TCollection::Add()); }
    TXLSQuery* Items(int index) const { return Item<TXLSQuery>(index); }
};
