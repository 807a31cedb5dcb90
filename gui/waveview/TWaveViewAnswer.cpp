#include "gui/waveview/TWaveViewAnswer.h"

#include "gui/waveview/ClipboardAudio.h"
#include "gui/waveview/TOp_ApplyWaveControlSnapshot.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/TWaveViewMemento.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMemento.h"

std::unique_ptr<IWaveViewSnapshot> TWaveViewAnswer::TakeSnapshot(const TWave& document)
{
  const TWaveControl* control = GetActiveWaveControl(&document);
  if (!control)
    return nullptr;
  return std::make_unique<TWaveViewSnapshot>(TWaveControlSnapshot(*control, true, 2));
}

std::vector<std::unique_ptr<IWaveViewSnapshot>> TWaveViewAnswer::TakeViewSnapshots(const TWave& document)
{
  std::vector<std::unique_ptr<IWaveViewSnapshot>> snapshots;
  QList<TView*> views = document.GetViews();
  if (TView* current = document.GetCurrentView(); current && views.removeOne(current))
    views.prepend(current);
  for (TView* view : views)
    if (auto* waveView = qobject_cast<TWaveView*>(view); waveView && waveView->GetMainControl())
      snapshots.push_back(
          std::make_unique<TWaveViewSnapshot>(TWaveControlSnapshot(*waveView->GetMainControl(), true, 2)));
  return snapshots;
}

std::unique_ptr<IWaveViewSnapshot> TWaveViewAnswer::NewSnapshot()
{
  return std::make_unique<TWaveViewSnapshot>(TWaveControlSnapshot());
}

void TWaveViewAnswer::ApplySnapshot(TWave& document, const IWaveViewSnapshot& snapshot)
{
  TWaveControl* control = GetActiveWaveControl(&document);
  const auto* kept = dynamic_cast<const TWaveViewSnapshot*>(&snapshot);
  if (!control || !kept)
    return;
  // Selection, visible range and cursor come back; no navigation step.
  control->ApplySnapshot(kept->m_snapshot, 2 | 4 | 8);
}

int TWaveViewAnswer::GetDisplayType(const TWave& document) const
{
  return GetWaveDisplayType(&document);
}

bool TWaveViewAnswer::ClipboardHasAudio() const
{
  return ::ClipboardHasAudio();
}

namespace {

TWaveControl* MainControlOf(TView& view)
{
  auto* waveView = qobject_cast<TWaveView*>(&view);
  return waveView ? waveView->GetMainControl() : nullptr;
}

} // namespace

QObject* TWaveViewAnswer::GetMainWaveControl(TView& view) const
{
  return MainControlOf(view);
}

QObject* TWaveViewAnswer::GetMainWaveScene(TView& view) const
{
  TWaveControl* control = MainControlOf(view);
  return control ? control->GetScene() : nullptr;
}

bool TWaveViewAnswer::GetViewTimeFormat(TView& view, TTimeFormat& format) const
{
  TWaveControl* control = MainControlOf(view);
  return control && control->GetTimeFormat(format);
}

void TWaveViewAnswer::EnsurePositionVisible(TWave& document, frame_t position, bool force)
{
  if (TWaveControl* control = GetActiveWaveControl(&document))
    control->EnsurePositionVisible(position, force);
}

void TWaveViewAnswer::ScrollIntoView(TView& view, frame_t position, int side)
{
  // The control centres with -1 and keeps inside the left edge with 0.
  if (TWaveControl* control = MainControlOf(view))
    control->ScrollIntoView(position, side < 0 ? 0 : side == 0 ? -1 : 1);
}

IWaveDocumentView* TWaveViewAnswer::GetVisibleCurrentView(TWave& document)
{
  auto* view = qobject_cast<TWaveView*>(document.GetCurrentView());
  return view && view->isVisible() ? view : nullptr;
}

TView* TWaveViewAnswer::CreateView(TDocument& document, QWidget* parent)
{
  auto* wave = qobject_cast<TWave*>(&document);
  return wave ? CreateWaveView(*wave, parent) : nullptr;
}

TView* CreateWaveView(TWave& document, QWidget* parent)
{
  // A file opened again with the memento it was closed with: its view
  // takes back its layout and zoom, then the place it showed.
  const TWaveMemento* memento = document.GetOpeningMemento().get();
  const auto* viewMemento =
      memento ? dynamic_cast<const TWaveViewMemento*>(memento->SubWindowMemento().get()) : nullptr;
  auto* view = new TWaveView(parent, &document, viewMemento);
  if (memento && !memento->m_snapshots.empty())
    if (const auto* kept = dynamic_cast<const TWaveViewSnapshot*>(memento->m_snapshots.front().Get()))
      view->GetMainControl()->ApplySnapshot(
          kept->m_snapshot, TOp_ApplyWaveControlSnapshot::kSelection | TOp_ApplyWaveControlSnapshot::kCursor |
                                TOp_ApplyWaveControlSnapshot::kVisibleRange |
                                TOp_ApplyWaveControlSnapshot::kVerticalZoom);
  return view;
}
