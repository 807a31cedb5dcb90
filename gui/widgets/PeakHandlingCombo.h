#pragma once

class QComboBox;

// The peak-handling choices of the loudness normaliser: "Ignore Peaks" (-1,
// only when asked for) and "Limit Digital Peaks" (0). Selects `value`
// unless it is -1; no signal is emitted.
void FillPeakHandlingCombo(QComboBox* box, int value, bool withIgnore);
