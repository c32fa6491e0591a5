/*
 * Reads and writes the galleries' integer preferences under one fixed key. ReadGalleryOption is
 * the only read path: the integer and Boolean readers fall back to their default from it.
 * WriteGalleryInteger is the only write path, and Booleans go through it as 1 or 0.
 */
#include "chart/editors/gallerypanel/GallerySettings.h"

#include "platform/rtl/Registry.h"

const char* const GalleryOptionsKey = "SOFTWARE\\Varnok\\Lumvexor Pro\\Editor";

std::optional<int> ReadGalleryOption(const std::string& name) {
    TRegistryIniFile reg("", KEY_READ);
    // The key is opened without creating it, so reading never adds a missing key. A missing key or
    // value gives nullopt, never 0.
    if (!reg.OpenKey(GalleryOptionsKey, false) || !reg.ValueExists("", name))
        return std::nullopt;
    // The value's presence was checked just above, so the 0 default here is not what callers get
    // for a missing value.
    return reg.ReadInteger("", name, 0);
}

int ReadGalleryInteger(const std::string& name, int def) {
    return ReadGalleryOption(name).value_or(def);
}

bool ReadGalleryBoolean(const std::string& name, bool def) {
    const std::optional<int> value = ReadGalleryOption(name);
    return value ? *value != 0 : def;
}

// The key is opened with its default access and created when missing. A registry error is caught
// here, so callers never see a failed write.
void WriteGalleryInteger(const std::string& name, int value) {
    try {
        TRegistryIniFile reg("");
        if (reg.OpenKey(GalleryOptionsKey, true))
            reg.WriteInteger("", name, value);
    } catch (const ERegistryException&) {
        // A store the program may not write keeps the old preference.
    }
}

void WriteGalleryBoolean(const std::string& name, bool value) {
    WriteGalleryInteger(name, value ? 1 : 0);
}
