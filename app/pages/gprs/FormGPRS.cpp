#include "app/pages/gprs/FormGPRS.h"

#include "app/controller/ControllerPageLink.h"
#include "app/controller/PageExchange.h"
#include "app/pages/MaskedNumber.h"
#include "app/pages/PagePart.h"
#include "app/pages/PagePictures.h"
#include "app/pages/PageValues.h"
#include "app/pages/RangeMark.h"
#include "app/pages/gprs/GprsFields.h"
#include "controls/containers/ContainerControls.h"
#include "device/util/InputController.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComboBoxEx.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Registration.h"

TformGPRS::TformGPRS(TComponent* owner) : TformIncl(owner) {}

TformGPRS::~TformGPRS() {
    if (auto* alerts = dynamic_cast<TComboBoxEx*>(FindComponent("cb1")))
        alerts->SetImages(nullptr);
}

void TformGPRS::Loaded() {
    TformIncl::Loaded();
    // The page base's description comes first and has no alert list yet. The description gives
    // each item its picture's index, in this order.
    auto* alerts = dynamic_cast<TComboBoxEx*>(FindComponent("cb1"));
    if (alerts == nullptr || alertImages_)
        return;
    DeclareSettings(GprsSettings());
    // The unit may hold a restart time or an alert channel code its list has no item for.
    DeclareListSetting("timegpres", HexMinutesWords,
                       [this] { return RestartTimeListText(restartFirst_); });
    DeclareListSetting("allogic", AlertChannelHeldWords);
    alertImages_ = MakePageImageList(16, {"ALERT_NONE", "ALERT_DATA", "ALERT_SMS", "ALERT_VOICE"});
    alerts->SetImages(alertImages_.get());
}

void TformGPRS::DeclareMethods(TMethodTable& m) {
    m.Add("cbGPRSClick", &TformGPRS::cbGPRSClick);
    m.Add("etPortKeyPress", &TformGPRS::etPortKeyPress);
    m.Add("meGPRSTimeExit", &TformGPRS::meGPRSTimeExit);
}

void TformGPRS::BoldSwitchLabel() {
    PagePart<TLabel>(*this, "lbGPRS")->Font()->SetStyle({fsBold});
}

void TformGPRS::PrepareRead() {
    TformIncl::PrepareRead();
    PagePart<TComboBox>(*this, "cbMRst")->SetItemIndex(0);
    BoldSwitchLabel();
}

void TformGPRS::PrepareWrite() {
    TformIncl::PrepareWrite();
    BoldSwitchLabel();
    // An online time still being typed in goes as it would once left; its label then shows the
    // write's outcome. One the unit gave stays as it is.
    if (PagePart<TCustomMaskEdit>(*this, "meGPRSTime")->Modified())
        SettleOnlineTime(false);
    MarkRanges();
}

void TformGPRS::SetDefaults() {
    TformIncl::SetDefaults();
    PagePart<TComboBox>(*this, "cbMRst")->SetItemIndex(0);
}

void TformGPRS::ClearMarks() {
    TformIncl::ClearMarks();
    MarkRanges();
}

void TformGPRS::MarkRanges() {
    // A mark whose value is inside its range now goes; a refusal's reason stays till the next
    // write, and a value brought into its range is told while the field shows it.
    const auto mark = [this](const std::string& label, bool outside, const std::string& range) {
        auto* control = PagePart<TControl>(*this, label);
        if (outside)
            MarkOutOfRange(*control, range);
        else
            ClearOutOfRangeMark(*control);
    };
    // The online time counts only while GPRS is off.
    auto* time = PagePart<TCustomMaskEdit>(*this, "meGPRSTime");
    const int seconds = MaskedNumber(time->GetText());
    mark("lbGPRSTime",
         !NotReadSetting("activegsm") && !time->Modified() &&
             !PagePart<TCustomCheckBox>(*this, "cbGPRS")->Checked() &&
             (seconds < MinOnlineSeconds || seconds > MaxOnlineSeconds),
         OnlineTimeRangeText());
    // The port's edit takes digits only as typed; a file's may hold anything.
    const std::string port = PagePart<TCustomEdit>(*this, "etPort")->GetText();
    MarkWholeNumber(*PagePart<TControl>(*this, "lbetPort"), port,
                    DecimalIn(port, 0, MaxServerPort).has_value(), 0, MaxServerPort,
                    NotReadSetting("IPport"));
    // A text longer than its field (a settings file's) under its own label; the alert phone's
    // label is its channel's too. The port has its range above.
    for (const TPageSetting& setting : Held().Settings())
        for (const std::string& control : setting.Controls()) {
            const auto* edit = dynamic_cast<const TEdit*>(FindComponent(control));
            if (edit == nullptr || edit->MaxLength() <= 0 || setting.Keyword == "IPport")
                continue;
            mark(setting.LabelOf(control),
                 !NotReadSetting(setting.Keyword) &&
                     EditLength(edit->GetText()) > static_cast<size_t>(edit->MaxLength()),
                 "не длиннее " + CountWords(edit->MaxLength(), "символа", "символов", "символов"));
        }
}

void TformGPRS::LoadFromIni(TCustomIniFile& ini) {
    // The file's port and texts stand as it gives them, marked when outside their ranges
    // (MarkRanges, below); its online time goes through the field's own check, unless the file
    // records it as not read or gives what the unit holds.
    TformIncl::LoadFromIni(ini);
    if (!FileRecordsNotRead(ini, "activegsm") && !UnitUntouched("activegsm")) {
        const std::string given = PagePart<TCustomMaskEdit>(*this, "meGPRSTime")->GetText();
        if (SettleOnlineTime(false))
            NoteBroughtIntoRange("meGPRSTime", given,
                                 PagePart<TCustomMaskEdit>(*this, "meGPRSTime")->GetText(),
                                 OnlineTimeRangeText());
    }
    // A file the engineer loads without the key keeps the list the page has (its own files never
    // hold the key: their item is of the list the page showed when they were saved).
    bool shortList = restartFirst_ == RestartTimeShortFirst;
    bool fiveGiven = false;
    try {
        if (LoadKind() == TIniLoad::Start || ini.ValueExists("Minutes", "Five")) {
            shortList = ini.ReadString("Minutes", "Five", "0") == "1";
            fiveGiven = shortList;
        }
    } catch (const std::exception&) {
        shortList = false; // a file that cannot be read keeps the usual list
    }
    // The list and its offset change together, whichever list the page held before: an item
    // always means the minutes it names.
    auto* restart = PagePart<TComboBox>(*this, "cbMRst");
    const int loaded = restart->ItemIndex();
    const int first = shortList ? RestartTimeShortFirst : RestartTimeDefaultFirst;
    if (first != restartFirst_ || restart->Items()->Count() != RestartTimeLast - first + 1) {
        restart->Items()->Clear();
        for (const std::string& item : RestartTimeItems(first))
            restart->Items()->Add(item);
        restartFirst_ = first;
    }
    // "Five=1" starts the short list at its first item; otherwise the list keeps the index the
    // file gave, and an index past its end leaves it with nothing chosen.
    const int items = restart->Items()->Count();
    restart->SetItemIndex(fiveGiven ? 0 : loaded < items ? loaded : -1);
    if (!fiveGiven && loaded >= items)
        NoteNotInList("cbMRst", loaded, items);
    MarkRanges();
}

TGprsValues TformGPRS::Values() {
    const auto text = [this](const char* name) {
        return PagePart<TCustomEdit>(*this, name)->GetText();
    };
    TGprsValues v;
    v.DialNumber = text("etGPRSphone");
    v.AccessPoint = text("etAccessPoint");
    v.UserName = text("etLoginGPRS");
    v.UserPassword = text("etPswdGPRS");
    v.ServerAddress = text("etIp");
    v.ServerPort = text("etPort");
    v.ServerPassword = text("etPswd");
    v.RestartItem = PagePart<TComboBox>(*this, "cbMRst")->ItemIndex();
    v.RestartFirst = restartFirst_;
    v.GprsOn = PagePart<TCustomCheckBox>(*this, "cbGPRS")->Checked();
    v.OnlineTime = text("meGPRSTime");
    v.AlertPhone = text("etPhone1");
    v.AlertItem = PagePart<TCustomComboBox>(*this, "cb1")->ItemIndex();
    v.Unit = UnitSends();
    return v;
}

void TformGPRS::cbGPRSClick(TObject*) {
    PagePart<TControl>(*this, "meGPRSTime")
        ->SetEnabled(!PagePart<TCustomCheckBox>(*this, "cbGPRS")->Checked());
}

void TformGPRS::etPortKeyPress(TObject*, char16_t& key) {
    TInputController::DecimalKeyPress(key);
}

bool TformGPRS::SettleOnlineTime(bool mark) {
    auto* time = PagePart<TCustomMaskEdit>(*this, "meGPRSTime");
    const std::string typed = time->GetText();
    const std::string clamped = ClampOnlineTime(typed);
    if (typed != clamped)
        time->SetText(clamped);
    time->SetModified(false);
    const bool broughtIn = MaskedNumber(typed) != MaskedNumber(clamped);
    if (!mark)
        return broughtIn;
    auto* label = PagePart<TControl>(*this, "lbGPRSTime");
    if (broughtIn) {
        // It tells the change while the field shows what it was changed to.
        MarkRange(*label, BroughtIntoRangeWords + OnlineTimeRangeText());
        TieMarkToValue("lbGPRSTime");
    } else {
        ClearRangeMark(*label);
    }
    return broughtIn;
}

void TformGPRS::meGPRSTimeExit(TObject*) {
    if (!ComponentState().Contains(csLoading) &&
        PagePart<TCustomMaskEdit>(*this, "meGPRSTime")->Modified())
        SettleOnlineTime(true);
}

void RegisterGPRSPage() {
    RegisterStdControls();
    RegisterContainerControls();
    RegisterClasses<TformGPRS>();
    RegisterPageExchange("TformGPRS",
                         {[](TController& controller, TformIncl& page) {
                              auto& gprs = dynamic_cast<TformGPRS&>(page);
                              TControllerPageLink link(controller, page);
                              int first = RestartTimeDefaultFirst;
                              link.OnUserInterface([&] { first = gprs.RestartFirst(); });
                              ReadGprsPage(link, first);
                              link.OnUserInterface([&] { gprs.MarkRanges(); });
                          },
                          [](TController& controller, TformIncl& page) {
                              auto& gprs = dynamic_cast<TformGPRS&>(page);
                              TControllerPageLink link(controller, page);
                              TGprsValues values;
                              link.OnUserInterface([&] { values = gprs.Values(); });
                              WriteGprsPage(link, values);
                              link.OnUserInterface([&] { gprs.MarkRanges(); });
                          }});
}
