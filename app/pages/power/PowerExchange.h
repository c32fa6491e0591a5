#pragma once
// The power page's exchange with the unit, on the worker thread: battery charging, the ignition
// threshold, the supply voltage, and from 503.61 the ignition watch with the alternative periods
// and fix time. One request per setting; its label turns blue or red; a value is shown only when
// its request succeeded.
//
// The supply voltage, the unit's threshold and the alternative periods do not go through the
// output queue: each reaches the page in one step on the user-interface thread (TPowerDisplay).
// A reading writes the voltage text, moves the chart's time window, redraws the threshold line and
// adds the new point, in that order; the page keeps the unit's threshold and periods apart from
// the operator's edits (FormPower.h).

#include "app/pages/HeldValues.h"
#include "app/pages/common/CommonFields.h"

#include <string>
#include <vector>

class TPageLink;

// The page's values as the writer takes them (on the user-interface thread).
struct TPowerValues {
    bool DontCharge = true;
    std::string Threshold = "10,00"; // volts, "," or "."
    bool LookIgn = false;
    TPeriodFields Reporting{"00", "02", "00"};
    TPeriodFields Fix{"00", "01", "00"};
    int ActiveItem = 0; // of the fix time list, -1 for none
    TValueSends Unit;   // what the page holds from the unit
};

// The page's settings (HeldValues.h).
std::vector<TPageSetting> PowerSettings();

// The two alternative periods.
enum class TAltPeriod { Reporting, Fix };

// What a reading changes on the page, run on the user-interface thread.
class TPowerDisplay {
public:
    virtual ~TPowerDisplay() = default;
    // A supply voltage reading, in hundredths of a volt.
    virtual void ShowSupply(int hundredths) = 0;
    // The threshold the unit holds, in hundredths of a volt (possibly outside the track bar's
    // range); true when the page shows it now (not a threshold the operator chose instead), and
    // then holds it from the unit at once, in the same step on the user-interface thread: nothing
    // the engineer does after it (a settings file loaded) can be overtaken by it.
    virtual bool ShowUnitThreshold(int hundredths) = 0;
    // An alternative period the unit holds, in minutes (possibly outside the page's range).
    virtual void ShowUnitPeriod(TAltPeriod period, int minutes) = 0;
};

// The idle poll's reading (and the end of a page read): the supply voltage, and from 503.61 the
// unit's threshold.
void ReadSupplyVoltage(TPageLink& link, TPowerDisplay& display);
void ReadPowerPage(TPageLink& link, TPowerDisplay& display);
// A threshold or a period outside the page's range (a settings file's, the unit's before) is
// refused on its label, as a typed one would be; the rest is written. A value the unit gave
// outside the page's range goes back as it came while its connection lasts (the page keeps it
// marked), and so does every value the unit gave and the operator left; a value not read from
// the unit is not sent (HeldValues.h).
void WritePowerPage(TPageLink& link, const TPowerValues& values);
