// Drops that land at the start of the file whatever point they carry: the
// level ruler hands the scene the files dropped on it while the file start
// is shown.

#include "gui/viewbase/TAbstractMagnetArray.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/TWave.h"

void TWaveScene::BeginDropAtFileStart(QPoint point)
{
  if (!m_document)
    return;
  delete m_dropAction;
  m_dropAction = new TWaveMagneticAction(this, true);
  m_dropAction->m_reference =
      TAudioRegion(QString(), m_document->GetSelection(), false, -1, qint64(m_document->GetEditChannels()));
  // Nothing of this file is being dragged: no part of it refuses the drop.
  m_dropSelection = TFrameRange();
  m_dropSelectionChannels = 0;
  const TWaveMagnet fileStart{0, QRect(), TAbstractMagnetArray::kFileStart, nullptr, -1};
  m_dropAction->Snap(point, &fileStart, false, rect(), 0, true, nullptr);
}
