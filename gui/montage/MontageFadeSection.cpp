/*
 * Builds the ribbon section for montage fades and keeps its controls in step with the active
 * montage. BuildMontageFadeSection creates the hidden section and its commands, connects the
 * montage signaler, and returns a function that is called with a document to show or hide the
 * section. TFadeSectionPanels makes the panels late, on the first montage document or activation,
 * so its update methods must also work while there are no panels yet. Two sources feed the
 * controls: FadeEditorSettings holds the offered fade times, and the ribbon's envelope state holds
 * the shape commands, codes, galleries and curve bits. The edit-fade-in command decides which half
 * is visible.
 */
#include "gui/montage/MontageFadeSection.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TRibbonGallery.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/TMontageView.h"
#include "gui/ribbon/RibbonDocuments.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/widgets/FadeShapeIcons.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/TEnvelope.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace {

void ReadFadeEditorSettings(TTaggedInputStream& stream)
{
  // A reference to the live settings, so reading changes what the time boxes will offer. The
  // values are taken as stored; AddTimePanel brings them into range when it shows them. The
  // fallbacks of 20 and true match the struct's own initial values.
  TFadeEditorSettings& s = FadeEditorSettings();
  s.fadeInTime = stream.GetValue(20, "fadeInTime");
  s.fadeOutTime = stream.GetValue(20, "fadeOutTime");
  s.restorePresetFadeTime = stream.GetValue(true, "restorePresetFadeTime");
}

void WriteFadeEditorSettings(TTaggedOutputStream& stream)
{
  // The names written here must match those in ReadFadeEditorSettings, or a stored value is not
  // found again.
  const TFadeEditorSettings& s = FadeEditorSettings();
  stream.SetValue(s.fadeInTime, "fadeInTime");
  stream.SetValue(s.fadeOutTime, "fadeOutTime");
  stream.SetValue(s.restorePresetFadeTime, "restorePresetFadeTime");
}

// A namespace-scope object, so the setting group and its two functions are known before any ribbon
// is built.
const TAutoSetting kFadeEditorSetting("FadeEditor", ReadFadeEditorSettings, WriteFadeEditorSettings);

constexpr int kShapeIconSize = 32;
// The curve option bits of a fade's shape field.
constexpr int kCurveOptionBits = 0xC0000;
// Limits in milliseconds, applied both to the time box and to the value stored from it, so the two
// can't drift apart.
constexpr int kShortestFadeMs = 1;
constexpr int kLongestFadeMs = 10000;

QString SectionText(const char* text)
{
  return QCoreApplication::translate("TRibbonSection", text);
}

// The item of the crossfade box that the montages' crossfade mode shows;
// a mode without an item selects none.
QByteArray CrossfadeModeCommand(int mode)
{
  // The box made in AddOptionsPanel has items for the default and for mode 3. Modes 5 and 9 give
  // keys it lacks: for 5, findData returns -1 and the box shows a blank. A mode not named here
  // counts as no automatic crossfade.
  switch (mode) {
  case 3:
    return "ActNoXFadingFreeOverlap";
  case 5:
    return "ActNoXFadingFadeInConstraint";
  case 9:
    return "ActNoXFadingFadeOutConstraint";
  default:
    return "ActNoAutoXFading";
  }
}

// The panels of the section and what switches and enables them.
class TFadeSectionPanels : public QObject
{
public:
  // The section is the QObject parent and deletes this object with itself. The ribbon is held by
  // reference and must outlive it.
  TFadeSectionPanels(TRibbonControl& ribbon, TRibbonSection* section, TAction* editFadeIn)
      : QObject(section), m_ribbon(ribbon), m_section(section), m_editFadeIn(editFadeIn)
  {
  }

  // The panels are made when a montage first shows the section (or when
  // it is first activated): a start with an audio file never draws them.
  void EnsureBuilt()
  {
    if (m_built)
      return;
    // Set before the panels are made, because ShowHalf at the end of this method returns at once
    // while the flag is false.
    m_built = true;
    TRibbonPanel* edit = m_section->AddPanel(SectionText("Edit"), TRibbonPanel::kColumns);
    edit->AddActionKey("ActEditFadeIn", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);
    edit->AddActionKey("ActEditFadeOut", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);
    fadePanels << edit;
    TClipEnvelopeRibbonState& state = m_ribbon.EnvelopeState();
    // Fade-in goes first, so the panels stand in the order edit, the three of the fade-in, the
    // three of the fade-out, options.
    for (bool fadeIn : {true, false}) {
      TRibbonPanel* zoom = m_section->AddPanel(SectionText("Zoom"), TRibbonPanel::kColumns);
      zoom->AddActionKey(fadeIn ? "ActZoomClipFadeIn" : "ActZoomClipFadeOut", TRibbonPanel::kIconLarge,
                         Qt::ToolButtonTextUnderIcon);
      TRibbonPanel* shape = AddShapePanel(fadeIn ? state.fadeIn : state.fadeOut, fadeIn);
      TRibbonPanel* time = AddTimePanel(fadeIn);
      // Each panel goes into two lists: its half's list, which ShowHalf uses for visibility, and
      // fadePanels, which UpdateEnabled uses. The options panel is in neither, so it stays visible
      // and usable without an active clip.
      for (TRibbonPanel* panel : {zoom, shape, time}) {
        (fadeIn ? fadeInPanels : fadeOutPanels) << panel;
        fadePanels << panel;
      }
    }
    AddOptionsPanel();
    RebuildShapeIcons();
    UpdateEnabled();
    // Catches up with toggles made before the panels existed. Without the command, the fade-in
    // half is shown.
    ShowHalf(!m_editFadeIn || m_editFadeIn->isChecked());
  }

  // Shows the three panels of one half and hides the other three. A call before EnsureBuilt has no
  // effect and loses nothing, since EnsureBuilt reads the command's checked state itself.
  void ShowHalf(bool fadeIn)
  {
    if (!m_built)
      return;
    for (TRibbonPanel* panel : fadeInPanels)
      panel->SetAllowedVisibility(fadeIn);
    for (TRibbonPanel* panel : fadeOutPanels)
      panel->SetAllowedVisibility(!fadeIn);
    // The layout is reset once, after both halves have been switched.
    m_section->_ResetLayoutFully();
  }

  // The half's shape icons drawn with the curve option bits, unless they
  // show those already.
  static void UpdateShapeIcons(TClipFadeRibbonData& half, bool fadeIn, int curveBits, bool force)
  {
    // Without a gallery the stored bits also stay as they are. Otherwise equal bits mean the icons
    // are current: with 0x40000 stored, a call with 0x40000 returns here unless forced. This
    // matters because the montage's update signal leads here at every change.
    if (!half.shapeGallery || (!force && curveBits == half.curveOption))
      return;
    half.curveOption = curveBits;
    // Item i, shapeCodes[i] and shapeCommands[i] belong together. Reading with value() yields a
    // default code instead of running past the end if the list of codes is shorter.
    for (int i = 0; i < half.shapeGallery->ItemCount(); ++i)
      half.shapeGallery->ItemAt(i)->SetIcon(
          FadeShapeIcon(unsigned(half.shapeCodes.value(i)), fadeIn ? 0 : 1, kShapeIconSize, curveBits));
    // Emitted once for the whole gallery, not for each item.
    emit half.shapeGallery->SignalChanged();
  }

  // Both galleries drawn again with the bits they show: a new look draws
  // the shapes in its colours.
  void RebuildShapeIcons()
  {
    TClipEnvelopeRibbonState& state = m_ribbon.EnvelopeState();
    // Forced, because the bits are compared with themselves here and would otherwise always count
    // as unchanged.
    UpdateShapeIcons(state.fadeIn, true, state.fadeIn.curveOption, true);
    UpdateShapeIcons(state.fadeOut, false, state.fadeOut.curveOption, true);
  }

  void UpdateShapeGalleries() { UpdateFadeShapeGalleries(m_ribbon.EnvelopeState()); }

  void UpdateEnabled()
  {
    TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
    // Enabling asks for the active clip, while the shape galleries follow the focused clip; the
    // two are queried separately. Before the panels are built the list is empty and the loop does
    // nothing.
    const bool enabled = montage && montage->GetActiveClip();
    for (TRibbonPanel* panel : fadePanels)
      panel->setEnabled(enabled);
  }

  // The half's shape commands in a gallery, each checked while its command
  // is.
  TRibbonPanel* AddShapePanel(TClipFadeRibbonData& half, bool fadeIn)
  {
    TRibbonPanel* panel = m_section->AddPanel(SectionText("Shape"), TRibbonPanel::kColumns);
    auto* group = new TRibbonGalleryGroup(panel);
    group->SetSize(QSize(40, 40));
    half.shapeGallery = group;
    // A null command still gets an item, with no text, so that gallery positions stay equal to
    // command indices. The click handler and the check marks below rely on that.
    for (int i = 0; i < half.shapeCommands.size(); ++i) {
      TAction* command = half.shapeCommands[i];
      group->AppendItem(std::make_unique<TGalleryItem>(
          FadeShapeIcon(unsigned(half.shapeCodes.value(i)), fadeIn ? 0 : 1, kShapeIconSize, half.curveOption),
          command ? command->text() : QString()));
    }
    auto* gallery = new TRibbonGallery(panel);
    gallery->setObjectName(fadeIn ? QStringLiteral("FadeInShapes") : QStringLiteral("FadeOutShapes"));
    gallery->setBaseSize(280, 41);
    gallery->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gallery->SetScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gallery->setContentsMargins(0, 0, 0, 0);
    gallery->SetGalleryGroup(group);
    // The shapes side by side in one row: the ribbon keeps its height.
    gallery->SetAutoSizedItemsFromDesiredRowAndColumnCount(1, int(half.shapeCommands.size()));
    panel->AddWidget(gallery);
    // A copy of the list for the click handler, which therefore doesn't depend on the ribbon
    // state's list staying unchanged. The commands themselves are still shared pointers to the
    // same actions.
    const QList<TAction*> commands = half.shapeCommands;
    // The commands its items run, for whoever asks what the gallery offers.
    QStringList keys;
    // Null commands are left out, so a position in this list equals a gallery position only when
    // no command before it is null.
    for (const TAction* command : commands)
      if (command)
        keys << QString::fromLatin1(command->Key());
    gallery->setProperty("_zid_CommandKeys", keys);
    // A click passes the choice on to the command and needs an active montage view. The check mark
    // is not set here but follows the command through the connections below.
    connect(gallery, &TRibbonGallery::SignalItemClicked, gallery, [commands](int position, TGalleryItem*) {
      if (TMontageView::Active() && position >= 0 && position < commands.size() && commands[position])
        commands[position]->trigger();
    });
    for (int i = 0; i < commands.size(); ++i) {
      TAction* command = commands[i];
      if (!command)
        continue;
      // An unchecked command clears the mark only if the gallery still shows its own item. When
      // the choice moves from item 2 to item 5 and 5 reports first, the later report of 2 finds 5
      // marked and leaves it; without the test it would wipe the new mark.
      const auto follow = [gallery, command, i] {
        if (command->isChecked())
          gallery->SetCheckedItem(i);
        else if (gallery->CheckedItem() == i)
          gallery->SetCheckedItem(-1);
      };
      // Listens to the command's own update signal and to Qt's change signal, so a change told by
      // either one reaches the gallery. Running follow twice gives the same result.
      connect(command, &TAction::SignalUpdated, gallery, follow);
      connect(command, &QAction::changed, gallery, follow);
    }
    return panel;
  }

  // The fade time offered to the set-time command, stored in the setting.
  TRibbonPanel* AddTimePanel(bool fadeIn)
  {
    TRibbonPanel* panel = m_section->AddPanel(SectionText("Time"), TRibbonPanel::kColumns);
    auto* time = new TTimeEditControl(panel);
    time->setObjectName(fadeIn ? QStringLiteral("FadeInTime") : QStringLiteral("FadeOutTime"));
    time->setToolTip(SectionText("Fade Time"));
    time->setWhatsThis(
        SectionText("Specify a time that you can later set with the <b>Apply</b> button, below."));
    time->SetFormat(TTimeEditControl::k_clock_ms);
    time->SetTimeContext(TTimeEditControl::k_audioRange);
    time->SetMinMilliseconds(kShortestFadeMs);
    time->SetMaxMilliseconds(kLongestFadeMs);
    // Refers into the static settings object, which outlives the control, so the handler below can
    // keep the reference.
    int& setting = fadeIn ? FadeEditorSettings().fadeInTime : FadeEditorSettings().fadeOutTime;
    // Set before the handler is connected, so showing a value doesn't write it back. A stored 0 is
    // shown as 1 and a stored 25000 as 10000, while the setting keeps its number until the control
    // reports a change.
    time->SetMs(std::clamp(setting, kShortestFadeMs, kLongestFadeMs));
    connect(time, &TNumericEditControl::SignalValueChanged, time, [time, &setting] {
      // Clamped as a 64-bit value first, so the conversion to int can't overflow.
      setting = int(std::clamp<qint64>(time->GetMs(), kShortestFadeMs, kLongestFadeMs));
    });
    panel->AddWidget(time);
    panel->AddActionKey(fadeIn ? "ActSetFadeInTime" : "ActSetFadeOutTime", TRibbonPanel::kIconSmall,
                        Qt::ToolButtonTextBesideIcon);
    return panel;
  }

  void AddOptionsPanel()
  {
    TRibbonPanel* panel =
        m_section->AddPanel(QCoreApplication::translate("TRibbonControl", "Options"), TRibbonPanel::kColumns);
    auto* modes = new QComboBox(panel);
    modes->setObjectName(QStringLiteral("CrossfadeModes"));
    TActionRegistry* registry = m_ribbon.ActionRegistry();
    // The key is kept as item data and is what the box triggers and searches by; the visible text
    // is the command's, or the key itself without a command.
    for (const char* key : {"ActNoAutoXFading", "ActNoXFadingFreeOverlap"}) {
      TAction* command = registry ? registry->CreateAction(key) : nullptr;
      modes->addItem(command ? command->text() : QString::fromLatin1(key), QByteArray(key));
    }
    // Reads the mode from the montage settings each time, so the box shows the mode in force, not
    // the last item clicked. Signals are blocked while the index is set.
    const auto show = [modes] {
      const QSignalBlocker block(modes);
      modes->setCurrentIndex(modes->findData(CrossfadeModeCommand(MontageSettings().autoCrossfadeMode)));
    };
    show();
    connect(modes, qOverload<int>(&QComboBox::activated), modes, [this, modes, show](int index) {
      TActionRegistry* commands = m_ribbon.ActionRegistry();
      if (commands && TMontageView::Active())
        commands->TriggerAction(modes->itemData(index).toByteArray());
      // Shows the real mode again after the command. If no montage view is active or the command
      // changed nothing, the box falls back to the previous item.
      show();
    });
    // Follows mode changes made elsewhere, such as by a menu or a key, through the change signals
    // of the two commands.
    if (registry)
      for (const char* key : {"ActNoAutoXFading", "ActNoXFadingFreeOverlap"})
        if (TAction* command = registry->CreateAction(key))
          connect(command, &QAction::changed, modes, show);
    panel->AddWidget(modes);
    panel->AddCheckBox("ActAutoCreateFades", false);
  }

  QList<TRibbonPanel*> fadeInPanels, fadeOutPanels, fadePanels;

private:
  TRibbonControl& m_ribbon;
  TRibbonSection* m_section;
  // A weak pointer: it turns null if the command is deleted first, and EnsureBuilt then shows the
  // fade-in half.
  QPointer<TAction> m_editFadeIn;
  bool m_built = false;
};

} // namespace

// Without a focused clip or its volume envelope the icons keep their last look. The mask leaves
// just the option bits: a shape field of 0x40003 gives 0x40000, so changing the low bits alone
// redraws nothing.
void UpdateFadeShapeGalleries(TClipEnvelopeRibbonState& state)
{
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  TClip* clip = montage ? montage->GetFocusedClip() : nullptr;
  const TEnvelope* volume = clip ? FindVolumeEnvelope(clip->Envelopes(), true) : nullptr;
  if (!volume)
    return;
  TFadeSectionPanels::UpdateShapeIcons(state.fadeIn, true, volume->GetFadeInShape() & kCurveOptionBits,
                                       false);
  TFadeSectionPanels::UpdateShapeIcons(state.fadeOut, false, volume->GetFadeOutShape() & kCurveOptionBits,
                                       false);
}

TFadeEditorSettings& FadeEditorSettings()
{
  // Constructed at the first call, so it is ready for the setting object above whatever the order
  // of static initialisation.
  static TFadeEditorSettings settings;
  return settings;
}

TRibbonSectionConfigure BuildMontageFadeSection(TRibbonControl& ribbon)
{
  TRibbonSection* section = ribbon.AddSection("MontageFade", kTabFade, TRibbon::kContentSection);
  section->hide();
  ribbon.SetSectionOfKey(kKeyMontageFade, section);
  TActionRegistry* registry = ribbon.ActionRegistry();
  // The section's commands exist from the start, in the order its panels
  // show them, so that keys, menus and the remote control reach them
  // before the panels are made.
  if (registry)
    for (const char* key :
         {"ActEditFadeIn", "ActEditFadeOut", "ActZoomClipFadeIn", "ActSetFadeInTime", "ActZoomClipFadeOut",
          "ActSetFadeOutTime", "ActNoAutoXFading", "ActNoXFadingFreeOverlap", "ActAutoCreateFades"})
      (void)registry->CreateAction(key); // made for their keys; the panels find them again
  // Asks for the same keys again to get the pointers. Either may be null without a registry, and
  // the connections below allow for that.
  TAction* editFadeIn = registry ? registry->CreateAction("ActEditFadeIn") : nullptr;
  TAction* editFadeOut = registry ? registry->CreateAction("ActEditFadeOut") : nullptr;
  auto* panels = new TFadeSectionPanels(ribbon, section, editFadeIn);
  ribbon.SetFadeEditCommands(editFadeIn, editFadeOut);
  if (editFadeIn)
    QObject::connect(editFadeIn, &QAction::toggled, panels, [panels](bool on) { panels->ShowHalf(on); });
  // The panels object is the context of these connections, so they end when it is destroyed with
  // the section.
  QObject::connect(&TMontageSignaler::Instance(), &TMontageSignaler::SignalClipSelectionChanged, panels,
                   [panels] { panels->UpdateEnabled(); });
  QObject::connect(&TMontageSignaler::Instance(), &TMontageSignaler::SignalNewActiveMontage, panels,
                   [panels] { panels->UpdateEnabled(); });
  QObject::connect(&TMontageSignaler::Instance(), &TMontageSignaler::SignalActiveClip, panels, [panels] {
    panels->UpdateEnabled();
    panels->UpdateShapeGalleries();
  });
  // A fade's shape changes in an undoable step, which updates the montage.
  QObject::connect(&TMontageSignaler::Instance(), &TMontageSignaler::SignalUpdatedMontage, panels,
                   [panels] { panels->UpdateShapeGalleries(); });
  // The panels must exist before they are enabled and their icons updated.
  QObject::connect(section, &TRibbonSection::SignalActivated, panels, [panels] {
    panels->EnsureBuilt();
    panels->UpdateEnabled();
    panels->UpdateShapeGalleries();
  });
  // The registration outlives the section (it cannot be withdrawn), so it
  // holds the panels weakly.
  QPointer<TFadeSectionPanels> weakPanels(panels);
  TGuiApplication::RegisterFunctionCalledOnUpdatedTheme([weakPanels] {
    if (weakPanels)
      weakPanels->RebuildShapeIcons();
  });
  if (editFadeIn) {
    // Qt ignores setChecked on an action that isn't checkable, so this comes first. The toggle
    // reaches ShowHalf already, which does nothing until the panels are built.
    editFadeIn->setCheckable(true);
    editFadeIn->setChecked(true);
  }
  // Runs for each document the ribbon configures itself for. Panels are built before the section
  // is shown, so it never appears empty for a montage. The galleries are updated here just when
  // the section is the current one; otherwise its activation does it.
  return [&ribbon, panels](QObject* document) {
    if (DocTypeOf(document) & kDocTypeAudioMontage)
      panels->EnsureBuilt();
    const bool shown = ribbon.ShowSectionFor(kKeyMontageFade, document, kDocTypeAudioMontage);
    panels->UpdateEnabled();
    if (shown && ribbon.IsCurrentSection(ribbon.SectionOfKey(kKeyMontageFade)))
      panels->UpdateShapeGalleries();
    return shown;
  };
}
