#pragma once

#include <QtGlobal>

// The next zoom value of a zoom gesture, in samples per pixel. `mode` is the
// gesture's step size: 0 fine (amount x 0.1), 2 coarse (amount x 5), any
// other value normal.

// The first zoom step strictly beyond `current` in the gesture's direction,
// starting from `candidate`: integers above 1, reciprocals of integers below.
double RoundZoomToStep(bool zoomIn, double candidate, double current);
// One step by a signed amount; a positive amount zooms in, 0 one step out.
double StepZoom(int mode, double current, double amount);
// Never deeper than 32 pixels per sample, never wider than the length
// across the width.
double ClampZoomStep(qint64 length, int width, double spp);
// A vertical zoom factor scaled by the gesture, never below 1/32.
double ScaleZoomFactor(int mode, double current, double amount);
