/*
 * Converts a pointer position, or the magnet found for it, into a sample position while keeping
 * the label and the indicator line in step. The owner sets the reference region first, calls Snap
 * as the pointer moves and Stop at the end; the destructor clears whatever is left. The last
 * position and magnet carry over between calls, so an unchanged label is not rebuilt.
 */
#include "gui/waveview/TWaveMagneticAction.h"

#include "gui/appkit/TPopupArrow.h"
#include "gui/waveview/IMagneticScene.h"

#include <QObject>

namespace {

// The modern style's colour of the snap label.
constexpr int kLabelColor = 5;

bool SameMagnet(const TWaveMagnet& a, const TWaveMagnet& b)
{
  // Comparing the rectangle as well makes the label follow a magnet that scrolling or zooming has
  // moved.
  return a.kind == b.kind && a.rect == b.rect;
}

} // namespace

TWaveMagneticAction::TWaveMagneticAction(IMagneticScene* scene, bool showIndicator, bool /*unused*/)
    : m_scene(scene), m_sceneGuard(scene ? scene->SceneObject() : nullptr), m_showIndicator(showIndicator)
{
  m_lastMagnet.position = 0;
  m_lastMagnet.kind = 0;
}

TWaveMagneticAction::~TWaveMagneticAction()
{
  if (m_showIndicator)
    if (IMagneticScene* scene = Scene())
      scene->SetSnapIndicator(0, 0);
  // Without ownership the arrow is left open when the action ends.
  if (m_ownsPopUp)
    TPopupArrow::Delete(m_popUp);
}

IMagneticScene* TWaveMagneticAction::Scene() const
{
  // The scene may go while an action lives (its window closed).
  return m_sceneGuard ? m_scene : nullptr;
}

bool TWaveMagneticAction::IsInside(frame_t position, int mask) const
{
  // The mask must lie wholly within the reference channels: mask 3 against channels 1 leaves bit
  // 2, so it is outside.
  return position >= m_reference.start && position <= m_reference.end &&
         (qint64(mask) & ~m_reference.channels) == 0;
}

frame_t TWaveMagneticAction::Snap(QPoint point, const TWaveMagnet* magnet, bool lastSample, const QRect& area,
                                  int popUpArgument, bool useChannelMask, bool* inside)
{
  IMagneticScene* scene = Scene();
  // With the scene gone the last position stands, and inside is left unwritten.
  if (!scene)
    return m_position;
  frame_t position;
  int column;
  int mask;
  bool isInside;
  if (magnet) {
    position = magnet->position;
    const bool ownBand = position >= m_reference.start && position <= m_reference.end;
    mask = scene->ChannelMaskAt(point, ownBand);
    isInside = IsInside(position, mask);
    m_snapped = true;
    column = magnet->rect.left();
    // A magnet inside the region gets no arrow, so this branch runs again on the next call and can
    // show the label once the pointer leaves the region.
    if (!m_popUp || !SameMagnet(*magnet, m_lastMagnet)) {
      TPopupArrow::Delete(m_popUp);
      m_popUp = nullptr;
      // One pixel right of the magnet's column for a last sample, one left of it otherwise.
      const int x = magnet->rect.left() + 2 * int(lastSample) - 1;
      auto within = [&](int y) { return y >= area.top() && y < area.top() + area.height(); };
      int y;
      // In an area of rows 0 to 99 a pointer at 20 cannot use -10 and takes 50; if neither fits,
      // the magnet's middle is used.
      if (within(point.y() - 30))
        y = point.y() - 30;
      else if (within(point.y() + 30))
        y = point.y() + 30;
      else
        y = magnet->rect.top() + (magnet->rect.bottom() - magnet->rect.top()) / 2;
      if (!isInside)
        m_popUp =
            TPopupArrow::Show(TWaveMagnetArray::KindLabel(magnet->kind), lastSample ? 1 : 0, kLabelColor,
                              scene->MapToGlobal(QPoint(x, y)), popUpArgument, true, QPoint(0, 1));
      m_lastMagnet = *magnet;
    }
  } else {
    TPopupArrow::Delete(m_popUp);
    m_popUp = nullptr;
    position = lastSample ? scene->ColumnToLastSample(point.x()) : scene->ColumnToSample(point.x());
    const bool ownBand = position >= m_reference.start && position <= m_reference.end;
    mask = scene->ChannelMaskAt(point, ownBand);
    isInside = IsInside(position, mask);
    m_snapped = false;
    column = point.x();
  }
  // Inside the region the mask is 0, the value that also clears the line; 3 stands for both
  // channels when the caller wants no channel distinction.
  if (m_showIndicator)
    scene->SetSnapIndicator(column, isInside ? 0 : useChannelMask ? mask : 3);
  if (inside)
    *inside = isInside;
  m_position = position;
  return position;
}

void TWaveMagneticAction::Stop(bool keepPopUp)
{
  if (m_showIndicator)
    if (IMagneticScene* scene = Scene())
      scene->SetSnapIndicator(0, 0);
  // A kept arrow stays in m_popUp, so the destructor still deletes it if the action owns it.
  if (!keepPopUp) {
    TPopupArrow::Delete(m_popUp);
    m_popUp = nullptr;
  }
}
