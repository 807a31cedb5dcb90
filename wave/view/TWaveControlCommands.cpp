// The wave control's command slots that act on the view itself: nudging
// the selection, the mouse tools and the control's two menus.

#include "platform/zid/TActionRegistry.h"
#include "platform/zid/TMenu.h"
#include "wave/TWave.h"
#include "wave/view/TWaveControl.h"
#include "wave/view/TWaveScene.h"
#include "wave/view/TWaveView.h"
#include "wave/view/WaveViewPreferences.h"

#include <QCursor>

void TWaveControl::_ActWaveNudgeLeft(const TActionRegistry* ar)
{
  if (!ar->IsExecuteContext(m_document && m_document->HasSelection()))
    return;
  m_scene->Nudge(false);
}

void TWaveControl::_ActWaveNudgeRight(const TActionRegistry* ar)
{
  if (!ar->IsExecuteContext(m_document && m_document->HasSelection()))
    return;
  m_scene->Nudge(true);
}
