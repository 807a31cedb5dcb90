// The scene's own edits: snapping a position to the cursor's magnets and
// nudging the selected audio by one pixel.

#include "gui/appkit/TApplication.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"

#include <QCoreApplication>

#include <exception>

namespace {
constexpr int kMagnetCursor = 16;
}

frame_t TWaveScene::SnapPosition(frame_t position, int channel) const
{
  const int column = int(SampleToColumn(position, kClampWide));
  const TWaveMagnet* magnet =
      m_magnets.FindMagnet(kMagnetCursor, column, 0, 0, nullptr, channel, -1, nullptr);
  return magnet ? magnet->position : position;
}

bool TWaveScene::Nudge(bool right)
{
  if (!m_document || !m_document->HasSelection())
    return false;
  const frame_t step = std::max<frame_t>(1, frame_t(m_zoom.m_samplesPerPixel));
  const frame_t start = m_document->GetSelectionStart();
  const frame_t end = m_document->GetSelectionEnd();
  // The destination counts after the selection was cut out.
  const frame_t room = m_document->GetLength() - (end - start + 1);
  const frame_t destination = right ? std::min(start + step, room) : std::max<frame_t>(0, start - step);
  if (destination == start)
    return false;
  const quint64 channels = m_document->GetEditChannels();
  const QString name = right ? QCoreApplication::translate("TWaveScene", "Nudge right")
                             : QCoreApplication::translate("TWaveScene", "Nudge left");
  try {
    TWaveUndoScope scope(*m_document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart, name);
    if (!ShowIfFailed(
            TWaveSegmentEdits::MoveRange(*m_document, channels, destination, channels, start, end, false)))
      return false;
    scope.Commit();
  } catch (const std::exception& error) {
    // The document is back as it was; the user learns why nothing moved.
    TApplication::WarnUser(error, true);
    return false;
  }
  return true;
}
