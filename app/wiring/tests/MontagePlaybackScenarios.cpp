// A montage played as a user plays it: made from an audio file through its
// dialog, played with the transport's Play command through the master
// section to the simulated output, which records what it is given: the
// file's audio, as the montage's clip plays it. A montage longer than its
// view, played with the view steady and then following the playback.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/plugins/qbx3/tests/fixtures/MonoGainFixture.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMarkerListModel.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TPluginRef.h"
#include "model/document/TWave.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

using namespace TRunningProgram;

namespace {

TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

} // namespace

namespace {

// A montage made from a stereo tone of a second through its dialog, its
// cursor at 0; null when none was made. samples: the tone's.
TMontage* MontageOfATone(const QString& folder, std::vector<std::vector<float>>& samples)
{
  const QString tone = folder + "/tone.wav";
  if (!MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0))
    return nullptr;
  TWave* wave = OpenFiles({tone});
  if (!wave)
    return nullptr;
  samples = DocumentSamples(*wave);
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog);
      ASSERT_TRUE(fromWave) << dialog.metaObject()->className();
      fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    if (!Commands().TriggerAction("ActCreateAudioMontageFromWave") ||
        !RunUntil([] { return ActiveMontage() != nullptr; }))
      return nullptr;
  }
  TMontage* montage = ActiveMontage();
  if (montage->Clips().Count() != 1)
    return nullptr;
  montage->SetCursorPosition(0, true);
  return montage;
}

// Plays the montage with the transport's Play command to its end; false
// when it did not play or did not end.
bool PlayThrough(TMontage& montage)
{
  const int sessions = PlaybackSessions();
  if (!Commands().TriggerAction("ActPlayFrom") || !RunUntilPlayedThrough(montage, sessions))
    return false;
  SettleEvents();
  WaitForRecordingWritten(SimulatedOutputRecording());
  return true;
}

// The middle of the file, clear of the clip's default fades, is heard on
// both outputs sample for sample in what the device recorded.
void ExpectTheFileHeard(const QByteArray& played, const std::vector<std::vector<float>>& file)
{
  const size_t frames = size_t(played.size()) / sizeof(float) / 2;
  const auto* samples = reinterpret_cast<const float*>(played.constData());
  std::vector<float> heard[2];
  for (int c = 0; c < 2; ++c)
    for (size_t i = 0; i < frames; ++i)
      heard[c].push_back(samples[2 * i + size_t(c)]);
  const auto from = file[0].begin() + qint64(file[0].size() / 2);
  constexpr qint64 kCompared = 4096;
  const auto found = std::search(heard[0].begin(), heard[0].end(), from, from + 64);
  ASSERT_TRUE(found != heard[0].end()) << "the file's audio is in what was played";
  const qint64 at = found - heard[0].begin();
  const qint64 source = from - file[0].begin();
  ASSERT_GE(qint64(frames), at + kCompared);
  for (int c = 0; c < 2; ++c)
    EXPECT_TRUE(std::equal(heard[c].begin() + at, heard[c].begin() + at + kCompared,
                           file[size_t(c)].begin() + source))
        << "output " << c;
}

} // namespace

TEST(MontagePlayback, TheTransportsPlayCommandPlaysTheMontageToTheDevice)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString recording = SimulatedOutputRecording();
  std::vector<std::vector<float>> file;
  TMontage* montage = MontageOfATone(NewFolder("montage-playback"), file);
  ASSERT_TRUE(montage);

  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  ASSERT_TRUE(PlayThrough(*montage)) << "the montage plays and ends by itself";
  EXPECT_FALSE(montage->IsStreaming()) << "its stream ended with the playback";
  ExpectTheFileHeard(TTestEnvironment::ReadFile(recording).mid(before), file);
  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}

// An effect in the clip's chain that takes only mono cannot process the
// clip's stereo: as the montage plays, its slot is bypassed and the user is
// warned once, while the clip is heard unchanged; played again, the montage
// says nothing more.
TEST(MontagePlayback, AnEffectThatCannotTakeTheClipsStereoIsBypassedAndTheUserIsWarnedOnce)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString recording = SimulatedOutputRecording();
  std::vector<std::vector<float>> file;
  TMontage* montage = MontageOfATone(NewFolder("montage-refused-plugin"), file);
  ASSERT_TRUE(montage);
  char id[40] = {};
  kMonoGainClassId.toRegistryString(id);
  const TPluginRef monoGain = TPluginRef::Create(QStringLiteral("Mono Gain"), kPluginTypeQbx3, id);
  ASSERT_TRUE(GetAudioEngine());
  GetAudioEngine()->AddExternalPlugIn(monoGain, QStringLiteral(SONMIRA_MONO_GAIN_MODULE),
                                      QStringLiteral("Fixture Mono"), QString());
  TClip* clip = montage->Clips().At(0);
  {
    TPluginSlot slot;
    ASSERT_TRUE(slot.SetPlugin(*montage, monoGain, clip->GetPluginContext()));
    clip->SetSlot(slot, -1, true);
  }
  TPluginSlot* slot = clip->Slots().At(0);
  ASSERT_TRUE(slot->GetHostedPlugin()) << "the effect runs in the program";

  const auto played = [&](QStringList& told) {
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        told << box->text();
        QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
        EXPECT_TRUE(dialog.grab().save(
            QStringLiteral(SONMIRA_SCREENSHOT_DIR "/wiring-montage-plugin-not-connected.png")));
      }
      dialog.accept();
    };
    const qint64 before = TTestEnvironment::ReadFile(recording).size();
    EXPECT_TRUE(PlayThrough(*montage)) << "the montage plays and ends by itself";
    SettleEvents(); // the warning is posted to the main thread
    return TTestEnvironment::ReadFile(recording).mid(before);
  };
  QStringList told;
  const QByteArray first = played(told);
  EXPECT_EQ(told, QStringList({"The following plug-in cannot be connected for processing a Stereo input.\n\n"
                               "\"Mono Gain\""}));
  EXPECT_TRUE(slot->IsBypassed());
  EXPECT_TRUE(slot->IsDisconnected());
  ExpectTheFileHeard(first, file);

  told.clear();
  const QByteArray again = played(told);
  EXPECT_TRUE(told.isEmpty()) << "told once";
  ExpectTheFileHeard(again, file);
  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontagePlayback, TheViewFollowsThePlayingMontageByTheScrollModeAndShowsItsMarkers)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-follow");
  ASSERT_TRUE(MakeToneFile(folder + "/long.wav", 2, "-b 16 -e signed-integer", 8.0));
  TWave* wave = OpenFiles({folder + "/long.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TChannelSet channels;
  channels.SetChannelCount(wave->GetChannelCount());
  ASSERT_TRUE(montage->CreateClip(0, TMediaReference(&wave->Media(), nullptr), QStringLiteral("Long take"),
                                  channels, TFrameRange(0, 8 * second - 1), 0, true, true));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerGeneric, QStringLiteral("Verse"), second / 2));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerGeneric, QStringLiteral("Chorus"), 2 * second));
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();

  // The markers stand in the band over the ruler with their names.
  area.SetVisibleRange(TFrameRange(0, 4 * second - 1));
  SettleEvents();
  const QImage marked = area.grab().toImage();
  const int rulerMiddle = area.MarkerBandHeight() + area.RulerHeight() / 2;
  for (frame_t at : {second / 2, 2 * second})
    EXPECT_EQ(marked.pixelColor(int(area.FrameToX(at)), rulerMiddle), MontageColorSet().markers) << at;
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-markers.png"));

  // Plays from the cursor until the position is well past the view's end.
  const auto playPast = [&](frame_t past) {
    montage->SetCursorPosition(0, true);
    area.SetVisibleRange(TFrameRange(0, second - 1));
    SettleEvents();
    EXPECT_TRUE(Commands().TriggerAction("ActPlayFrom"));
    bool playing = false;
    EXPECT_TRUE(
        RunUntil([&] { return TAudioObject::GetPlaybackPosition(montage, &playing) > past && playing; }, 15))
        << "the montage plays on the simulated device";
    SettleEvents(); // a poll of the view after the position passed
  };
  const auto stop = [&] {
    EXPECT_TRUE(Commands().TriggerAction("ActStop"));
    EXPECT_TRUE(RunUntil([&] { return !montage->IsPlaying(); }, 10));
  };
  // Steady: the view stays where it was.
  ASSERT_TRUE(Commands().TriggerAction("ActImmobileView"));
  playPast(second * 3 / 2);
  EXPECT_EQ(area.FirstVisibleFrame(), 0) << "a steady view";
  stop();
  // Following: the page turns to the playing position.
  ASSERT_TRUE(Commands().TriggerAction("ActViewFollowsCursor"));
  playPast(second * 3 / 2);
  const frame_t followed = area.FirstVisibleFrame();
  bool playing = false;
  EXPECT_GE(followed, second) << "the view left its first page";
  EXPECT_LE(followed, TAudioObject::GetPlaybackPosition(montage, &playing));
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-follows.png"));
  // A click on the ruler plays from there; held half a second it marks the
  // cursor as placed by the user, a quick one clears the mark. While the
  // ruler is in hand the view does not follow the playback.
  const QPoint onRuler(area.width() / 3, rulerMiddle);
  QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, onRuler);
  EXPECT_TRUE(TScrollOnPlaySuspension::IsActive());
  // Held longer than the half second that marks the cursor as placed.
  RunFor(600);
  QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, onRuler);
  EXPECT_FALSE(TScrollOnPlaySuspension::IsActive());
  EXPECT_TRUE(montage->IsCursorMovedByUser());
  EXPECT_NEAR(double(montage->GetCursor()), double(area.XToFrame(onRuler.x())),
              area.GetZoom().m_samplesPerPixel + 1);
  EXPECT_TRUE(montage->IsPlaying());
  RunFor(700); // not a double click
  QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, QPoint(area.width() / 2, rulerMiddle));
  EXPECT_FALSE(montage->IsCursorMovedByUser());
  stop();

  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}

// A loop's end moved in the markers list while the montage plays beyond
// where the end now lies: the playback goes back to the loop's start.
TEST(MontagePlayback, ALoopMarkerMovedWhileTheMontagePlaysTakesThePlaybackIntoTheLoop)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString tone = NewFolder("montage-moved-loop") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 4.0));
  TWave* wave = OpenFiles({tone});
  ASSERT_TRUE(wave);
  {
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      if (auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog))
        fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActCreateAudioMontageFromWave"));
    ASSERT_TRUE(RunUntil([] { return ActiveMontage() != nullptr; }));
  }
  TMontage* montage = ActiveMontage();
  const frame_t rate = montage->GetSampleRate();
  ASSERT_TRUE(InsertMarker(*montage, kMarkerLoopStart, QStringLiteral("Loop"), rate / 10));
  TMarker* end =
      InsertMarker(*montage, kMarkerLoopEnd, QStringLiteral("Loop"), rate * 38 / 10).ValueOr(nullptr);
  ASSERT_TRUE(end);
  ASSERT_TRUE(Commands().TriggerAction("ActLoopPlayback"));
  montage->SetCursorPosition(rate / 10, true);
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return montage->IsPlaying() && montage->GetPlaybackPosition() > rate; }, 10))
      << "the montage plays on past a second";

  // The time cell of the loop's end, edited as its editor hands it over.
  TMarkerListModel& list = MarkerListModelOf(*montage);
  const frame_t newEnd = rate / 2;
  ASSERT_TRUE(
      list.setData(list.index(list.RowOf(end), TMarkerListModel::kTimeColumn), double(newEnd), Qt::EditRole));
  EXPECT_EQ(end->GetPosition(), newEnd);
  // Well before the montage could have run to its end and round again.
  EXPECT_TRUE(RunUntil([&] { return montage->GetPlaybackPosition() <= newEnd; }, 1))
      << "the playback went back into the loop; now at " << montage->GetPlaybackPosition();
  EXPECT_TRUE(montage->IsPlaying());
  ASSERT_TRUE(Commands().TriggerAction("ActLoopPlayback"));
  StopPlayingDocument();
  SettleEvents();
  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}
