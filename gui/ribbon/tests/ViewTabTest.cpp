/*
 * Checks the audio file's View section and the commands that the View and Edit tabs offer. The
 * fixture class reads panel titles and checked radio buttons out of a section, with editor
 * preferences that a test can change. The last test stands apart from that fixture: it registers
 * the command seeds itself, collects the commands found on the two tabs, and compares them with
 * the command table and with the slots of the classes that carry them out.
 */
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveEditingCommands.h"
#include "gui/waveview/TWaveFileCommands.h"
#include "gui/waveview/TWaveMarkerCommands.h"
#include "gui/waveview/TWaveProcessingCommands.h"
#include "gui/waveview/TWaveRulerCommands.h"
#include "gui/waveview/TWaveSelectionCommands.h"
#include "gui/waveview/TWaveZoomCommands.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveHookAnswers.h"

#include <QRadioButton>

#include <QSet>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace {

class ViewTab : public RibbonFixture
{
protected:
  void SetUp() override { ribbon = std::make_unique<TRibbonControl>(nullptr, &window); }
  TRibbonSection* Section(int key) const { return ribbon->SectionOfKey(key); }
  QStringList PanelTitles(int key) const
  {
    QStringList titles;
    for (TRibbonPanel* panel : Section(key)->Panels())
      titles << panel->Name();
    return titles;
  }
  QStringList CheckedModes(int key) const
  {
    QStringList checked;
    // findChildren searches the whole tree below the section, so buttons inside nested panels are
    // found as well.
    for (QRadioButton* radio : Section(key)->findChildren<QRadioButton*>())
      if (radio->isChecked())
        checked << radio->text();
    return checked;
  }

  // As a member it is built before SetUp runs, so scroll mode 3 is already set when the ribbon is
  // created. Tests change values directly afterwards.
  TTestWaveEditorPreferences preferences{[] {
    TWaveEditorPreferences values;
    values.scrollOnPlay = 3;
    return values;
  }()};
};

// The montage's View section is the montage view's (made empty here);
// the audio files' has the panels they share and its own.
TEST_F(ViewTab, TheAudioFileSectionHasItsPanelsAndZoomCommands)
{
  EXPECT_EQ(PanelTitles(kKeyWaveView),
            QStringList({"Navigate", "Zoom", "Cursor", "Scroll", "Playback", "Analysis", "Peaks"}));
  // Without this check, a montage section that picked up the audio file's panels would go
  // unnoticed.
  EXPECT_TRUE(PanelTitles(kKeyMontageView).isEmpty());
  const QList<QByteArray> waveZoom = Section(kKeyWaveView)->FindPanel("Zoom")->ControlKeys();
  EXPECT_TRUE(waveZoom.contains("ActWaveToolZoom") && waveZoom.contains("ActZoomOptimizeVertical"));
  EXPECT_FALSE(waveZoom.contains("ActZoomClip") || waveZoom.contains("ActMontageToolZoom"));
  EXPECT_EQ(Section(kKeyWaveView)->FindPanel("Cursor")->ControlKeys().last(), "ActSnapCursor");
}

TEST_F(ViewTab, PlaybackRadioButtonsShowTheAudioFilesScrollMode)
{
  EXPECT_EQ(CheckedModes(kKeyWaveView), QStringList({"Scroll View"}));
  preferences.values.scrollOnPlay = 2; // no such mode
  // The preference is a plain field, so assigning it tells nobody; updating a command is what
  // brings the buttons up to date. One command is enough for the whole group: after mode 2 no
  // button stays checked, not even the one from before.
  Registry().UpdateAction("ActImmobileView");
  EXPECT_TRUE(CheckedModes(kKeyWaveView).isEmpty());
  preferences.values.scrollOnPlay = 0;
  Registry().UpdateAction("ActScrollAudioAlways");
  EXPECT_EQ(CheckedModes(kKeyWaveView), QStringList({"Steady View"}));
}

// The audio-file commands of the View and Edit tabs, from their buttons
// and their buttons' menus.
QSet<QByteArray> AudioFileTabCommands(TRibbonControl& ribbon)
{
  // A set, because the same command may sit on a button and in a menu, or on both tabs.
  QSet<QByteArray> keys;
  for (int key : {kKeyWaveView, kKeyEditWave}) {
    TRibbonSection* section = ribbon.SectionOfKey(key);
    for (QToolButton* button : section->findChildren<QToolButton*>())
      if (auto* command = qobject_cast<TAction*>(button->defaultAction()))
        keys << command->Key();
    // Entries that are not TActions, such as plain separators, fail the cast and are skipped, as
    // are buttons without a default action above.
    for (QMenu* menu : section->findChildren<QMenu*>())
      for (QAction* entry : menu->actions())
        if (auto* command = qobject_cast<TAction*>(entry))
          keys << command->Key();
  }
  return keys;
}

// The tabs' buttons and menus are the registered commands, with the texts
// of the command table, and the audio-file view's main control serves them.
TEST(AudioFileRibbonTabs, NavigationCommandsHaveTheirTextsAndTheWaveControlsSlots)
{
  // The seeds are registered before the window and its registry exist and are cleared at the very
  // end. The inner block destroys the ribbon before that, while the window and factories still
  // stand.
  RegisterShellActionSeeds();
  TMainWindow window{nullptr, "Main", "AudioFileRibbonTabs", 0, {}};
  TTextFactory waves{"Wave", kDocTypeWave, "200"};
  TTextFactory montages{"AudioMontage", kDocTypeAudioMontage, "201"};
  {
    TRibbonControl ribbon(nullptr, &window);
    const QSet<QByteArray> shown = AudioFileTabCommands(ribbon);
    int reached = 0;
    // The table ends at an entry with a null key. Commands that the two tabs don't show are passed
    // over, and reached counts the rest, so that the loop can't succeed by checking nothing.
    for (const TAction::TSeed* seed = kWaveNavigationCommandSeeds; seed->key; ++seed) {
      if (!shown.contains(seed->key))
        continue;
      SCOPED_TRACE(seed->key);
      ++reached;
      EXPECT_EQ(window.GetActionRegistry()->Find(seed->key)->text(), QString::fromLatin1(seed->text));
      // indexOfMethod compares the full normalized signature, so the argument type must be spelled
      // exactly as moc stores it. It returns -1 when there is no such method.
      const QByteArray slot = TActionRegistry::SlotNameOf(seed->key) + "(const TActionRegistry*)";
      // The control hands each command to the part of it with its slot.
      const QMetaObject* parts[] = {&TWaveControl::staticMetaObject,
                                    &TWaveEditingCommands::staticMetaObject,
                                    &TWaveFileCommands::staticMetaObject,
                                    &TWaveMarkerCommands::staticMetaObject,
                                    &TWaveProcessingCommands::staticMetaObject,
                                    &TWaveRulerCommands::staticMetaObject,
                                    &TWaveSelectionCommands::staticMetaObject,
                                    &TWaveZoomCommands::staticMetaObject};
      // One part with the slot is enough, whichever of the eight it is.
      EXPECT_TRUE(std::any_of(std::begin(parts), std::end(parts), [&](const QMetaObject* part) {
        return part->indexOfMethod(slot.constData()) >= 0;
      })) << "no part of the audio-file pane has the slot";
    }
    // These ten are named outright, since the loop above would silently skip a command that had
    // vanished from the tabs.
    for (const char* key :
         {"ActNavigateBackwards", "ActZoomInAudio", "ActZoom_20MS", "ActZoom_96dB", "ActMoveCursorToStart",
          "ActSnapCursor", "ActScrollToCursor", "ActSelectWaveExtendTillStart", "ActSelectionEndAtPlayback",
          "ActSelectRightChannelOnly"})
      EXPECT_TRUE(shown.contains(key)) << key;
    EXPECT_GT(reached, 0);
  }
  // The seeds are static and would otherwise still be registered for tests that run later in the
  // same process.
  TActionRegistry::ClearRegisteredSeeds();
}

} // namespace
