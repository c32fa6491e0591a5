#pragma once
// The common base of the controls that show a list of items with one current item: list boxes
// (check list boxes among them) and combo boxes (image combo boxes among them). Code that needs
// no more than the current item, such as keeping it while the items are replaced, works on any
// of them through this class.

#include "platform/forms/Controls.h"

class TCustomListControl : public TWinControl {
    Q4_CLASS(TCustomListControl, TWinControl)
public:
    explicit TCustomListControl(TComponent* owner) : TWinControl(owner) {}

    // The current item, -1 when there is none.
    virtual int ItemIndex() const = 0;
    // Makes an item current and fires nothing; -1, or an index outside the items, leaves none
    // current.
    virtual void SetItemIndex(int v) = 0;
};
