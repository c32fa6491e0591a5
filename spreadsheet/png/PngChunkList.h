#pragma once
// The chunks of a PNG image in file order; the list owns them.

#include "spreadsheet/png/PngChunk.h"

#include <memory>
#include <vector>

class TPngPicture;

class TPNGList {
public:
    explicit TPNGList(TPngPicture* owner = nullptr) : owner_(owner) {}
    TPNGList(const TPNGList&) = delete;
    TPNGList& operator=(const TPNGList&) = delete;

    // The image whose chunks these are.
    TPngPicture* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Item i, null beyond the count.
    TChunk* Item(int i) const {
        return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)].get() : nullptr;
    }
    // Puts chunk in place i, freeing the chunk that stood there; ignored beyond the count.
    void SetItem(int i, std::unique_ptr<TChunk> chunk) {
        if (i >= 0 && i < Count())
            items_[static_cast<std::size_t>(i)] = std::move(chunk);
    }
    // The list takes n places: the chunks beyond them are freed, new places are empty (null).
    void SetSize(int n) { items_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    TChunk* Add(std::unique_ptr<TChunk> chunk) {
        items_.push_back(std::move(chunk));
        return items_.back().get();
    }
    // Takes the last occurrence of chunk out of the list and hands it over; null when absent.
    std::unique_ptr<TChunk> Remove(const TChunk* chunk) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->get() == chunk) {
                std::unique_ptr<TChunk> taken = std::move(*it);
                items_.erase(std::next(it).base());
                return taken;
            }
        }
        return nullptr;
    }
    // The first chunk of class T, null when none.
    template <class T> T* ItemFromClass() const {
        for (const auto& c : items_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }

private:
    TPngPicture* owner_;
    std::vector<std::unique_ptr<TChunk>> items_;
};
