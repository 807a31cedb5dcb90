#pragma once
// The repairs of the restoration bundle, on one channel of float samples
// that holds context before the selection, the selection and context after.

// A straight line from the selection's first to its last sample.
void RepairByLinearInterpolation(float* samples, int offset, int length);

// Redraws the selection from autoregressive predictions: forward from the
// context before, backward from the context after, blended across the
// selection. A click in tonal material disappears without a trace of the
// line a plain interpolation leaves. False when there is too little
// context on both sides.
bool RepairByPrediction(float* samples, int frames, int offset, int length, int order);
