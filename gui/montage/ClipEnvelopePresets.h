#pragma once

class TAudioClipEnvelopeConfig;

// The capture step before a clip fade or envelope preset is saved: the
// active montage's focused clip gives its fade-in, fade-out or envelope (by
// the preset's kind) and the fade length in milliseconds ("tim"; 0 for an
// envelope). False abandons the save: no active montage or focused clip, a
// clip without that fade (the command has told the user), or a preset of no
// kind. Main thread.
bool CaptureClipEnvelopePreset(TAudioClipEnvelopeConfig& preset);
