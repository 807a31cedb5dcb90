/*
 * Keeps the envelope tab and the active montage's focused clip in step, in both directions.
 * Signals about the montage, the clip or the tab lead to ShowClip, which refills the selector and
 * then sets the other controls from it. A choice in the selector runs SelectEnvelopeFunction,
 * which changes the audio clips and then refreshes the controls. The widgets are shared through
 * the ribbon's envelope state, and signal blockers keep a refresh from being taken for a user's
 * choice.
 */
#include "gui/montage/MontageEnvelopeSection.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/MontageFadeSection.h"
#include "gui/montage/PanLawNames.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"
#include "model/audio/EMediaType.h"
#include "model/audio/TEnvelope.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/TPluginSlotList.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMutexLocker>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The effect slots whose level envelopes the selector offers.
constexpr int kEffectSlots = 10;

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

QString PanLawHelp()
{
  QString text =
      QCoreApplication::translate("TRibbonPanel", "How the pan envelope splits the clip between the "
                                                  "channels:");
  for (int law = 0; law < 4; ++law)
    text += QStringLiteral("\n") + PanLawName(law, true);
  return text;
}

int EffectLevelCode(int slot)
{
  // Adds the slot number to the upper and the lower 16 bits at once: slot 0 gives the base code,
  // and slot 3 adds 0x30003.
  return kEnvelopeEffectLevelBoth + slot * 0x10001;
}

// The function code of the clip's selected envelope for both channels; 0 when none.
qint32 SelectedFunction(TClip& clip)
{
  const TEnvelope* selected = FindSelectedEnvelope(clip.Envelopes());
  return selected ? EnvelopeFunctionForBothChannels(selected->GetFunction()) : 0;
}

bool IsAudioClip(const TClip& clip)
{
  return clip.GetClipType() == int(EMediaType::kAudio);
}

// Clears the clip's envelope selection; tells the montage's views when
// something was selected.
void DeselectClipEnvelopes(TMontage& montage, TClip& clip)
{
  (void)montage.LiveEdits().DeselectEnvelopes(clip);
}

void SetEditedEnvelope(TMontage& montage, qint32 function, int part)
{
  // The function and its part belong together: no envelope goes with part -1, a chosen one with
  // part 0.
  montage.Options().shownEnvelope = function;
  montage.Options().shownEnvelopePart = part;
}

TClip* ActiveFocusedClip()
{
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  return montage ? montage->GetFocusedClip(false) : nullptr;
}

// The pan-law box's choice, for the active montage's focused clip: one undo step.
void ChoosePanLaw(int law)
{
  // The box reports -1 when nothing is selected, which the test below turns away along with a
  // missing montage or clip.
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  TClip* clip = montage ? montage->GetFocusedClip(false) : nullptr;
  // A refusal is shown; a step that changes nothing needs no message.
  if (clip && law >= 0)
    DoneElseShown(TOp_ChangeClipValue::Submit(*montage, *clip, TOp_ChangeClipValue::EValue::kPanMode, law));
  // (false: the clip has that law already, nothing to record)
}

// The selector and the panels show the clip (nothing without one).
void ShowClip(TClipEnvelopeRibbonState& state, TClip* clip)
{
  if (!clip)
    return;
  // The selector comes first, because UpdateEnvelopeControls reads the choice it holds.
  FillEnvelopeSelector(state, clip);
  UpdateEnvelopeControls(state, clip);
}

// The Fade tab edits the fades, which the volume envelope carries: the
// clips show it.
void ShowVolumeEnvelopes(TClipEnvelopeRibbonState& state)
{
  if (!state.selector)
    return;
  // The tab may not have been shown yet. Filling works without a clip too and then gives the three
  // fixed entries, so the volume entry is there to select.
  if (state.selector->count() == 0)
    FillEnvelopeSelector(state, ActiveFocusedClip());
  {
    const QSignalBlocker once(state.selector); // the choice runs once, below
    ComboBox::SelectFromInt(state.selector, kEnvelopeVolumeBoth);
  }
  // Called directly, because the box reports nothing when volume was already selected, while the
  // clips may still show another envelope.
  SelectEnvelopeFunction(state, kEnvelopeVolumeBoth);
}

void BuildSelectorPanel(TClipEnvelopeRibbonState& state, TRibbonSection* section)
{
  TRibbonPanel* panel =
      section->AddPanel(QCoreApplication::translate("TRibbonSection", "Selector"), TRibbonPanel::kColumns);
  auto* selector = new QComboBox(panel);
  selector->setObjectName(QStringLiteral("EnvelopeSelector"));
  selector->setToolTip(QCoreApplication::translate("TRibbonPanel", "Envelope Type"));
  selector->setWhatsThis(QCoreApplication::translate("TRibbonPanel", "Selects the envelope to edit"));
  panel->AddWidget(selector);
  QObject::connect(
      selector, QOverload<int>::of(&QComboBox::currentIndexChanged), selector,
      [&state, selector] { SelectEnvelopeFunction(state, ComboBox::GetSelectedInt(selector, 0)); });
  auto* panLaw = new QComboBox(panel);
  panLaw->setObjectName(QStringLiteral("PanLaw"));
  panLaw->setWhatsThis(PanLawHelp());
  panLaw->setToolTip(QCoreApplication::translate("TRibbonPanel", "Pan Law"));
  for (int law = 0; law < 4; ++law)
    panLaw->addItem(PanLawName(law, true), law);
  // The action that AddWidget returns is kept, since UpdateEnvelopeControls enables and disables
  // the box through it.
  state.panLawAction = panel->AddWidget(panLaw);
  // Connected only after the laws are added: the first item makes the box's index go from -1 to 0,
  // which would otherwise count as a choice and change the focused clip.
  QObject::connect(panLaw, QOverload<int>::of(&QComboBox::currentIndexChanged), panLaw,
                   [panLaw] { ChoosePanLaw(ComboBox::GetSelectedInt(panLaw, -1)); });
  state.selector = selector;
  state.panLaw = panLaw;
  state.selectorPanel = panel;
}

} // namespace

// Rebuilds the list from the clip's effect slots and selects the entry of the clip's own envelope.
// It may also change the clip, by clearing a selection that has no entry.
void FillEnvelopeSelector(TClipEnvelopeRibbonState& state, TClip* clip)
{
  QComboBox* selector = state.selector;
  if (!selector)
    return;
  const qint32 selected = clip ? SelectedFunction(*clip) : 0;
  QList<int> listed;
  {
    // Clearing and the first added item both change the current index; unblocked, each would run
    // SelectEnvelopeFunction on all audio clips.
    const QSignalBlocker blocker(selector);
    selector->clear();
    auto add = [selector, &listed](const QString& text, int data) {
      selector->addItem(text, data);
      listed << data;
    };
    add(MontageText("Hide All"), TClipEnvelopeRibbonState::kHideAll);
    add(MontageText("Volume/Fades"), kEnvelopeVolumeBoth);
    add(MontageText("Pan"), kEnvelopePan);
    if (clip) {
      const TPluginSlotList& chain = clip->Slots();
      // A slot without a level envelope keeps its position: the next one's
      // entry carries the code of its own.
      for (int i = 0; i < std::min(kEffectSlots, chain.Count()); ++i)
        if (const TPluginSlot* slot = chain.At(i); slot && slot->IsOccupied() && slot->GetMixMode() != 0)
          add(MontageText("Effect (%1)").arg(slot->GetIdentity().GetName()), EffectLevelCode(i));
    }
    // No selected envelope, or one without an entry, falls back to "Hide All".
    if (!ComboBox::SelectFromInt(selector, selected) || ComboBox::GetSelectedInt(selector, 0) == 0)
      ComboBox::SelectFromInt(selector, TClipEnvelopeRibbonState::kHideAll);
  }
  // A selected envelope can lose its entry, for example when its effect's mix mode becomes 0. The
  // selection is then cleared, so that the clip agrees with the "Hide All" in the box.
  if (clip && !listed.contains(selected))
    if (TMontage* montage = clip->GetMontage())
      DeselectClipEnvelopes(*montage, *clip);
}

void UpdateEnvelopeControls(TClipEnvelopeRibbonState& state, TClip* clip)
{
  if (!clip)
    return;
  const int chosen = state.selector ? ComboBox::GetSelectedInt(state.selector, 0) : 0;
  qint32 kind = SelectedFunction(*clip);
  // The box's choice wins only if the clip has that envelope. With volume selected on the clip and
  // pan in the box, a clip with a pan envelope counts as pan and the pan law is enabled; a clip
  // without one counts as volume and the law is disabled.
  if (chosen != TClipEnvelopeRibbonState::kHideAll && chosen != 0 && ClipFades::HasEnvelope(*clip, chosen))
    kind = chosen;
  const bool applies = kind != 0;
  if (state.zoomPanel)
    state.zoomPanel->setEnabled(applies);
  if (state.levelPanel)
    state.levelPanel->setEnabled(applies);
  // The box shows the focused clip's own law, so that choosing it for
  // another clip is a change the box reports.
  if (state.panLaw) {
    const QSignalBlocker blocker(state.panLaw);
    ComboBox::SelectFromInt(state.panLaw, clip->GetPanMode());
  }
  const bool pan = kind == kEnvelopePan;
  // Only a real change goes on, so that ordinary refreshes do not lay out the section again.
  if (state.panLawAction && pan != state.panLawAction->isEnabled()) {
    state.panLawAction->setEnabled(pan);
    // The slot is called by its name, so renaming it in TRibbonSection means changing this string
    // too.
    if (TRibbonSection* section = state.ribbon.SectionOfKey(kKeyMontageEnvelope))
      CallSlotAsync(section, "_ResetLayoutFully");
  }
}

// Applies a selector choice to every audio clip of the active montage, not only the focused one.
// Without a focused clip it does nothing at all.
void SelectEnvelopeFunction(TClipEnvelopeRibbonState& state, int itemData)
{
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  TClip* focused = montage ? montage->GetFocusedClip(false) : nullptr;
  if (!focused)
    return;
  if (itemData == TClipEnvelopeRibbonState::kHideAll || itemData == 0) {
    // "Hide All" clears the selection on the clips; a code of 0 leaves the clips alone and resets
    // only the montage's options.
    if (itemData == TClipEnvelopeRibbonState::kHideAll)
      for (TClip* clip : montage->Clips())
        if (IsAudioClip(*clip))
          DeselectClipEnvelopes(*montage, *clip);
    SetEditedEnvelope(*montage, kEnvelopeNone, -1);
  } else {
    SetEditedEnvelope(*montage, itemData, 0);
    for (TClip* clip : montage->Clips()) {
      if (!IsAudioClip(*clip))
        continue;
      montage->LiveEdits().ShowOnlyEnvelope(*clip, itemData);
    }
  }
  // Runs after the clips have changed, since it reads the focused clip's selection anew.
  UpdateEnvelopeControls(state, focused);
  UpdateFadeShapeGalleries(state);
  if (TActionRegistry* registry = state.ribbon.ActionRegistry())
    registry->UpdateActions({"ActZoomEnvelope", "ActEnvResetAll", "ActEnvSustain0"});
}

TRibbonSectionConfigure BuildMontageEnvelopeSection(TRibbonControl& ribbon)
{
  // The state belongs to the ribbon and the handlers below hold it by reference, so it must
  // outlive the section.
  TClipEnvelopeRibbonState& state = ribbon.EnvelopeState();
  state.envelopePreset.kind = TAudioClipEnvelopeConfig::kEnvelope;
  TRibbonSection* section = ribbon.AddSection("MontageEnvelope", kTabEnvelope, TRibbon::kContentSection);
  section->hide();
  section->SetFixedPanelWidths(true);
  ribbon.SetSectionOfKey(kKeyMontageEnvelope, section);

  BuildSelectorPanel(state, section);
  state.zoomPanel =
      section->AddPanel(QCoreApplication::translate("TRibbonSection", "Zoom"), TRibbonPanel::kColumns);
  state.zoomPanel->AddActionKey("ActZoomEnvelope", TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon);
  state.levelPanel =
      section->AddPanel(QCoreApplication::translate("TRibbonSection", "Level"), TRibbonPanel::kColumns);
  state.levelPanel->AddActionKey("ActEnvResetAll", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);
  state.levelPanel->AddActionKey("ActEnvSustain0", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);

  TMontageSignaler& signaler = TMontageSignaler::Instance();
  // Skips the work while another tab is in front; activating the section refreshes it then.
  const auto showWhileCurrent = [&state, &ribbon, section] {
    if (ribbon.IsCurrentSection(section))
      ShowClip(state, ActiveFocusedClip());
  };
  QObject::connect(section, &TRibbonSection::SignalActivated, section,
                   [&state] { ShowClip(state, ActiveFocusedClip()); });
  QObject::connect(&signaler, &TMontageSignaler::SignalNewActiveMontage, section, showWhileCurrent);
  // Every undoable change of the montage: the clip's envelopes, effects or
  // pan law may be others now.
  QObject::connect(&signaler, &TMontageSignaler::SignalUpdatedMontage, section, [&state, section] {
    // Tests for hidden, not for current, so the controls are also refreshed while the section is
    // available behind another tab.
    if (!section->isHidden())
      ShowClip(state, ActiveFocusedClip());
  });
  QObject::connect(&signaler, &TMontageSignaler::SignalActiveClip, section,
                   [&state, &ribbon, showWhileCurrent](TMontage*) {
                     if (TActionRegistry* registry = ribbon.ActionRegistry())
                       registry->UpdateActions({"ActEditFadeIn", "ActEditFadeOut"});
                     // The fade section is looked up at each signal, so this works even if it is
                     // registered later.
                     if (ribbon.IsCurrentSection(ribbon.SectionOfKey(kKeyMontageFade)))
                       ShowVolumeEnvelopes(state);
                     // Comes after the fade handling, which may have changed the selection that is
                     // shown here.
                     showWhileCurrent();
                   });
  // Looked up once, unlike above: the fade section must already be registered under its key, or
  // its activation will not show the volume envelopes.
  if (TRibbonSection* fade = ribbon.SectionOfKey(kKeyMontageFade))
    QObject::connect(fade, &TRibbonSection::SignalActivated, section,
                     [&state] { ShowVolumeEnvelopes(state); });
  return [&ribbon, &state, section](QObject* document) {
    const bool shown = ribbon.ShowSectionFor(kKeyMontageEnvelope, document, kDocTypeAudioMontage);
    auto* montage = qobject_cast<TMontage*>(document);
    // Uses the montage passed in, not the signaler's active one. The cast gives null for other
    // documents, which are left to ShowSectionFor alone.
    if (shown && montage && ribbon.IsCurrentSection(section))
      ShowClip(state, montage->GetFocusedClip(false));
    return shown;
  };
}
