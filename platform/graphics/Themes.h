#pragma once
// The desktop's visual-theme service. Linux has no theme library, so the service is off: every
// caller takes its classic drawing path. Tests switch it on to reach the themed branches; the
// theme colours then come from a small fixed table of our own.

#include "platform/graphics/Color.h"

// Theme classes whose colours the controls ask for.
enum TThemeClass { tcEdit, tcExplorerBar, tcButton, tcRebar, tcComboBox, tcToolbar };

// Theme colour property identifiers.
constexpr int TMT_BORDERCOLOR = 3801;
constexpr int TMT_FILLCOLOR = 3802;
constexpr int TMT_TEXTCOLOR = 3803;
constexpr int TMT_GRADIENTCOLOR1 = 3810;
constexpr int TMT_GRADIENTCOLOR2 = 3811;

// Theme parts the controls draw.
constexpr int EP_EDITTEXT = 1;            // an edit's text area (drawn disabled by popup panels)
constexpr int RP_CHEVRON = 4;             // a rebar band's chevron
constexpr int RP_BACKGROUND = 6;          // a rebar's background
constexpr int CP_DROPDOWNBUTTON = 1;      // a combo box's drop-down button
constexpr int TP_BUTTON = 1;              // a tool-bar button
constexpr int TP_SPLITBUTTON = 3;         // the main part of a split tool-bar button
constexpr int TP_SPLITBUTTONDROPDOWN = 4; // the drop-down part of a split tool-bar button
constexpr int TP_SEPARATOR = 5;           // a tool-bar separator across a row (a vertical line)
constexpr int TP_SEPARATORVERT = 6;       // a tool-bar separator along a column (a horizontal line)

bool ThemeServicesEnabled();
// Forces the service on or off (tests). Returns the previous state.
bool SetThemeServicesEnabled(bool enabled);

// The colour of a theme element's property; false when the service is off or the table has no
// such entry.
bool GetThemeColor(TThemeClass themeClass, int part, int state, int property, TColor& color);
// Replaces a colour of the table, as another desktop theme would have it (tests), and gives the
// one it replaced; clNone when the table has no such entry (nothing changes then).
TColor SetThemeColor(TThemeClass themeClass, int part, int property, TColor color);
