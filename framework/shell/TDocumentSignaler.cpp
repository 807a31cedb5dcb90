/*
 * Routes the active document view to the signaler of its kind and remembers the last view of each
 * kind. Signalers sit in one ordered list of weak pointers that does not own them.
 * DefineActiveView walks that list before it tells the document manager, and SwitchToDocumentType
 * later uses the remembered view to return to a kind.
 */
#include "framework/shell/TDocumentSignaler.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TProject.h"

#include <QList>

#include <algorithm>

namespace {

QList<QPointer<TDocumentSignaler>>& Signalers()
{
  static QList<QPointer<TDocumentSignaler>> signalers;
  return signalers;
}

// Gives the sort rank: "Wave" 0, "AudioMontage" 1, "Podcast" 2, and 3 for another kind, which
// therefore comes last.
int KindOrder(const QString& kind)
{
  static const QStringList kOrder{"Wave", "AudioMontage", "Podcast"};
  const int index = kOrder.indexOf(kind);
  return index < 0 ? kOrder.size() : index;
}

} // namespace

TDocumentSignaler::TDocumentSignaler(const QString& kind, TCast cast, QObject* parent)
    : QObject(parent), m_kind(kind), m_cast(std::move(cast))
{
}

bool TDocumentSignaler::SetActiveView(IDocumentView* view)
{
  if (view) {
    if (view == m_active)
      return false;
    m_connections.DisconnectAll();
    // Whether or not this call changes anything, m_last holds the new view afterwards, so the next
    // line can copy it.
    SetLastView(view);
    m_active = m_last;
    return true;
  }
  if (m_active) {
    m_connections.DisconnectAll();
    m_active = nullptr;
    return true;
  }
  // The weak reference may have become null because the view was deleted, while connections made
  // for it remain. Dropping them counts as a change.
  if (m_connections.IsEmpty())
    return false;
  m_connections.DisconnectAll();
  return true;
}

bool TDocumentSignaler::SetLastView(IDocumentView* view)
{
  if (!view || view == m_last)
    return false;
  m_last = view;
  return true;
}

void RegisterDocumentSignaler(TDocumentSignaler* signaler)
{
  if (!signaler || Signalers().contains(signaler))
    return;
  Signalers().append(signaler);
  // The stable sort keeps the order of registration among signalers of equal rank. An entry whose
  // signaler is gone has an empty kind and sorts to the end.
  std::stable_sort(Signalers().begin(), Signalers().end(),
                   [](const QPointer<TDocumentSignaler>& a, const QPointer<TDocumentSignaler>& b) {
                     return KindOrder(a ? a->Kind() : QString()) < KindOrder(b ? b->Kind() : QString());
                   });
}

void UnregisterDocumentSignaler(TDocumentSignaler* signaler)
{
  Signalers().removeAll(signaler);
}

QList<TDocumentSignaler*> DocumentSignalers()
{
  QList<TDocumentSignaler*> signalers;
  for (const QPointer<TDocumentSignaler>& signaler : Signalers()) {
    if (signaler)
      signalers << signaler;
  }
  return signalers;
}

TDocumentSignaler* FindDocumentSignaler(const QString& kind)
{
  for (TDocumentSignaler* signaler : DocumentSignalers()) {
    if (signaler->Kind() == kind)
      return signaler;
  }
  return nullptr;
}

void DefineActiveView(IDocumentView* view)
{
  for (TDocumentSignaler* signaler : DocumentSignalers()) {
    IDocumentView* ofKind = signaler->Cast(view ? view->ViewObject() : nullptr);
    signaler->SetActiveView(ofKind);
    // SetActiveView stops early for the view that is already active, but NotifyViewShown may have
    // stored another last view since. This call restores the active one as the last.
    signaler->SetLastView(ofKind);
  }
  // The manager comes after the loop, so receivers of its announcement find the signalers already
  // up to date.
  TDocManager::Instance().SetActiveView(view);
  TDocManager::Instance().EmitNewActiveView(view);
}

void NotifyViewShown(QObject* view)
{
  for (TDocumentSignaler* signaler : DocumentSignalers())
    signaler->SetLastView(signaler->Cast(view));
}

bool SwitchToDocumentType(const QString& kind)
{
  const TDocument* active = TDocManager::Instance().ActiveDoc();
  if (active && TDocManager::DocTypeName(active->GetDocType()) == kind.toLatin1())
    return true;
  TProject& project = TProject::Instance();
  if (const TDocumentSignaler* signaler = FindDocumentSignaler(kind)) {
    const IDocumentView* last = signaler->LastView();
    // The last view may have been deleted since; the switch then falls through to a document
    // chosen by the project.
    if (last && last->GetDocument()) {
      project.ActivateViewOf(last->GetDocument(), false);
      return true;
    }
  }
  project.InstantiateAnyDocOfType(kind.toLatin1(), false);
  return true;
}
