/*
 * Gives the text names of three enumerations, the palette colours, border styles and fill
 * patterns, so that properties of those types can be written and read by name.
 */
#pragma once
// The names of the workbook's colour indexes, border styles and fill patterns, for the
// published properties of those types (a form description writes and reads them by name).

#include "platform/classes/TypeInfo.h"
#include "spreadsheet/core/XLSPalette.h"
#include "spreadsheet/formats/CellFormat.h"

// 65 colour names. The numbered ones carry their own position in the list (xc24 is the 25th), and
// xcAutomatic comes last. A renamed entry would no longer match text written with the old name.
Q4_ENUM_NAMES(TExcelColor, "xc0", "xc1", "xc2", "xc3", "xc4", "xc5", "xc6", "xc7", "xcBlack",
              "xcWhite", "xcRed", "xcBrightGreen", "xcBlue", "xcYellow", "xcPink", "xcTurquoise",
              "xcDarkRed", "xcGreen", "xcDarkBlue", "xcBrownGreen", "xcViolet", "xcBlueGreen",
              "xcGray25", "xcGray50", "xc24", "xc25", "xc26", "xc27", "xc28", "xc29", "xc30",
              "xc31", "xc32", "xc33", "xc34", "xc35", "xc36", "xc37", "xc38", "xc39", "xcSky",
              "xcPaleTurquois", "xcPaleGreen", "xcLightYellow", "xcPaleSky", "xcRose", "xcLilac",
              "xcLightBrown", "xcDarkSky", "xcDarkTurquois", "xcGrass", "xcGold", "xcLightOrange",
              "xcOrange", "xcDarkBlueGray", "xcGray40", "xcDarkGreenGray", "xcEmerald",
              "xcDarkGreen", "xcOlive", "xcBrown", "xcCherry", "xcIndigo", "xcGray80",
              "xcAutomatic");
// 14 border styles, with cbsNone first.
Q4_ENUM_NAMES(TCellBorderStyle, "cbsNone", "cbsThin", "cbsMedium", "cbsDashed", "cbsDotted",
              "cbsThick", "cbsDouble", "cbsHair", "cbsMediumDashed", "cbsDashDot",
              "cbsMediumDashDot", "cbsDashDotDot", "cbsMediumDashDotDot", "cbsSlantedDashDot");
// 19 fill patterns, with efpNone first and the two fine gray patterns last.
Q4_ENUM_NAMES(TExcelFillPattern, "efpNone", "efpSolid", "efpMediumGray", "efpDarkGray",
              "efpLightGray", "efpDarkHorizontal", "efpDarkVertical", "efpDarkDown", "efpDarkUp",
              "efpDarkGrid", "efpDarkTrellis", "efpLightHorizontal", "efpLightVertical",
              "efpLightDown", "efpLightUp", "efpLightGrid", "efpLightTrellis", "efpGray125",
              "efpGray0625");
