/*
 * Declares the published properties of the two localiser classes, with their defaults and storage
 * rules, and registers the classes with the class registry. TLocCustomLang declares the general
 * settings. TLocLang adds one property per list kind, reached through lambdas on the kind,
 * together with the language settings and the extended translations. InitLocaliserClasses groups
 * the localiser and dispatcher classes with TControl and registers each class by name only once.
 */
#include "i18n/lang/LocLang.h"

#include "i18n/lang/LocExtendedItems.h"
#include "i18n/lang/LocLangDispatcher.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"
#include "platform/forms/Controls.h"

// Each entry ties a property name to a getter and, where one is given, a setter. Entries without a
// setter, such as IsInheritedOwner or HandleResourceStrings, are bound to the member alone.
void TLocCustomLang::DeclareProperties(TPropertyList& p) {
    using L = TLocCustomLang;
    p.Add("Version", &L::Version, &L::SetVersion);
    p.Add("IsInheritedOwner", &L::IsInheritedOwner).Default(false);
    // An emptied list is written as one: left out, it would come back with the two names.
    p.Add("StringsTypes", &L::StringsTypes, &L::SetStringsTypes).NoDefaultValue();
    p.Add("SmartExcludeProps", &L::SmartExcludeProps, &L::SetSmartExcludeProps);
    p.Add("HandleResourceStrings", &L::HandleResourceStrings).Default(false);
    p.Add("ResourceLanguageIndex", &L::ResourceLanguageIndex, &L::SetResourceLanguageIndex)
        .Default(1);
    p.Add("TranslateExtendedFirst", &L::TranslateExtendedFirst).Default(false);
    p.Add("UseDefaultLanguage", &L::UseDefaultLanguage, &L::SetUseDefaultLanguage).Default(false);
    p.Add("DefaultLanguage", &L::DefaultLanguage, &L::SetDefaultLanguage).Default(1);
    p.Add("AutoSkipEmpties", &L::AutoSkipEmpties, &L::SetAutoSkipEmpties).Default(true);
    p.Add("StoreAsUTF8", &L::StoreAsUTF8, &L::SetStoreAsUTF8).Default(false);
    p.Add("UseTaskMsgDlg", &L::UseTaskMsgDlg).Default(true);
    p.Add("OnLanguageChanging", &L::OnLanguageChanging);
}

void TLocLang::DeclareProperties(TPropertyList& p) {
    using L = TLocCustomLang;
    // The lists travel in "TranslationData", never as properties.
    for (int kind : {stCaptions, stHints, stDisplayLabels, stStrings, stFonts, stMultiLines,
                     stDlgsCaptions, stOtherStrings, stLocales, stCharSets, stCollections}) {
        // The lambdas capture the kind, so all eleven properties share one getter and setter pair,
        // GetStringsOfType and SetListOfType. StringsTypeListName gives each one its own name.
        p.AddFn<L>(
             StringsTypeListName(kind), [kind](L* l) { return l->GetStringsOfType(kind); },
             [kind](L* l, TStrings* v) { l->SetListOfType(kind, v); })
            .Stored(false);
    }
    p.Add("NumOfLanguages", &L::NumOfLanguages, &L::SetNumOfLanguages).Default(1);
    p.Add("ActiveLanguage", &L::ActiveLanguage, &L::SetActiveLanguage).Default(1);
    p.Add("ChangeLocales", &L::ChangeLocales, &L::SetChangeLocales).Default(false);
    p.Add("LangDispatcher", &L::LangDispatcher, &L::SetLangDispatcher);
    p.Add("OnChangeLanguage", &L::OnChangeLanguage);
    p.Add("LangDelim", &L::LangDelim, &L::SetLangDelim).Default(9);
    p.Add("DoNotTranslate", &L::DoNotTranslate, &L::SetDoNotTranslate);
    p.Add("LangNames", &L::LangNames, &L::SetLangNames);
    p.Add("Language", &L::Language, &L::SetLanguage);
    p.Add("TranslateType", &L::TranslateType).Default(ttNoChange);
    p.Add("Options", &L::Options, &L::SetOptions).Default(TLocLangOptions{});
    p.Add("NeedAllDlgs", &L::NeedAllDlgs, &L::SetNeedAllDlgs).Default(false);
    p.Add("ChangingCursor", &L::ChangingCursor).Default(-1);
    p.Add("ExcludedProperties", &L::ExcludedProperties, &L::SetExcludedProperties);
    p.Add("DoRaiseExceptions", &L::DoRaiseExceptions).Default(false);
    // The property is written only when HasExtendedTranslations is true, that is, when the
    // collection holds at least one item.
    p.Add("ExtendedTranslations", &L::ExtendedTranslations, &L::SetExtendedTranslations)
        .Stored(&L::HasExtendedTranslations);
}

// Counts the items of extended_ and so expects extended_ to exist whenever storage asks.
bool TLocCustomLang::HasExtendedTranslations() const {
    return extended_->Count() > 0;
}

void InitLocaliserClasses() {
    // The basic dialog words take their default texts from the message dialogs once, now.
    DialogWordDefaultText(0);
    GroupDescendentsWith(TLocCustomLang::StaticClass(), TControl::StaticClass());
    GroupDescendentsWith(TLocLangDispatcher::StaticClass(), TControl::StaticClass());
    // The lookup by name keeps a second call from registering the class again, and the same holds
    // for the dispatcher below.
    if (GetClass("TLocLang") == nullptr)
        RegisterClass(TLocLang::StaticClass());
    if (GetClass("TLocLangDispatcher") == nullptr)
        RegisterClass(TLocLangDispatcher::StaticClass());
    RegisterClasses<TLocExtendedItem>();
}
