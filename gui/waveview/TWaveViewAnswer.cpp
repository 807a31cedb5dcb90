#include "gui/waveview/TWaveViewAnswer.h"

#include "gui/waveview/TOp_ApplyWaveControlSnapshot.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/TWaveViewMemento.h"
#include "model/document/TStoredViewMemento.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMemento.h"

IDocumentView* TWaveViewAnswer::CreateView(TDocument& document, QObject* host)
{
  auto* wave = qobject_cast<TWave*>(&document);
  return wave ? CreateWaveView(*wave, qobject_cast<QWidget*>(host)) : nullptr;
}

TView* CreateWaveView(TWave& document, QWidget* parent)
{
  // A file opened again with the memento it was closed with: its view
  // takes back its layout and zoom, then the place it showed.
  const TWaveMemento* memento = document.GetOpeningMemento().get();
  const TViewMemento* layout = memento ? memento->SubWindowMemento().get() : nullptr;
  const auto* viewMemento = dynamic_cast<const TWaveViewMemento*>(layout);
  // One read from the file's companion is read into the view's own kind.
  TWaveViewMemento stored;
  if (const auto* fromFile = dynamic_cast<const TStoredViewMemento*>(layout);
      fromFile && fromFile->ReadInto(stored))
    viewMemento = &stored;
  auto* view = new TWaveView(parent, &document, viewMemento);
  TWaveViewSnapshot kept{TWaveControlSnapshot()};
  if (memento && !memento->m_snapshots.empty() && memento->m_snapshots.front().ReadInto(kept))
    view->GetMainControl()->ApplySnapshot(kept.m_snapshot, TOp_ApplyWaveControlSnapshot::kSelection |
                                                               TOp_ApplyWaveControlSnapshot::kCursor |
                                                               TOp_ApplyWaveControlSnapshot::kVisibleRange |
                                                               TOp_ApplyWaveControlSnapshot::kVerticalZoom);
  return view;
}
