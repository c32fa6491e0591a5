/*
 * Holds the built-in theme text and hands it out as one shared string whose life is tied to the
 * constants unit. The literal is a view over static storage. InitializeXmlConstantsUnit copies it
 * into an owned string, DefaultThemeText returns a reference to that string or to an empty one,
 * and FinalizeXmlConstantsUnit frees it. The owned string sits in a function-local static reached
 * only through Theme, so the three functions share it, and it is built on first use rather than at
 * program start. Callers must initialize before reading and drop any reference they hold before
 * finalizing.
 */
#include "spreadsheet/tables/DefaultTheme.h"

#include <memory>
#include <string_view>

namespace {

// The theme as a writer of the format emits it: the XML declaration on a line of its own, the
// rest without line breaks.
constexpr std::u16string_view kDefaultTheme =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    u"<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office"
    u" Theme\"><a:themeElements><a:clrScheme name=\"Office\"><a:dk1>"
    u"<a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1><a:lt1>"
    u"<a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1><a:dk2><a:srgbClr val=\"1F497D\"/>"
    u"</a:dk2><a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2><a:accent1><a:srgbClr val=\"4F81BD\"/>"
    u"</a:accent1><a:accent2><a:srgbClr val=\"C0504D\"/></a:accent2><a:accent3>"
    u"<a:srgbClr val=\"9BBB59\"/></a:accent3><a:accent4><a:srgbClr val=\"8064A2\"/></a:accent4>"
    u"<a:accent5><a:srgbClr val=\"4BACC6\"/></a:accent5><a:accent6><a:srgbClr val=\"F79646\"/>"
    u"</a:accent6><a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink><a:folHlink>"
    u"<a:srgbClr val=\"800080\"/></a:folHlink></a:clrScheme><a:fontScheme name=\"Office\">"
    u"<a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>"
    u"<a:font script=\"Jpan\" typeface=\"ＭＳ Ｐゴシック\"/>"
    u"<a:font script=\"Hang\" typeface=\"맑은 고딕\"/>"
    u"<a:font script=\"Hans\" typeface=\"宋体\"/>"
    u"<a:font script=\"Hant\" typeface=\"新細明體\"/>"
    u"<a:font script=\"Arab\" typeface=\"Times New Roman\"/>"
    u"<a:font script=\"Hebr\" typeface=\"Times New Roman\"/>"
    u"<a:font script=\"Thai\" typeface=\"Tahoma\"/><a:font script=\"Ethi\" typeface=\"Nyala\"/>"
    u"<a:font script=\"Beng\" typeface=\"Vrinda\"/><a:font script=\"Gujr\" typeface=\"Shruti\"/>"
    u"<a:font script=\"Khmr\" typeface=\"MoolBoran\"/><a:font script=\"Knda\" typeface=\"Tunga\"/>"
    u"<a:font script=\"Guru\" typeface=\"Raavi\"/><a:font script=\"Cans\" typeface=\"Euphemia\"/>"
    u"<a:font script=\"Cher\" typeface=\"Plantagenet Cherokee\"/>"
    u"<a:font script=\"Yiii\" typeface=\"Microsoft Yi Baiti\"/>"
    u"<a:font script=\"Tibt\" typeface=\"Microsoft Himalaya\"/>"
    u"<a:font script=\"Thaa\" typeface=\"MV Boli\"/><a:font script=\"Deva\" typeface=\"Mangal\"/>"
    u"<a:font script=\"Telu\" typeface=\"Gautami\"/><a:font script=\"Taml\" typeface=\"Latha\"/>"
    u"<a:font script=\"Syrc\" typeface=\"Estrangelo Edessa\"/>"
    u"<a:font script=\"Orya\" typeface=\"Kalinga\"/><a:font script=\"Mlym\" typeface=\"Kartika\"/>"
    u"<a:font script=\"Laoo\" typeface=\"DokChampa\"/>"
    u"<a:font script=\"Sinh\" typeface=\"Iskoola Pota\"/>"
    u"<a:font script=\"Mong\" typeface=\"Mongolian Baiti\"/>"
    u"<a:font script=\"Viet\" typeface=\"Times New Roman\"/>"
    u"<a:font script=\"Uigh\" typeface=\"Microsoft Uighur\"/></a:majorFont><a:minorFont>"
    u"<a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>"
    u"<a:font script=\"Jpan\" typeface=\"ＭＳ Ｐゴシック\"/>"
    u"<a:font script=\"Hang\" typeface=\"맑은 고딕\"/>"
    u"<a:font script=\"Hans\" typeface=\"宋体\"/>"
    u"<a:font script=\"Hant\" typeface=\"新細明體\"/>"
    u"<a:font script=\"Arab\" typeface=\"Arial\"/><a:font script=\"Hebr\" typeface=\"Arial\"/>"
    u"<a:font script=\"Thai\" typeface=\"Tahoma\"/><a:font script=\"Ethi\" typeface=\"Nyala\"/>"
    u"<a:font script=\"Beng\" typeface=\"Vrinda\"/><a:font script=\"Gujr\" typeface=\"Shruti\"/>"
    u"<a:font script=\"Khmr\" typeface=\"DaunPenh\"/><a:font script=\"Knda\" typeface=\"Tunga\"/>"
    u"<a:font script=\"Guru\" typeface=\"Raavi\"/><a:font script=\"Cans\" typeface=\"Euphemia\"/>"
    u"<a:font script=\"Cher\" typeface=\"Plantagenet Cherokee\"/>"
    u"<a:font script=\"Yiii\" typeface=\"Microsoft Yi Baiti\"/>"
    u"<a:font script=\"Tibt\" typeface=\"Microsoft Himalaya\"/>"
    u"<a:font script=\"Thaa\" typeface=\"MV Boli\"/><a:font script=\"Deva\" typeface=\"Mangal\"/>"
    u"<a:font script=\"Telu\" typeface=\"Gautami\"/><a:font script=\"Taml\" typeface=\"Latha\"/>"
    u"<a:font script=\"Syrc\" typeface=\"Estrangelo Edessa\"/>"
    u"<a:font script=\"Orya\" typeface=\"Kalinga\"/><a:font script=\"Mlym\" typeface=\"Kartika\"/>"
    u"<a:font script=\"Laoo\" typeface=\"DokChampa\"/>"
    u"<a:font script=\"Sinh\" typeface=\"Iskoola Pota\"/>"
    u"<a:font script=\"Mong\" typeface=\"Mongolian Baiti\"/>"
    u"<a:font script=\"Viet\" typeface=\"Arial\"/>"
    u"<a:font script=\"Uigh\" typeface=\"Microsoft Uighur\"/></a:minorFont></a:fontScheme>"
    u"<a:fmtScheme name=\"Office\"><a:fillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/>"
    u"</a:solidFill><a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\">"
    u"<a:schemeClr val=\"phClr\"><a:tint val=\"50000\"/><a:satMod val=\"300000\"/></a:schemeClr>"
    u"</a:gs><a:gs pos=\"35000\"><a:schemeClr val=\"phClr\"><a:tint val=\"37000\"/>"
    u"<a:satMod val=\"300000\"/></a:schemeClr></a:gs><a:gs pos=\"100000\">"
    u"<a:schemeClr val=\"phClr\"><a:tint val=\"15000\"/><a:satMod val=\"350000\"/></a:schemeClr>"
    u"</a:gs></a:gsLst><a:lin ang=\"16200000\" scaled=\"1\"/></a:gradFill>"
    u"<a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:schemeClr val=\"phClr\">"
    u"<a:shade val=\"51000\"/><a:satMod val=\"130000\"/></a:schemeClr></a:gs><a:gs pos=\"80000\">"
    u"<a:schemeClr val=\"phClr\"><a:shade val=\"93000\"/><a:satMod val=\"130000\"/></a:schemeClr>"
    u"</a:gs><a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"94000\"/>"
    u"<a:satMod val=\"135000\"/></a:schemeClr></a:gs></a:gsLst>"
    u"<a:lin ang=\"16200000\" scaled=\"0\"/></a:gradFill></a:fillStyleLst><a:lnStyleLst>"
    u"<a:ln w=\"9525\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill>"
    u"<a:schemeClr val=\"phClr\"><a:shade val=\"95000\"/><a:satMod val=\"105000\"/></a:schemeClr>"
    u"</a:solidFill><a:prstDash val=\"solid\"/></a:ln>"
    u"<a:ln w=\"25400\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill>"
    u"<a:schemeClr val=\"phClr\"/></a:solidFill><a:prstDash val=\"solid\"/></a:ln>"
    u"<a:ln w=\"38100\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill>"
    u"<a:schemeClr val=\"phClr\"/></a:solidFill><a:prstDash val=\"solid\"/></a:ln></a:lnStyleLst>"
    u"<a:effectStyleLst><a:effectStyle><a:effectLst>"
    u"<a:outerShdw blurRad=\"40000\" dist=\"20000\" dir=\"5400000\" rotWithShape=\"0\">"
    u"<a:srgbClr val=\"000000\"><a:alpha val=\"38000\"/></a:srgbClr></a:outerShdw></a:effectLst>"
    u"</a:effectStyle><a:effectStyle><a:effectLst>"
    u"<a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    u"<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst>"
    u"</a:effectStyle><a:effectStyle><a:effectLst>"
    u"<a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    u"<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst>"
    u"<a:scene3d><a:camera prst=\"orthographicFront\"><a:rot lat=\"0\" lon=\"0\" rev=\"0\"/>"
    u"</a:camera><a:lightRig rig=\"threePt\" dir=\"t\"><a:rot lat=\"0\" lon=\"0\" rev=\"1200000\"/>"
    u"</a:lightRig></a:scene3d><a:sp3d><a:bevelT w=\"63500\" h=\"25400\"/></a:sp3d></a:effectStyle>"
    u"</a:effectStyleLst><a:bgFillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    u"<a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:schemeClr val=\"phClr\">"
    u"<a:tint val=\"40000\"/><a:satMod val=\"350000\"/></a:schemeClr></a:gs><a:gs pos=\"40000\">"
    u"<a:schemeClr val=\"phClr\"><a:tint val=\"45000\"/><a:shade val=\"99000\"/>"
    u"<a:satMod val=\"350000\"/></a:schemeClr></a:gs><a:gs pos=\"100000\">"
    u"<a:schemeClr val=\"phClr\"><a:shade val=\"20000\"/><a:satMod val=\"255000\"/></a:schemeClr>"
    u"</a:gs></a:gsLst><a:path path=\"circle\">"
    u"<a:fillToRect l=\"50000\" t=\"-80000\" r=\"50000\" b=\"180000\"/></a:path></a:gradFill>"
    u"<a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:schemeClr val=\"phClr\">"
    u"<a:tint val=\"80000\"/><a:satMod val=\"300000\"/></a:schemeClr></a:gs><a:gs pos=\"100000\">"
    u"<a:schemeClr val=\"phClr\"><a:shade val=\"30000\"/><a:satMod val=\"200000\"/></a:schemeClr>"
    u"</a:gs></a:gsLst><a:path path=\"circle\">"
    u"<a:fillToRect l=\"50000\" t=\"50000\" r=\"50000\" b=\"50000\"/></a:path></a:gradFill>"
    u"</a:bgFillStyleLst></a:fmtScheme></a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/>"
    u"</a:theme>";

// The one slot for the owned text. It is returned by reference so that start-up and shut-down can
// replace or free the string in place. Every caller sees the same object because a function-local
// static is created once, on the first call, and C++11 makes that creation thread-safe.
std::unique_ptr<std::u16string>& Theme() {
    // Starts null, stays null until InitializeXmlConstantsUnit runs, and becomes null again after
    // FinalizeXmlConstantsUnit.
    static std::unique_ptr<std::u16string> theme;
    return theme;
}

} // namespace

// Returns a reference, not a copy. It stays valid only until the next initialize or finalize call,
// which replaces or frees the string behind it, so a caller that needs the text longer copies it
// first.
const std::u16string& DefaultThemeText() {
    // A static empty string lets the uninitialized case also return a reference that outlives the
    // call; a local temporary here would dangle.
    static const std::u16string none;
    // Both calls reach the same static slot, so the test and the dereference see the same pointer
    // as long as no initialize or finalize runs between them.
    return Theme() ? *Theme() : none;
}

// Builds a fresh owned copy of the literal. A second call allocates a new string and frees the old
// one, so references obtained earlier from DefaultThemeText no longer point to live text.
void InitializeXmlConstantsUnit() {
    // make_unique copies the characters out of the view. The view points into the literal's static
    // storage, which is never freed.
    Theme() = std::make_unique<std::u16string>(kDefaultTheme);
}

// After this, DefaultThemeText falls back to the empty string. Calling it when nothing was
// initialized only resets a null pointer, which does nothing.
void FinalizeXmlConstantsUnit() {
    Theme().reset();
}
