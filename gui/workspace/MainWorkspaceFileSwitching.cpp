// The main window's commands that switch between the edited files.
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TView.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QKeyEvent>

namespace {

// A null registry means a direct call, which always executes.
bool Executes(const TActionRegistry* registry)
{
  return !registry || registry->IsExecuteContext(true);
}

} // namespace

// Goes back to the latest view of a document of this kind. Only when the history holds none is the
// project asked to bring up any document of the kind.
void TMainWorkspace::SwitchToDocumentKind(const QByteArray& kind)
{
  const int type = TDocManager::DocTypeFromName(kind);
  const TDocument* active = TDocManager::Instance().ActiveDoc();
  if (active && active->GetDocType() == type)
    return;
  TProject& project = TProject::Instance();
  // The history holds guarded pointers, so entries of destroyed views read null and are skipped.
  // The walk starts at the end, where the latest views stand.
  const QList<QPointer<TView>> history = m_editArea->ViewHistory();
  for (auto it = history.crbegin(); it != history.crend(); ++it)
    if (*it && (*it)->GetDocument() && (*it)->GetDocument()->GetDocType() == type) {
      project.ActivateViewOf((*it)->GetDocument(), false);
      return;
    }
  project.InstantiateAnyDocOfType(kind, false);
}

void TMainWorkspace::_ActSwitchToWaveWorkspace(const TActionRegistry* registry)
{
  if (Executes(registry))
    SwitchToDocumentKind("Wave");
}

void TMainWorkspace::_ActSwitchToMontageWorkspace(const TActionRegistry* registry)
{
  if (Executes(registry))
    SwitchToDocumentKind("AudioMontage");
}

// Tries three targets in turn: the previously shown view, then the last activated tab of the
// active document's group, then whatever file item the project can activate.
void TMainWorkspace::_ActToggleEditedFile(const TActionRegistry* registry)
{
  if (!Executes(registry))
    return;
  TProject& project = TProject::Instance();
  TView* active = TView::Of(TDocManager::Instance().ActiveView());
  if (TView* previous = m_editArea->PreviousView(active); previous && previous != active) {
    project.ActivateViewOf(previous->GetDocument(), false);
    return;
  }
  // The group holding the active document is preferred; the active group serves when there is no
  // active view or its document has no file item in a group.
  TFileTabGroup* group = nullptr;
  if (active)
    if (TFileItem* item = project.FindFirstFileItemReferringTo(active->GetDocument()))
      group = m_editArea->FindTabGroupOfFileItem(item->key);
  if (!group)
    group = m_editArea->ActiveTabGroup();
  // A negative index means the group has no last activated tab to return to.
  if (group && group->IndexLastActivatedTab() >= 0) {
    group->setCurrentIndex(group->IndexLastActivatedTab());
    return;
  }
  project.EnsureSomeActiveFileItem();
}

// Each call steps one view further back. With a history of A, B, C and C active, the first call
// skips C and shows B, and the second shows A. Once the list is used up, the next call starts from
// a new copy of the history.
void TMainWorkspace::_ActLastEditedFile(const TActionRegistry* registry)
{
  if (!Executes(registry))
    return;
  // The cycle works on a copy, so the views it activates cannot change the order it is walking
  // through.
  if (m_lastEditedCycle.isEmpty())
    m_lastEditedCycle = m_editArea->ViewHistory();
  const TView* active = TView::Of(TDocManager::Instance().ActiveView());
  while (!m_lastEditedCycle.isEmpty()) {
    // The entry is removed before it is tested, so destroyed views and the active one are used up
    // without ending the search.
    const QPointer<TView> view = m_lastEditedCycle.takeLast();
    if (!view || view == active)
      continue;
    TProject::Instance().ActivateViewOf(view->GetDocument(), false);
    return;
  }
}

void TMainWorkspace::keyReleaseEvent(QKeyEvent* event)
{
  // Letting go of Alt ends the cycle; the next _ActLastEditedFile starts again from the current
  // history.
  if (event->key() == Qt::Key_Alt)
    m_lastEditedCycle.clear();
  TAppMainWindow::keyReleaseEvent(event);
}
