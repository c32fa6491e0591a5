#pragma once
// The up-down: a pair of arrow buttons that step a number, usually shown in an edit beside it.

#include "platform/forms/Controls.h"

#include <memory>
#include <string>

Q4_ENUM(TUDOrientation, udHorizontal, udVertical);
// btNext is the upper (or right) arrow, btPrev the lower (or left) one.
Q4_ENUM(TUDBtnType, btNext, btPrev);

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Arrow buttons that move Position by Increment within Min..Max (a Max below Min runs the arrows
// the other way). With an Associate (an edit), the up-down sits at the edit's right side, as high
// as the edit, and the edit shows the position as text: every change of the position sets the
// edit's text, which fires the edit's OnChange. Reading Position takes the edit's number, kept
// within the range; a text that is no number leaves the last valid position. With Thousands the
// shown text separates thousands (the format settings' separator) from 1000 on. With ArrowKeys
// the Up and Down keys in the edit step it as the arrows do. A click runs OnChanging first (which
// may refuse the step), then moves the position (with Wrap, past one end to the other), then
// runs OnClick. Setting Position by code runs neither.
class TUpDown : public TCustomControl {
    Q4_CLASS(TUpDown, TCustomControl)
public:
    explicit TUpDown(TComponent* owner);
    ~TUpDown() override;
    static void DeclareProperties(TPropertyList& p);

    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* control);
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Position() const;
    void SetPosition(int v);
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = v; }
    bool ArrowKeys() const { return arrowKeys_; }
    void SetArrowKeys(bool v) { arrowKeys_ = v; }
    bool Thousands() const { return thousands_; }
    void SetThousands(bool v);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool v) { wrap_ = v; }
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation v);

    // One step of the arrow, as a click on it gives.
    void Step(TUDBtnType button);
    // The text the associated edit shows for a position.
    std::string PositionText(int v) const;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // The associate's keys are watched from the moment the up-down has a widget.
    void InitializeWidget(QWidget* widget) override;

private:
    class KeyFilter;
    // The range's lower and upper end, whichever way Min and Max run.
    int Low() const;
    int High() const;
    // The arrow at a point of the control.
    TUDBtnType ButtonAt(int x, int y) const;
    // Places the up-down at the associate's right side and shows the position in it.
    void FollowAssociate();
    void ShowPosition();
    void HookAssociateKeys();
    void PaintArrow(TUDBtnType button, TRect r);

    TWinControl* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    // The last valid position; reading Position brings it up to the associate's text.
    mutable int position_ = 0;
    int increment_ = 1;
    bool arrowKeys_ = true;
    bool thousands_ = true;
    bool wrap_ = false;
    TUDOrientation orientation_ = udVertical;
    // The arrow held down by the mouse, if any.
    bool pressed_ = false;
    TUDBtnType pressedButton_ = btNext;
    std::unique_ptr<KeyFilter> keyFilter_;
};
