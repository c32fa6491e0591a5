/*
 * Each override returns a public field the test sets beforehand, or records the call in a counter,
 * flag or list the test reads afterwards. TFakeUpdateHost starts as a unit reporting REV
 * 07.503.060, build 60, no variant flag and AT45DB161D flash. TFakeServiceHost starts connected,
 * with a worker that agrees to pause, and lists its pause, lock and disconnect calls in order.
 * Both hand out whatever boot link the test assigns, null by default.
 */
#pragma once
// Small doubles of the main window for the firmware windows: they record what the windows ask
// of them and hand out the bootloader requests of a simulated unit.

#include "app/firmware/FirmwareHost.h"
#include "app/firmware/FlashImage.h"
#include "controls/progress/FrProgressBar.h"

#include <atomic>
#include <string>
#include <vector>

namespace fwtest {

// What the doubles word every error of the line as.
constexpr const char* LineErrorWords = "линия не отвечает";

class TFakeUpdateHost : public TUpdateHost {
public:
    std::string UnitVersionText() override { return version; }
    int UnitBuild() override { return build; }
    bool UnitVariantFlag() override { return variant; }
    std::string FlashTypeText() override { return flash; }
    void LockMainWindow(bool on) override { locked = on; }
    // Suffixes are appended, so two calls leave two suffixes in the caption.
    void AddCaptionSuffix(const std::string& suffix) override { caption += suffix; }
    void ShowUnitVersion(const std::string& text) override { versionPanel = text; }
    void StopWorker() override { ++workerStops; }
    TBootLink* BootLink() override { return link; }
    void TakeLine() override { ++lineTakes; }
    void CancelRequests() override { ++cancels; }
    // Each reconnect's silently flag is kept in call order.
    void Reconnect(bool silently) override { reconnects.push_back(silently); }
    void HangUp() override { ++hangUps; }
    void LogLine(const std::string& line) override { log.push_back(line); }
    // Every exception gets the same words, so tests can expect LineErrorWords whatever failed.
    std::string ErrorWords(const std::exception&) override { return LineErrorWords; }
    void KeepImageAtHand(const TFlashImage& image) override { atHand = image; }
    void UnitLeftInBootloader(TFlashMemory memory) override { leftInBootloader.push_back(memory); }

    std::string version = "REV 07.503.060";
    int build = 60;
    bool variant = false;
    std::string flash = "AT45DB161D";
    TBootLink* link = nullptr;

    bool locked = false;
    std::string caption = "Конфигуратор";
    std::string versionPanel = "REV 07.503.060";
    int workerStops = 0;
    // The only atomic counter, so it can be incremented and read from different threads without a
    // data race.
    std::atomic<int> lineTakes{0};
    int cancels = 0;
    int hangUps = 0;
    std::vector<bool> reconnects;
    std::vector<std::string> log;
    TFlashImage atHand;
    std::vector<TFlashMemory> leftInBootloader; // what each flashing's end said of the unit
};

class TFakeServiceHost : public TServiceFlashHost {
public:
    explicit TFakeServiceHost(TFrCustomProgressBar* progress) : bar(progress) {}
    bool Connected() override { return connected; }
    // No link while disconnected, so after Disconnect() any request for the link gets null.
    TBootLink* BootLink() override { return connected ? link : nullptr; }
    bool PauseWorker() override {
        calls.push_back("pause");
        // The test's setting decides whether the pause succeeds; true by default.
        return workerHoldsOff;
    }
    void LockForFlashing(bool locked) override { calls.push_back(locked ? "disable" : "enable"); }
    TFrCustomProgressBar* ProgressBar() override { return bar; }
    void LogLine(const std::string& line) override { log.push_back(line); }
    std::string ErrorWords(const std::exception&) override { return LineErrorWords; }
    void KeepImageAtHand(const TFlashImage& image) override { atHand = image; }
    void UnitLeftInBootloader(TFlashMemory memory) override { leftInBootloader.push_back(memory); }
    void Disconnect() override {
        calls.push_back("disconnect");
        connected = false;
    }

    bool connected = true;
    bool workerHoldsOff = true;
    TBootLink* link = nullptr;
    // Given by the test and only handed back; nothing here deletes it.
    TFrCustomProgressBar* bar;
    std::vector<std::string> calls;
    std::vector<std::string> log;
    TFlashImage atHand;
    std::vector<TFlashMemory> leftInBootloader; // what each flashing's end said of the unit
};

} // namespace fwtest
