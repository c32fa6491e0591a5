/*
 * Supports the GPS command tests. A global environment is registered when the binary starts, the
 * fake page gets parentless labels, and commands run off the test's thread. TakeQueued drains the
 * output queue into short words. It applies step elements to learn which file-name edit they
 * changed, then folds a run of six equal texts into one word. TTempFolder names each folder by
 * process id and a counter, so no two instances share one.
 */
#include "tests/app/gps/GpsTestSupport.h"

#include "tests/app/support/AppTestEnvironment.h"
#include "tests/app/support/OffUserInterface.h"

#include "platform/stdctrls/Registration.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include <unistd.h>

namespace {

// AddGlobalTestEnvironment runs during static initialization, so the standard controls are
// registered before any test starts; the constant exists only to force that call.
[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new apptest::ApplicationEnvironment("app-gps-fonts", [] { RegisterStdControls(); }));

} // namespace

namespace gpstest {

TFakeGpsView::TFakeGpsView()
    : saveMark_(std::make_unique<TLabel>(nullptr)), loadMark_(std::make_unique<TLabel>(nullptr)) {
    // The four transfer labels and two edit labels must match the six names TakeQueued builds to
    // recognise a "controls" run.
    for (int i = 0; i < 4; ++i) {
        controls_.push_back(std::make_unique<TLabel>(nullptr));
    }
    for (int i = 0; i < 2; ++i) {
        edits_.push_back(std::make_unique<TLabel>(nullptr));
    }
}

// The pointers stay valid for the view's lifetime, since edits_ owns the labels.
std::vector<TControl*> TFakeGpsView::FileNameEdits() {
    std::vector<TControl*> out;
    for (const auto& e : edits_) {
        out.push_back(e.get());
    }
    return out;
}

std::vector<TControl*> TFakeGpsView::TransferControls() {
    std::vector<TControl*> out;
    for (const auto& c : controls_) {
        out.push_back(c.get());
    }
    return out;
}

// The calling thread is recorded so a test can tell which thread read the names; the names are
// returned by value.
TGpsFileNames TFakeGpsView::FileNames() {
    NameReaders.push_back(std::this_thread::get_id());
    return Names;
}

// Members are built in declaration order (queue_, host_, view_, ops_), so host_ receives a
// constructed queue and ops_ a constructed host and view.
TGpsBench::TGpsBench() : host_(Dev(), queue_), ops_(host_, view_) {}

TGpsBench::~TGpsBench() {
    Close();
}

void TGpsBench::RunCommand(const std::function<void(TGpsOperations&)>& command) {
    apptest::RunOffUserInterface([&] { command(ops_); });
}

std::vector<std::string> TGpsBench::TakeQueued() {
    const std::vector<TControl*> transfer = view_.TransferControls();
    const std::vector<TControl*> edits = view_.FileNameEdits();
    std::vector<std::string> words;
    TOutElement* element = nullptr;
    while (queue_.Take(element) != okNone) {
        if (auto* message = dynamic_cast<TMsgOut*>(element)) {
            words.push_back("message");
            Messages.push_back(message->Text);
            continue;
        }
        if (auto* step = dynamic_cast<TStepOut*>(element)) {
            // A file-name edit greyed or enabled: the step is applied to see which.
            std::vector<bool> before;
            for (TControl* edit : edits)
                before.push_back(edit->Enabled());
            // Applying the step here runs it on the test's thread. If no edit changes, the word
            // stays "unknown"; if several change, the highest index wins.
            step->Step();
            std::string word = "unknown";
            for (size_t k = 0; k < edits.size(); ++k)
                if (edits[k]->Enabled() != before[k])
                    word =
                        "edit" + std::to_string(k) + "=" + (edits[k]->Enabled() ? "true" : "false");
            words.push_back(word);
            continue;
        }
        auto* value = dynamic_cast<TControlOut*>(element);
        if (value == nullptr) {
            words.push_back("other");
            continue;
        }
        // A transfer control is named by its position, so the third gives "control2"; the save and
        // load marks are checked only after that.
        const auto at = std::find(transfer.begin(), transfer.end(), value->Control);
        const std::string who = at != transfer.end()
                                    ? "control" + std::to_string(at - transfer.begin())
                                : value->Control == view_.SaveMark() ? "save"
                                : value->Control == view_.LoadMark() ? "load"
                                                                     : "unknown";
        words.push_back(who + "=" + value->Text);
    }
    // The four transfer controls and the two edits given one text in a row become one word.
    std::vector<std::string> names;
    for (size_t k = 0; k < transfer.size(); ++k) {
        names.push_back("control" + std::to_string(k));
    }
    for (size_t k = 0; k < edits.size(); ++k) {
        names.push_back("edit" + std::to_string(k));
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < words.size(); ++i) {
        // For "message" or "other", find gives npos and npos + 1 wraps to 0, so text is the whole
        // word and cannot match a "name=text" entry.
        const std::string text = words[i].substr(words[i].find('=') + 1);
        // With six names, words control0=false … edit1=false give one "controls=false" and i skips
        // the next five; the size check keeps the comparison inside words.
        bool all = i + names.size() <= words.size();
        for (size_t k = 0; all && k < names.size(); ++k) {
            all = words[i + k] == names[k] + "=" + text;
        }
        if (all) {
            out.push_back("controls=" + text);
            i += names.size() - 1;
        } else {
            out.push_back(words[i]);
        }
    }
    return out;
}

TTempFolder::TTempFolder() {
    // The atomic counter keeps names distinct across threads, and the process id keeps them
    // distinct across parallel test processes.
    static std::atomic<int> serial{0};
    path_ = (std::filesystem::temp_directory_path() /
             ("q4-app-gps-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                .string();
    std::filesystem::create_directories(path_);
}

TTempFolder::~TTempFolder() {
    std::filesystem::remove_all(path_);
}

std::string TTempFolder::File(const std::string& name) const {
    // The name is appended after a '/' as given, with no check for separators or "..".
    return path_ + "/" + name;
}

} // namespace gpstest
