/*
 * Prepares the gallery tests. A global gtest environment starts the chart control, registers the
 * refusing series type on its own page, then starts the gallery, and stops both at the end.
 * PageOfTypes registers pages of line-series types on demand and keeps their texts alive, because
 * registration is given pointers to them. PreferencesTest points XDG_CONFIG_HOME at a fresh
 * temporary folder for each test and restores the old value afterwards. GalleryPanelTest adds a
 * shown form holding the panel, while Mouse and Key send Qt events straight to a control's widget.
 */
#include "tests/chart/editors/gallery/GalleryTestSupport.h"

#include "chart/control/ControlLibrary.h"
#include "chart/control/SeriesTypes.h"
#include "chart/editors/gallery/GalleryRoutines.h"
#include "chart/editors/gallerypanel/GallerySettings.h"
#include "chart/util/ChartRandom.h"
#include "platform/rtl/Registry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace gallerytest {

// The function-local statics below copy these texts, so AddSeriesType receives pointers that stay
// valid for the whole run.
const std::string kExtrasPage = "Extras";

namespace {

std::string& ExtrasPageText() {
    static std::string page = kExtrasPage;
    return page;
}

std::string& RefusingText() {
    static std::string text = "Refusing";
    return text;
}

class GalleryEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        StartChartControl();
        // Before the standard types: the "Standard" page is then not the first one met.
        AddSeriesType(TRefusingSeries::StaticClass(), nullptr, &RefusingText(), &ExtrasPageText(),
                      1, 0);
        // The gallery is started only after the refusing type is registered.
        StartChartGallery();
    }
    void TearDown() override {
        StopChartGallery();
        StopChartControl();
    }
};

// Adding the environment at static initialisation hands it to gtest, which owns it; the constant
// exists only to make that call.
[[maybe_unused]] ::testing::Environment* const kGallery =
    ::testing::AddGlobalTestEnvironment(new GalleryEnvironment);

} // namespace

std::string PageOfTypes(int n) {
    // Texts the registry entries point at, kept for the whole run.
    static std::map<int, std::deque<std::string>> texts;
    // The deque keeps references to earlier elements valid on push_back, so the page and caption
    // pointers handed to the registry stay usable.
    const std::string page = "Types" + std::to_string(n);
    // A page that is already registered returns its name without adding its types a second time.
    if (texts.count(n) != 0)
        return page;
    std::deque<std::string>& own = texts[n];
    own.push_back(page);
    const std::string* pageText = &own.back();
    for (int i = 1; i <= n; ++i) {
        // Sample i is registered with i as its last argument; the panel test reads this back as
        // the sub-style.
        own.push_back("Line\r" + std::to_string(i));
        AddSeriesType(TLineSeries::StaticClass(), nullptr, &own.back(), pageText, 1, i);
    }
    return page;
}

std::optional<int> StoredOption(const std::string& name) {
    return ReadGalleryOption(name);
}

void StoreOption(const std::string& name, int value) {
    WriteGalleryInteger(name, value);
}

void Mouse(TWinControl* control, QEvent::Type type, int x, int y) {
    QWidget* w = control->Handle();
    // A release carries no held buttons, while a press or double click carries the left button.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const QPointF at(x, y);
    // The global position is mapped from the widget, so handlers see consistent local and screen
    // points.
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Key(TWinControl* control, int qtKey, Qt::KeyboardModifiers mods) {
    QWidget* w = control->Handle();
    QKeyEvent press(QEvent::KeyPress, qtKey, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
    QApplication::sendEvent(w, &release);
    // This runs the events that the key handlers posted before the caller checks any state.
    QApplication::processEvents();
}

void PreferencesTest::SetUp() {
    // The sample charts' values, the same in every run.
    SetChartRandSeed(20261214);
    // The old value is saved so that TearDown can restore it, or unset the variable if it was
    // absent.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    hadPrevious = xdg != nullptr;
    if (hadPrevious)
        previous = xdg;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder name holds the process id and the suite and test names, so parallel processes and
    // different tests never share a folder. remove_all clears anything left over under the same
    // name.
    folder = (std::filesystem::temp_directory_path() /
              ("q4-gallery-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
               info->name()))
                 .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

void PreferencesTest::TearDown() {
    if (hadPrevious)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder);
}

void GalleryPanelTest::SetUp() {
    // The preference folder is switched first, so the panel sees only the empty folder from the
    // moment it is created.
    PreferencesTest::SetUp();
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 480, 380);
    gallery = new TChartGalleryPanel(form);
    gallery->SetParent(form);
    gallery->SetAlign(alClient);
    form->Show();
}

void GalleryPanelTest::TearDown() {
    // The form owns the panel, so freeing the form is enough.
    form->Free();
    PreferencesTest::TearDown();
}

void GalleryPanelTest::ClickChart(int i) {
    TGalleryChart* chart = ChartN(i);
    Mouse(chart, QEvent::MouseButtonPress, chart->Width() / 2, chart->Height() / 2);
    Mouse(chart, QEvent::MouseButtonRelease, chart->Width() / 2, chart->Height() / 2);
    QApplication::processEvents();
}

} // namespace gallerytest
