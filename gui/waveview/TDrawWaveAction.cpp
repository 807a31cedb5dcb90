/*
 * Collects a freehand stroke as widget points and turns it into new sample values on release.
 * OnStart picks the channel from the press and its modifiers, and OnMove keeps the scene's point
 * list sorted with one point per column. OnEnd takes that list, converts it to sample positions
 * and levels, and passes them on in one call. The list belongs to the scene, which outlives the
 * action, so the action has to empty it.
 */
#include "gui/waveview/TDrawWaveAction.h"

#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/SampleRewriting.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleRewriting.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

TDrawWaveAction::TDrawWaveAction(TWaveScene* scene, QPoint press)
    : TMouseAction(press, -1), m_scene(scene), m_last(press)
{
  // The band is used as a lane index later, so a hit result outside 0 and 1, such as -1, is
  // brought to the nearest of them.
  m_band = std::clamp(scene->GetLayout().HitTestLane(press), 0, 1);
}

TDrawWaveAction::~TDrawWaveAction()
{
  // Points are left here only when the action goes away without a completed OnEnd, which takes
  // them out of the scene.
  if (m_scene && !m_scene->PencilPoints().empty()) {
    m_scene->PencilPoints().clear();
    Repaint();
  }
}

void TDrawWaveAction::OnStart()
{
  const TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return;
  // The press modifiers are known from here on.
  if (document->GetChannelMask() == 3 && (Modifiers() & Qt::ShiftModifier))
    m_channel = -1;
  else
    m_channel = std::max(0, m_scene->GetLayout().HitTestLane(PressPoint()));
}

void TDrawWaveAction::Repaint()
{
  m_scene->MarkImageDirty();
  m_scene->update();
}

void TDrawWaveAction::OnMove()
{
  const TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return;
  const TWaveLayout& layout = m_scene->GetLayout();
  QPoint point = CurrentPoint();
  // The stroke stays in the band it began in, even when the pointer wanders into the other one.
  // LaneBottom is treated as exclusive, hence the -1.
  point.setY(std::clamp(point.y(), layout.LaneTop(m_band), layout.LaneBottom(m_band) - 1));
  // Nothing is drawn past the file's last sample.
  if (document->GetLength() > 0 && m_scene->ColumnToSample(qint64(point.x())) >= document->GetLength())
    point.setX(
        int(std::clamp<qint64>(m_scene->SampleToLastColumn(document->GetLength() - 1, TWaveScene::kNoClamp),
                               0, m_scene->width() - 1)));

  std::vector<QPoint>& points = m_scene->PencilPoints();
  const auto byColumn = [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); };
  if (points.empty()) {
    // The press point opens the list, so that the stroke begins at the press and not at the first
    // move.
    points.push_back(m_last);
    if (point.x() != m_last.x())
      points.insert(point.x() < m_last.x() ? points.begin() : points.end(), point);
    else
      points.back() = point;
  } else if (point.x() != m_last.x()) {
    // What the stroke passed over since the last point is drawn again.
    const int from = std::min(m_last.x(), point.x());
    const int to = std::max(m_last.x(), point.x());
    // The previous point stays and the new column is cleared. Going from column 10 to 14 removes
    // points in 11 to 14; going back from 14 to 10 removes those in 10 to 13.
    std::erase_if(points, [&](const QPoint& p) {
      return point.x() > m_last.x() ? p.x() > from && p.x() <= to : p.x() >= from && p.x() < to;
    });
    points.insert(std::upper_bound(points.begin(), points.end(), point, byColumn), point);
  } else {
    for (QPoint& p : points)
      if (p.x() == point.x())
        p = point;
  }
  m_last = point;
  Repaint();
}

int TDrawWaveAction::OnEnd()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return 1;
  std::vector<QPoint> points;
  points.swap(m_scene->PencilPoints());
  const int scale = int(m_scene->GetLayout().halfHeight * m_scene->GetVerticalZoom());
  const frame_t last = document->GetLength() - 1;
  if (!points.empty() && scale != 0 && last >= 0) {
    std::vector<TRedrawPoint> pairs;
    for (const QPoint& p : points) {
      frame_t position = std::max<frame_t>(0, m_scene->ColumnToSample(qint64(p.x())));
      // The column holding the last sample reaches it: a stroke to the end
      // of the file draws up to its very end.
      const bool atEnd = position >= last || m_scene->ColumnToLastSampleOf(qint64(p.x())) >= last;
      if (atEnd)
        position = last;
      // Positions must rise strictly. When zoomed in, columns 5 and 6 may both fall on sample 100;
      // the first one wins.
      if (!pairs.empty() && position <= pairs.back().position)
        continue;
      const float value = float(std::clamp(m_scene->YToLevel(m_band, p.y()), -1.0, 1.0));
      pairs.push_back({position, value});
      if (atEnd)
        break;
    }
    try {
      ShowIfFailed(
          TWaveSampleRewriting::RedrawSamples(*document, pairs.data(), int(pairs.size()), m_channel));
    } catch (const std::exception& error) {
      // A failed redraw leaves the document as it was; the user is told why.
      TApplication::WarnUser(error, true);
    }
  }
  Repaint();
  return 1;
}
