// The render controls' options menu: one checkable entry per option of the
// working copy, offered as far as the source and the result allow.
#include "framework/appkit/CallSlotAsync.h"
#include "gui/appkit/TMenu.h"
#include "gui/render/TRenderUiHelper.h"
#include "model/audio/EMarkerType.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRenderUiHelper", text);
}

} // namespace

// Takes over a menu and keeps it filled from the options. Each call adds connections, so a menu
// should be handed over once.
void TRenderUiHelper::SetOptionsMenu(TMenu* menu, bool embedded)
{
  m_optionsMenu = menu;
  m_menuEmbedded = embedded;
  // The entries that depend on others follow each choice, in either form:
  // the popup after the entry has done its work, the embedded menu, which
  // stays in sight, at once.
  menu->SetStoreCheckFunctions(true);
  if (!embedded) {
    menu->SetSticky(true);
    connect(menu, &QMenu::aboutToShow, this, &TRenderUiHelper::_UpdateOptionsMenu);
    connect(menu, &QMenu::triggered, menu, [menu] { CallSlotAsync(menu, "_ExecuteCheckFunctions"); });
  } else {
    connect(menu, &QMenu::triggered, menu, &TMenu::_ExecuteCheckFunctions);
  }
  // The popup fills itself again before it shows. The embedded menu depends on this first filling
  // and on the later calls made when the source or the result changes.
  _UpdateOptionsMenu();
}

void TRenderUiHelper::AddBypassOptions(TMenu& menu)
{
  menu.AddAndConnectCheckableAction(Tr("Bypass Master Section"), m_options.skipMasterSection,
                                    Tr("This bypasses the whole Master Section's processing"));
  // Refilling the menu deletes its actions, so the check function holds a guarded pointer and
  // tests it.
  QPointer<QAction> exclude = menu.AddAndConnectCheckableAction(
      Tr("Exclude Master Section Bypassed Plug-ins"), m_options.excludeBypassedPlugins,
      Tr("The plug-ins that are bypassed during playback are not processed during rendering.\n\n$INFO$ "
         "This applies to the bypass states that are made in $APP_NAME$, not the bypass states "
         "controlled by the plug-ins themselves."));
  menu.AddCheckFunctions([this, exclude] {
    // Excluding single plug-ins has no meaning once the whole master section is skipped.
    if (exclude)
      exclude->setEnabled(!m_options.skipMasterSection);
  });
}

// Rebuilds the whole menu from the options instead of changing entries, since which entries exist
// depends on the source kind, the scope and the result.
void TRenderUiHelper::_UpdateOptionsMenu()
{
  TMenu* menu = m_optionsMenu.data();
  if (!menu)
    return;
  menu->clear();
  // The check functions go with the entries they served; otherwise every rebuild would leave one
  // more behind.
  menu->ClearCheckFunctions();
  AddBypassOptions(*menu);
  // A montage's bounds need no fade: its clips bring their own.
  if (!RendersMontage())
    menu->AddAndConnectCheckableAction(
        m_options.inPlace ? Tr("Crossfade at Boundaries") : Tr("Fade In/Out at Boundaries"),
        m_options.crossFade,
        Tr("If this is activated, a fade is performed at the audio range bounds when a new file is created. "
           "The "
           "crossfade time and shape are set in the \"Audio file editing preferences\" dialog. If the fade "
           "time is longer than half the length of the processed file, it is not performed."));
  menu->AddAndConnectCheckableAction(
      Tr("No Reverb Tail"), m_options.ignoreEcho,
      Tr("If this is activated, the audio tail produced by effects such as reverbs is not included in the "
         "rendered file.\n\n$INFO$ Some plug-ins are not able to provide a tail duration to $APP_NAME$. In "
         "that case, this option has no effect. For such plug-ins, you could add the <b>Silence</b> plug-in "
         "to add extra samples at the end of the file. An audio tail will appear in this space."));
  // Rendering in place makes no new file to copy markers to.
  if (!m_options.inPlace) {
    QAction* copyMarkers = menu->AddAndConnectCheckableAction(
        Tr("Copy Markers"), m_options.copyMarkers,
        Tr("If this is activated, markers included in the range to process are copied to the rendered "
           "file."));
    // Switching marker copying off for a whole source also takes back the burning of an audio CD,
    // so the two options are not left in conflict.
    connect(copyMarkers, &QAction::toggled, this, [this] {
      if (!m_options.copyMarkers && m_options.scope == kRenderWhole && m_options.burnAudioCd)
        m_options.burnAudioCd = false;
      // The rebuild waits for the event loop: it deletes the menu's actions, and this one is still
      // emitting its signal.
      if (m_menuEmbedded)
        CallSlotAsync(this, "_UpdateOptionsMenu");
    });
  }
  // A specific region is left out here: exclusion regions can be skipped only in a whole audio
  // file or a selection.
  if (RendersAudioFile() && (m_options.scope == kRenderSelection || m_options.scope == kRenderWhole))
    menu->AddAndConnectCheckableAction(
        Tr("Skip Exclusion Regions"), m_options.skipMutes,
        Tr("If this is activated, audio ranges marked as <b>excluded</b> will be ignored (skipped)."));
  if (RendersMontage())
    menu->AddSection(Tr("Artifacts"));
  else
    menu->AddSeparator();
  // An unnamed result is opened in any case, as DeliveryOf decides, so the choice is offered for
  // named files only.
  if (m_options.useSpecifiedFile) {
    QAction* open = menu->AddAndConnectCheckableAction(
        Tr("Open Resulting Audio File"), m_options.openResult,
        Tr("If this option is activated, each rendered file is opened in a new window."));
    // Opening the audio file excludes reopening the cue sheet and sending the result to a montage,
    // so switching it on clears both. Switching it off clears the new file group, which needs an
    // opened file.
    connect(open, &QAction::toggled, this, [this] {
      if (m_options.openResult) {
        m_options.reopenCueSheet = false;
        m_options.montageDestination = 0;
      } else {
        m_options.openInNewFileGroup = false;
      }
      if (m_menuEmbedded)
        CallSlotAsync(this, "_UpdateOptionsMenu");
    });
  }
  menu->AddAndConnectCheckableAction(
      Tr("Bypass Master Section on Resulting Audio File"), m_options.bypassMasterSectionOnResult,
      Tr("If this is activated, playback of the resulting Audio File will bypass the entire Master Section "
         "after rendering.\nThis setting can be toggled by clicking on the button at the bottom right of the "
         "Audio File window."));
  // Only a result with a file name of its own is offered for upload, which matches the test in
  // DeliveryOf.
  if (m_options.useSpecifiedFile) {
    menu->AddSeparator();
    menu->AddAndConnectCheckableAction(
        Tr("Upload to SoundCloud"), m_options.uploadToSoundCloud,
        Tr("If this is activated, the resulting audio file is uploaded to SoundCloud."));
  }
  // The pauses belong to CD tracks, so the region chosen in the list must be of the track start
  // type. Another choice of region rebuilds the embedded menu through OnRegionChanged.
  if (m_options.scope == kRenderRange && ChosenRegionType() == kMarkerCdTrackStart) {
    menu->AddSection(Tr("Rendered CD Track"));
    menu->AddAndConnectCheckableAction(
        Tr("Include Pause before Track"), m_options.includePauseBefore,
        Tr("The pause region located before the CD Track, if any, is included."));
    menu->AddAndConnectCheckableAction(
        Tr("Include Pause after Track"), m_options.includePauseAfter,
        Tr("The pause region located after the CD Track, if any, is included."));
  }
  // The number of entries may have changed, so the layout around an embedded menu must measure it
  // again.
  if (m_menuEmbedded)
    menu->updateGeometry();
}
