// Documents reopened with the state they were closed in, and shown when
// they changed while hidden.
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMemento.h"

#include <algorithm>

bool TWave::ApplyMemento(std::shared_ptr<TDocMemento> memento)
{
  m_openingMemento = std::dynamic_pointer_cast<TWaveMemento>(memento);
  if (const TWaveMemento* state = m_openingMemento.get()) {
    // Clamped to the document: a memento of a longer file selects no more
    // than there is.
    SetSelection(state->m_selectionStart, state->m_selectionEnd, state->m_channelMask, false, false);
    SetEditChannelMask(state->m_channelMask);
    m_cursor = std::clamp<frame_t>(state->m_cursor, 0, std::max<frame_t>(0, GetScrollExtent() - 1));
  }
  return memento != nullptr;
}

void TWave::_OpenViewIfChanged()
{
  if (HasUnsavedChanges() && GetViews().isEmpty())
    TProject::Instance().InsertDoc(this, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
}
