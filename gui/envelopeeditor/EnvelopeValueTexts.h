#pragma once

#include <QString>

// How the envelope editor writes values in the unit of its mode
// (EEnvelopeValueMode): the information text under the mouse and the labels
// of the vertical ruler.

// A percentage with fewer decimals the larger it is, and "%".
QString EnvelopePercentText(double percent);

// The information text for the display value d (-1 ... 1) at a time text;
// range is the scene's value range, scale the vertical ruler's.
QString EnvelopeInfoText(int mode, const QString& time, double d, double range, double scale);

// The ruler's label of step k of n (k counted from the zero line, or from
// the bottom in the one-sided mode); above: on the upper side of the zero
// line.
QString EnvelopeRulerLabel(int mode, int k, int n, double scale, bool above);
