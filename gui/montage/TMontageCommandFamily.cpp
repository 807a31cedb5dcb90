/*
 * Resolves the clips, range and hints that the montage view's command slots work with. The clip
 * and selection queries read the montage taken from the view at construction, while the static
 * helpers deal with the registry and messages and need no montage.
 */
#include "gui/montage/TMontageCommandFamily.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/OptionHints.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

// The montage is read from the view once, here, and Montage() dereferences it without a check, so
// the view must already have its montage when its families are made.
TMontageCommandFamily::TMontageCommandFamily(TMontageView& view)
    : QObject(&view), m_view(view), m_montage(view.GetMontage())
{
}

TClip* TMontageCommandFamily::FocusedClip() const
{
  return m_montage->GetFocusedClip(false);
}

TClip* TMontageCommandFamily::TargetClip() const
{
  return MontageQueries::GetFirstSelectedClip(*m_montage, FocusedClip());
}

// Null answers false, so the result of TargetClip() or FocusedClip() can be passed in directly.
bool TMontageCommandFamily::IsAudioClip(const TClip* clip)
{
  return clip && clip->GetClipType() == int(EMediaType::kAudio);
}

bool TMontageCommandFamily::HasRange() const
{
  return m_montage->HasSelection();
}

int TMontageCommandFamily::SelectedClipCount() const
{
  return m_montage->Selection().GetSelectionCount(-1);
}

void TMontageCommandFamily::RefreshEndCueMagnets() const
{
  TTrackArea* area = m_view.GetTrackArea();
  area->SetNeedsLayout();
  area->RequestRepaint();
}

void TMontageCommandFamily::Refresh(const TActionRegistry* registry, const QList<QByteArray>& keys)
{
  // The registry that asks a slot is the one whose commands it refreshes.
  if (auto* target = const_cast<TActionRegistry*>(registry))
    for (const QByteArray& key : keys)
      target->UpdateMappedAction(key);
}

// The hint is built from the action the registry is executing, so a call without a registry shows
// none.
void TMontageCommandFamily::ShowToggledHint(const TActionRegistry* registry, bool on)
{
  if (registry)
    ShowHintAboutToggledOptionWithShortcut(registry->CurrentlyExecutedAction(), on);
}

void TMontageCommandFamily::ShowPassingInfo(const QString& text)
{
  AutoCloseMessage_Info(text, 2000);
}
