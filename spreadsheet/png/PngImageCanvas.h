#pragma once
// The canvas of a PNG picture (its ImageCanvas): it draws on the held image. Its surface is the
// image's colours as 32-bit rows, brought up to date from the held pixels before each drawing
// call; after the call every pixel it changed goes back into the held pixels (an indexed image
// takes the nearest entry of its colour table, as a device-independent bitmap of that depth
// would), so that saving, reading pixels and drawing the picture see what was drawn.

#include "platform/graphics/Canvas.h"

class TPngPicture;

class TPngImageCanvas : public TCanvas {
public:
    explicit TPngImageCanvas(TPngPicture& image) : image_(image) {}

protected:
    void Changing() override;
    void Changed() override;

private:
    TPngPicture& image_;
};
