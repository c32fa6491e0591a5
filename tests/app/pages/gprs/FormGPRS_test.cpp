// The GPRS page as a window: the restart time list of the settings file, the online time's limits
// and switch, and the page written and read back through a connection's controller against
// quorvan4-unitsim, on the cable and through the modem.

#include "app/pages/gprs/FormGPRS.h"

#include "app/pages/RangeMark.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComboBoxEx.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/app/support/PageConnection.h"
#include "tests/app/support/PageTestSupport.h"
#include "tests/app/support/PageTyping.h"
#include "tests/app/support/UnlistedListValue.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using pagetest::Part;

struct TGprsPage {
    TGprsPage() {
        page = TCustomForm::Create<TformGPRS>(nullptr);
        page->SetDefaults();
    }
    ~TGprsPage() { page->Free(); }
    std::string Text(const char* name) const { return Part<TCustomEdit>(*page, name)->GetText(); }
    void Type(const char* name, const std::string& text) const {
        Part<TCustomEdit>(*page, name)->SetText(text);
    }
    TComboBox* Restart() const { return Part<TComboBox>(*page, "cbMRst"); }
    TformGPRS* page = nullptr;
};

TEST(GprsPage, TheShortRestartListComesFromTheSettingsFile) {
    for (const char* five : {"1", "0", ""}) {
        const std::string file = testing::TempDir() + "gprs-minutes.ini";
        {
            TIniFile ini(file);
            if (*five != '\0')
                ini.WriteString("Minutes", "Five", five);
            ini.WriteString("formGPRS", "cbMRst", "3");
            ini.UpdateFile();
        }
        TGprsPage p;
        TIniFile ini(file);
        p.page->LoadFromIni(ini);
        if (std::string(five) == "1") {
            ASSERT_EQ(p.Restart()->Items()->Count(), 16);
            EXPECT_EQ(p.Restart()->Items()->Strings(0), "5 минут");
            EXPECT_EQ(p.Restart()->Items()->Strings(15), "20 минут");
            EXPECT_EQ(p.Restart()->ItemIndex(), 0); // the loaded index does not survive
            EXPECT_EQ(p.page->RestartFirst(), 5);
        } else {
            ASSERT_EQ(p.Restart()->Items()->Count(), 11);
            EXPECT_EQ(p.Restart()->ItemIndex(), 3);
            EXPECT_EQ(p.page->RestartFirst(), 10);
        }
        std::remove(file.c_str());
    }
}

// The alert phone and its channel stand under one label "1" and are two fields: a file that
// holds neither names both, and one that damages the channel names it alone. The GPRS switch the
// file lacks is named apart, as unticked (before, among the factory values).
TEST(GprsPage, TheAlertPhoneAndItsChannelAreNamedApart) {
    TGprsPage p;
    TMemIniFile restartOnly("");
    restartOnly.WriteString("formGPRS", "cbMRst", "1");
    const TLoadOutcome missing = p.page->LoadSettings(restartOnly, TIniLoad::File);
    EXPECT_EQ(missing.Missing.size(), 10u);
    for (const char* field : {"Телефон оповещения", "Канал оповещения"})
        EXPECT_NE(std::find(missing.Missing.begin(), missing.Missing.end(), field),
                  missing.Missing.end())
            << field;
    EXPECT_EQ(missing.MissingUnticked, std::vector<std::string>{"Включен GPRS"});

    // A channel the list lacks leaves it with nothing chosen (before, the list kept its item and
    // the value was told as not taken), told by the channel's name; the mark goes when an item is
    // chosen, not when the phone beside it changes.
    TMemIniFile damaged("");
    damaged.WriteString("formGPRS", "cb1", "9");
    damaged.WriteString("formGPRS", "etPhone1", "+7916");
    const TLoadOutcome outcome = p.page->LoadSettings(damaged, TIniLoad::File);
    EXPECT_TRUE(outcome.Problems.empty());
    ASSERT_EQ(outcome.Adjusted.size(), 1u);
    EXPECT_EQ(LoadChangeText(outcome.Adjusted[0]),
              "Поле \"Канал оповещения\": в файле пункт 9, а в списке пункты от 0 до 3; в списке "
              "ничего не выбрано, значение не передаётся");
    EXPECT_EQ(p.Text("etPhone1"), "+7916");
    auto* channels = Part<TCustomComboBox>(*p.page, "cb1");
    EXPECT_EQ(channels->ItemIndex(), -1);
    auto* label = Part<TLabel>(*p.page, "lbp1");
    EXPECT_EQ(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), "В файле настроек пункт 9: такого значения нет в списке (пункты от 0 "
                             "до 3); при записи значение не передаётся, пока в списке не выбран "
                             "пункт");
    p.Type("etPhone1", "+7917");
    EXPECT_EQ(label->Font()->Color(), clRed);
    channels->SetItemIndex(2);
    channels->OnChange(nullptr);
    EXPECT_EQ(label->Hint(), "");
    EXPECT_NE(label->Font()->Color(), clRed);
}

// Each alert channel of the alert-phone list shows its own picture beside its text.
TEST(GprsPage, EveryAlertChannelHasItsPicture) {
    TGprsPage p;
    auto* alerts = Part<TComboBoxEx>(*p.page, "cb1");
    ASSERT_NE(alerts->Images(), nullptr);
    EXPECT_EQ(alerts->Images()->Width(), 16);
    ASSERT_EQ(alerts->Images()->Count(), 4);
    auto* w = static_cast<QComboBox*>(alerts->Handle());
    ASSERT_EQ(w->count(), 4);
    std::vector<QImage> icons;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(alerts->ItemImageIndex(i), i);
        const QImage icon = w->itemIcon(i).pixmap(16, 16).toImage();
        ASSERT_FALSE(icon.isNull()) << i;
        int drawn = 0, clear = 0; // pixels the picture covers; its transparent ground
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                (qAlpha(icon.pixel(x, y)) == 255 ? drawn : clear) += 1;
        EXPECT_GT(drawn, 30) << i;
        EXPECT_GT(clear, 30) << i;
        for (const QImage& other : icons)
            EXPECT_NE(icon, other) << i;
        icons.push_back(icon);
    }
    // The list as the operator sees it, one item under another.
    p.page->SetBounds(0, 0, 640, 480);
    p.page->Show();
    QImage sheet(w->width(), w->height() * 4, QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int i = 0; i < 4; ++i) {
        alerts->SetItemIndex(i);
        Application->ProcessMessages();
        painter.drawImage(0, i * w->height(), w->grab().toImage());
    }
    painter.end();
    QDir().mkpath(QStringLiteral(Q4_BINARY_DIR "/app-snapshots"));
    EXPECT_FALSE(
        SaveSnapshot(sheet, Q4_BINARY_DIR "/app-snapshots/page-gprs-alert-channels.png").empty());
    pagetest::SnapshotPage(*p.page, "page-gprs-alerts", 640, 480);
}

// Digits typed over a selection are the digits the field shows, the cursor after the last one; the
// online time is held to its limits only when the field is left, its label then marked with the
// allowed range when the value had to change.
TEST(GprsPage, OnlineTimeHoldsToItsLimitsWhenLeftAndCountsOnlyWhileGprsIsOff) {
    using pagetest::TEntry;
    const pagetest::TTypingCase cases[] = {
        {"meGPRSTime", TEntry::CtrlA, "7", "7____", 1, "meGPRSTime=00120", "lbGPRSTime", true},
        {"meGPRSTime", TEntry::CtrlA, "00300", "00300", 5, "meGPRSTime=00300", "lbGPRSTime", false},
        {"meGPRSTime", TEntry::DoubleClick, "65535", "65535", 5, "meGPRSTime=65534", "lbGPRSTime",
         true},
        {"meGPRSTime", TEntry::TabIn, "250", "250__", 3, "meGPRSTime=00250", "lbGPRSTime", false},
    };
    for (const pagetest::TTypingCase& c : cases) {
        TGprsPage p;
        p.page->SetBounds(0, 0, 640, 480);
        p.page->Show();
        Application->ProcessMessages();
        pagetest::RunTypingCase(*p.page, c);
    }
    TGprsPage p;
    auto* gprs = Part<TCheckBox>(*p.page, "cbGPRS");
    gprs->SetChecked(true);
    EXPECT_FALSE(Part<TControl>(*p.page, "meGPRSTime")->Enabled());
    gprs->SetChecked(false);
    EXPECT_TRUE(Part<TControl>(*p.page, "meGPRSTime")->Enabled());
}

// A settings file's port is taken as it stands, marked when outside its range (the write refuses
// it, as a typed one), a port that is no number told as such (before, "12ab" was named out of
// range). Its online time goes through the field's own check: held to its limits, its label red
// with the change and the load naming it (before, it stood as the file gave it, marked, and the
// write refused it). A text the masked online time cannot show is not taken, and told, the field
// keeping its value.
TEST(GprsPage, ASettingsFilesPortStandsAndItsOnlineTimeIsHeldToItsLimits) {
    const std::string port = "от 0 до 65535";
    const std::string time = "от 120 до 65534 (сек.)";
    const struct {
        const char* key;
        const char* stored;
        const char* shown;
        std::string marked;       // the label's hint, "" for no mark
        const char* told;         // "" for nothing
        const char* changed = ""; // the change named, "" for none
    } cases[] = {
        {"etPort", "99999", "99999", OutOfRangeWords + port, ""},
        {"etPort", "65536", "65536", OutOfRangeWords + port, ""},
        {"etPort", "12ab", "12ab", "Значение не число: нужно целое число " + port, ""},
        {"etPort", "", "", "Значение не задано: нужно целое число " + port, ""},
        {"etPort", "65535", "65535", "", ""},
        {"etPort", "0", "0", "", ""},
        {"meGPRSTime", "xyz", "00300", "",
         "Поле \"Время на связи (сек.)\": в файле \"xyz\", а такое значение в поле ввести "
         "нельзя; значение не взято"},
        {"meGPRSTime", "12a45", "00300", "",
         "Поле \"Время на связи (сек.)\": в файле \"12a45\", а такое значение в поле ввести "
         "нельзя; значение не взято"},
        {"meGPRSTime", "00050", "00120", BroughtIntoRangeWords + time, "",
         "Поле \"Время на связи (сек.)\": значение из файла 00050 вне допустимого диапазона (от "
         "120 до 65534 (сек.)), приведено к 00120"},
        {"meGPRSTime", "65535", "65534", BroughtIntoRangeWords + time, "",
         "Поле \"Время на связи (сек.)\": значение из файла 65535 вне допустимого диапазона (от "
         "120 до 65534 (сек.)), приведено к 65534"},
        {"meGPRSTime", "00600", "00600", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        TGprsPage p;
        p.Type("etPort", "3055");
        p.Type("meGPRSTime", "00300");
        TMemIniFile file("");
        p.page->SaveToIni(file);
        file.WriteString("formGPRS", c.key, c.stored);
        const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
        EXPECT_EQ(p.Text(c.key), c.shown);
        auto* label =
            Part<TLabel>(*p.page, std::string(c.key) == "etPort" ? "lbetPort" : "lbGPRSTime");
        EXPECT_EQ(label->Font()->Color() == clRed, !c.marked.empty());
        EXPECT_EQ(label->Hint(), c.marked);
        std::vector<std::string> changes;
        for (const TLoadChange& change : outcome.Adjusted)
            changes.push_back(LoadChangeText(change));
        EXPECT_EQ(changes, *c.changed == '\0' ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.changed});
        if (*c.told == '\0') {
            EXPECT_TRUE(outcome.Problems.empty());
            continue;
        }
        ASSERT_EQ(outcome.Problems.size(), 1u);
        EXPECT_EQ(LoadProblemText(outcome.Problems[0]), c.told);
    }
}

// The factory values take the marks of the values shown before: the unit's port outside its
// range and an online time a file's value was brought into its range. Before, both labels stayed
// red over the factory values.
TEST(GprsPage, TheFactoryValuesTakeTheMarksOfTheValuesShownBefore) {
    TGprsPage p;
    TMemIniFile file("");
    p.page->SaveToIni(file);
    file.WriteString("formGPRS", "meGPRSTime", "00050");
    p.page->LoadSettings(file, TIniLoad::File);
    p.Type("etPort", "70000");
    p.page->TakeUnitValue("IPport", "70000");
    p.page->MarkRanges();
    for (const char* label : {"lbetPort", "lbGPRSTime"})
        ASSERT_EQ(Part<TLabel>(*p.page, label)->Font()->Color(), clRed) << label;
    p.page->SetDefaults();
    p.page->FollowHeldValues();
    for (const char* label : {"lbetPort", "lbGPRSTime"}) {
        EXPECT_NE(Part<TLabel>(*p.page, label)->Font()->Color(), clRed) << label;
        EXPECT_EQ(Part<TLabel>(*p.page, label)->Hint(), "") << label;
    }
}

class GprsPageLink : public ::testing::TestWithParam<TLinkKind> {
protected:
    GprsPageLink() : connection(GetParam(), {p.page}) {}
    TGprsPage p;
    pagetest::TPageConnection connection;
};

TEST_P(GprsPageLink, WrittenThenReadBack) {
    p.Type("etGPRSphone", "*99***1#");
    p.Type("etAccessPoint", "apn.example");
    p.Type("etLoginGPRS", "user");
    p.Type("etPswdGPRS", "secret");
    p.Type("etIp", "198.51.100.7");
    p.Type("etPort", "50321");
    p.Type("etPswd", "Word1234");
    p.Restart()->SetItemIndex(10);
    // The online time typed as the operator does, and written without leaving the field.
    p.page->SetBounds(0, 0, 640, 480);
    p.page->Show();
    auto* online = Part<TCustomMaskEdit>(*p.page, "meGPRSTime");
    pagetest::EnterField(online, pagetest::TEntry::CtrlA);
    pagetest::TypeDigits(online, "300");
    p.Type("etPhone1", "+79161234567");
    Part<TCustomComboBox>(*p.page, "cb1")->SetItemIndex(2);
    connection.Write(*p.page);
    EXPECT_EQ(connection.Lines(),
              (std::vector<std::string>{"+gphone*99***1#", "+GAPNapn.example", "+gprsnameuser",
                                        "+gprspswdsecret", "+IPadr198.51.100.7", "+IPport50321",
                                        "+servpswdWord1234", "+timegpres14", "+gprsenaFF",
                                        "+activegsm012C", "+alphon0+79161234567", "+allogicFA"}));

    // A fresh page shows what the unit now holds.
    TGprsPage fresh;
    connection.Controller().SetPage(fresh.page);
    connection.Read(*fresh.page);
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"etGPRSphone", "*99***1#"}, {"etAccessPoint", "apn.example"},
        {"etLoginGPRS", "user"},     {"etPswdGPRS", "secret"},
        {"etIp", "198.51.100.7"},    {"etPort", "50321"},
        {"etPswd", "Word1234"},      {"meGPRSTime", "00300"},
        {"etPhone1", "+79161234567"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(fresh.Text(name), text) << name;
    EXPECT_EQ(fresh.Restart()->ItemIndex(), 10);
    EXPECT_EQ(Part<TCustomComboBox>(*fresh.page, "cb1")->ItemIndex(), 2);
    for (const char* label :
         {"lbetGPRSphone", "lbetPort", "lbMRst", "lbGPRS", "lbGPRSTime", "lbp1"})
        EXPECT_EQ(Part<TLabel>(*fresh.page, label)->Font()->Color(), clBlue) << label;
    if (GetParam() == lkCable)
        pagetest::SnapshotPage(*fresh.page, "page-gprs-read", 640, 480);
    // The GPRS switch's label stands out.
    EXPECT_TRUE(Part<TLabel>(*fresh.page, "lbGPRS")->Font()->Style().Contains(fsBold));
}

// Loads a settings file holding the restart item 3 and, when `five` is not empty, [Minutes] Five.
void LoadSettings(TformGPRS& page, const std::string& five) {
    const std::string file = testing::TempDir() + "gprs-load.ini";
    std::remove(file.c_str());
    {
        TIniFile ini(file);
        if (!five.empty())
            ini.WriteString("Minutes", "Five", five);
        ini.WriteString("formGPRS", "cbMRst", "3");
        ini.UpdateFile();
    }
    TIniFile ini(file);
    page.LoadFromIni(ini);
    std::remove(file.c_str());
}

TEST_P(GprsPageLink, TheUnitHoldsTheMinutesTheChosenItemNamesWhicheverFileWasLoaded) {
    // The short list first, then a file without the key, then the short list again: whatever
    // item is chosen, the unit then holds the minutes the item's text names.
    struct Step {
        const char* five;
        int items;
        const char* shown; // the item chosen after the load
    } steps[] = {{"1", 16, "5 минут"}, {"", 11, "13 минут"}, {"1", 16, "5 минут"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("Five=") + step.five);
        LoadSettings(*p.page, step.five);
        ASSERT_EQ(p.Restart()->Items()->Count(), step.items);
        EXPECT_EQ(p.Restart()->GetText(), step.shown);
        for (int item : {p.Restart()->ItemIndex(), 0, step.items - 1}) {
            p.Restart()->SetItemIndex(item);
            const std::string text = p.Restart()->GetText();
            connection.Write(*p.page);
            EXPECT_EQ(Part<TLabel>(*p.page, "lbMRst")->Font()->Color(), clBlue) << text;
            const int minutes = std::stoi(connection.Sim().Value("timegpres"), nullptr, 16);
            EXPECT_EQ(std::to_string(minutes) + " минут", text);
        }
    }
}

// Started from a "current.ini" with "[Minutes] Five=1", a settings file the engineer loads without
// the key keeps the short list and the item the file holds (the page never writes the key, so its
// own files hold the short list's items): shown, not marked, not told as changed, and sent as the
// minutes it names. An item past the list's end leaves nothing chosen, marked and told.
TEST_P(GprsPageLink, AFileWithoutTheMinutesKeyKeepsTheShortListAndItsItem) {
    const struct {
        const char* Item; // the file's "cbMRst", or none
        const char* Shown;
        int Minutes; // sent at the next write; 0: nothing
    } rows[] = {
        {"3", "8 минут", 8},    {"0", "5 минут", 5},
        {"15", "20 минут", 20}, {nullptr, "10 минут", 10}, // the factory value
        {"16", "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Item != nullptr ? row.Item : "no key");
        TMemIniFile start("");
        start.WriteString("Minutes", "Five", "1");
        start.WriteString("formGPRS", "cbMRst", "9");
        p.page->LoadSettings(start, TIniLoad::Start);
        ASSERT_EQ(p.page->RestartFirst(), 5);
        ASSERT_EQ(p.Restart()->ItemIndex(), 0);

        TMemIniFile file("");
        file.WriteString("formGPRS", "etPort", "3055");
        if (row.Item != nullptr)
            file.WriteString("formGPRS", "cbMRst", row.Item);
        const TLoadOutcome outcome = p.page->LoadSettings(file, TIniLoad::File);
        ASSERT_EQ(p.Restart()->Items()->Count(), 16);
        EXPECT_EQ(p.page->RestartFirst(), 5);
        EXPECT_EQ(p.Restart()->GetText(), row.Shown);
        auto* label = Part<TLabel>(*p.page, "lbMRst");
        EXPECT_EQ(outcome.Adjusted.size(), row.Minutes == 0 ? 1u : 0u);
        EXPECT_EQ(label->Font()->Color() == clRed, row.Minutes == 0);
        connection.Sim().SetValue("timegpres", "0F");
        connection.Write(*p.page);
        EXPECT_EQ(std::stoi(connection.Sim().Value("timegpres"), nullptr, 16),
                  row.Minutes == 0 ? 15 : row.Minutes);
    }
}

// A restart time the unit holds that the list does not offer (5 minutes with the list from 10)
// leaves no item chosen: the label says what the unit holds instead of showing it read fine, the
// time goes back untouched, and an item the engineer then chooses takes the mark off.
TEST_P(GprsPageLink, ARestartTimeTheListLacksIsMarkedWithTheUnitsMinutes) {
    connection.Sim().SetValue("timegpres", "05");
    connection.Read(*p.page);
    ASSERT_EQ(p.Restart()->ItemIndex(), -1);
    auto* label = Part<TLabel>(*p.page, "lbMRst");
    const std::string hint = "Устройство хранит 5 минут: такого значения нет в списке (от 10 до 20 "
                             "минут); оно записывается обратно без изменений, пока в списке не "
                             "выбрано другое";
    EXPECT_EQ(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), hint);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbetPort")->Font()->Color(), clBlue);

    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    const std::vector<std::string> lines = connection.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+timegpres05"), lines.end());
    EXPECT_EQ(connection.Sim().Value("timegpres"), "05");
    EXPECT_EQ(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), hint);
    p.page->ClearMarks(); // the connection ends
    EXPECT_EQ(label->Hint(), hint);

    // The engineer picks the list's first item with the keyboard.
    SendKey(WidgetOf(p.Restart()), Qt::Key_Down);
    Application->ProcessMessages();
    ASSERT_EQ(p.Restart()->ItemIndex(), 0);
    EXPECT_NE(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), "");
    connection.Write(*p.page);
    EXPECT_EQ(connection.Sim().Value("timegpres"), "0A");
}

// An alert channel code the unit holds that the channel list has no item for ("C4": none of the
// channel bits the list knows) is marked as the restart time is, on the label the channel shares
// with the alert phone, and goes back unchanged until the engineer chooses a channel.
TEST_P(GprsPageLink, AnAlertChannelTheListLacksIsMarkedAndGoesBackUnchanged) {
    ASSERT_NO_FATAL_FAILURE(pagetest::CheckUnlistedValue(
        connection, *p.page,
        {"allogic", "C4", "cb1", "lbp1",
         "Устройство хранит канал оповещения с кодом C4: такого значения нет в списке (Номер не "
         "используется, Цифровой канал GSM, SMS, Голосовой звонок); оно записывается обратно без "
         "изменений, пока в списке не выбрано другое",
         "FF"}));
}

TEST_P(GprsPageLink, GprsOnSendsNoOnlineTimeAndAFailedRequestMarksRed) {
    Part<TCheckBox>(*p.page, "cbGPRS")->SetChecked(true);
    connection.Refuse("GAPN");
    connection.Write(*p.page);
    const std::vector<std::string> lines = connection.Lines();
    for (const std::string& line : lines)
        EXPECT_NE(line.rfind("+activegsm", 0), 0u) << line;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "+gprsena00"), lines.end());
    EXPECT_EQ(Part<TLabel>(*p.page, "lbetAccessPoint")->Font()->Color(), clRed);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbetLoginGPRS")->Font()->Color(), clBlue);
}

// An empty text of the page goes only where the result is what the field shows: an empty alert
// phone read and written back sends nothing and the unit holds it empty still; one the operator
// cleared, or the unit's number changed after the connection ended, is refused, red and told,
// and the unit keeps its own (no form of the keyword empties it). Before, each went as one blank,
// which the unit keeps as a blank.
TEST_P(GprsPageLink, AnEmptyTextGoesOnlyWhereTheUnitHoldsItEmpty) {
    const auto lines = [this](const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : connection.Lines())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    };
    const auto colour = [this](const char* label) {
        return Part<TLabel>(*p.page, label)->Font()->Color();
    };
    connection.Sim().SetValue("alphon0", "");
    connection.Read(*p.page);
    ASSERT_EQ(p.Text("etPhone1"), "");
    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    EXPECT_TRUE(lines("+alphon").empty());
    EXPECT_EQ(connection.Sim().Value("alphon0"), "");
    EXPECT_EQ(lines("+allogic").size(), 1u);
    EXPECT_NE(colour("lbp1"), clRed);
    EXPECT_EQ(colour("lbetLoginGPRS"), clBlue);

    // Cleared by the operator: refused, and the unit keeps its user name.
    const std::string name = connection.Sim().Value("gprsname");
    ASSERT_FALSE(name.empty());
    p.Type("etLoginGPRS", "");
    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    EXPECT_TRUE(lines("+gprsname").empty());
    EXPECT_EQ(connection.Sim().Value("gprsname"), name);
    EXPECT_EQ(colour("lbetLoginGPRS"), clRed);
    EXPECT_EQ(Part<TLabel>(*p.page, "lbetLoginGPRS")->Hint(),
              "Поле \"Имя пользователя GPRS\" не может быть пустым: значение не передано");

    // The connection ended and the unit's number changed meanwhile: the empty field is the
    // engineer's, and the unit's number stays.
    p.page->ClearMarks();
    p.page->ReleaseUnitValues();
    connection.Sim().SetValue("alphon0", "+79160000000");
    connection.Sim().ClearRecords();
    connection.Write(*p.page);
    EXPECT_TRUE(lines("+alphon").empty());
    EXPECT_EQ(connection.Sim().Value("alphon0"), "+79160000000");
    EXPECT_EQ(colour("lbp1"), clRed);
}

INSTANTIATE_TEST_SUITE_P(Links, GprsPageLink, ::testing::Values(lkCable, lkModem));

} // namespace
