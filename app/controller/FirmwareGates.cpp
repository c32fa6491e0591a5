/*
 * Decides from shell and build numbers which settings and which update offer a unit gets, and
 * derives its flash type and version from the texts it sends.
 */
#include "app/controller/FirmwareGates.h"

#include "device/FirmwareVersion.h"
#include "device/util/Helpers.h"
#include "platform/rtl/Strings.h"

bool NewerThan(int shell, int build, int n) {
    // Example: 503.60 with n = 55 is newer, 504.10 is always newer, 502.99 never.
    return shell > SupportedShell || (shell == SupportedShell && build > n);
}

bool UpdateDue(int a, int b, int c, int d) {
    constexpr int AlwaysOffered = 88;
    // Example: unit 503.88 against image 503.90 has a == c and b < d, so an update is due; build
    // 88 is due against any other shell too.
    return a < c || (a != c && b == AlwaysOffered) || (a == c && (b < d || b == AlwaysOffered));
}

TUpdateOffer UpdateOfferFor(int a, int b, int c, int d) {
    if (!UpdateDue(a, b, c, d))
        return TUpdateOffer::None;
    // A due unit below build 67 can only have the service menu item disabled; 503.67 itself, or a
    // due unit on an older shell, gets no offer.
    if (b < GateOfferDialog)
        return TUpdateOffer::DisableMenu;
    if (NewerThan(a, b, GateOfferDialog))
        return TUpdateOffer::ShowDialog;
    return TUpdateOffer::None;
}

bool ServiceFlashingAllowed(const TUnitFirmware& unit) {
    return unit.Build >= GateOfferDialog;
}

std::string FlashTypeOf(const std::string& panelType) {
    const int32_t value = StrToInt("$" + Trim(panelType));
    // Only the low byte of the value is used.
    const std::string bits = ByteToBits(static_cast<uint8_t>(value & 0xFF));
    return bits.substr(2, 3) == "111" ? "AT45DB161D" : "M45PE16";
}

void ReadUnitFirmware(const std::string& versionText, TUnitFirmware& unit) {
    // Reset first, so a parse that raises leaves shell and build at 0.
    unit.Shell = 0;
    unit.Build = 0;
    unit.Variant = false;
    TFirmwareVersion version;
    ParseFirmwareVersion(versionText, version);
    unit.Shell = version.Shell;
    unit.Build = version.Build;
    unit.Variant = version.Tail == "_p";
}
