#pragma once

#include "gui/appkit/TDialog.h"

#include <QtGlobal>

class QDialogButtonBox;
class TTimeEditControl;

// "End Cue Point Offset": the fixed distance of a clip's end cue point
// from the clip's end, edited as a time of at most one hour.
class TEndCuePointOffset : public TDialog
{
  Q_OBJECT
public:
  // The offset in samples at the montage's rate.
  TEndCuePointOffset(QWidget* parent, qint64 offsetSamples, int sampleRate);

  qint64 OffsetSamples() const;
  TTimeEditControl* OffsetControl() const { return m_offset; }

private:
  TTimeEditControl* m_offset;
  QDialogButtonBox* m_buttonBox;
};

// The stored offset ("cec", milliseconds) as samples, rounded, and back,
// truncated toward zero.
qint64 EndCueMillisecondsToSamples(int milliseconds, int sampleRate);
int EndCueSamplesToMilliseconds(qint64 samples, int sampleRate);
