// The editor's commands that make new documents from the file, save parts
// of it and hand it on, run through the registry over views of Wave files.

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/tests/TScopedViewMaker.h"
#include "gui/waveview/TWaveCommandFamilies.h"
#include "gui/waveview/TWaveFileCommands.h"
#include "gui/waveview/TWaveViewAnswer.h"
#include "gui/waveview/WaveEditorServices.h"
#include "gui/waveview/tests/TFakeWaveEditorServices.h"
#include "gui/waveview/tests/WaveCommandFixtures.h"
#include "model/document/TWaveFactory.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using TSamples = std::vector<std::vector<float>>;

// The documents made since the list was taken.
std::vector<TWave*> NewDocuments(const QList<TDocument*>& before)
{
  // Documents are compared by pointer, and those that are not a TWave are passed over.
  std::vector<TWave*> made;
  for (TDocument* document : TDocManager::Instance().Documents())
    if (!before.contains(document))
      if (auto* wave = qobject_cast<TWave*>(document))
        made.push_back(wave);
  return made;
}

// Each test starts with a fresh file of kFrames frames in its own folder, opened through the
// harness. m_source holds the samples and m_before the open documents as they were before any
// command, so a test can compare a result with the first and find it by the second.
class FileCommands : public ::testing::TestWithParam<TWaveFileCase>
{
protected:
  static constexpr frame_t kFrames = 20000;

  void SetUp() override
  {
    h = OpenCommandHarness(m_folder.path(), GetParam(), kFrames, &m_name);
    ASSERT_NE(h, nullptr);
    m_source = WaveTestAudio::ReadChannels(*h->document);
    m_before = TDocManager::Instance().Documents();
  }
  void TearDown() override
  {
    // Nobody else in the test owns what the commands made. The list is taken anew from the
    // manager, so documents a test has already deleted are not touched twice. The harness goes
    // after them and the pending audio files last, when no document of the test is left.
    for (TWave* made : NewDocuments(m_before))
      made->DeleteSelf();
    h.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  int Channels() const { return GetParam().channels; }
  bool Stereo() const { return Channels() == 2; }
  void Select(frame_t first, frame_t last, quint64 channels)
  {
    h->document->SetSelection(first, last, channels, false, false);
  }
  // The one document the command made.
  TWave* Made()
  {
    // Null also when there is more than one, so a test that runs several commands must delete each
    // result before it asks for the next.
    const std::vector<TWave*> made = NewDocuments(m_before);
    return made.size() == 1 ? made[0] : nullptr;
  }

  QTemporaryDir m_folder;
  QString m_name;
  TWaveFactory m_factory;
  // Must be declared before m_viewMaker, whose lambda uses it: members are destroyed in reverse
  // order, so the view maker goes first.
  TWaveViewAnswer m_views;
  TScopedViewMaker m_viewMaker{
      [this](TDocument& document, QObject* host) { return m_views.CreateView(document, host); }};
  // Takes the place of the user: it answers save prompts from the names queued in saveAs and
  // records the messages shown in requests.
  TRecordingMessages m_messages;
  TFakeWaveEditorServices m_services;
  std::unique_ptr<TCommandHarness> h;
  TSamples m_source;
  QList<TDocument*> m_before;
};

TEST_P(FileCommands, EnablingFollowsTheChannelsAndTheSelection)
{
  // The order of the keys is the order of the columns in TState::enabled; a new key needs a column
  // in every row and a larger array.
  const char* const keys[] = {"ActWaveLeftChannelCopy", "ActWaveRightChannelCopy", "ActWaveCopyAsIs",
                              "ActWaveCopyToStereo",    "ActWaveCopyToMono",       "ActWaveCopyToMonoAlt",
                              "ActSaveSelection",       "ActSaveLeftChannel",      "ActSaveRightChannel"};
  struct TState
  {
    // A bit mask of channels: 1 is the first, 2 the second, 3 both.
    quint64 selected; // 0: no selection
    bool enabled[9];
  };
  const bool s = Stereo();
  const bool mono = Channels() == 1;
  // An s means stereo files only. A stereo version needs a source of exactly one channel: a mono
  // file, or one selected channel. Mixdowns need both channels of a stereo file. Saving the
  // selection needs a selection, while the two commands that save a channel look only at the file,
  // so their columns are the same in each row.
  const TState states[] = {
      {0, {s, s, true, mono, s, s, false, s, s}},
      {1, {s, false, true, true, false, false, true, s, s}},
      {2, {false, s, true, true, false, false, true, s, s}},
      {3, {s, s, true, mono, s, s, true, s, s}},
  };
  for (const TState& state : states) {
    if (state.selected == 0)
      h->document->ClearSelection();
    else
      Select(100, 999, state.selected);
    // The document can end up with another mask than the one asked for, and then the row says
    // nothing about it.
    if (state.selected != 0 && h->document->GetSelectedChannels() != state.selected)
      continue; // a channel this file does not have
    for (size_t k = 0; k < std::size(keys); ++k)
      EXPECT_EQ(h->Enabled(keys[k]), state.enabled[k]) << keys[k] << " selection " << state.selected;
  }
  // These do not depend on the range: they are checked with whatever selection the last row left.
  for (const char* key : {"ActWaveEmptyCopy", "ActCreateAudioMontageFromWave", "ActCreatePodcastFromWave",
                          "ActUploadToSoundCloud"})
    EXPECT_TRUE(h->Enabled(key)) << key;
  EXPECT_TRUE(NewDocuments(m_before).empty()) << "asking for states makes nothing";

  // Without "ProcessAllIfNoSelection" nothing is a process range.
  TWaveEditorPreferences preferences;
  // In row 0 above, copying was enabled without a selection because the whole file stood in for
  // it. With the preference off that range is gone, and the same commands must be disabled.
  preferences.processAllIfNoSelection = false;
  TTestWaveEditorPreferences scoped(preferences);
  h->document->ClearSelection();
  for (const char* key :
       {"ActWaveCopyAsIs", "ActWaveLeftChannelCopy", "ActWaveCopyToStereo", "ActWaveCopyToMono"})
    EXPECT_FALSE(h->Enabled(key)) << key;
}

TEST_P(FileCommands, ADuplicateHoldsTheSelectedRangeOfTheSelectedChannels)
{
  // Both ends belong to the selection, so 1000 to 4999 is 4000 frames, and frame i of the copy is
  // frame 1000 + i of the source.
  Select(1000, 4999, h->document->GetChannelMask());
  ASSERT_TRUE(h->Run("ActWaveCopyAsIs"));
  TWave* copy = Made();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetLength(), 4000);
  ASSERT_EQ(copy->GetChannelCount(), Channels());
  // The comparison can be exact: m_source was read back from the file, so its values already fit
  // the sample format that the copy shares.
  const TSamples samples = WaveTestAudio::ReadChannels(*copy);
  for (int c = 0; c < Channels(); ++c)
    for (frame_t i = 0; i < 4000; i += 97)
      ASSERT_EQ(samples[size_t(c)][size_t(i)], m_source[size_t(c)][size_t(1000 + i)]) << c << " " << i;
  EXPECT_EQ(h->document->GetLength(), kFrames) << "the source is untouched";
}

TEST_P(FileCommands, AnEmptyCopyHasTheSameProperties)
{
  // Length 0 shows that no audio is taken over; channel count, sample rate and format must still
  // come from the source.
  ASSERT_TRUE(h->Run("ActWaveEmptyCopy"));
  TWave* copy = Made();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetLength(), 0);
  EXPECT_EQ(copy->GetChannelCount(), Channels());
  EXPECT_EQ(copy->GetSampleRate(), 44100);
  EXPECT_EQ(copy->GetSamplePattern().Format().code, GetParam().format);
}

TEST_P(FileCommands, OneChannelBecomesAStereoVersion)
{
  // A mono file offers its only channel without a selection. For the others mask 2 asks for the
  // second channel alone, which is why the expected samples come from index 1 there.
  if (Channels() == 1)
    h->document->ClearSelection();
  else
    Select(0, kFrames - 1, 2);
  if (!h->Enabled("ActWaveCopyToStereo"))
    GTEST_SKIP() << "a six-channel file has no single second channel";
  ASSERT_TRUE(h->Run("ActWaveCopyToStereo"));
  TWave* copy = Made();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetChannelCount(), 2);
  const TSamples samples = WaveTestAudio::ReadChannels(*copy);
  const size_t from = Channels() == 1 ? 0 : 1;
  for (frame_t i = 0; i < kFrames; i += 101) {
    // Both channels of the result must hold the same source channel, not the channel and silence.
    ASSERT_EQ(samples[0][size_t(i)], m_source[from][size_t(i)]) << i;
    ASSERT_EQ(samples[1][size_t(i)], m_source[from][size_t(i)]) << i;
  }
}

TEST_P(FileCommands, ChannelCopiesAndMixdownsOfAStereoFile)
{
  if (!Stereo())
    GTEST_SKIP() << "stereo only";
  // Both channels are selected, yet the copy must hold only the second one.
  Select(0, 9999, 3);
  ASSERT_TRUE(h->Run("ActWaveRightChannelCopy"));
  TWave* right = Made();
  ASSERT_NE(right, nullptr);
  ASSERT_EQ(right->GetChannelCount(), 1);
  EXPECT_EQ(WaveTestAudio::ReadChannels(*right)[0][500], m_source[1][500]);
  // Made returns null while two new documents are open, so each result is deleted before the next
  // command.
  right->DeleteSelf();

  // The sines of 0.6 add up to more than full scale: the sum is scaled to
  // peak at exactly 1; the difference is not.
  ASSERT_TRUE(h->Run("ActWaveCopyToMono"));
  TWave* sum = Made();
  ASSERT_NE(sum, nullptr);
  ASSERT_EQ(sum->GetChannelCount(), 1);
  EXPECT_EQ(sum->GetLength(), 10000);
  std::vector<float> mixed(10000);
  float peak = 0;
  // Stores the plain sum in mixed and tracks its peak in one go. With a peak of 1.2, a sum of 0.6
  // is expected as 0.5 in the result.
  for (size_t i = 0; i < mixed.size(); ++i)
    peak = std::max(peak, std::fabs(mixed[i] = m_source[0][i] + m_source[1][i]));
  // Makes sure the sum does pass full scale; otherwise the scaling would not be put to the test.
  ASSERT_GT(peak, 1.0f);
  const std::vector<float> summed = WaveTestAudio::ReadChannels(*sum)[0];
  ASSERT_EQ(summed.size(), mixed.size());
  float summedPeak = 0;
  for (size_t i = 0; i < mixed.size(); ++i) {
    // A tolerance is needed here, unlike for plain copies: the scaled values are new ones and are
    // rounded to the file's sample format.
    ASSERT_NEAR(summed[i], mixed[i] / peak, 1e-4f) << i;
    summedPeak = std::max(summedPeak, std::fabs(summed[i]));
  }
  EXPECT_NEAR(summedPeak, 1.0f, 1e-4f);
  EXPECT_EQ(h->document->GetNumUndoableOperations(), 0) << "the source is not changed";
  sum->DeleteSelf();

  ASSERT_TRUE(h->Run("ActWaveCopyToMonoAlt"));
  TWave* difference = Made();
  ASSERT_NE(difference, nullptr);
  const std::vector<float> subtracted = WaveTestAudio::ReadChannels(*difference)[0];
  float differencePeak = 0;
  for (size_t i = 0; i < subtracted.size(); ++i)
    differencePeak = std::max(differencePeak, std::fabs(m_source[0][i] - m_source[1][i]));
  // The expected gain covers both cases: a difference peaking at 1.25 would be scaled by 0.8, one
  // that stays within full scale keeps gain 1.
  const float gain = differencePeak > 1.0f ? 1.0f / differencePeak : 1.0f;
  for (size_t i = 0; i < subtracted.size(); i += 7)
    ASSERT_NEAR(subtracted[i], (m_source[0][i] - m_source[1][i]) * gain, 1e-4f) << i;
}

TEST_P(FileCommands, ASavedSelectionIsAFileOfJustThatRange)
{
  Select(2000, 6999, h->document->GetChannelMask());
  const QString saved = QDir(m_folder.path()).filePath("part.wav");
  // The name must be queued before the command runs, as the save prompt is answered from this list
  // during Run.
  m_messages.saveAs << saved;
  ASSERT_TRUE(h->Run("ActSaveSelection"));
  EXPECT_TRUE(NewDocuments(m_before).empty()) << "the part is not kept open";
  ASSERT_TRUE(QFileInfo::exists(saved));
  // The file is opened again from disk, so the checks see what was written and not what the
  // command had in memory.
  std::unique_ptr<TWave> part = WaveTestAudio::OpenWaveDocument(saved);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetLength(), 5000);
  ASSERT_EQ(part->GetChannelCount(), Channels());
  EXPECT_EQ(part->GetSamplePattern().Format().code, GetParam().format);
  const TSamples samples = WaveTestAudio::ReadChannels(*part);
  for (int c = 0; c < Channels(); ++c)
    for (frame_t i = 0; i < 5000; i += 89)
      ASSERT_EQ(samples[size_t(c)][size_t(i)], m_source[size_t(c)][size_t(2000 + i)]) << c << " " << i;
  // Our own document is closed before another program reads the file.
  part.reset();
  const QString soxi = QStandardPaths::findExecutable("soxi");
  // This cross-check runs only where soxi is installed; without it the test goes on with the
  // checks above. Option -s prints the number of samples and -c the number of channels.
  if (!soxi.isEmpty()) {
    QProcess info;
    info.start(soxi, {"-s", saved});
    ASSERT_TRUE(info.waitForFinished(10000));
    EXPECT_EQ(info.readAllStandardOutput().trimmed(), "5000") << "another reader counts the same frames";
    info.start(soxi, {"-c", saved});
    ASSERT_TRUE(info.waitForFinished(10000));
    EXPECT_EQ(info.readAllStandardOutput().trimmed().toInt(), Channels());
  }
  // Saving a part must not act like a save of the document: name and changed state stay as they
  // were.
  EXPECT_EQ(h->document->GetFileName().qString(), m_name) << "the document keeps its own file";
  EXPECT_FALSE(h->document->HasUnsavedChanges());

  // A cancelled save leaves nothing behind.
  const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);
  // The one queued name was used up by the first save, so this prompt goes unanswered. Run still
  // returns true, so the folder's list of files is what shows that nothing was written.
  ASSERT_TRUE(h->Run("ActSaveSelection"));
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), before);
  EXPECT_TRUE(NewDocuments(m_before).empty());
}

TEST_P(FileCommands, SavingOneChannelOfAStereoFile)
{
  // Mono and six-channel files only have to show that the command is disabled.
  if (!Stereo()) {
    EXPECT_FALSE(h->Enabled("ActSaveLeftChannel"));
    return;
  }
  const QString saved = QDir(m_folder.path()).filePath("right.wav");
  m_messages.saveAs << saved;
  // No selection is set, so the whole channel is saved, as the length kFrames confirms.
  ASSERT_TRUE(h->Run("ActSaveRightChannel"));
  std::unique_ptr<TWave> right = WaveTestAudio::OpenWaveDocument(saved);
  ASSERT_NE(right, nullptr);
  ASSERT_EQ(right->GetChannelCount(), 1);
  EXPECT_EQ(right->GetLength(), kFrames);
  const std::vector<float> samples = WaveTestAudio::ReadChannels(*right)[0];
  for (frame_t i = 0; i < kFrames; i += 113)
    ASSERT_EQ(samples[size_t(i)], m_source[1][size_t(i)]) << i;
  EXPECT_EQ(h->document->GetFileName().qString(), m_name) << "a copy: the document keeps its name";
}

TEST_P(FileCommands, PodcastMontageAndUploadGetTheFile)
{
  ASSERT_TRUE(h->Run("ActCreatePodcastFromWave"));
  ASSERT_TRUE(h->Run("ActCreateAudioMontageFromWave"));
  ASSERT_TRUE(h->Run("ActUploadToSoundCloud"));
  // The fake records calls in order. The podcast call carries the file name; no message may
  // appear, since this file is saved.
  EXPECT_EQ(m_services.calls, QStringList({"podcast " + m_name, "montage", "upload"}));
  EXPECT_TRUE(m_messages.requests.empty());
  // A file that names no sequencer project has none to edit, whatever the link knows.
  m_services.available = true;
  m_services.project = {"/projects/song.hxp", 3.25, 12.5};
  // The link is available and has a project, so only the file itself can keep the command
  // disabled.
  EXPECT_FALSE(h->Enabled("ActEditSequencerProjectFromRenderedWave"));
}

// A format that says every file was recorded by the sequencer; it reads no
// file itself.
class TNamesEveryProject : public IAudioFileFormat
{
public:
  // It takes no type and recognises no file head, so the real formats go on reading the files.
  // NamesSequencerProject is the one answer that matters here.
  ERank Rank() const override { return kFallback; }
  bool HandlesType(int) const override { return false; }
  int Identify(const TAudioFileHead&) const override { return 0; }
  bool ReadHeader(TAudioFile&, const TFileName&, int, void**, const TSamplePattern*) override
  {
    return false;
  }
  void CreateFile(TAudioFile&, const TFileName&, const TAudioFileCreateRequest&, const TSamplePattern&,
                  TMetaDataChunkList*, const QByteArray&, int64_t&) override
  {
  }
  bool NamesSequencerProject(const TFileTypeInfo&) const override { return true; }
};

// Every file names a sequencer project while this lives.
class TRenderedBySequencer
{
public:
  // The registry takes ownership of the format; the pointer it returns is kept only to unregister
  // it. The destructor does that even when a failed ASSERT leaves the test early, so later tests
  // do not see the format.
  TRenderedBySequencer() : m_format(RegisterAudioFileFormat(std::make_unique<TNamesEveryProject>())) {}
  ~TRenderedBySequencer() { UnregisterAudioFileFormat(m_format); }

private:
  IAudioFileFormat* m_format;
};

TEST_P(FileCommands, TheSequencerLinkOpensTheProjectTheFileCameFrom)
{
  TRenderedBySequencer rendered;
  m_services.project = {"/projects/song.hxp", 3.25, 12.5};
  // The file names a project and the link knows one, so this shows that a missing sequencer alone
  // disables the command.
  EXPECT_FALSE(h->Enabled("ActEditSequencerProjectFromRenderedWave")) << "no sequencer";
  m_services.available = true;
  ASSERT_TRUE(h->Enabled("ActEditSequencerProjectFromRenderedWave"));
  ASSERT_TRUE(h->Run("ActEditSequencerProjectFromRenderedWave"));
  // Called directly to pass a text, which ends the second recorded call. The command from the
  // registry passes an empty one, so the first recorded call ends in a space.
  h->Main().Commands().Files()._EditSequencerProjectFromRenderedWave("Palrix");
  EXPECT_EQ(m_services.calls,
            QStringList({"open /projects/song.hxp 3.25 12.5 ", "open /projects/song.hxp 3.25 12.5 Palrix"}));
  EXPECT_FALSE(h->Enabled("ActTriggerSequencerEventUpdate")) << "not the file the link handed over";
}

// The six-channel case matters because it is neither mono nor stereo: it takes the branches where
// both Stereo() and Channels() == 1 are false. Stereo runs with two integer formats.
INSTANTIATE_TEST_SUITE_P(Files, FileCommands,
                         ::testing::Values(TWaveFileCase{1, kFormatInt16LE}, TWaveFileCase{2, kFormatInt24LE},
                                           TWaveFileCase{6, kFormatFloat32LE},
                                           TWaveFileCase{2, kFormatInt16LE}));

TEST(FileCommandsUntitled, APodcastNeedsASavedFile)
{
  TRecordingMessages messages;
  TFakeWaveEditorServices services;
  // This document is made in memory and has no file name, which is what the command must notice.
  TCommandHarness h(MakeSineDocument(2, kFormatInt16LE, 1000));
  // Run returns true although no podcast is made: the refusal shows only in the message and in the
  // empty list of calls.
  ASSERT_TRUE(h.Run("ActCreatePodcastFromWave"));
  EXPECT_TRUE(services.calls.isEmpty());
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].kind, EMessageKind::kExclam);
  EXPECT_EQ(messages.requests[0].text, "Please save the file before generating the podcast.");
}

} // namespace
