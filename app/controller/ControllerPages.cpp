// The controller's page work: read or write the current page or all pages through the readers
// and writers the pages registered, and adapt the pages to the connected unit's firmware.

#include "app/controller/Controller.h"
#include "app/controller/FailureText.h"
#include "app/controller/PageExchange.h"
#include "app/controller/UnitSilent.h"
#include "app/pages/FormIncl.h"
#include "app/pages/PageValues.h"
#include "app/queue/OutArray.h"
#include "device/ModemWorker.h"
#include "platform/rtl/IniFiles.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsPage(const TformIncl* page, const char* className) {
    return page != nullptr && page->ClassType()->ClassNameIs(className);
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : separator) + part;
    return out;
}

// The fields of `page` the unit answered as the engineer knows them (the name a value was marked
// with, else its label's field), each once, in the order they were done.
std::vector<std::string> FieldNames(const TformIncl& page,
                                    const std::vector<TController::TDoneValue>& values) {
    std::vector<std::string> fields;
    for (const TController::TDoneValue& value : values) {
        const std::string field = !value.Field.empty()     ? value.Field
                                  : value.Label != nullptr ? page.FieldName(*value.Label)
                                                           : std::string();
        if (!field.empty() && std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.push_back(field);
    }
    return fields;
}

// True when a run in this direction exchanges `page` with the unit: it has a reader or writer,
// and write all leaves the history page alone.
bool Exchanges(TformIncl* page, bool write) {
    if (write && IsPage(page, "TformHistory"))
        return false;
    const TPageExchange* exchange = page != nullptr ? FindPageExchange(*page) : nullptr;
    if (exchange == nullptr)
        return false;
    return static_cast<bool>(write ? exchange->Write : exchange->Read);
}

} // namespace

void TController::Exchange(bool write) {
    SetMainControlsEnabled(false);
    const auto enable = [&] { SetMainControlsEnabled(true); };
    {
        std::lock_guard<std::mutex> lock(runLock_);
        pageDone_.clear();
    }
    TformIncl* page = Page();
    markTraffic_ = port_.Traffic();
    try {
        const TPageExchange* exchange = page != nullptr ? FindPageExchange(*page) : nullptr;
        const TPageOperation* operation = nullptr;
        if (exchange != nullptr)
            operation = write ? &exchange->Write : &exchange->Read;
        if (operation != nullptr && *operation)
            (*operation)(*this, *page);
    } catch (const TModemException& e) {
        Log(e.Message());
        enable();
        throw;
    } catch (const EValueNotConverted& e) {
        // A value the setter cannot convert (no number, a text outside the line's code page)
        // ends the page where the write came to it, and the connection with it; the log names
        // it, and its label says why, before the run's end is told.
        Log(e.Message());
        valueTold_.store(true);
        MarkNotConverted(page, e);
        enable();
        throw;
    } catch (...) {
        enable();
        throw;
    }
    enable();
}

void TController::NoteFailedHistoryRead(TformIncl* page) {
    if (!IsPage(page, "TformHistory") || HistoryToldText(historyRead_).empty())
        return;
    // The run's end names the page; its read label and the log say why.
    std::lock_guard<std::mutex> lock(runLock_);
    runFailures_.push_back({page, nullptr, {}});
}

void TController::TellFailedHistoryRead() {
    // A stop's end tells what was read instead.
    const std::string text = HistoryToldText(historyRead_);
    if (text.empty() || StopDue())
        return;
    PutConnectionState([&] { view_.Queue->PutMessage(text); });
}

void TController::ReadPage() {
    PageCommand(false);
}

void TController::WritePage() {
    PageCommand(true);
}

void TController::PageCommand(bool write) {
    // The history page's read is a history read: it reads records, not settings.
    const bool history = !write && IsPage(Page(), "TformHistory");
    const TRunKind kind = write     ? TRunKind::WritePage
                          : history ? TRunKind::History
                                    : TRunKind::ReadPage;
    TformIncl* page = Page();
    PageStoppable(
        kind, [&] { Exchange(write); },
        [&](const std::exception* error) {
            TStopReport report;
            report.Write = write;
            report.History = history;
            if (error != nullptr) {
                report.Cut = page;
                report.CutDone = PageDone();
            } else if (Exchanges(page, write)) {
                report.Done.push_back(page);
            }
            return report;
        });
    if (history)
        TellFailedHistoryRead();
}

std::vector<TController::TDoneValue> TController::PageDone() {
    std::lock_guard<std::mutex> lock(runLock_);
    return pageDone_;
}

void TController::MarkNotConverted(TformIncl* page, const EValueNotConverted& value) {
    TControl* label = page != nullptr && !value.Label().empty()
                          ? dynamic_cast<TControl*>(page->FindComponent(value.Label()))
                          : nullptr;
    if (label != nullptr)
        ShowLabelHint(label, value.Message());
    // Nothing went out for it: no traffic is its request's.
    markTraffic_ = port_.Traffic();
    MarkLabel(page, label, false, value.Field());
    // The mark stays while the field shows the value, also once the connection has ended.
    if (label != nullptr && page != nullptr)
        PutConnectionState([&] {
            view_.Queue->PutStep([page, name = label->Name()] { page->KeepValueMark(name); });
        });
}

std::vector<TformIncl*> TController::PagesAfter(TformIncl* cut, bool write) const {
    std::vector<TformIncl*> pages;
    bool after = cut == nullptr;
    for (TformIncl* page : view_.Pages) {
        if (after && Exchanges(page, write))
            pages.push_back(page);
        after = after || page == cut;
    }
    return pages;
}

void TController::ShowInFront(TformIncl* page) {
    SetPage(page);
    if (!view_.ShowPage) {
        view_.Queue->PutControlText(page, "Show");
        return;
    }
    // The page comes to the front at once, on the user-interface thread; what was queued for it
    // before (its marks) still reaches it through the queue.
    OnUserInterface([&] {
        if (!Retired())
            view_.ShowPage(page);
    });
}

void TController::EachPage(bool write) {
    SetMainControlsEnabled(false);
    {
        std::lock_guard<std::mutex> lock(runLock_);
        inRun_ = true;
    }
    markTraffic_ = port_.Traffic();
    runUnanswered_ = 0;
    // Also when an exchange raised: the main controls come back, the common page comes to the
    // front, and the closing message (if any) says how the run ended. Pages not reached keep
    // their labels as the prepare left them.
    const auto finish = [&](const std::string& message) {
        {
            std::lock_guard<std::mutex> lock(runLock_);
            inRun_ = false;
        }
        SetMainControlsEnabled(true);
        for (TformIncl* page : view_.Pages)
            if (IsPage(page, "TformCommon"))
                ShowInFront(page);
        if (!message.empty())
            PutConnectionState([&] {
                Log(message);
                view_.Queue->PutMessage(message);
            });
    };
    std::vector<TformIncl*> done; // exchanged whole
    TformIncl* current = nullptr; // being exchanged
    TformIncl* last = nullptr;    // the last page exchanged whole
    bool stopped = false;
    bool answered = true;
    // What was done and what was not when the run was cut short (`error`) or stopped (null),
    // with the values it failed.
    const auto cut = [&](const std::exception* error) {
        TStopReport report;
        report.Write = write;
        report.AllPages = true;
        report.Done = done;
        report.Cut = current;
        report.CutDone = current != nullptr ? PageDone() : std::vector<TDoneValue>();
        report.NotReached = PagesAfter(current != nullptr ? current : last, write);
        const std::vector<TRunFailure> failures = TakeRunFailures();
        finish({});
        TellCut(report, failures, error);
    };
    try {
        answered = Answered([&] {
            for (TformIncl* page : view_.Pages) {
                if (write && IsPage(page, "TformHistory"))
                    continue;
                // A stop takes effect here, before the next page: the page before went whole.
                if (StopDue()) {
                    stopped = true;
                    break;
                }
                current = page;
                ShowInFront(page);
                Exchange(write);
                NoteFailedHistoryRead(page);
                if (Exchanges(page, write))
                    done.push_back(page);
                last = page;
                current = nullptr;
            }
            // A stop during the last page: nothing was left, and the end says so as a stop's.
            stopped = stopped || StopDue();
        });
    } catch (const std::exception& e) {
        // Cut short by the line, a unit gone silent (or anything else): what was done and what
        // was not, with why it ended.
        cut(&e);
        throw;
    } catch (...) {
        finish((write ? "Запись настроек прервана: " : "Чтение настроек прервано: ") +
               std::string(UnknownFailureText));
        throw;
    }
    if (!answered && !Cancelled()) {
        // Nothing came back to any request: the connection ends with the unit's silence told.
        finish({});
        throw EUnitSilent(TSilence::Run);
    }
    if (stopped) {
        cut(nullptr);
        return;
    }
    finish(RunOutcomeText(write));
}

std::string TController::RunOutcomeText(bool write) {
    // "… завершено" only when every value went through: said after a run with red labels (or
    // one an error cut, TellCut) it reported a failure as success.
    const std::vector<TRunFailure> failures = TakeRunFailures();
    const std::string done = write ? "Запись настроек завершена" : "Чтение настроек завершено";
    if (failures.empty())
        return done;
    // Read on the user-interface thread, which owns the captions.
    std::string list;
    std::string unconfirmed;
    OnUserInterface([&] {
        if (Retired()) // the window may be gone
            return;
        list = RunFailureList(failures);
        unconfirmed = RunFailureList(failures, true);
    });
    std::string text = list.empty() ? done + " с ошибками" : done + " с ошибками: " + list;
    if (!unconfirmed.empty())
        text += ". " + std::string(UnconfirmedHead) + unconfirmed;
    return text;
}

std::string TController::RunFailureList(const std::vector<TRunFailure>& failures,
                                        bool unconfirmed) {
    // By page in the pages' order, each field once in the order it failed.
    std::string list;
    for (TformIncl* page : view_.Pages) {
        std::vector<std::string> fields;
        bool failed = false;
        for (const TRunFailure& failure : failures) {
            if (failure.Page != page || failure.Unconfirmed != unconfirmed)
                continue;
            failed = true;
            if (failure.Label == nullptr && failure.Field.empty())
                continue; // the page's exchange failed as a whole
            const std::string field =
                !failure.Field.empty() ? failure.Field : page->FieldName(*failure.Label);
            if (!field.empty() && std::find(fields.begin(), fields.end(), field) == fields.end())
                fields.push_back(field);
        }
        if (!failed)
            continue;
        std::string entry = view_.PageTitle ? view_.PageTitle(page) : page->Caption();
        if (!fields.empty())
            entry += " (" + Joined(fields, ", ") + ")";
        list += (list.empty() ? "" : "; ") + entry;
    }
    return list;
}

std::string TController::CutText(const TStopReport& report,
                                 const std::vector<TRunFailure>& failures,
                                 const std::string& reason) {
    const bool stopped = reason.empty();
    // A reason that ends in a mark of its own (the modem's words end in "!") takes no full stop.
    const std::string next =
        !stopped && (reason.back() == '.' || reason.back() == '!' || reason.back() == '?') ? " "
                                                                                           : ". ";
    // A history read shows its block whole or not at all: what it read tells the rest.
    if (report.History)
        return (stopped ? std::string(HistoryStoppedText) : "Чтение истории прервано: " + reason) +
               next + HistoryReadAccount(historyRead_);
    const bool write = report.Write;
    const auto title = [&](TformIncl* page) {
        return view_.PageTitle ? view_.PageTitle(page) : page->Caption();
    };
    std::string text;
    if (report.AllPages)
        text = stopped
                   ? (write ? "Запись настроек остановлена" : "Чтение настроек остановлено")
                   : (write ? "Запись настроек прервана: " : "Чтение настроек прервано: ") + reason;
    else
        text = stopped
                   ? (write ? "Запись страницы остановлена" : "Чтение страницы остановлено")
                   : (write ? "Запись страницы прервана: " : "Чтение страницы прервано: ") + reason;
    // The page it stopped in counts with the pages done for its fields done, and with those not
    // done for the rest.
    std::vector<std::string> done;
    for (TformIncl* page : report.Done)
        done.push_back(title(page));
    std::vector<std::string> left;
    if (report.Cut != nullptr) {
        const std::vector<std::string> fields = FieldNames(*report.Cut, report.CutDone);
        // Values of the page sent without an answer are named as such below: the page is not
        // left whole.
        const bool sent = std::any_of(failures.begin(), failures.end(), [&](const TRunFailure& f) {
            return f.Page == report.Cut && f.Unconfirmed;
        });
        if (fields.empty()) {
            left.push_back(sent ? "остальные поля страницы " + title(report.Cut)
                                : title(report.Cut));
        } else {
            done.push_back(title(report.Cut) + " (поля " + Joined(fields, ", ") + ")");
            left.push_back("остальные поля страницы " + title(report.Cut));
        }
    }
    for (TformIncl* page : report.NotReached)
        left.push_back(title(page));
    // Each part a sentence of its own: the first after the head (and its reason), the others
    // after the part before.
    bool first = true;
    const auto add = [&](const std::string& part) {
        text += (first ? next : ". ") + part;
        first = false;
    };
    if (!done.empty())
        add(std::string(write ? "Записаны: " : "Прочитаны: ") + Joined(done, "; "));
    if (!left.empty())
        add(std::string(write ? "Не записаны: " : "Не прочитаны: ") + Joined(left, "; "));
    const std::string unconfirmed = RunFailureList(failures, true);
    if (!unconfirmed.empty())
        add(UnconfirmedHead + unconfirmed);
    const std::string failed = RunFailureList(failures);
    if (!failed.empty())
        add("С ошибками: " + failed);
    return text;
}

void TController::ReadAll() {
    RunStoppable(TRunKind::ReadAll, [&] { EachPage(false); });
}

void TController::WriteAll() {
    RunStoppable(TRunKind::WriteAll, [&] { EachPage(true); });
}

void TController::AdaptToFirmware() {
    if (Retired())
        return; // the window has let go of this connection: its pages are not ours to change
    std::string gpsSwitch;
    try {
        TIniFile ini(view_.SettingsFile);
        gpsSwitch = ini.ReadString("GPSfix", "SL_AlEh", "0");
    } catch (const std::exception&) {
        gpsSwitch.clear(); // a file that cannot be read leaves the switch empty
    }
    const TAdaptResult result = AdaptPagesToFirmware(view_.Adapt, unit_, gpsSwitch);
    if (!result.ShowPowerPage || view_.Adapt.Power == nullptr)
        return;
    // On the user-interface thread already: the page comes to the front as a tree click brings it.
    SetPage(view_.Adapt.Power);
    if (view_.ShowPage)
        view_.ShowPage(view_.Adapt.Power);
    else
        view_.Queue->PutControlText(view_.Adapt.Power, "Show");
}
