/*
 * Checks which commands are asked for their state again when a montage, its view or the
 * application-wide signal objects report something. Registering sets up the maps, a signal or
 * posted change then refreshes the mapped actions, and unregistering with the same registry,
 * montage and view must end both.
 */
#include "gui/montage/MontageActionMaps.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/montage/TClip.h"

TEST_F(MontageCommands, AnActiveMontageMapsItsSignalsToTheCommandsTheyChange)
{
  RegisterMontageActionMaps(registry, f.montage, view.get());
  const QList<QByteArray> clips = MontageClipCommandList();
  EXPECT_EQ(clips.size(), 79);
  // The comparison covers order as well as content, so the map has to keep the sequence of the
  // command list.
  EXPECT_EQ(registry.MappedActions(&f.montage, SIGNAL(SignalClipSelection())), clips);
  EXPECT_EQ(registry.MappedActions(&f.montage, SIGNAL(SignalActiveClip(TMontage*))), clips)
      << "the active clip and the clip selection re-ask the same commands";
  // Paste depends on the clipboards, so it is mapped from two application-wide objects and not
  // from the montage.
  EXPECT_EQ(registry.MappedActions(&TAppSignals::Instance(), SIGNAL(SignalMontageClipboardEvent())),
            (QList<QByteArray>{"ActPasteInMontage"}));
  EXPECT_EQ(registry.MappedActions(&TAppNotices::Instance(), SIGNAL(SignalUpdatedAudioClipboard())),
            (QList<QByteArray>{"ActPasteInMontage"}));
  EXPECT_EQ(registry.MappedActions(view.get(), SIGNAL(SignalNavigationEvent())).size(), 6);
  EXPECT_EQ(registry.MappedActions(&f.montage, SIGNAL(SignalModifiedActiveClipEnvelope())).size(), 17);

  // A montage signal brings the command states up to date.
  TClip* clip = f.AddClip(f.AddWave(44100), 0, 44100, 0);
  FocusAt(100, 0);
  // The action is put into the wrong state on purpose: with a selected clip it should be enabled,
  // so finding it enabled proves that the signal refreshed it.
  registry.CreateAction("ActMuteClip")->setEnabled(false);
  clip->SetSelected(true);
  emit f.montage.SignalClipSelection();
  EXPECT_TRUE(registry.Find("ActMuteClip")->isEnabled());
  // A change of the montage re-asks the commands it names.
  registry.CreateAction("ActLockClip")->setEnabled(false);
  f.montage.Changes().PostClip(EMontageChange::kClipLock, *clip);
  EXPECT_TRUE(registry.Find("ActLockClip")->isEnabled());

  UnregisterMontageActionMaps(registry, f.montage, view.get());
  EXPECT_TRUE(registry.MappedActions(&f.montage, SIGNAL(SignalClipSelection())).isEmpty());
  EXPECT_TRUE(
      registry.MappedActions(&TAppSignals::Instance(), SIGNAL(SignalMontageClipboardEvent())).isEmpty())
      << "the application-wide maps go with the montage";
  // Disabled once more; the same post that enabled it before must now leave it alone.
  registry.Find("ActLockClip")->setEnabled(false);
  f.montage.Changes().PostClip(EMontageChange::kClipLock, *clip);
  EXPECT_FALSE(registry.Find("ActLockClip")->isEnabled()) << "the montage's changes are no longer followed";
}
