/*
 * Holds the localiser's fixed name tables, each built once in a function-local static on its first
 * call and then returned by reference. Kind names come from the type information of TStringsType.
 * Dialog words come from a literal table whose first BasicDialogWordCount entries get their
 * default texts from the platform's message-dialog captions and buttons. Dialog keys are derived
 * from that table by dropping "&". The index lookups offered here go through std::array::at or
 * std::vector::at, so an index outside a table throws std::out_of_range.
 */
#include "i18n/lang/LocNames.h"

#include "i18n/text/LocCharSets.h"
#include "platform/forms/Dialogs.h"

#include <algorithm>

const std::string& StringsTypeName(int kind) {
    // The names are read once from TStringsType's type info, in ordinal order, so kind is taken as
    // an ordinal of that enum.
    static const std::vector<std::string> names = [] {
        const TTypeInfo* info = Q4TypeInfo(static_cast<TStringsType*>(nullptr));
        return info->Names;
    }();
    return names.at(static_cast<size_t>(kind));
}

std::string StringsTypeListName(int kind) {
    // Drops the two-character "st" prefix: "stListView_TreeView_Items" gives
    // "ListView_TreeView_Items".
    return StringsTypeName(kind).substr(2);
}

const std::array<const char*, DialogWordCount>& DialogWords() {
    static const std::array<const char*, DialogWordCount> words = {{
        "Warning",
        "Error",
        "Information",
        "Confirm",
        "&Yes",
        "&No",
        "OK",
        "Cancel",
        "&Abort",
        "&Retry",
        "&Ignore",
        "&All",
        "N&o To All",
        "Y&es To All",
        "&Help",
        "&Open",
        "Look &in:",
        "File &name:",
        "Files of &type:",
        "&Read-only",
        "&Save",
        "&Drives:",
        "Save &in:",
        "Save as &type:",
        "&Basic colors:",
        "&Custom colors:",
        "&Define Custom Colors >>",
        "Color",
        "|S&olid",
        "Hu&e:",
        "&Sat:",
        "&Lum:",
        "&Red:",
        "&Green:",
        "Bl&ue:",
        "&Add to Custom Colors",
        "&Font:",
        "Font st&yle:",
        "Si&ze:",
        "&Color:",
        "&Apply",
        "Effects",
        "Stri&keout",
        "&Underline",
        "Sample",
        "Sc&ript:",
        "Printer",
        "&Name:",
        "&Properties",
        "Status:",
        "Type:",
        "Where:",
        "Comment:",
        "Paper",
        "&Source:",
        "Orientation",
        "P&ortrait",
        "L&andscape",
        "Print to f&ile",
        "Print",
        "Pa&ges",
        "&Selection",
        "&from:",
        "&to:",
        "Copies",
        "Number of &copies:",
        "C&ollate",
        "Fi&nd what:",
        "Match &whole words only",
        "Match &case",
        "Direction",
        "&Up",
        "&Down",
        "&Find Next",
        "&Replace",
        "Replace &All",
        "Re&place with:",
        "Picture:",
        "Preview",
        "New Folder",
        "Folder:",
        "(None)",
        "Close",
        "Network",
        "Print Setup",
        "Find",
    }};
    return words;
}

const std::string& DialogWordDefaultText(int index) {
    // Built on the first call, so the platform texts are the ones in effect at that moment.
    static const std::array<std::string, DialogWordCount> texts = [] {
        // The message dialogs' captions of the four dialog types, then their buttons, in the
        // order of the basic words.
        const std::array<std::string, BasicDialogWordCount> platform = {
            MsgDlgCaptionText(mtWarning),     MsgDlgCaptionText(mtError),
            MsgDlgCaptionText(mtInformation), MsgDlgCaptionText(mtConfirmation),
            MsgDlgButtonText(mbYes),          MsgDlgButtonText(mbNo),
            MsgDlgButtonText(mbOK),           MsgDlgButtonText(mbCancel),
            MsgDlgButtonText(mbAbort),        MsgDlgButtonText(mbRetry),
            MsgDlgButtonText(mbIgnore),       MsgDlgButtonText(mbAll),
            MsgDlgButtonText(mbNoToAll),      MsgDlgButtonText(mbYesToAll),
            MsgDlgButtonText(mbHelp)};
        std::array<std::string, DialogWordCount> all;
        // Basic words take the platform text converted from UTF-8 with DEFAULT_CHARSET. Later
        // words take the literal word, "&" included, so the default text of index 15 is "&Open".
        for (int i = 0; i < DialogWordCount; ++i)
            all[static_cast<size_t>(i)] =
                i < BasicDialogWordCount
                    ? Utf8ToAnsiByCharSet(platform[static_cast<size_t>(i)], DEFAULT_CHARSET)
                    : DialogWords()[static_cast<size_t>(i)];
        return all;
    }();
    return texts.at(static_cast<size_t>(index));
}

std::string DialogWordKey(int index) {
    std::string key = DialogWords().at(static_cast<size_t>(index));
    // Removes every "&" wherever it stands: "N&o To All" gives "No To All" and "|S&olid" gives
    // "|Solid".
    key.erase(std::remove(key.begin(), key.end(), '&'), key.end());
    return key;
}

bool IsExtraDialogWord(const std::string& key) {
    // Keys are rebuilt on each call and compared case-sensitively with those of indices 0 to
    // BasicDialogWordCount − 1, so "Ok" counts as extra while "OK" does not.
    for (int i = 0; i < BasicDialogWordCount; ++i)
        if (DialogWordKey(i) == key)
            return false;
    return true;
}

const std::array<const char*, LocaleItemCount>& LocaleItemNames() {
    static const std::array<const char*, LocaleItemCount> names = {
        "Currency String",   "Thousand Separator", "Decimal Separator", "Date Separator",
        "Short Date Format", "Long Date Format",   "Time Separator",    "Time AM String",
        "Time PM String",    "Short Time Format",  "Long Time Format",  "Short Month Names",
        "Long Month Names",  "Short Day Names",    "Long Day Names"};
    return names;
}

const std::vector<std::string>& DefaultExcludedProperties() {
    // ExcludedPropertiesStored compares against this list entry by entry and in order, so
    // reordering it changes which lists are stored.
    static const std::vector<std::string> names = {"Category",
                                                   "SecondaryShortCuts",
                                                   "HelpKeyword",
                                                   "InitialDir",
                                                   "HelpKeyword",
                                                   "ActivePage",
                                                   "ImeName",
                                                   "DefaultExt",
                                                   "FileName",
                                                   "FieldName",
                                                   "PickList",
                                                   "DisplayFormat",
                                                   "EditMask",
                                                   "KeyList",
                                                   "LookupDisplayFields",
                                                   "DropDownSpecRow",
                                                   "TableName",
                                                   "DatabaseName",
                                                   "IndexName",
                                                   "MasterFields"};
    return names;
}

const std::vector<std::string>& LocaliserClassNames() {
    static const std::vector<std::string> names = {"TLocLang", "TLocLangLinked", "TLocLangRT",
                                                   "TLocLangRTSE", "TLocLangTLV"};
    return names;
}

const std::vector<std::string>& TextAccessRoutineNames() {
    // Each routine name ends with its opening parenthesis, so a match covers the name up to the
    // start of a call's arguments.
    static const std::vector<std::string> names = {"GetText(",  "GetTextOrDefault(",
                                                   "GetTextC(", "GetTextOrDefaultC(",
                                                   "GetTextW(", "GetTextOrDefaultW("};
    return names;
}
