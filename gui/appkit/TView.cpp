/*
 * Ties a widget to its document's views from constructor to destructor and supplies default
 * behaviour for subclasses to override. The document is held by a guarded pointer, so the methods
 * here that use it check it for null first. Undo and redo share one path that also serves the
 * registry's queries.
 */
#include "gui/appkit/TView.h"
#include "framework/appkit/TMessageBox.h"

#include "foundation/core/TChiefOperator.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TActionRegistry.h"

TView::TView(TDocument* document, QWidget* parent) : QWidget(parent), m_document(document)
{
  AttachTo(m_document);
}

TView::~TView()
{
  DetachFrom(m_document);
}

void TView::SetActive(bool active)
{
  MakeActive(active);
}

bool TView::IsActiveView() const
{
  return TDocManager::Instance().ActiveView() == this;
}

void TView::OnUpdate(int, qint64, qint64, bool)
{
  update();
}

void TView::UpdateCaption()
{
  if (m_document)
    setWindowTitle(m_document->GetTitle(TDocument::kTitleModifiedMark));
}

bool TView::CanCloseView()
{
  // With two views open, the first closes without a question; the last one asks the document.
  if (!m_document || m_document->GetViews().size() > 1)
    return true;
  return OkElseShown(m_document->CanCloseDocument());
}

QPixmap TView::GrabThumbnail(const QSize& size)
{
  return grab().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::shared_ptr<TViewMemento> TView::GrabMemento() const
{
  return DefaultMemento();
}

void TView::_ActUndo(const TActionRegistry* registry)
{
  RunHistoryStep(registry, false);
}

void TView::_ActRedo(const TActionRegistry* registry)
{
  RunHistoryStep(registry, true);
}

void TView::RunHistoryStep(const TActionRegistry* registry, bool redo)
{
  TChiefOperator* history = m_document ? m_document->GetUndoHistory() : nullptr;
  const bool possible = history && (redo ? history->CanRedo() : history->CanUndo());
  // The registry is told whether the step is possible and may end the call here, before the
  // history changes. Without a registry the step runs directly.
  if (registry && !registry->IsExecuteContext(possible))
    return;
  // Titles are refreshed only after a step that succeeded.
  if (possible && (redo ? history->RedoOperation() : history->UndoOperation()))
    m_document->UpdateViewTitles(false, true);
}

void TView::_SetFocusOnDefaultChildWidget()
{
  if (QWidget* pane = EditPane(0))
    pane->setFocus(Qt::OtherFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}
