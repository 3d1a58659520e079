// The main window's layout and paint arithmetic on plain values: the two canvas
// columns for a window width, and where the label and pictures of the canvases
// go. Real values become pixels through toInt32 (truncation toward zero), so
// results may be negative.
#pragma once

#include <QPoint>

namespace glyphnote::MainWindowGeometry {

struct CanvasColumns
{
    int originalWidth = 0;
    int sampleLeft = 0;
    int sampleWidth = 0;
};

// Both canvases take half the width less 26; the sample canvas starts 12 after
// the picture canvas ends.
CanvasColumns canvasColumns(int windowWidth, int originalLeft);

// The picture canvas's label, tw wide, centred on a canvas W wide.
int labelLeft(int canvasWidth, int labelWidth);

// The character picture on the picture canvas (W by H, label line th high):
// centred below the label, never left of 0 or above th.
QPoint originalPicturePosition(int canvasWidth, int canvasHeight, int labelHeight, int pictureWidth,
                               int pictureHeight);

// The sample on the sample canvas: centred, unclamped (negative when larger).
QPoint samplePicturePosition(int canvasWidth, int canvasHeight, int pictureWidth, int pictureHeight);

} // namespace glyphnote::MainWindowGeometry
