/*
 * Runs the audio properties dialog and checks the sample pattern it hands back, first through
 * RunAudioPropertiesDialog and then through a command of the main window; a last test makes a new
 * file from a saved preset. The dialog blocks in its own loop, so a test that opens it queues the
 * answer beforehand with AnswerDialog. Last used settings, panel registries and the project are
 * shared by the whole process, so the tests that touch them put them back at their end.
 */
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/workspace/TAudioPropertiesDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "gui/workspace/tests/TFakeWorkspaceStartUp.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TSamplePatternConfig.h"
#include "model/document/TWave.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the dialog as soon as it shows, after the change.
void AnswerDialog(bool accept, std::function<void(TAudioPropertiesDialog&)> change = {})
{
  // Has to be queued before the modal call, which does not return until the dialog closes. The
  // captures are copies because AnswerDialog has long returned when the lambda runs.
  QTimer::singleShot(0, [accept, change] {
    auto* dialog = qobject_cast<TAudioPropertiesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (change)
      change(*dialog);
    if (accept)
      dialog->accept();
    else
      dialog->reject();
  });
}

// Reads the item data in the order of the list, so first() is the topmost entry.
QList<int> Data(const QComboBox* box)
{
  QList<int> values;
  for (int i = 0; i < box->count(); ++i)
    values << box->itemData(i).toInt();
  return values;
}

constexpr qint32 kFloat32 = 0x40111;
constexpr qint32 k8Bit = 0x2005;

} // namespace

TEST(AudioProperties, TheRateComesBackClampedAndCancelChangesNothing)
{
  // The rate is held between 1000 and 96000: 192000 comes back as 96000, 500 and 999 as 1000, and
  // 44100 unchanged. The dialog is accepted without an edit, so the limits apply to the source's
  // own rate too.
  const struct
  {
    int rate;
    int expected;
  } cases[] = {{192000, 96000}, {96000, 96000}, {500, 1000}, {999, 1000}, {44100, 44100}};
  for (const auto& c : cases) {
    const TSamplePattern source(0x8105, 2, true, c.rate);
    TSamplePattern result;
    AnswerDialog(true);
    // The fifth argument allows 8 bit and the sixth lets the channel count be edited, as the tests
    // below show by varying them.
    EXPECT_TRUE(RunAudioPropertiesDialog(nullptr, nullptr, &source, result, true, false, true));
    EXPECT_EQ(result.GetSampleRate(), c.expected) << c.rate;
  }
  const TSamplePattern before(kFloat32, 1, true, 22050);
  TSamplePattern result = before;
  const TSamplePattern source(0x8105, 2, true, 48000);
  // Changes a combo before cancelling, so that the comparison below proves that an edit is dropped
  // and not just that nothing was touched.
  AnswerDialog(false, [](TAudioPropertiesDialog& d) { d.Bits()->setCurrentIndex(0); });
  EXPECT_FALSE(RunAudioPropertiesDialog(nullptr, nullptr, &source, result, true, false, true));
  EXPECT_TRUE(result == before) << "the result as it was before the call";
}

TEST(AudioProperties, TheCombosOfferWhatTheCallerAllows)
{
  const TSamplePattern floatStereo(kFloat32, 2, true, 44100);
  TSamplePattern result;
  AnswerDialog(true, [](TAudioPropertiesDialog& d) {
    // Float resolutions carry a negative bit count, which keeps 32-bit float apart from 32-bit
    // integer.
    EXPECT_EQ(d.Bits()->currentData().toInt(), -32);
    EXPECT_EQ(Data(d.Channels()), QList<int>({1, 2})) << "never dual mono";
    EXPECT_FALSE(d.Channels()->isEnabled());
    EXPECT_TRUE(d.Bits()->isEnabled());
  });
  ASSERT_TRUE(RunAudioPropertiesDialog(nullptr, nullptr, &floatStereo, result, true, false, true));
  TSampleFormat expected;
  expected.SetFromBits(-32, 1);
  EXPECT_EQ(result.GetFormatCode(), expected.code);

  // An 8-bit file where 8 bit is allowed; a non-interleaved one comes back interleaved.
  const TSamplePattern eightBit(k8Bit, 2, false, 8000);
  AnswerDialog(true, [](TAudioPropertiesDialog& d) {
    EXPECT_EQ(Data(d.Bits()).first(), 8);
    EXPECT_EQ(d.Bits()->currentData().toInt(), 8);
  });
  ASSERT_TRUE(RunAudioPropertiesDialog(nullptr, nullptr, &eightBit, result, true, false, true));
  EXPECT_EQ(result.Format().bits, 8);
  EXPECT_TRUE(result.IsInterleaved());
  EXPECT_EQ(result.GetChannelCount(), 2);

  // Channels not editable: a changed choice comes back as it was.
  const TSamplePattern mono(0x8105, 1, true, 44100);
  AnswerDialog(true, [](TAudioPropertiesDialog& d) {
    EXPECT_EQ(Data(d.Bits()).first(), 16) << "no 8 bit unless allowed";
    // Entries are picked by their data because their index depends on the caller: with 8 bit
    // allowed the list starts at 8, without it at 16.
    d.Bits()->setCurrentIndex(d.Bits()->findData(24));
  });
  ASSERT_TRUE(RunAudioPropertiesDialog(nullptr, nullptr, &mono, result, false, false, true));
  EXPECT_EQ(result.Format().bits, 24);
  EXPECT_EQ(result.GetChannelCount(), 1);
}

TEST(AudioProperties, TheCommandChangesOnlyTheRateAndTheResolutionOfTheFocusedFile)
{
  // Declared before the window, so it outlives it.
  TFakeWorkspaceStartUp startUp;
  TWindowLayoutConfig().SaveAsLastUsed();
  TDocumentSignaler waves{"Wave", [](QObject* o) { return qobject_cast<TView*>(o); }};
  RegisterDocumentSignaler(&waves);
  {
    TMainWorkspace window;
    // No answer is queued for this call, so it has to return without opening the dialog; an open
    // one would wait for a user.
    window._ActEditWaveProperties(nullptr); // nothing focused: nothing to do
    auto* wave = new TWave(TSamplePattern(0x40005, 2, true, 44100), false, "int32");
    auto* view = new TView(wave, nullptr);
    waves.SetActiveView(view);
    // The same size as a float: still another resolution.
    AnswerDialog(true, [](TAudioPropertiesDialog& d) { d.Bits()->setCurrentIndex(d.Bits()->findData(-32)); });
    window._ActEditWaveProperties(nullptr);
    EXPECT_EQ(wave->GetSamplePattern().Format().GetSignedBits(), -32);
    EXPECT_TRUE(wave->GetChangedStatus());
    // The view works on the wave and goes first; both go while the window still exists.
    delete view;
    delete wave;
  }
  // The signaler is a local that was registered by its address, so it must be taken out before the
  // function ends. The inner scope has already destroyed the window by then.
  UnregisterDocumentSignaler(&waves);
  g_tabPanelRegistry.clear();
  g_tabPanelSortPriority.clear();
  TProject::Instance().EndProject();
}

TEST(AudioProperties, ANewFileStartsFromTheLastChoiceAndKeepsTheNewOne)
{
  TSamplePatternConfig last;
  last.pattern = TSamplePattern(0x20005, 1, true, 96000);
  ASSERT_TRUE(last.SaveAsLastUsed());
  TSamplePattern result;
  AnswerDialog(true, [](TAudioPropertiesDialog& d) {
    EXPECT_EQ(d.Channels()->currentData().toInt(), 1);
    EXPECT_EQ(d.Bits()->currentData().toInt(), 24);
    d.Channels()->setCurrentIndex(d.Channels()->findData(2));
  });
  // Without a source pattern the dialog starts from the stored last choice, here one channel, 24
  // bit and 96000. Only the channel count is changed, so the rate must come through as stored.
  ASSERT_TRUE(RunAudioPropertiesDialog(nullptr, nullptr, nullptr, result, true, true, true));
  EXPECT_EQ(result.GetChannelCount(), 2);
  EXPECT_EQ(result.GetSampleRate(), 96000);
  // A fresh config is loaded from the store, since reading the earlier object again would not show
  // that accepting the dialog saved anything.
  TSamplePatternConfig kept;
  ASSERT_TRUE(kept.LoadLastUsed());
  EXPECT_EQ(kept.pattern.GetChannelCount(), 2);
  // Leaves defaults in the store, so that a later test does not start from this one's 96000.
  kept.ResetToDefaults();
  kept.SaveAsLastUsed();
}

TEST(AudioProperties, TheCommandOfAPresetMakesANewFileWithItsProperties)
{
  TFakeWorkspaceStartUp startUp;
  TWindowLayoutConfig().SaveAsLastUsed();
  TSamplePatternConfig preset;
  preset.pattern = TSamplePattern(0x8105, 1, true, 32000);
  QDir().mkpath(preset.UserFolder());
  ASSERT_TRUE(preset.SaveWithName(preset.UserFolder() + "Speech.dat"));
  {
    TMainWorkspace window;
    window.RunStartUp();
    TActionRegistry& registry = *window.GetActionRegistry();
    // The part of the key after ">" is the name of the preset file saved above; the 32000 and the
    // single channel checked below come from that file.
    registry.RegisterCustomAction("ActExplicitNewWave>Speech.dat", 0x10300, 0, "Speech.dat", QIcon(), true);
    registry.ConnectActions(&window);
    ASSERT_TRUE(registry.TriggerAction("ActExplicitNewWave>Speech.dat"));
    // No answer was queued: the command of a preset makes its document without asking.
    ASSERT_EQ(TDocManager::Instance().Documents().size(), 1);
    auto* wave = qobject_cast<TWave*>(TDocManager::Instance().Documents().first());
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->GetSampleRate(), 32000);
    EXPECT_EQ(wave->GetChannelCount(), 1);
    TDocManager::Instance().DeleteAllDocuments();
  }
  QFile::remove(preset.UserFolder() + "Speech.dat");
  g_tabPanelRegistry.clear();
  g_tabPanelSortPriority.clear();
  TProject::Instance().EndProject();
}
