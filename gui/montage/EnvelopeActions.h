#pragma once

#include "gui/montage/TClipEnvelopeAssistant.h"
#include "gui/montage/TMontageMouseAction.h"
#include "gui/waveview/EnvelopeGeometry.h"
#include "model/audio/TEnvelope.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QRect>

#include <vector>

class QRubberBand;
class TClip;
class TClipView;

// Where a point of the track area meets one of a clip's shown envelopes: a
// point (its index) or the line from a point (its index) to the next.
struct TEnvelopeHit
{
  int envelope = -1; // none: -1
  int point = -1;
  bool onPoint = false;
  TEnvelopeLane lane; // in the track area's rows
};
TEnvelopeHit HitTestEnvelopes(const TTrackArea& area, const TClipView& view, QPoint point);
// The pixel of an envelope point in the track area.
QPoint EnvelopePointPixel(const TTrackArea& area, const TClip& clip, const TEnvelopeLane& lane,
                          const TEnvelopePoint& point);

// The value text of an envelope's point, or of the line from the point to
// the next: the level (for pan the two channels' levels), the fade's
// length at a junction, the curve's name on a fade.
QString EnvelopeFeedbackText(const TClip& clip, const TEnvelope& envelope, int point, bool onPoint);

// The hint line's legend over an envelope's point or line with the keys.
QString EnvelopeLegend(const TClip& clip, const TEnvelopeHit& hit, Qt::KeyboardModifiers keys);

// The fade or envelope menu of a right click on an envelope: the fade-in,
// fade-out or envelope commands of the part the point or line belongs to.
void OpenEnvelopeMenu(TTrackArea& area, TClip& clip, const TEnvelopeHit& hit);

// Editing one envelope of a clip with the mouse: a point is selected and
// dragged (Shift: in time only, Shift and Ctrl: in value only; a fade
// junction takes its fade along), a line raises or lowers the whole
// envelope (or, both its points selected, moves them), a double click
// deletes a point or adds one on the line. The gesture works on a copy from
// the press and ends in one undo step.
class TEnvelopeAction : public TMontageMouseAction, private TClipEnvelopeAssistant
{
public:
  TEnvelopeAction(TTrackArea* area, QPoint press, TClip& clip, const TEnvelopeHit& hit);
  ~TEnvelopeAction() override;
  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

  // The text the info line shows for the pressed point or line.
  QString FeedbackText() const;

private:
  void Write(const TEnvelope& envelope);
  void SelectOnPress();
  // Alt on a line: the level change on every clip of the edit.
  void ScaleAllShown(bool multiplicative, double change);
  // The value text following the pointer while it drags.
  void ShowFlyingTip(const QString& text);

  TEnvelopeHit m_hit;
  TEnvelope m_reference; // the envelope every movement starts from
  std::vector<bool> m_selectedAtPress;
  bool m_newlySelected = false;
  bool m_wasSelected = false;
  bool m_restoreSelection = false;
  bool m_dragLine = false;
  bool m_ratioAllowed = true;
  bool m_changed = false;
  bool m_refused = false;
  QPointer<QLabel> m_tip;
};

// Selecting envelope points of a clip with a rubber band; a volume
// envelope's first and last points are never selected.
class TEnvelopeRubberAction : public TMontageMouseAction
{
public:
  TEnvelopeRubberAction(TTrackArea* area, QPoint press, TClip& clip);
  ~TEnvelopeRubberAction() override;
  void OnMove() override;
  int OnEnd() override;

private:
  TClip& m_clip;
  QRubberBand* m_band = nullptr;
};
