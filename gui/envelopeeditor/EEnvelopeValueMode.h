#pragma once

// What the values of the edited envelopes mean: how the information text and
// the vertical ruler show them, and whether vertical drags scale (level) or
// shift (every other mode) the points.
enum EEnvelopeValueMode : int
{
  kEnvelopeSemitones = 0,
  kEnvelopeLevel = 1,
  kEnvelopePanRatio = 2,
  kEnvelopePercentage = 3,
  kEnvelopeOneSidedPercentage = 4,
};
