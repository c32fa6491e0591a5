/*
 * Implements the language dispatcher and its test-mode settings. Linking a localiser adds it to
 * localisers_, subscribes to its free notification and copies the languages and names into it; at
 * run time it also loads the dispatcher's file into it. Notification and UnlinkLocaliser take a
 * localiser out again. The language setters keep activeLanguage_, numOfLanguages_, langNames_ and
 * language_ in step and forward each change to every linked localiser. A change to TTestModeInfo
 * reaches the localisers through TestModeChanged, and TestModeText distorts texts by kind, padding
 * them by measured width for tmkExpandWidth.
 */
#include "i18n/lang/LocLangDispatcher.h"

#include "i18n/lang/LPBFileManager.h"
#include "i18n/lang/LocCustomLang.h"
#include "i18n/lang/LocErrors.h"
#include "i18n/lang/LocFileText.h"
#include "i18n/lang/LocTemporary.h"
#include "i18n/text/LocText.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// Upper-cases byte by byte as Windows-1251, so the length never changes, which ExpandWidth relies
// on for its insert positions.
std::string UpperCp1251(std::string text) {
    for (char& c : text)
        c = static_cast<char>(Cp1251UpperChar(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// --- TTestModeInfo
// --------------------------------------------------------------------------------

void TTestModeInfo::DeclareProperties(TPropertyList& p) {
    using T = TTestModeInfo;
    p.Add("Active", &T::Active, &T::SetActive).Default(false);
    p.Add("Kind", &T::Kind, &T::SetKind).Default(tmkExpandWidth);
    p.Add("ExpandWidthPercent", &T::ExpandWidthPercent, &T::SetExpandWidthPercent).Default(100);
    p.Add("ExpandCharsPercent", &T::ExpandCharsPercent, &T::SetExpandCharsPercent).Default(100);
    p.Add("PaddingChar", &T::PaddingChar, &T::SetPaddingChar).Default('*');
}

// Copies through the setters, so the destination's OnChange fires once for each setting that
// differs. Any other destination type goes to the base class.
void TTestModeInfo::AssignTo(TPersistent* dest) {
    auto* other = dynamic_cast<TTestModeInfo*>(dest);
    if (other == nullptr) {
        TPersistent::AssignTo(dest);
        return;
    }
    other->SetActive(active_);
    other->SetKind(kind_);
    other->SetExpandWidthPercent(expandWidthPercent_);
    other->SetExpandCharsPercent(expandCharsPercent_);
    other->SetPaddingChar(paddingChar_);
}

// --- TLocLangDispatcher: life and links
// ---------------------------------------------------------------

TLocLangDispatcher::TLocLangDispatcher(TComponent* owner)
    : TComponent(owner), testModeInfo_(std::make_unique<TTestModeInfo>()) {
    // Starts with one name, matching numOfLanguages_ = 1.
    langNames_.Add("Language N1");
    testModeInfo_->OnChange = [this] { TestModeChanged(); };
}

void TLocLangDispatcher::TestModeChanged() {
    for (TLocCustomLang* localiser : localisers_)
        localiser->UpdateResourceStrings();
}

// Each localiser is popped before it is detached. If clearing its link comes back through
// UnlinkLocaliser, the find there fails and nothing is erased twice. The link is cleared only when
// the localiser still points at this dispatcher.
TLocLangDispatcher::~TLocLangDispatcher() {
    while (!localisers_.empty()) {
        TLocCustomLang* localiser = localisers_.back();
        localisers_.pop_back();
        localiser->RemoveFreeNotification(this);
        if (localiser->LangDispatcher() == this)
            localiser->SetLangDispatcher(nullptr);
    }
}

void TLocLangDispatcher::DeclareProperties(TPropertyList& p) {
    using D = TLocLangDispatcher;
    p.Add("ActiveLanguage", &D::ActiveLanguage, &D::SetActiveLanguage).Default(1);
    p.Add("NumOfLanguages", &D::NumOfLanguages, &D::SetNumOfLanguages).Default(1);
    // An emptied list is written as one, before the Language it allows: left out, the list came
    // back with its one name and refused that Language, and the description did not load.
    p.Add("LangNames", &D::LangNames, &D::SetLangNames).NoDefaultValue();
    p.Add("Language", &D::Language, &D::SetLanguage);
    p.Add("FileName", &D::FileName, &D::SetFileName);
    p.Add("TestModeInfo", &D::TestModeInfo, &D::SetTestModeInfo);
    p.Add("UseDefaultLanguage", &D::UseDefaultLanguage, &D::SetUseDefaultLanguage).Default(false);
    p.Add("DefaultLanguage", &D::DefaultLanguage, &D::SetDefaultLanguage).Default(1);
    p.Add("OnLinkToDispatcher", &D::OnLinkToDispatcher);
    p.Add("OnLanguageChanging", &D::OnLanguageChanging);
    p.Add("OnLanguageChanged", &D::OnLanguageChanged);
}

void TLocLangDispatcher::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // A localiser on its way out is only compared, never called.
    auto it = std::find(localisers_.begin(), localisers_.end(), component);
    if (it != localisers_.end())
        localisers_.erase(it);
}

// During loading SetActiveLanguage skips its range check, so this clamp is where the value is
// brought into range. For example, a stored 3 with 2 languages becomes 2.
void TLocLangDispatcher::Loaded() {
    TComponent::Loaded();
    // The stored active language is read before the number of languages.
    activeLanguage_ = std::clamp(activeLanguage_, 1, numOfLanguages_);
}

// Null and already linked localisers are ignored. The dispatcher subscribes to the localiser's
// free notification before it copies anything into it. At run time OnLinkToDispatcher runs before
// LoadFileInto reads fileName_, so the handler can still change the file.
void TLocLangDispatcher::LinkLocaliser(TLocCustomLang* localiser) {
    if (localiser == nullptr ||
        std::find(localisers_.begin(), localisers_.end(), localiser) != localisers_.end())
        return;
    localisers_.push_back(localiser);
    localiser->FreeNotification(this);
    localiser->SetNumOfLanguages(numOfLanguages_);
    // The names go straight into the localiser's list as text, without its SetLangNames.
    localiser->langNames_.SetText(langNames_.Text());
    localiser->language_ = language_;
    if (ComponentState().Contains(csDesigning) || localiser->IsDesigning()) {
        localiser->SetActiveLanguage(activeLanguage_);
    } else {
        if (OnLinkToDispatcher)
            OnLinkToDispatcher(this, localiser);
        LoadFileInto(localiser);
    }
    localiser->UpdateCharSets();
}

// A name not found as given is retried expanded. If it is still empty or missing, the localiser
// only switches to the active language. Otherwise the index is set on the field, without
// switching, before the file is loaded.
void TLocLangDispatcher::LoadFileInto(TLocCustomLang* localiser) {
    std::string file = fileName_;
    if (!file.empty() && !FileExists(file))
        file = ExpandFileName(file);
    if (file.empty() || !FileExists(file)) {
        localiser->SetActiveLanguage(activeLanguage_);
        return;
    }
    localiser->activeLanguage_ = activeLanguage_;
    if (IsProjectFileName(file)) {
        // Created on the first project-file link and kept for later links.
        if (!projectFiles_)
            projectFiles_ = std::make_unique<TLPBFileManager>();
        localiser->LoadFromProjectFile(file);
    } else {
        localiser->LoadAllFromFile(file, true);
    }
    // The file decides the languages: the dispatcher takes its names and count back from the
    // localiser it just loaded.
    langNames_.Assign(*localiser->LangNames());
    numOfLanguages_ = localiser->NumOfLanguages();
}

TLocCustomLang* TLocLangDispatcher::CharSetSourceFor(const TLocCustomLang* localiser) const {
    TLocCustomLang* source = nullptr;
    for (TLocCustomLang* other : localisers_)
        if (other != localiser && dynamic_cast<TCustomForm*>(other->Owner()) != nullptr)
            source = other;
    return source;
}

// Only the dispatcher's side is undone; the localiser's own link is left as it is.
void TLocLangDispatcher::UnlinkLocaliser(TLocCustomLang* localiser) {
    auto it = std::find(localisers_.begin(), localisers_.end(), localiser);
    if (it == localisers_.end())
        return;
    localisers_.erase(it);
    localiser->RemoveFreeNotification(this);
}

// --- Languages
// ---------------------------------------------------------------------------------------

void TLocLangDispatcher::SetActiveLanguage(int value) {
    if (value == activeLanguage_)
        return;
    const bool loading = ComponentState().Contains(csLoading);
    // An active language outside the languages is refused before anything is asked or
    // switched, so that the dispatcher and its localisers never disagree.
    if (!loading && (value < 1 || value > numOfLanguages_))
        throw ELanguageError(
            Format("%d - is not a valid property value!\rValue must be within [1..%d]!",
                   {value, numOfLanguages_}));
    // The dispatcher's handler asks first, then each localiser's handler in link order. The first
    // refusal returns before any state has changed.
    bool allow = true;
    if (OnLanguageChanging) {
        OnLanguageChanging(this, value, allow);
        if (!allow)
            return;
    }
    for (TLocCustomLang* localiser : localisers_)
        if (localiser->OnLanguageChanging) {
            localiser->OnLanguageChanging(localiser, value, allow);
            if (!allow)
                return;
        }
    activeLanguage_ = value;
    // DispatcherSwitching is held true by `switching` while each localiser switches, so the
    // localiser can tell this call from a direct one.
    for (TLocCustomLang* localiser : localisers_) {
        TTemporary<bool> switching(localiser->DispatcherSwitching, true);
        localiser->SetActiveLanguage(value);
    }
    // Outside loading, the name follows the index only when it exists: value 3 with two names
    // leaves language_ unchanged. While loading, the stored Language supplies the name.
    if (!loading && langNames_.Count() >= value)
        language_ = langNames_.Get(value - 1);
    if (OnLanguageChanged)
        OnLanguageChanged(this);
}

// Pads or trims the names to the count. Going from 2 to 4 adds "Language N3" and "Language N4",
// each numbered by the count plus 1.
void TLocLangDispatcher::SetNumOfLanguages(int value) {
    CheckNumOfLanguages(value);
    numOfLanguages_ = value;
    while (langNames_.Count() < value)
        langNames_.Add("Language N" + IntToStr(langNames_.Count() + 1));
    while (langNames_.Count() > value)
        langNames_.Delete(langNames_.Count() - 1);
    // Kept on a language it no longer has, the dispatcher would name a deleted line and report
    // another language than its localisers, which keep theirs within their languages.
    if (activeLanguage_ > value) {
        activeLanguage_ = value;
        language_ = langNames_.Get(value - 1);
    }
    for (TLocCustomLang* localiser : localisers_)
        localiser->SetNumOfLanguages(value);
}

// Null and the dispatcher's own list are ignored. The last line sets the count from the list, at
// least 1: an empty list gives 1 language, and SetNumOfLanguages then adds "Language N1" back.
void TLocLangDispatcher::SetLangNames(TStrings* value) {
    if (value == nullptr || value == &langNames_)
        return;
    langNames_.Assign(*value);
    if (activeLanguage_ - 1 < langNames_.Count())
        language_ = langNames_.Get(activeLanguage_ - 1);
    for (TLocCustomLang* localiser : localisers_) {
        localiser->SetLangNames(&langNames_);
        localiser->SetLanguage(language_);
    }
    SetNumOfLanguages(std::max(1, langNames_.Count()));
}

// An unknown name is refused only while names exist. With an empty list any name is taken and
// nothing switches. While loading only the name is kept, and the index stays as stored.
void TLocLangDispatcher::SetLanguage(const std::string& value) {
    if (value == language_)
        return;
    const int at = IndexOfLanguage(langNames_, value);
    if (at < 0 && langNames_.Count() > 0)
        throw ELanguageError("Language name shall be included in LangNames property!");
    language_ = value;
    if (!ComponentState().Contains(csLoading) && langNames_.Count() > 0)
        SetActiveLanguage(at + 1);
}

// A value out of range or unchanged is ignored silently, whereas SetActiveLanguage raises an
// error.
void TLocLangDispatcher::SetDefaultLanguage(int value) {
    if (value < 1 || value > numOfLanguages_ || value == defaultLanguage_)
        return;
    defaultLanguage_ = value;
    for (TLocCustomLang* localiser : localisers_)
        localiser->SetDefaultLanguage(value);
}

void TLocLangDispatcher::SetUseDefaultLanguage(bool value) {
    if (value == useDefaultLanguage_)
        return;
    useDefaultLanguage_ = value;
    for (TLocCustomLang* localiser : localisers_)
        localiser->SetUseDefaultLanguage(value);
}

// Copies the settings into the owned object. The argument stays with the caller, and null or the
// owned object itself is ignored.
void TLocLangDispatcher::SetTestModeInfo(TTestModeInfo* value) {
    if (value != nullptr && value != testModeInfo_.get())
        testModeInfo_->Assign(value);
}

// --- Test mode
// ---------------------------------------------------------------------------------------

bool TLocLangDispatcher::TestModeText(const std::string& text, std::string& distorted) {
    // When test mode is off, distorted is left untouched.
    if (!testModeInfo_->Active())
        return false;
    switch (testModeInfo_->Kind()) {
    case tmkExpandWidth:
        distorted = ExpandWidth(text);
        break;
    case tmkFlipCase:
        distorted = FlipCase(text);
        break;
    case tmkExpandChars:
        distorted =
            ExpandChars(text, testModeInfo_->PaddingChar(), testModeInfo_->ExpandCharsPercent());
        break;
    }
    return true;
}

// Field 0 is skipped and field 1 is read; an empty field comes back as it is, never distorted.
std::string TLocLangDispatcher::TestModeLanguage1Text(const std::string& line, char delimiter) {
    const std::string text = GetField(line, delimiter, 1);
    std::string distorted;
    if (!text.empty() && TestModeText(text, distorted))
        return distorted;
    return text;
}

// The 1×1 bitmap and its font are made on the first call and reused. The bytes are converted to
// UTF-8 before measuring.
int64_t TLocLangDispatcher::MeasureTestText(const std::string& text) {
    if (!measure_) {
        measure_ = std::make_unique<TBitmap>();
        measure_->SetSize(1, 1);
        measure_->Canvas()->Font()->SetName("Tahoma");
        measure_->Canvas()->Font()->SetSize(8);
    }
    return measure_->Canvas()->TextWidth(Cp1251ToUtf8(text));
}

// The target comes from the original text's width and the fill from the upper-cased text: a width
// of 40 at 100% gives a target of 80.
std::string TLocLangDispatcher::ExpandWidth(const std::string& text) {
    std::string filled = UpperCp1251(text);
    const int64_t width = MeasureTestText(text);
    const int64_t percent = testModeInfo_->ExpandWidthPercent();
    const int64_t target = width + width * percent / 100;
    // Every inserted character must widen the text: a filler that draws nothing (a zero byte,
    // a combining mark) ends the filling instead of looping for ever. The filling also stops
    // after four fillers per character and per hundred percent asked, and after
    // MaxTestModeFill in all, so that a huge percentage cannot hang the program.
    const int64_t length = static_cast<int64_t>(filled.size());
    // For "ABCDE" at 150%: 4 × 5 × (1 + 1) = 40 fillers at most. A negative percentage counts as 0
    // here, and the result never exceeds MaxTestModeFill.
    const int64_t limit =
        std::min<int64_t>(MaxTestModeFill, 4 * length * (1 + std::max<int64_t>(percent, 0) / 100));
    int64_t now = MeasureTestText(filled);
    int64_t position = length;
    // Fillers go into every other gap, walking left from before the last character and wrapping
    // back to the end. For "ABCDE" this gives ABCD*E, then AB*CD*E, then AB*CD**E. An empty text
    // gets a limit of 0 and stays as it is. A one-character text gets its filler in front, because
    // the max keeps the index at 0.
    for (int64_t added = 0; now < target && added < limit; ++added) {
        const size_t at = static_cast<size_t>(std::max<int64_t>(position, 1) - 1);
        filled.insert(at, 1, testModeInfo_->PaddingChar());
        const int64_t wider = MeasureTestText(filled);
        if (wider <= now)
            break;
        now = wider;
        position -= 2;
        if (position <= 1)
            position = static_cast<int64_t>(filled.size()) - 1;
    }
    return filled;
}
