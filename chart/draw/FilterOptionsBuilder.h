#pragma once
// The editor-building interface an image filter describes its options through
// (TPlotFilter::CreateEditor): check boxes, colour buttons, drop-down lists of enumerations,
// number fields and scroll bars, each bound to a published property of the filter by its name.
// The chart editors' filters editor implements it and places the controls on its window.

#include "platform/rtl/Events.h"

#include <string>

class TButtonColor;
class TCheckBox;
class TComboBox;
class TEdit;
class TScrollBar;

class IFilterOptionsBuilder {
public:
    virtual ~IFilterOptionsBuilder() = default;
    // onClick runs after the property was written.
    virtual TCheckBox* PlaceCheckBox(const std::string& prop, const std::string& caption,
                                     TNotifyEvent onClick = {}) = 0;
    virtual TButtonColor* PlaceColorButton(const std::string& prop, const std::string& caption) = 0;
    virtual TComboBox* PlaceCombo(const std::string& prop) = 0;
    struct TRange {
        int Min;
        int Max;
    };
    // An edit with an up-down beside it; each change writes the edit's text to the property.
    virtual TEdit* PlaceIntegerEdit(const std::string& prop, const std::string& caption,
                                    TRange range) = 0;
    // The scroll bar is handed back, so that its range can be changed later.
    virtual TScrollBar* PlaceScrollBar(const std::string& prop, TRange range) = 0;
};
