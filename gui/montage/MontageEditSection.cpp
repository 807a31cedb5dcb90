/*
 * Builds the montage sections of the ribbon panel by panel and returns, for each section, a
 * function that shows or hides it for a document. Most controls are registry commands named by
 * key. The sequencer entries, the ripple radio buttons and the end offset entry are wired by hand,
 * with a first state set at build time and signals that keep it current. Handlers look up the
 * active view when they run, not when they are built, because one ribbon serves whichever montage
 * is active.
 */
#include "gui/montage/MontageEditSection.h"

#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/TEndCuePointOffset.h"
#include "gui/montage/TMontageClipCommands.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/ribbon/RibbonBuilding.h"
#include "gui/ribbon/SequencerApplications.h"
#include "gui/ribbon/TRibbonControl.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QPointer>
#include <QRadioButton>

namespace {

QString SectionText(const char* text)
{
  return QCoreApplication::translate("TMontageEditSection", text);
}

QString RibbonText(const char* text)
{
  return QCoreApplication::translate("TRibbonControl", text);
}

// The montage's side of a sequencer entry: the active view's focused clip
// plays an audio file that links to a sequencer project.
bool IsMontageSequencerEditEnabled(const LocationFinder::Info& application, bool connected)
{
  TMontageView* view = TMontageView::Active();
  TClip* clip = view ? view->GetMontage()->GetFocusedClip(false) : nullptr;
  // The clip test comes first, so no active view or no focused clip means disabled without
  // touching the clip.
  return clip && IsSequencerEditEnabled(application, connected, clip->HasSequencerProject());
}

// A radio button that stands for a checkable command of the registry: it
// shows the command's text, icon and states and runs it when clicked.
void AddCommandRadioButton(TRibbonPanel* panel, TActionRegistry* registry, const QByteArray& key)
{
  // Without a registry, or when it returns no action for the key, no button is added.
  TAction* command = registry ? registry->CreateAction(key) : nullptr;
  if (!command)
    return;
  QRadioButton* button = panel->AddRadioButton(command->icon(), command->text());
  button->setObjectName(QString::fromLatin1(key));
  button->setAutoExclusive(false); // the commands decide which is chosen
  // Copies the command's state to the button, never the other way. It runs at build time, on each
  // change of the command and after each click.
  auto follow = [button, command] {
    // Keeps setChecked from sending the button's toggled signal while it only mirrors the command.
    const QSignalBlocker blocker(button);
    button->setText(command->ShortText().isEmpty() ? command->text() : command->ShortText());
    button->setToolTip(command->toolTip());
    button->setChecked(command->isChecked());
    button->setEnabled(command->isEnabled());
  };
  follow();
  QObject::connect(command, &QAction::changed, button, follow);
  // The click has already flipped the button before this runs. If the command then stays as it
  // was, as a chosen action in an exclusive group does, it sends no change, and only the explicit
  // follow sets the button right again.
  QObject::connect(button, &QRadioButton::clicked, command, [command, follow] {
    command->trigger();
    follow();
  });
}

TMenu* AddMenuButton(TRibbonPanel* panel, const char* icon, const char* text, const QString& whatsThis)
{
  TMenu* menu = panel->AddMenu(Icon(QLatin1String(icon)), text, Qt::ToolButtonTextBesideIcon);
  menu->menuAction()->setWhatsThis(whatsThis);
  // Named by the untranslated text, so the object name is the same in every language; callers set
  // the translated title themselves.
  menu->setObjectName(QString::fromLatin1(text));
  return menu;
}

void BuildSourcePanel(TRibbonSection* section, TActionRegistry* registry)
{
  TRibbonPanel* panel = section->AddPanel(SectionText("Source"), TRibbonPanel::kColumns);
  auto* menu = new TMenu(panel);
  menu->setObjectName(QStringLiteral("SourceMenu"));
  panel->AddActionKeyWithMenu("ActEditClipSource", TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon,
                              menu, QToolButton::MenuButtonPopup);
  AddKeysToMenu(menu, registry, {"ActEditClipSource"});
  // Read once while the section is built, so the entries do not follow later changes to the
  // installed applications. The hook must be set by then.
  const QList<LocationFinder::Info> applications = g_sequencerLinkHook->InstalledApplications();
  // With no application to list, the menu offers the general command instead of one entry for each
  // application.
  if (applications.isEmpty()) {
    AddKeysToMenu(menu, registry, {"ActEditSequencerProjectFromClip"});
    return;
  }
  const QString whatsThis =
      registry ? registry->CreateAction("ActEditSequencerProjectFromRenderedWave")->whatsThis() : QString();
  for (const LocationFinder::Info& application : applications) {
    QAction* entry = CreateSequencerEditAction(application, menu);
    entry->setWhatsThis(whatsThis);
    menu->addAction(entry);
    // The entry's own application, as the audio editor's entries do.
    QObject::connect(entry, &QAction::triggered, entry, [name = application.name] {
      // The name is captured by value because the list ends with this function. The cast gives
      // null when another kind of object receives the command, and the click then does nothing.
      TMontageView* view = TMontageView::Active();
      if (auto* commands = view ? qobject_cast<TMontageClipCommands*>(
                                      view->CommandReceiver("ActEditSequencerProjectFromClip"))
                                : nullptr)
        commands->_EditSequencerProjectFromClip(name);
    });
    const bool several = applications.size() > 1;
    // Holds its own copy of the application, since the loop's reference is gone by the time the
    // signals arrive.
    auto update = [entry, application] {
      entry->setEnabled(IsMontageSequencerEditEnabled(application, TSequencerConnection::IsConnected()));
    };
    update();
    // The focused clip and the active document both decide the state, so a change of either
    // recomputes it. The connection is followed only when several applications are listed.
    QObject::connect(&TMontageSignaler::Instance(), &TMontageSignaler::SignalActiveClip, entry, update);
    if (registry)
      QObject::connect(registry, &TActionRegistry::SignalActiveDocChange, entry, update);
    if (several)
      QObject::connect(&TSequencerConnection::Instance(), &TSequencerConnection::SignalSxexConnectionChange,
                       entry, update);
  }
}

void BuildSnappingPanel(TRibbonSection* section, TActionRegistry* registry)
{
  TRibbonPanel* snapping = section->AddPanel(RibbonText("Snapping"), TRibbonPanel::kColumns);
  snapping->AddCheckBox("ActGlobalSnap", false);
  TMenu* magnets =
      AddMenuButton(snapping, "magnet 16", QT_TRANSLATE_NOOP("TRibbonPanel", "Magnets"),
                    QCoreApplication::translate("TRibbonPanel", "Set what bounds can be snapped to."));
  magnets->setTitle(QCoreApplication::translate("TRibbonPanel", "Magnets"));
  magnets->SetSticky(true);
  AddKeysToMenu(magnets, registry,
                {"ActMonMagnetizeStart", "ActMonMagnetizeClipStart", "ActMonMagnetizeClipEnd",
                 "ActMonMagnetizeCue", "ActMonMagnetizeEndCue", "ActMonMagnetizeTime",
                 "ActMonMagnetizeMarkers", "ActMonMagnetizeCursor"});
  // Without a registry there is no snap command to follow, and the magnets button stays enabled.
  if (!registry)
    return;
  TAction* snap = registry->CreateAction("ActGlobalSnap");
  QPointer<TMenu> guarded = magnets;
  QObject::connect(snap, &TAction::SignalUpdated, magnets, [guarded, snap] {
    if (guarded)
      guarded->menuAction()->setEnabled(snap->isChecked());
  });
  // The signal reports later updates only, so the first state is set by hand.
  magnets->menuAction()->setEnabled(snap->isChecked());
}

void BuildClipPanel(TRibbonSection* section, TActionRegistry* registry)
{
  TRibbonPanel* clip = section->AddPanel(SectionText("Clip"), TRibbonPanel::kColumns);
  clip->AddCheckBox("ActMuteClip", true);
  TMenu* cue = AddMenuButton(
      clip, "cue_point 16", "Cue Point",
      SectionText("Changes the position of the cue point.\nA cue point is a custom position to snap to."));
  cue->setTitle(SectionText("Cue Point"));
  AddKeysToMenu(cue, registry, {"ActCuePointAtCursor", nullptr});
  if (registry) {
    // A QActionGroup is exclusive by default: checking one of these positions unchecks the other
    // two.
    auto* group = new QActionGroup(cue);
    for (const char* key : {"ActCuePointAtPreGap", "ActCuePointFadeIn", "ActCuePointFadeOut"}) {
      TAction* action = registry->CreateAction(key);
      group->addAction(action);
      cue->addAction(action);
    }
  }
  AddKeysToMenu(cue, registry, {nullptr, "ActCustomEndCuePoint"});
  // A plain action, not a registry command, so nothing updates its state except the connections
  // below.
  auto* endOffset = new QAction(Icon(QStringLiteral("Nil 16")),
                                QCoreApplication::translate("TMontageView", "End Offset..."), clip);
  endOffset->setObjectName(QStringLiteral("EndOffset"));
  cue->addAction(endOffset);
  QObject::connect(endOffset, &QAction::triggered, endOffset, [] {
    if (TMontageView* view = TMontageView::Active())
      EditEndCueOffset(*view);
  });
  if (!registry)
    return;
  TAction* custom = registry->CreateAction("ActCustomEndCuePoint");
  endOffset->setEnabled(custom->isChecked());
  // toggled fires for user choices and for state set by the program, so the entry follows the
  // custom cue point in both cases.
  QObject::connect(custom, &QAction::toggled, endOffset, [endOffset](bool on) { endOffset->setEnabled(on); });
  // The user's choice of a custom end cue point asks for its offset at once;
  // the command's own state refresh does not.
  QObject::connect(custom, &QAction::triggered, endOffset, [endOffset, custom] {
    // QAction sends toggled before triggered, so the entry is already enabled here; a disabled
    // action would ignore trigger. Switching the custom cue point off asks for nothing.
    if (custom->isChecked())
      endOffset->trigger();
  });
}

} // namespace

TRibbonSectionConfigure BuildMontageEditSection(TRibbonControl& ribbon)
{
  TRibbonSection* section = ribbon.AddSection("EditMontage", kTabEdit, TRibbon::kContentSection);
  // Stays hidden until the function returned below shows it for a document.
  section->hide();
  // The function returned below finds the section through this key.
  ribbon.SetSectionOfKey(kKeyEditMontage, section);
  TActionRegistry* registry = ribbon.ActionRegistry();
  const auto small = TRibbonPanel::kIconSmall;
  const auto large = TRibbonPanel::kIconLarge;

  BuildSourcePanel(section, registry);
  AddKeys(section->AddPanel(RibbonText("Clipboard"), TRibbonPanel::kRow),
          {"ActCutInMontage", "ActCopyInMontage", "ActPasteInMontage"}, small, Qt::ToolButtonTextBesideIcon);
  AddKeys(section->AddPanel(SectionText("Split"), TRibbonPanel::kRow),
          {"ActSplitAtCursor", nullptr, "ActAutoSplitClip"}, large, Qt::ToolButtonTextUnderIcon);
  AddKeys(section->AddPanel(RibbonText("Removal"), TRibbonPanel::kColumns), {"ActDeleteInMontage"}, large,
          Qt::ToolButtonTextUnderIcon);
  AddKeys(section->AddPanel(RibbonText("Loudness"), TRibbonPanel::kColumns), {"ActMontageMetaNormalizer"},
          large, Qt::ToolButtonTextUnderIcon);
  TRibbonPanel* ripple = section->AddPanel(RibbonText("Ripple"), TRibbonPanel::kRow);
  for (const char* key : {"ActNoAutoShifting", "ActAutoTrackShifting", "ActAutoGlobalShifting"})
    AddCommandRadioButton(ripple, registry, key);
  BuildSnappingPanel(section, registry);
  BuildClipPanel(section, registry);
  // Holds the ribbon by reference, so it must not be called after the ribbon is gone.
  return [&ribbon](QObject* document) {
    return ribbon.ShowSectionFor(kKeyEditMontage, document, kDocTypeAudioMontage);
  };
}

TRibbonSectionConfigure BuildMontageProcessSection(TRibbonControl& ribbon)
{
  TRibbonSection* section = ribbon.AddSection("MontageProcess", kTabProcess, TRibbon::kContentSection);
  section->hide();
  ribbon.SetSectionOfKey(kKeyMontageProcess, section);
  // Passes 0 where the edit section passes its document type.
  return [&ribbon](QObject* document) { return ribbon.ShowSectionFor(kKeyMontageProcess, document, 0); };
}

void EditEndCueOffset(TMontageView& view)
{
  TMontage& montage = *view.GetMontage();
  TClip* clip = MontageQueries::GetFirstSelectedClip(montage, montage.GetFocusedClip(false));
  if (!clip)
    return;
  const int rate = montage.GetSampleRate();
  // The clip stores milliseconds while the dialog works in samples, so the value is converted on
  // the way in and back on the way out with the same rate. For example, 500 ms at 44100 Hz is
  // 22050 samples.
  TEndCuePointOffset dialog(view.window(), EndCueMillisecondsToSamples(clip->GetEndExtension(), rate), rate);
  // The clip is used again once the dialog closes, so it must stay in the montage while the dialog
  // is open.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return;
  TTrackArea* area = view.GetTrackArea();
  // The layout is marked as outdated before the edit, and the repaint is requested once the new
  // value is stored.
  area->SetNeedsLayout();
  montage.LiveEdits().SetClipEndExtension(*clip, EndCueSamplesToMilliseconds(dialog.OffsetSamples(), rate));
  area->RequestRepaint();
}
