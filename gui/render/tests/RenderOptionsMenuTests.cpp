// The options menu of the render controls: which entries it offers for the
// source and the result, what each sets in the working copy and that the
// choices reach the stored render options.
#include "gui/render/tests/RenderControlsFixture.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace RenderControlsFixture;

// The menu takes its entries from the current source and result when it is about to show. The test
// emits that signal itself instead of opening the popup, and must do so after every change before
// it looks for an entry. Entry gives null for a text that is not there.
TEST_F(RenderControls, TheOptionsMenuFollowsTheSourceAndTheResult)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  TControls controls;
  controls.helper.LoadContext(document.get());
  emit controls.menu->aboutToShow();
  EXPECT_EQ(EntryTexts(*controls.menu),
            QStringList({"Bypass Master Section", "Exclude Master Section Bypassed Plug-ins",
                         "Fade In/Out at Boundaries", "No Reverb Tail", "Copy Markers",
                         "Skip Exclusion Regions", "|", "Open Resulting Audio File",
                         "Bypass Master Section on Resulting Audio File", "|", "Upload to SoundCloud"}));

  // A region is no place for exclusion ranges.
  controls.source->setCurrentIndex(controls.source->findText("Specific Region"));
  emit controls.menu->aboutToShow();
  EXPECT_FALSE(Entry(*controls.menu, "Skip Exclusion Regions"));
  controls.source->setCurrentIndex(controls.source->findText("Selected Audio Range"));
  emit controls.menu->aboutToShow();
  // The entry has to come back as well, which shows that the menu follows the source both ways and
  // does not just lose entries.
  EXPECT_TRUE(Entry(*controls.menu, "Skip Exclusion Regions"));

  // An unnamed file is neither opened by choice nor uploaded.
  controls.unnamed->click();
  emit controls.menu->aboutToShow();
  EXPECT_FALSE(Entry(*controls.menu, "Open Resulting Audio File"));
  EXPECT_FALSE(Entry(*controls.menu, "Upload to SoundCloud"));
  // This one stays for an unnamed file, although the choice of opening the result is gone.
  EXPECT_TRUE(Entry(*controls.menu, "Bypass Master Section on Resulting Audio File"));
}

// Each entry shows its option, toggles it and the start's options keep it.
TEST_F(RenderControls, EachOptionEntryTogglesItsOptionAndIsStored)
{
  std::unique_ptr<TWave> document = MakeDocument(1, 1000);
  TControls controls;
  controls.helper.LoadContext(document.get());
  const struct
  {
    const char* entry;
    // A pointer to the member lets one loop read the same flag from the working copy and from the
    // stored options.
    bool TRenderOptions::*option;
  } entries[] = {
      {"Bypass Master Section", &TRenderOptions::skipMasterSection},
      {"Exclude Master Section Bypassed Plug-ins", &TRenderOptions::excludeBypassedPlugins},
      {"Fade In/Out at Boundaries", &TRenderOptions::crossFade},
      {"No Reverb Tail", &TRenderOptions::ignoreEcho},
      {"Copy Markers", &TRenderOptions::copyMarkers},
      {"Skip Exclusion Regions", &TRenderOptions::skipMutes},
      {"Open Resulting Audio File", &TRenderOptions::openResult},
      {"Bypass Master Section on Resulting Audio File", &TRenderOptions::bypassMasterSectionOnResult},
      {"Upload to SoundCloud", &TRenderOptions::uploadToSoundCloud},
  };
  for (const auto& e : entries) {
    // The menu is brought up to date on each pass and the action looked up again, so its check
    // mark reflects what the earlier passes changed.
    emit controls.menu->aboutToShow();
    QAction* action = Entry(*controls.menu, e.entry);
    ASSERT_TRUE(action) << e.entry;
    // The expectations are relative to this value, so the loop works whether an option starts on
    // or off.
    const bool before = controls.helper.WorkingCopy().*e.option;
    EXPECT_TRUE(action->isCheckable());
    EXPECT_EQ(action->isChecked(), before) << e.entry;
    EXPECT_FALSE(action->whatsThis().isEmpty()) << e.entry;
    // A skipped master section leaves nothing to exclude.
    if (controls.helper.WorkingCopy().skipMasterSection)
      controls.menu->actions()[0]->trigger();
    // skipMasterSection has to be off when the loop begins. The first pass turns it on; the second
    // then triggers entry 0 to turn it off again, before it toggles the exclusion of bypassed
    // plug-ins. Later passes find it off and leave it alone.
    action->trigger();
    EXPECT_EQ(controls.helper.WorkingCopy().*e.option, !before) << e.entry;
    // The toggle above changes only the working copy; ReadOptions is what carries it to the stored
    // options checked next.
    controls.helper.ReadOptions();
    EXPECT_EQ(GetRenderOptions(kRenderContextWave).*e.option, !before) << e.entry;
  }
}

TEST_F(RenderControls, OptionEntriesKeepTheirDependentOptionsConsistent)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 1000);
  TControls controls;
  controls.helper.LoadContext(document.get());
  emit controls.menu->aboutToShow();
  // Both actions are kept through the two choices without another aboutToShow, so the enabled
  // state must follow from the choice itself. It goes from enabled to disabled and back as the
  // bypass is switched on and off.
  QAction* bypass = Entry(*controls.menu, "Bypass Master Section");
  QAction* exclude = Entry(*controls.menu, "Exclude Master Section Bypassed Plug-ins");
  EXPECT_TRUE(exclude->isEnabled());
  bypass->trigger();
  emit controls.menu->triggered(bypass);
  QCoreApplication::processEvents(); // the popup checks its entries after the chosen one
  EXPECT_FALSE(exclude->isEnabled()) << "without the master section nothing is excluded";
  bypass->trigger();
  emit controls.menu->triggered(bypass);
  QCoreApplication::processEvents();
  EXPECT_TRUE(exclude->isEnabled());

  // Unchecking "Copy Markers" for the whole source drops the CD burning.
  GetRenderOptions(kRenderContextWave).copyMarkers = true;
  // Burning a CD is set along with copying markers in the stored options, from which a working
  // copy is loaded.
  GetRenderOptions(kRenderContextWave).burnAudioCd = true;
  controls.helper.LoadContext(MakeDocument(2, 10).get());
  controls.helper.LoadContext(document.get());
  emit controls.menu->aboutToShow();
  // Copying markers was stored as on, so this trigger unchecks it, and the CD burning has to go
  // with it.
  Entry(*controls.menu, "Copy Markers")->trigger();
  EXPECT_FALSE(controls.helper.WorkingCopy().burnAudioCd);

  // Opening the result drops the cue-sheet reopening; not opening it drops
  // the new file group.
  TRenderOptions& stored = GetRenderOptions(kRenderContextWave);
  // The reset clears the marker and CD options left from the step above, so that only the three
  // values set next differ from the defaults.
  stored = TRenderOptions();
  stored.openResult = false;
  stored.reopenCueSheet = true;
  stored.montageDestination = 3;
  // A new set of controls takes its working copy from the options just stored, without any state
  // from the first set.
  TControls other;
  other.helper.LoadContext(document.get());
  emit other.menu->aboutToShow();
  // Opening starts off, so this trigger turns it on. That clears reopenCueSheet and takes
  // montageDestination from 3 back to 0.
  Entry(*other.menu, "Open Resulting Audio File")->trigger();
  EXPECT_TRUE(other.helper.WorkingCopy().openResult);
  EXPECT_FALSE(other.helper.WorkingCopy().reopenCueSheet);
  EXPECT_EQ(other.helper.WorkingCopy().montageDestination, 0);
  emit other.menu->aboutToShow();
  // This stores openResult as true, the starting point for the third set of controls. The new file
  // group is set after it, so that this store cannot replace it.
  other.helper.ReadOptions();
  GetRenderOptions(kRenderContextWave).openInNewFileGroup = true;
  TControls third;
  third.helper.LoadContext(document.get());
  emit third.menu->aboutToShow();
  // Here the same entry is already checked, so the trigger turns opening off and must take the new
  // file group with it.
  Entry(*third.menu, "Open Resulting Audio File")->trigger();
  EXPECT_FALSE(third.helper.WorkingCopy().openResult);
  EXPECT_FALSE(third.helper.WorkingCopy().openInNewFileGroup);
}

// A CD track offers its pauses; another region does not.
TEST_F(RenderControls, ACdTrackRegionOffersItsPauses)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  TMarkerSequence* markers = document->GetMarkerSequence();
  // "Verse" is an ordinary region from 100 to 900, while "Track 1" from 2000 to 9000 uses the CD
  // track markers. Only the marker type makes the menu treat them differently.
  markers->AddMarker(document.get(), std::make_unique<TMarker>("Verse", QString(), 100, kMarkerRegionStart));
  markers->AddMarker(document.get(), std::make_unique<TMarker>("", QString(), 900, kMarkerRegionEnd));
  markers->AddMarker(document.get(),
                     std::make_unique<TMarker>("Track 1", QString(), 2000, kMarkerCdTrackStart));
  markers->AddMarker(document.get(), std::make_unique<TMarker>("", QString(), 9000, kMarkerCdTrackEnd));
  TControls controls;
  controls.helper.LoadContext(document.get());
  controls.source->setCurrentIndex(controls.source->findText("Specific Region"));
  // Each pair of markers gives one entry, and CD tracks are listed along with ordinary regions.
  ASSERT_EQ(controls.regions->count(), 2);
  controls.regions->setCurrentIndex(controls.regions->findText("Verse", Qt::MatchStartsWith));
  emit controls.menu->aboutToShow();
  EXPECT_FALSE(Entry(*controls.menu, "Include Pause before Track"));
  controls.regions->setCurrentIndex(controls.regions->findText("Track 1", Qt::MatchStartsWith));
  // Choosing a region copies its bounds into the working copy at once, here the track's start at
  // 2000, without a call to ReadOptions.
  EXPECT_EQ(controls.helper.WorkingCopy().leftBound, 2000);
  emit controls.menu->aboutToShow();
  const QStringList texts = EntryTexts(*controls.menu);
  // Three texts at least are needed, or the start position passed to mid below would be negative.
  ASSERT_GE(texts.size(), 3);
  // The pauses come last, under a separator with a title, which EntryTexts writes as "|" followed
  // by that title.
  EXPECT_EQ(texts.mid(texts.size() - 3),
            QStringList({"|Rendered CD Track", "Include Pause before Track", "Include Pause after Track"}));
  Entry(*controls.menu, "Include Pause after Track")->trigger();
  EXPECT_TRUE(controls.helper.WorkingCopy().includePauseAfter);

  // The menu as the user sees it.
  controls.menu->popup(QPoint(0, 0));
  // The popup's pending events are handled first, so that the picture is taken of a menu already
  // shown.
  QCoreApplication::processEvents();
  // Saving a picture does not create missing folders, so the target folder is made beforehand.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(controls.menu->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/render-options-menu.png"));
  controls.menu->close();
}
