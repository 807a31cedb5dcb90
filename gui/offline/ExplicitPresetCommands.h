#pragma once
// The commands that apply a stored preset of a tool to the active file
// without its dialog ("ActExplicitGain>..." and the others): the preset
// file (relative to the kind's folder) is read, and the tool runs on the
// file's process range and channels. A preset that cannot be read, a
// missing file or a file being processed is reported and changes nothing.
// The display mode is that of the file's view (1: mid/side).
#include <QString>

class QWidget;
class TWave;

void ApplyGainPresetFile(QWidget* parent, TWave* wave, const QString& presetFile, int displayMode);
void ApplyNormalizerPresetFile(QWidget* parent, TWave* wave, const QString& presetFile, int displayMode);
// The ratio is used as stored, beyond the dialog's 0.5 ... 2 too.
void ExplicitTimeStretch(QWidget* parent, TWave* wave, const QString& presetFile, int displayMode);
void ApplyPitchCorrectionPresetFile(QWidget* parent, TWave* wave, const QString& presetFile, int displayMode);
// Always at varying speed: the stored curve with its positions.
void ApplyPitchBendPresetFile(QWidget* parent, TWave* wave, const QString& presetFile, int displayMode);
void ApplyLevelEnvelopePresetFile(QWidget* parent, TWave* wave, const QString& presetFile, int displayMode);
// The silence goes where its preset says (the selection, the cursor or up to
// the cursor), not over the process range.
void ApplySilencePresetFile(QWidget* parent, TWave* wave, const QString& presetFile, int displayMode);
