#pragma once
// Positions in the chart message table of the image filters' names and of the captions of their
// options, so that a replaced text shows in the filter lists and editors at once.

#include "chart/draw/ChartMessages.h"

enum TFilterMessage : int {
    msgFilterHeight = 186,
    msgFilterAntialias = 279,
    msgFilterPercent = 280,
    msgFilterSmooth = 281,
    msgFilterBlur = 282,
    msgFilterWidth = 283,
    msgFilterResize = 284,
    msgFilterLeft = 285,
    msgFilterTop = 286,
    msgFilterCrop = 287,
    msgFilterInvert = 288,
    msgFilterGrayScale = 289,
    msgFilterMosaic = 290,
    msgFilterFlip = 291,
    msgFilterReverse = 292,
    msgFilterBrightness = 293,
    msgFilterColor = 294,
    msgFilterHueLumSat = 295,
    msgFilterSharpen = 296,
    msgFilterGammaCorrection = 297,
    msgFilterEmboss = 298,
    msgFilterContrast = 299,
    msgFilterRotate = 300,
    msgFilterBack = 301,
    msgFilterAutosize = 302,
    msgFilterMirror = 303,
    msgFilterColumns = 304,
    msgFilterRows = 305,
    msgFilterTile = 306,
    msgFilterBevel = 307,
    msgFilterZoom = 308,
};
