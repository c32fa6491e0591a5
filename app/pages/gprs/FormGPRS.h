#pragma once
// TformGPRS, the GPRS settings page: the GPRS access of the unit, its server, the modem restart
// time, the GPRS switch and the alert phone. The page is read from its description (after the page
// base's); its controls are its settings, which the page base loads, saves and sets to their
// factory values (their hints).
//
// The restart time list starts at 10 minutes, or at 5 when the settings file's [Minutes] Five is
// "1" (GprsFields.h); every load of a settings file sets the list and its offset together. The
// online time is held to its limits when the operator leaves it, the page is written (never
// while half typed) or a settings file gives it, and counts only while GPRS is off.
//
// The page holds its settings from the unit (HeldValues.h): a value the unit gave and the operator
// left goes back as the unit gave it, one not read is not sent. An online time the unit holds, or
// a port or a text a settings file gives, outside the page's range is shown as it is, its label
// red with the range as its hint, and is not brought into the range unless the operator types
// into it.

#include "app/pages/FormIncl.h"
#include "app/pages/gprs/GprsExchange.h"

#include <memory>

class TCustomImageList;

class TformGPRS : public TformIncl {
    Q4_CLASS(TformGPRS, TformIncl)
public:
    explicit TformGPRS(TComponent* owner);
    ~TformGPRS() override;
    static void DeclareMethods(TMethodTable& m);

    // Besides the base: the restart time to its first item, the GPRS switch's label bold.
    void PrepareRead() override;
    // Besides the base: the GPRS switch's label bold, an online time still being typed in held to
    // its limits, the values the unit holds outside the page's range marked.
    void PrepareWrite() override;
    // Besides the base: the restart time to its first item.
    void SetDefaults() override;
    // Besides the base: the values the unit holds outside the page's range stay marked.
    void ClearMarks() override;
    // Besides the base: the port and texts as the file gives them (marked when outside their
    // ranges), the online time held to its limits (marked and told when it had to change), the
    // restart time list of [Minutes] Five, with its offset (the usual
    // list again when the key is not "1"; a file the engineer loads without the key keeps the
    // list); the short list starts chosen at its first item.
    void LoadFromIni(TCustomIniFile& ini) override;

    // Minutes of the restart time list's first item.
    int RestartFirst() const { return restartFirst_; }
    // The page's values as the writer sends them, with what the page holds from the unit.
    TGprsValues Values();
    // The online time (while GPRS is off), the port and the texts outside the page's range,
    // whoever gave them: their labels red with the range as hint (RangeMark.h), the marks of
    // values inside it taken off. A setting not read keeps its own mark. (A restart time or an
    // alert channel the unit holds that its list does not offer is marked by the page base,
    // ListValueMarks.h.)
    void MarkRanges();

    // Handlers named by the description.
    void cbGPRSClick(TObject* sender);
    void etPortKeyPress(TObject* sender, char16_t& key);
    // The operator left the online time: when typed in, it is held to its limits, its label
    // marked when the value had to change (RangeMark.h).
    void meGPRSTimeExit(TObject* sender);

protected:
    // The alert channels' pictures go to the alert-phone list.
    void Loaded() override;
    void ShowRangeMarks() override { MarkRanges(); }

private:
    void BoldSwitchLabel();
    // The online time held to its limits and written with five digits; true when its value had
    // to change. With `mark`, its label shows whether it had to.
    bool SettleOnlineTime(bool mark);
    int restartFirst_ = 10;
    std::unique_ptr<TCustomImageList> alertImages_; // the pictures of cb1's items
};

// Puts the page and the classes its description names in the class registry, and the page's
// reader and writer with the controller's.
void RegisterGPRSPage();
