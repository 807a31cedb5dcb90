#pragma once
// The controls of the stretch engine that the time-stretching and the
// pitch-correction dialogs share: the engine list, its modes and quality,
// and the rhythm accuracy and "Audio Quantize" that only the engine of
// value 0 knows.
class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;
class TDecimalNumberEditControl;

// With a mode combo: the six modes (200 to 205) with their help text; with
// a quality combo: "Quick Process" (0) and "Standard Quality" (1). Appends,
// with the combos' signals blocked.
void FillStretchModeCombos(QComboBox* mode, QComboBox* quality);

// The engine list: its single entry "ZTX processor" (1).
void FillStretchEngineCombo(QComboBox* engine);

// A new engine: the quality list again (its index kept where it can be),
// and the rhythm accuracy and the quantize box shown only for engine 0.
void NewSelectedStretchEngine(const QComboBox& engine, QComboBox& quality, QLabel& rhythmLabel,
                              QWidget& rhythmAccuracy, QCheckBox& quantize);
// The rhythm accuracy is seen only for engine 0, and used only above the
// quick quality.
void EnableStretchRhythmAccuracy(const QComboBox& engine, const QComboBox& quality, QLabel& rhythmLabel,
                                 QWidget& rhythmAccuracy);
