/*
 * Before each drawing call the held image refreshes the surface; afterwards it takes the drawing
 * back.
 */
#include "spreadsheet/png/PngImageCanvas.h"

#include "spreadsheet/png/PngPicture.h"

void TPngImageCanvas::Changing() {
    image_.PrepareImageCanvas();
    TCanvas::Changing();
}

void TPngImageCanvas::Changed() {
    image_.TakeImageCanvasDrawing();
    TCanvas::Changed();
}
