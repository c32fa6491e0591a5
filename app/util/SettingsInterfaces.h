#pragma once
// What a holder of settings offers, one interface a concern: the factory values, a settings
// file, and the preparation for a device read or write. The interfaces carry no identifier
// (they derive from no IInterface and are never asked for by one): every settings page has all
// three, the connect dialog the storage one; the main window calls the operations on the pages
// and the dialog directly.

class TCustomIniFile;

// Sets every setting to its factory value.
class ISettingsDefaults {
public:
    virtual void SetDefaults() = 0;

protected:
    virtual ~ISettingsDefaults() = default;
};

// Saves the settings to a settings file, and loads them from one.
class ISettingsStorage {
public:
    virtual void SaveToIni(TCustomIniFile& ini) = 0;
    virtual void LoadFromIni(TCustomIniFile& ini) = 0;

protected:
    virtual ~ISettingsStorage() = default;
};

// Prepares the settings shown for a read from the unit, and for a write to it.
class ISettingsExchange {
public:
    virtual void PrepareRead() = 0;
    virtual void PrepareWrite() = 0;

protected:
    virtual ~ISettingsExchange() = default;
};
