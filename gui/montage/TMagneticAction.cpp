/*
 * Turns each pointer move of a drag into a montage position and its feedback. Show takes the
 * magnet's position or the time column under the pointer, replaces the popup when needed, then,
 * for drops, finds the track row and asks AcceptsPosition before it draws the snap line. The area
 * and the popup are held in QPointers, so either may be destroyed first.
 */
#include "gui/montage/TMagneticAction.h"

#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"

#include <QLabel>

TMagneticAction::TMagneticAction(TTrackArea* area, bool fullHeightLine, bool dropFeedback)
    : m_area(area), m_fullHeight(fullHeightLine), m_dropFeedback(dropFeedback)
{
}

TMagneticAction::~TMagneticAction()
{
  Clear();
}

bool TMagneticAction::AcceptsPosition(int, frame_t)
{
  return true;
}

int TMagneticAction::RowAt(int y)
{
  const TTrackLayout* layout = m_area->GetLayout();
  const int under = layout->RowAt(y);
  // With rows 60 high, a row whose top is 100 is entered from above at y 120, and the row before
  // it from below at y 79. A jump of more than one row, or a pointer outside the rows, takes
  // effect at once.
  if (m_row < 0 || under < 0 || std::abs(under - m_row) > 1)
    return m_row = under;
  if (under > m_row) {
    const QRect& next = layout->rows[size_t(under)].rect;
    if (y >= next.top() + next.height() / 3)
      m_row = under;
  } else if (under < m_row) {
    const QRect& previous = layout->rows[size_t(under)].rect;
    if (y <= previous.bottom() - previous.height() / 3)
      m_row = under;
  }
  return m_row;
}

frame_t TMagneticAction::Show(QPoint point, const TMontageMagnet* magnet, int orientation)
{
  if (!m_area)
    return 0;
  if (magnet) {
    // m_popup turns null when its label is destroyed, so a popup lost elsewhere is made again.
    const bool same = m_popup && m_snapped && m_magnet.kind == magnet->kind && m_magnet.rect == magnet->rect;
    m_magnet = *magnet;
    m_snapped = true;
    m_position = magnet->position;
    if (!same) {
      delete m_popup;
      // The tip points at the magnet's column from the side the drag comes.
      auto* popup = new QLabel(TMagnetArray::KindText(magnet->kind), m_area, Qt::ToolTip);
      popup->setObjectName(QStringLiteral("magnetPopup"));
      popup->adjustSize();
      const int tipX = magnet->rect.left() + (orientation == 1 ? 1 : -1);
      const int tipY = (magnet->rect.top() + magnet->rect.bottom()) / 2;
      const QPoint tip = m_area->mapToGlobal(QPoint(tipX, tipY));
      popup->move(orientation == 1 ? tip : tip - QPoint(popup->width(), 0));
      popup->show();
      m_popup = popup;
    }
  } else {
    delete m_popup;
    m_snapped = false;
    const TTrackArea::TColumnTime column = m_area->PixelToTimeWithSnap(point.x());
    m_position = orientation == 1 ? column.last : column.first;
  }
  if (m_dropFeedback) {
    const int row = RowAt(point.y());
    const int track = row >= 0 ? m_area->GetLayout()->rows[size_t(row)].track : -1;
    // The track is -1 when no row is under the pointer. A refused position hides the line.
    m_accepted = AcceptsPosition(track, m_position);
    m_area->ShowSnapLine(m_accepted
                             ? std::optional<QPoint>(QPoint(int(m_area->FrameToX(m_position)), point.y()))
                             : std::nullopt,
                         m_fullHeight);
  }
  return m_position;
}

void TMagneticAction::Clear()
{
  // Only the visible parts go; IsSnapped, Magnet and TrackRow keep their last answers.
  if (m_area && m_dropFeedback)
    m_area->ShowSnapLine(std::nullopt, m_fullHeight);
  delete m_popup;
}
