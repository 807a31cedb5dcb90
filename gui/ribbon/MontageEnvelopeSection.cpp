// The Envelope tab of montages: which envelope of the clips the user edits,
// the pan law of the pan envelope, and the zoom and level commands.
#include "foundation/core/TEventPublisher.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/ribbon/RibbonMontage.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// Subscribing and unsubscribing both walk this list, which keeps them symmetrical. A code added
// here also needs a case in OnEnvelopeSectionEvent, whose default ignores it.
const int kMontageCodes[] = {kMontageEnvelopeSetChanged, kMontageClipFadeChanged, kMontageClipChanged,
                             kMontageActiveClipChanged, kMontageChanged};

QString PanLawHelp()
{
  QString text =
      QCoreApplication::translate("TRibbonPanel", "How the pan envelope splits the clip between the "
                                                  "channels:");
  // Laws 0 to 3 are the same numbers the pan law box stores as item data, so the help lists them
  // in the box's order.
  for (int law = 0; law < 4; ++law)
    text += QStringLiteral("\n") + PanLawName(law, true);
  return text;
}

} // namespace

// The section's subscriptions to the montage's notifications, made once.
void SubscribeSectionToMontage(TRibbonSection* section, IRibbonMontage* montage)
{
  if (!section || !montage)
    return;
  TEventPublisher& publisher = montage->Publisher();
  // The first code stands for the whole set, which works because the codes are subscribed and
  // removed together. Without this test each update of the section would subscribe it again.
  if (publisher.IsSubscribed(kMontageEnvelopeSetChanged, section))
    return;
  for (int code : kMontageCodes)
    publisher.Subscribe(nullptr, code, section, true);
}

void UnsubscribeSectionFromMontage(TRibbonSection* section, IRibbonMontage* montage)
{
  // The section is null when m_sections has no entry for the key, as its value() then returns a
  // null pointer.
  if (!section || !montage)
    return;
  for (int code : kMontageCodes)
    montage->Publisher().Unsubscribe(code, section);
}

void TRibbonControl::CreateMontageEnvelopeSection()
{
  TClipEnvelopeRibbonState& state = *m_envelopeState;
  state.envelopePreset.kind = TAudioClipEnvelopeConfig::kEnvelope;
  TRibbonSection* section = AddSection("MontageEnvelope", kTabEnvelope, kContentSection);
  section->hide();
  section->SetFixedPanelWidths(true);
  m_sections.insert(kKeyMontageEnvelope, section);

  TRibbonPanel* selectorPanel =
      section->AddPanel(QCoreApplication::translate("TRibbonSection", "Selector"), TRibbonPanel::kColumns);
  auto* selector = new QComboBox(selectorPanel);
  selector->setToolTip(QCoreApplication::translate("TRibbonPanel", "Envelope Type"));
  selector->setWhatsThis(QCoreApplication::translate("TRibbonPanel", "Selects the envelope to edit"));
  selectorPanel->AddWidget(selector);
  // The signal also fires when code changes the current row, not only when the user does, so
  // filling the selector can reach SelectEnvelopeFunction too.
  connect(selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, selector] {
    m_envelopeState->SelectEnvelopeFunction(ComboBox::GetSelectedInt(selector, 0));
  });
  auto* panLaw = new QComboBox(selectorPanel);
  panLaw->setWhatsThis(PanLawHelp());
  panLaw->setToolTip(QCoreApplication::translate("TRibbonPanel", "Pan Law"));
  for (int law = 0; law < 4; ++law)
    panLaw->addItem(PanLawName(law, true), law);
  state.panLawAction = selectorPanel->AddWidget(panLaw);
  // Connected after the laws are added, because the first addItem makes row 0 current and would
  // otherwise count as a choice. The fallback is -1, as 0 is a real law.
  connect(panLaw, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this, panLaw] { m_envelopeState->ChoosePanLaw(ComboBox::GetSelectedInt(panLaw, -1)); });
  state.selector = selector;
  state.panLaw = panLaw;
  state.selectorPanel = selectorPanel;

  state.zoomPanel =
      section->AddPanel(QCoreApplication::translate("TRibbonSection", "Zoom"), TRibbonPanel::kColumns);
  state.zoomPanel->AddActionKey("ActZoomEnvelope", TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon);
  state.levelPanel =
      section->AddPanel(QCoreApplication::translate("TRibbonSection", "Level"), TRibbonPanel::kColumns);
  state.levelPanel->AddActionKey("ActEnvResetAll", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);
  state.levelPanel->AddActionKey("ActEnvSustain0", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);

  // The cast is unchecked: for the codes whose handling uses the clip, the event's object has to
  // be an IRibbonClip.
  connect(section, &TRibbonSection::SignalGenericEvent, this, [this](TGenericEvent* event) {
    OnEnvelopeSectionEvent(event->code, static_cast<IRibbonClip*>(event->object), event->number);
  });
  // UpdateEnvelopeSectionFor skips the controls while another section is current, so they are
  // brought up to date when this one is activated.
  connect(section, &TRibbonSection::SignalActivated, this,
          [this] { UpdateEnvelopeSectionFor(g_ribbonMontageHook->ActiveMontage()); });
  m_configureHooks[kTabEnvelope] <<
      [this](QObject* document) { return UpdateMontageEnvelopeSection(document); };
}

bool TRibbonControl::UpdateMontageEnvelopeSection(QObject* document)
{
  return UpdateEnvelopeSectionFor(g_ribbonMontageHook->MontageOfDocument(document));
}

bool TRibbonControl::UpdateEnvelopeSectionFor(IRibbonMontage* montage)
{
  // Null until the section has been created; there is then nothing to show.
  TRibbonSection* section = m_sections.value(kKeyMontageEnvelope);
  if (!section)
    return false;
  section->setVisible(montage != nullptr);
  if (!montage)
    return false;
  // The selector is filled before the controls are updated, and only for a focused clip in the
  // current section.
  if (IRibbonClip* clip = montage->GetFocusedClip(); clip && IsCurrentSection(section)) {
    m_envelopeState->FillEnvelopeSelector(clip);
    m_envelopeState->UpdateEnvelopeControls(clip);
  }
  // Reached on every update with a montage; the test inside keeps the subscriptions single.
  SubscribeSectionToMontage(section, montage);
  return true;
}

// Has to run while the hook can still find the document's montage; otherwise the subscriptions
// stay in place.
void TRibbonControl::DetachMontageEnvelopeSection(QObject* document)
{
  if (IRibbonMontage* montage = g_ribbonMontageHook->MontageOfDocument(document))
    UnsubscribeSectionFromMontage(m_sections.value(kKeyMontageEnvelope), montage);
}

void TRibbonControl::OnEnvelopeSectionEvent(int code, IRibbonClip* clip, double value)
{
  TClipEnvelopeRibbonState& state = *m_envelopeState;
  switch (code) {
  case kMontageEnvelopeSetChanged:
  case kMontageClipChanged:
    state.UpdateEnvelopeControls(clip);
    break;
  case kMontageActiveClipChanged:
    // A value of 0 ends the handling here: neither the fade commands nor the selector are touched.
    if (value == 0)
      break;
    if (TActionRegistry* registry = ActionRegistry())
      registry->UpdateActions({"ActEditFadeIn", "ActEditFadeOut"});
    if (IsCurrentSection(m_sections.value(kKeyMontageFade)) && state.selector) {
      ComboBox::SelectFromInt(state.selector, kEnvelopeVolumeBoth);
      // Called directly as well, because currentIndexChanged is not emitted when the selector
      // already shows this entry.
      state.SelectEnvelopeFunction(kEnvelopeVolumeBoth);
    }
    break;
  case kMontageChanged: {
    TRibbonSection* section = m_sections.value(kKeyMontageEnvelope);
    // Works on the focused clip of the active montage, not on the event's clip. isHidden() tells
    // whether the section itself was hidden, regardless of its parents' visibility.
    if (IRibbonClip* focused = g_ribbonMontageHook->ActiveMontageFocusedClip();
        focused && section && !section->isHidden()) {
      state.FillEnvelopeSelector(focused);
      state.UpdateEnvelopeControls(focused);
    }
    break;
  }
  case kMontageClipFadeChanged:
    g_ribbonMontageHook->UpdateFadeShapeControls(clip);
    break;
  default:
    break;
  }
}

void TRibbonControl::_EditEnvelope(IRibbonClip*, qint32, int, int part, frame_t)
{
  // The request is ignored unless the envelope or the fade section is current, so it does not pull
  // the user away from another tab.
  if (!IsCurrentSection(m_sections.value(kKeyMontageEnvelope)) &&
      !IsCurrentSection(m_sections.value(kKeyMontageFade)))
    return;
  // Only the part decides: 0 opens the fade-in, 1 the fade-out, 2 the envelope section. Other
  // values do nothing.
  switch (part) {
  case 0:
    EditFadeIn(false);
    break;
  case 1:
    EditFadeOut(false);
    break;
  case 2:
    ActivateSectionByKey(kKeyMontageEnvelope, false, false);
    break;
  default:
    break;
  }
}
