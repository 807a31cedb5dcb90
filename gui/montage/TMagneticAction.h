#pragma once

#include "gui/montage/TMagnetArray.h"

#include <QLabel>
#include <QPointer>

class TTrackArea;

// The snapping half of a drag in the track area: it shows which magnet
// caught the drag with a small popup naming it (made anew only when the
// magnet changes), keeps the snap line at the pointer for drops, and
// answers the snapped time. Main thread.
class TMagneticAction
{
public:
  TMagneticAction(TTrackArea* area, bool fullHeightLine, bool dropFeedback);
  virtual ~TMagneticAction();
  TMagneticAction(const TMagneticAction&) = delete;
  TMagneticAction& operator=(const TMagneticAction&) = delete;

  // Whether a drop may land at the position on the track row.
  virtual bool AcceptsPosition(int track, frame_t position);

  // The position the pointer's drag comes to: the magnet's with a magnet,
  // else the frame under the pointer (the last of its column for
  // orientation 1, the first otherwise).
  frame_t Show(QPoint point, const TMontageMagnet* magnet, int orientation);
  // Hides the snap line and the popup.
  void Clear();

  bool IsSnapped() const { return m_snapped; }
  const TMontageMagnet& Magnet() const { return m_magnet; }
  QLabel* Popup() const { return m_popup; }
  int TrackRow() const { return m_row; }
  bool IsDropAccepted() const { return m_accepted; }

  // The row under the pointer, kept until the pointer is a third of the
  // way into a neighbour.
  int RowAt(int y);

private:
  QPointer<TTrackArea> m_area;
  QPointer<QLabel> m_popup;
  TMontageMagnet m_magnet;
  bool m_snapped = false;
  bool m_fullHeight;
  bool m_dropFeedback;
  bool m_accepted = false;
  frame_t m_position = 0;
  int m_row = -1;
};
