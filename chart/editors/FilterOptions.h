#pragma once
// How an image filter's options become controls: the builder that places the controls a filter
// asks for (TPlotFilter::CreateEditor, through the editor-building interface of
// chart/draw/FilterOptionsBuilder.h) on a window, one under the other.

#include "chart/draw/FilterOptionsBuilder.h"
#include "platform/classes/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TControl;
class TPlotFilter;
class TWinControl;

// "gdTopBottom" -> "Top Bottom": leading lower-case letters go, a blank comes before every later
// capital or non-letter but the last character; nothing left gives the name unchanged.
std::string EnumNameToWords(const std::string& name);

// Places controls one under the other on a container, each bound to a property of the edited
// filter; a change writes the property, runs the control's own callback, then the filter's
// change notification (the one its CreateEditor kept).
class TFormCreator : public IFilterOptionsBuilder {
public:
    explicit TFormCreator(TWinControl* container);
    ~TFormCreator() override;

    TCheckBox* PlaceCheckBox(const std::string& prop, const std::string& caption,
                             TNotifyEvent onClick = {}) override;
    TButtonColor* PlaceColorButton(const std::string& prop, const std::string& caption) override;
    TComboBox* PlaceCombo(const std::string& prop) override;
    TEdit* PlaceIntegerEdit(const std::string& prop, const std::string& caption,
                            TRange range) override;
    TScrollBar* PlaceScrollBar(const std::string& prop, TRange range) override;

    // Frees the controls placed so far and starts again at the top for filter.
    void Start(TPlotFilter* filter);
    int ControlCount() const { return static_cast<int>(placed_.size()); }
    TPlotFilter* EditedObject() const { return edited_; }

private:
    template <class T> T* Place(int left, int width);
    // Writes the value into the edited filter's property (an edit's text as it stands: one the
    // property cannot take raises), then tells the item's handler and the filter.
    void Write(const std::string& prop, const std::string& value, const TNotifyEvent& after,
               TObject* sender);
    // The item's handler and the filter's change notification, after a value was written.
    void Written(const TNotifyEvent& after, TObject* sender);
    // The filter's change notification.
    void Changed();

    TWinControl* container_;
    TPlotFilter* edited_ = nullptr;
    int nextTop_ = 8;
    bool updating_ = false;
    std::vector<TControl*> placed_;
};

// The filter's option controls, placed by builder (the filter's CreateEditor); changed is the
// editor's change notification, which the filter keeps.
void BuildFilterOptions(TPlotFilter* filter, IFilterOptionsBuilder& builder,
                        TNotifyEvent changed = {});
// Whether the filter works on a region of the picture.
bool FilterAllowsRegion(const TPlotFilter* filter);
// The name a filter class shows in lists and menus (its class name when it has none).
std::string FilterCaption(TClass filterClass);
