#pragma once
// The controls of the stretch engine that the time-stretching and the
// pitch-correction dialogs share: the engine list, its modes and quality,
// and the rhythm accuracy and "Audio Quantize" that only the engine of
// value 0 knows.
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QWidget;
class TDecimalNumberEditControl;

// The engine's controls as the dialogs hold them.
struct TStretchEngineWidgets
{
  QComboBox* engine = nullptr;
  QComboBox* engineMode = nullptr;
  QLabel* labelRhythmAccuracy = nullptr;
  TDecimalNumberEditControl* rhythmAccuracy = nullptr;
  QCheckBox* quantizeStretch = nullptr;
  QCheckBox* useEnvelope = nullptr;
};

// Adds the engine's controls to the layout: the engine list with its one
// engine, the modes, the rhythm accuracy (-5 to 5), "Audio Quantize" and
// the envelope check of that text. The engine list, the modes and the
// envelope check are hidden.
TStretchEngineWidgets AddStretchEngineControls(QWidget* parent, QLayout* layout, const QString& envelopeText);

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
