#include "gui/ribbon/TClipEnvelopeRibbonState.h"

#include "framework/appkit/CallSlotAsync.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonMontage.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

const char* const kFadeInCommands[] = {"ActClipFadeInLinear",   "ActClipFadeInSinus", "ActClipFadeInSqRoot",
                                       "ActClipFadeInSinusoid", "ActClipFadeInLog",   "ActClipFadeInExp",
                                       "ActClipFadeInExpPlus"};
const char* const kFadeOutCommands[] = {
    "ActClipFadeOutLinear", "ActClipFadeOutSinus", "ActClipFadeOutSqRoot", "ActClipFadeOutSinusoid",
    "ActClipFadeOutLog",    "ActClipFadeOutExp",   "ActClipFadeOutExpPlus"};
constexpr int kEffectSlots = 10;

QVector<int> SharedShapeCodes()
{
  static const QVector<int> codes = {0, 1, 2, 3, 4, 5, 6};
  return codes;
}

int EffectLevelCode(int slot)
{
  return kEnvelopeEffectLevelBoth + slot * 0x10001;
}

// The function code of the clip's selected envelope for both channels; 0 when none.
qint32 SelectedFunction(const IRibbonClip& clip)
{
  return EnvelopeFunctionForBothChannels(clip.SelectedEnvelopeFunction());
}

} // namespace

TClipFadeRibbonData::TClipFadeRibbonData(bool isFadeIn)
    : preset(isFadeIn ? QStringLiteral("Presets/Audio Clip Fade-ins")
                      : QStringLiteral("Presets/Audio Clip Fade-outs")),
      shapeCodes(SharedShapeCodes())
{
  preset.kind = isFadeIn ? TAudioClipEnvelopeConfig::kFadeIn : TAudioClipEnvelopeConfig::kFadeOut;
}

TClipEnvelopeRibbonState::TClipEnvelopeRibbonState(TRibbonControl& owner)
    : fadeIn(true), fadeOut(false), ribbon(owner),
      envelopePreset(QStringLiteral("Presets/Audio Clip Envelopes"))
{
  if (TActionRegistry* registry = ribbon.ActionRegistry()) {
    for (const char* key : kFadeInCommands)
      fadeIn.shapeCommands << registry->CreateAction(key);
    for (const char* key : kFadeOutCommands)
      fadeOut.shapeCommands << registry->CreateAction(key);
  }
}

void TClipEnvelopeRibbonState::FillEnvelopeSelector(IRibbonClip* clip)
{
  if (!selector)
    return;
  const qint32 selected = clip ? SelectedFunction(*clip) : 0;
  QList<int> listed;
  {
    const QSignalBlocker blocker(selector);
    selector->clear();
    auto add = [this, &listed](const QString& text, int data) {
      selector->addItem(text, data);
      listed << data;
    };
    add(QCoreApplication::translate("AudioMontage", "Hide All"), kHideAll);
    add(QCoreApplication::translate("AudioMontage", "Volume/Fades"), kEnvelopeVolumeBoth);
    add(QCoreApplication::translate("AudioMontage", "Pan"), kEnvelopePan);
    if (clip) {
      const QList<TRibbonEffectSlot> chain = clip->EffectSlots();
      for (int i = 0; i < std::min<int>(kEffectSlots, chain.size()); ++i)
        if (!chain[i].pluginKey.isEmpty() && chain[i].bus != 0)
          add(QCoreApplication::translate("AudioMontage", "Effect (%1)").arg(chain[i].displayName),
              EffectLevelCode(i));
    }
    if (!ComboBox::SelectFromInt(selector, selected) || ComboBox::GetSelectedInt(selector, 0) == 0)
      ComboBox::SelectFromInt(selector, kHideAll);
  }
  if (clip && !listed.contains(selected)) {
    clip->DeselectEnvelopes();
    if (IRibbonMontage* montage = clip->Montage())
      montage->SendNotification(kMontageEnvelopeSelectionChanged, clip);
  }
}

void TClipEnvelopeRibbonState::UpdateEnvelopeControls(IRibbonClip* clip)
{
  if (!clip)
    return;
  const int chosen = selector ? ComboBox::GetSelectedInt(selector, 0) : 0;
  bool applies;
  qint32 kind;
  if (chosen != kHideAll && chosen != 0 && clip->HasEnvelope(chosen)) {
    applies = true;
    kind = chosen;
  } else {
    kind = SelectedFunction(*clip);
    applies = kind != 0;
  }
  if (zoomPanel)
    zoomPanel->setEnabled(applies);
  if (levelPanel)
    levelPanel->setEnabled(applies);
  // The box shows the focused clip's own law, so that choosing it for
  // another clip is a change the box reports.
  if (panLaw) {
    const QSignalBlocker blocker(panLaw);
    ComboBox::SelectFromInt(panLaw, clip->PanLaw());
  }
  const bool pan = kind == kEnvelopePan;
  if (panLawAction && pan != panLawAction->isEnabled()) {
    panLawAction->setEnabled(pan);
    if (TRibbonSection* section = ribbon.SectionOfKey(kKeyMontageEnvelope))
      CallSlotAsync(section, "_ResetLayoutFully");
  }
}

void TClipEnvelopeRibbonState::SelectEnvelopeFunction(int itemData)
{
  IRibbonClip* focused = g_ribbonMontageHook->ActiveMontageFocusedClip();
  if (!focused)
    return;
  IRibbonMontage* montage = g_ribbonMontageHook->ActiveMontage();
  if (itemData == kHideAll) {
    for (IRibbonClip* clip : montage->Clips())
      if (clip->ClipType() == 0 && clip->DeselectEnvelopes())
        montage->SendNotification(kMontageEnvelopeSelectionChanged, clip);
    montage->SetEditedEnvelopeKind(kEnvelopeNone, -1);
  } else if (itemData != 0) {
    montage->SetEditedEnvelopeKind(itemData, 0);
    for (IRibbonClip* clip : montage->Clips()) {
      if (clip->ClipType() != 0)
        continue;
      clip->DeselectEnvelopes();
      clip->SelectEnvelope(itemData, 0, 0);
      montage->SendNotification(kMontageEnvelopeSelectionChanged, clip);
    }
  } else {
    montage->SetEditedEnvelopeKind(kEnvelopeNone, -1);
  }
  UpdateEnvelopeControls(focused);
  g_ribbonMontageHook->UpdateFadeShapeControls(focused);
}

void TClipEnvelopeRibbonState::ChoosePanLaw(int law)
{
  IRibbonMontage* montage = g_ribbonMontageHook->ActiveMontage();
  IRibbonClip* clip = montage ? montage->GetFocusedClip() : nullptr;
  if (clip && law >= 0)
    montage->ChangeClipPanMode(clip, law);
}

bool TRibbonClipEnvelopeCapture::CapturePreset(TAudioClipEnvelopeConfig& preset)
{
  IRibbonMontage* montage = g_ribbonMontageHook->ActiveMontage();
  if (!montage)
    return false;
  TClipEnvelopeCaptureSlot& slot = ClipEnvelopeCaptureSlot();
  slot.length = -1;
  const char* command = nullptr;
  switch (preset.kind) {
  case TAudioClipEnvelopeConfig::kFadeIn:
    command = "ActSaveFadeInPreset";
    break;
  case TAudioClipEnvelopeConfig::kFadeOut:
    command = "ActSaveFadeOutPreset";
    break;
  case TAudioClipEnvelopeConfig::kEnvelope:
    command = "ActSaveEnvelopePreset";
    break;
  default:
    return false;
  }
  const bool ran = g_ribbonMontageHook->RunClipEnvelopeCommand(command, *montage);
  if (slot.length < 0)
    return false;
  preset.envelope = slot.envelope;
  preset.fadeTime = slot.length;
  return ran;
}
