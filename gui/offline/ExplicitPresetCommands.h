#pragma once
// The commands that apply a stored preset of a tool to the active file
// without its dialog ("ActExplicitGain>..." and the others): the preset
// file (relative to the kind's folder) is read, and the tool runs on the
// file's process range and channels. A preset that cannot be read, a
// missing file or a file being processed is reported and changes nothing.
#include <QString>

class QWidget;
class TWave;

enum class EExplicitTool
{
  kGain,
  kNormalizer,
  kTimeStretch,
  kPitchCorrection,
  kPitchBend,
  kLevelEnvelope
};

void ApplyPresetFile(EExplicitTool tool, QWidget* parent, TWave* document, const QString& presetFile,
                     int midSideMode);
