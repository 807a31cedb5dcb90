#pragma once

#include "model/audio/AudioTypes.h"

#include <QString>
#include <Qt>

class TTrackArea;
struct TMouseZone;

// The hints a track area shows on its view's information line: what the
// zone under the pointer does, and the positions, lengths and ranges a
// gesture in progress reaches. An information hint ("{I}") is shown anew
// for the pointer once a change of the montage is done. The area owns it.
class TTrackAreaHints
{
public:
  explicit TTrackAreaHints(TTrackArea& area) : m_area(area) {}

  void ShowZoneHint(const TMouseZone& zone, Qt::KeyboardModifiers keys);
  // Nothing when the text is the one shown last.
  void ShowHint(const QString& text);
  void ShowPositionHint(const QString& label, frame_t position);
  void ShowLengthHint(const QString& label, frame_t length);
  void ShowRangeHint(const QString& label, const QString& label2, frame_t start, frame_t length);
  // After a change of the montage, not in the middle of it.
  void RefreshAfterChange();
  const QString& LastHint() const { return m_lastHint; }

private:
  void RefreshInformationHint();

  TTrackArea& m_area;
  QString m_lastHint;
  bool m_refreshPosted = false;
};
