#pragma once
// A settings page's link to the connection its controller stands for: the controller's command
// object and firmware gates, and the output queue, with the page's controls found by name. A
// name the page does not hold queues nothing.

#include "app/pages/PageLink.h"

#include <string>
#include <vector>

class TController;
class TControl;
class TformIncl;

class TControllerPageLink : public TPageLink {
public:
    TControllerPageLink(TController& controller, TformIncl& page)
        : controller_(controller), page_(page) {}
    // Logs the refusals and failed requests of the page's exchange; the page then marks again
    // the settings not read that the exchange left unmarked, and its marks of why a value did not
    // go then go with that value (TformIncl::ExchangeEnded).
    ~TControllerPageLink() override;
    TControllerPageLink(const TControllerPageLink&) = delete;
    TControllerPageLink& operator=(const TControllerPageLink&) = delete;

    TDevQuorvan& Device() override;
    bool NewerThan(int build) const override;
    void Show(const std::string& name, const std::string& text) override;
    // A failed request of a page's read or write also says why on the label (its hint) and in
    // the log when the link goes: the unit refused it or did not answer.
    void MarkValue(const std::string& label, bool ok, const std::string& field) override;
    // Shows the reason as the label's hint and marks it red at once; the reason is logged
    // (time-stamped) when the link goes, at the end of the page's exchange.
    void RefuseValue(const std::string& label, const std::string& reason,
                     const std::string& field) override;
    void ShowHeld(const std::string& label) override;
    void Hold(const std::string& keyword, const std::optional<std::string>& raw) override;
    void Keep(const std::string& keyword) override;
    void ShowCell(const std::string& name, int col, int row, const std::string& text) override;
    void OnUserInterface(const std::function<void()>& step) override;
    bool ReadSleepMode() override;
    bool ReadAntiTheft() override;

private:
    TControl* Part(const std::string& name) const;
    void TellFailedRequest(TControl* label, const std::string& field);

    TController& controller_;
    TformIncl& page_;
    std::vector<std::string> refusals_;
};

// The first page of the controller's view of class `pageClass`, or null.
TformIncl* FindViewPage(const TController& controller, const char* pageClass);
