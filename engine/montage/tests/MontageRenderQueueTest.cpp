// A montage rendered through the render queue, as an audio file is: the
// queue's files hold exactly what a rendering stream of the same range
// gives (sox reads them), the scopes pick their ranges, the checks refuse
// with the user's texts, and a stopped or failed rendering leaves nothing
// under the target name.
#include "engine/montage/MontageCdImageRender.h"
#include "engine/montage/MontageRenderStart.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/render/RenderingCopy.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/EMarkerType.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace StreamFixture;

// The queues post their end, and the jobs theirs, to Qt's loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

namespace {

constexpr int kRate = 44100;

// Has sox decode the file to raw 32-bit little-endian floats on its standard output and sorts the
// interleaved values into one vector per channel. If sox is missing or cannot read the file, the
// output is empty and each channel has no frames, which the callers notice by the length.
std::vector<std::vector<float>> SoxSamples(const QString& path, int channels)
{
  QProcess sox;
  sox.start(QStringLiteral("sox"),
            {QStringLiteral("-V1"), path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
             QStringLiteral("floating-point"), QStringLiteral("-b"), QStringLiteral("32"),
             QStringLiteral("-L"), QStringLiteral("-")});
  // The output is read only after sox has ended or 60 seconds have passed, so a run cut short
  // gives too few frames.
  sox.waitForFinished(60000);
  const QByteArray bytes = sox.readAllStandardOutput();
  // The division drops an incomplete last frame: 20 bytes of stereo are two whole frames of 8
  // bytes, and the remaining 4 are left out.
  const size_t frames = size_t(bytes.size()) / sizeof(float) / size_t(channels);
  std::vector<std::vector<float>> samples(size_t(channels), std::vector<float>(frames, 0.0f));
  // Frame 3 of channel 1 in a stereo file is at byte (3 * 2 + 1) * 4 = 28. The bytes are copied,
  // not cast, because the array need not be aligned for floats.
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      std::memcpy(&samples[size_t(c)][i], bytes.constData() + (i * size_t(channels) + size_t(c)) * 4, 4);
  return samples;
}

// The bit depth is set last, after the type and its format info, and with keeping the bits turned
// off, so that the depth asked for is the one in the preset.
TAudioFileFormatConfig Preset(int type, int bits)
{
  TAudioFileFormatConfig format;
  format.ResetToType(type);
  format.RefreshFormatInfo();
  format.SetKeepBits(false);
  format.SetBits(bits);
  return format;
}

class MontageRenderQueue : public ::testing::Test
{
protected:
  MontageRenderQueue()
  {
    // A static local is initialized once per process, so the formats are registered a single time
    // although each test makes a new fixture.
    static const bool installed = [] {
      InstallAudioFormats();
      RegisterFioFormats(RegisterFlacFormat);
      return true;
    }();
    (void)installed;
    // The engine that was there before is kept and put back by the destructor, so one test's
    // engine, a member of the fixture, is not left in place after it is gone.
    m_previous = SetAudioEngine(&m_engine);
    m_engine.Start();
  }
  ~MontageRenderQueue() override
  {
    // The order matters: the queues are stopped and waited for first, so that their last messages
    // are already posted when the pending ones are run below. Run earlier, an end posted later
    // would find its media gone.
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    SetAudioEngine(m_previous);
    // The ends of the renderings delete their copies of the montages, which
    // play the test's media: before the media go. The queue controllers go
    // through deleteLater, which no loop of the test's own reaches.
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Two tracks: a stereo clip at half gain, and a mono clip through an echo
  // with latency whose tail rings past its end.
  std::unique_ptr<TMontage> MakeMontage(int channels)
  {
    // The clips cover frames 0 to 19999 and 10000 to 24999, so they overlap from 10000 to 19999
    // and the montage ends at 25000. The tests below use these numbers as they are, so a change
    // here has to be carried over to them.
    auto montage = std::make_unique<TMontage>(nullptr, TSamplePattern(kFloatFormat, channels, true, kRate), 0,
                                              QStringLiteral("Mix"));
    AddTracks(*montage, 2);
    TClip* a = AddClip(*montage, m_stereo, 0, 0, 0, 20000);
    a->SetGain(0.5f);
    TClip* b = AddClip(*montage, m_mono, 1, 10000, 0, 15000, 1);
    b->SetGain(0.5f);
    // The echo comes 400 frames later at half the level, and the plug-in delays by 256 frames. The
    // 2000 is the tail that the tests add, with the latency, to the end of the clip.
    AddPlugin(
        *montage, *b, m_hosts, [](TTestPlugin& p) { p.echo = 400, p.echoGain = 0.5f, p.latency = 256; }, 0,
        1.0f, 2000);
    // With six channels the second track is sent to 4 and 5, the last two counted from 0, so that
    // a file with its channels in the wrong order differs from the stream.
    if (channels == 6)
      montage->GetTrack(1)->SetDispatch({{{4, -1}, {5, -1}}});
    // Done before the range is updated, so that the range is that of the clips alone.
    for (TClip* clip : montage->Clips())
      clip->SetEndExtension(0);
    montage->UpdateRangeFromClips();
    return montage;
  }

  // Leaves the scope at its default; the tests that render a part set it afterwards.
  TRenderOptions Options(const TAudioFileFormatConfig& format, const QString& title = QStringLiteral("mix"))
  {
    TRenderOptions options;
    options.single = format;
    options.folder = TFileName(m_folder.path());
    options.fileTitle = title;
    // Without a peak file the folder holds nothing beside the rendered file, which the test of a
    // stopped rendering counts on when it lists the folder.
    options.makePeakFile = false;
    return options;
  }

  // Starts the rendering and runs the main loop until it has ended.
  TStatus RenderToTheEnd(TMontage& montage, const TRenderOptions& options, TRenderJob* started = nullptr,
                         const std::function<void(const TRenderJob&)>& whileRunning = {})
  {
    TRenderRequest request;
    // A refusal before the start is returned as the status, so callers see it the same way as a
    // rendering that failed on its way; the loop and the callback are then not reached.
    TResult<TRenderJob> job = RenderMontage(request, montage, options);
    if (!job)
      return std::move(job).Error();
    // Handed out before the loop, so the caller's job is already set when the callback runs.
    if (started)
      *started = job.Value();
    QElapsedTimer timer;
    timer.start();
    // The callback runs on the main thread, again on each turn until the job has ended, so one
    // that must act once has to remember that itself. After 120 seconds the loop gives up and the
    // check below fails.
    while (!job.Value()->IsFinished() && timer.elapsed() < 120000) {
      if (whileRunning)
        whileRunning(job.Value());
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    EXPECT_TRUE(job.Value()->IsFinished());
    // A finished job is not yet a finished queue. The queue is waited for first and the events are
    // run after that, so that the end it posted is handled and the montage's mark is gone before
    // the check.
    m_engine.WaitAudioQueueAlmostKilled(job.Value()->queueId);
    QCoreApplication::processEvents();
    EXPECT_FALSE(montage.IsBeingProcessed()) << "the mark goes with the queue";
    return job.Value()->Result();
  }

  // What a rendering stream gives over the range, cut to it.
  static TPulled Expected(TMontage& montage, frame_t from, frame_t to, bool selectedOnly = false)
  {
    // Takes the end as excluded, while the marked range includes its last frame: 5000 and 15000
    // mark 5000 to 14999.
    TMontageStreamOptions rendering;
    rendering.rendering = true;
    rendering.selectedClipsOnly = selectedOnly;
    rendering.markRange = TFrameRange(from, to - 1);
    TPulled pulled = Pull(montage, rendering, from, to, 2048);
    // Cuts off what the stream gives beyond the range. A stream that is too short would be filled
    // up with silence here, so the length of the result says nothing about the stream.
    for (auto& channel : pulled.channels)
      channel.resize(size_t(to - from));
    return pulled;
  }

  // The tolerance is the largest difference allowed for a single sample, so one wrong frame is
  // enough to fail. The length is asserted first because the loop indexes both sides alike; a
  // failure there leaves this function only, and the calling test goes on.
  static void ExpectFileHolds(const QString& path, const TPulled& expected, float tolerance)
  {
    SCOPED_TRACE(path.toStdString());
    const int channels = int(expected.channels.size());
    const auto read = SoxSamples(path, channels);
    ASSERT_EQ(read[0].size(), expected.channels[0].size()) << "sox reads as many frames";
    float worst = 0;
    for (int c = 0; c < channels; ++c)
      for (size_t i = 0; i < read[size_t(c)].size(); ++i)
        worst = std::max(worst, std::fabs(read[size_t(c)][i] - expected.channels[size_t(c)][i]));
    EXPECT_LE(worst, tolerance);
  }

  QString FilePath(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

  TMontageKindInstalled m_montages;
  TAudioEngine m_engine;
  TAudioEngine* m_previous = nullptr;
  QTemporaryDir m_folder;
  // Both media are longer than what the clips use, 20000 and 15000 frames. They belong to the
  // fixture, so they outlive the montages that the tests make as locals; copies still waiting to
  // be deleted are dealt with in the destructor.
  TGeneratedMedia m_stereo{0.0f, 2, 50000, kRate};
  TGeneratedMedia m_mono{0.125f, 1, 50000, kRate};
  THostInstallation m_hosts;
};

TEST_F(MontageRenderQueue, TheWholeMontageRendersAsItsStreamWithTheTailAndSoxReadsEveryFormat)
{
  // The tolerance is one step of the integer format, 1/2^23 for 24 bits and 1/2^15 for 16 bits,
  // which leaves room for rounding and no more. The float file has to match nearly exactly.
  struct TCase
  {
    int type;
    int bits;
    const char* extension;
    float tolerance;
  };
  for (int channels : {2, 6}) {
    std::unique_ptr<TMontage> montage = MakeMontage(channels);
    // The echo's clip ends at 24999; its tail of 2000 frames and the
    // latency are rung out.
    const frame_t end = 25000 + 2000 + 256;
    // Pulled once for each channel count and compared with the three files, so the formats are
    // measured against the same samples.
    const TPulled expected = Expected(*montage, 0, end);
    for (const TCase& row :
         {TCase{kFileTypeWave, 32, "wav", 1e-7f}, TCase{kFileTypeFlac, 24, "flac", 1.0f / 8388608},
          TCase{kFileTypeFlac, 16, "flac", 1.0f / 32768}}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << row.extension << " " << row.bits);
      // The bits are part of the name because two rows write a FLAC file; without them the second
      // would replace the first.
      const QString title = QStringLiteral("whole-%1-%2").arg(channels).arg(row.bits);
      const TStatus rendered = RenderToTheEnd(*montage, Options(Preset(row.type, row.bits), title));
      ASSERT_TRUE(rendered) << rendered.Error().text.toStdString();
      ExpectFileHolds(FilePath(title + QLatin1Char('.') + QLatin1String(row.extension)), expected,
                      row.tolerance);
    }
  }
}

TEST_F(MontageRenderQueue, TheSelectionTheSelectedClipsAndEachRegionRenderTheirOwnRange)
{
  std::unique_ptr<TMontage> montage = MakeMontage(2);
  const TAudioFileFormatConfig wav = Preset(kFileTypeWave, 32);

  // The selection includes its last frame, 14999, while Expected takes the end as excluded, hence
  // 15000 below.
  montage->SetSelection(5000, 14999, false);
  TRenderOptions selection = Options(wav, QStringLiteral("selection"));
  selection.scope = kRenderSelection;
  ASSERT_TRUE(RenderToTheEnd(*montage, selection));
  ExpectFileHolds(FilePath("selection.wav"), Expected(*montage, 5000, 15000), 1e-7f);

  // The second clip covers 10000 to 24999. The file has its range without the tail, and only this
  // clip is heard in it, though the first one sounds there until 19999. The audio selection set
  // above is still there and must not count.
  montage->Clips().At(1)->SetSelected(true);
  TRenderOptions clips = Options(wav, QStringLiteral("clips"));
  clips.scope = kRenderSelectedClips;
  ASSERT_TRUE(RenderToTheEnd(*montage, clips));
  ExpectFileHolds(FilePath("clips.wav"), Expected(*montage, 10000, 25000, true), 1e-7f);

  // Two pairs of markers make the regions 1000 to 8999 and 12000 to 21999. The files are named
  // after the start markers, not after the title in the options.
  for (const auto& [position, type, name] :
       std::initializer_list<std::tuple<frame_t, qint32, const char*>>{{1000, kMarkerCdTrackStart, "first"},
                                                                       {9000, kMarkerCdTrackEnd, ""},
                                                                       {12000, kMarkerCdTrackStart, "second"},
                                                                       {22000, kMarkerCdTrackEnd, ""}})
    ASSERT_TRUE(montage->CreateMarker(type, QString::fromLatin1(name), position));
  TRenderOptions regions = Options(wav);
  regions.scope = kRenderRegions;
  regions.regionType = kMarkerCdTrackStart;
  ASSERT_TRUE(RenderToTheEnd(*montage, regions));
  ExpectFileHolds(FilePath("first.wav"), Expected(*montage, 1000, 9000), 1e-7f);
  ExpectFileHolds(FilePath("second.wav"), Expected(*montage, 12000, 22000), 1e-7f);

  // With the pause before it, the second region starts where the first ended.
  regions.includePauseBefore = true;
  // The index counts from 0, so 1 is the second region. With the 3000 frames of pause from 9000
  // on, the file has 13000 frames instead of 10000, and it replaces the second.wav written above,
  // which a forgotten pause would leave too short.
  regions.scope = kRenderOneRegion;
  regions.regionIndex = 1;
  ASSERT_TRUE(RenderToTheEnd(*montage, regions));
  ExpectFileHolds(FilePath("second.wav"), Expected(*montage, 9000, 22000), 1e-7f);
}

TEST_F(MontageRenderQueue, EachCheckRefusesWithItsTextAndStartsNothing)
{
  const TAudioFileFormatConfig wav = Preset(kFileTypeWave, 16);
  TMontage empty(nullptr, TSamplePattern(kFloatFormat, 2, true, kRate), 0, QStringLiteral("Empty"));
  std::unique_ptr<TMontage> muted = MakeMontage(2);
  // The flag is added to the others the clips have. The clips are still there, so this montage
  // must be refused as muted and not as empty.
  for (TClip* clip : muted->Clips())
    clip->SetFlags(clip->GetFlags() | TClip::kMuted);
  std::unique_ptr<TMontage> montage = MakeMontage(2);

  struct TCase
  {
    const char* name;
    TMontage* montage;
    int scope;
    QString text;
  };
  // The last four rows share one montage that could be rendered as a whole; what makes it fail is
  // the scope alone, for which nothing was selected or specified.
  const TCase cases[] = {
      {"empty", &empty, kRenderWhole, QStringLiteral("This Audio Montage is empty.\n\nEmpty")},
      {"all muted", muted.get(), kRenderWhole, QStringLiteral("All clips are muted!")},
      {"no selection", montage.get(), kRenderSelection, QStringLiteral("\"Mix\" has no audio selection.")},
      {"no selected clip", montage.get(), kRenderSelectedClips,
       QStringLiteral("There are no selected clips.")},
      {"no range", montage.get(), kRenderRange, QStringLiteral("The range to render is not specified.")},
      {"no track group", montage.get(), kRenderCdTrackGroup,
       QStringLiteral("This CD track group is not defined in the CD track list.")},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.name);
    TRenderOptions options = Options(wav, QStringLiteral("refused"));
    options.scope = row.scope;
    TRenderRequest request;
    // A refusal comes back from the call itself, and the montage must not be left marked, or it
    // would stay closed for the user.
    TResult<TRenderJob> job = RenderMontage(request, *row.montage, options);
    ASSERT_FALSE(job);
    EXPECT_EQ(job.Error().text, row.text);
    EXPECT_FALSE(row.montage->IsBeingProcessed());
    // The same request in silent mode is refused just as well, but with an error marked as silent,
    // so that the caller can tell that there is nothing to show.
    TRenderRequest silent;
    silent.reportMode = TRenderRequest::kSilent;
    TResult<TRenderJob> quiet = RenderMontage(silent, *row.montage, options);
    ASSERT_FALSE(quiet);
    EXPECT_TRUE(quiet.Error().IsSilent());
  }
  // The rows share one title, so a single check covers them all.
  EXPECT_FALSE(QFileInfo::exists(FilePath("refused.wav")));
}

TEST_F(MontageRenderQueue, AStoppedOrFailedRenderingLeavesNothingUnderTheTargetName)
{
  std::unique_ptr<TMontage> montage = MakeMontage(2);
  // A file of the target's name from before stays as it was when the
  // rendering that would replace it is stopped.
  QFile before(FilePath("stopped.wav"));
  // Known contents make it visible if the stopped rendering touches the target before it is
  // complete.
  ASSERT_TRUE(before.open(QIODevice::WriteOnly));
  before.write("old");
  before.close();
  // The first clip's plug-in holds the rendering until it is stopped, so
  // that a short rendering cannot end before the stop.
  std::atomic<bool> held{true};
  AddPlugin(*montage, *montage->Clips().At(0), m_hosts, [&held](TTestPlugin& p) { p.held = &held; });
  TRenderOptions options = Options(Preset(kFileTypeWave, 16), QStringLiteral("stopped"));
  TRenderJob job;
  // The stop is set before the plug-in is let go. The other way round, the short rendering could
  // run to its end in between and replace the old file.
  const TStatus stopped = RenderToTheEnd(*montage, options, &job, [&held](const TRenderJob& running) {
    running->cancelled.store(true);
    held.store(false);
  });
  // Lets go of the plug-in also when the callback did not run because the rendering was refused.
  held.store(false);
  EXPECT_FALSE(stopped);
  QFile after(FilePath("stopped.wav"));
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), QByteArray("old"));
  // The listing has to show the old file alone, so a temporary file left under another name fails
  // the test too.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"stopped.wav"})
      << "no half-written file";

  TRenderOptions unwritable = Options(Preset(kFileTypeWave, 16), QStringLiteral("never"));
  unwritable.folder = TFileName(QStringLiteral("/nonexistent-folder"));
  TRenderRequest request;
  TResult<TRenderJob> failed = RenderMontage(request, *montage, unwritable);
  // Whether an unwritable folder is noticed at the start or only by the running job is left open.
  // Both ways are accepted, as long as the error names the file.
  if (failed) {
    job = failed.Value();
    QElapsedTimer timer;
    timer.start();
    while (!job->IsFinished() && timer.elapsed() < 60000)
      QCoreApplication::processEvents();
    // As in RenderToTheEnd, the queue's end is waited for and its events run, so that the mark
    // checked at the end of the test has had its chance to go.
    m_engine.WaitAudioQueueAlmostKilled(job->queueId);
    QCoreApplication::processEvents();
    ASSERT_FALSE(job->Result());
    EXPECT_TRUE(job->Result().Error().text.contains(QStringLiteral("never.wav")))
        << job->Result().Error().text.toStdString();
  } else {
    EXPECT_TRUE(failed.Error().text.contains(QStringLiteral("never.wav")))
        << failed.Error().text.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent-folder/never.wav")));
  EXPECT_FALSE(montage->IsBeingProcessed());
}

// A montage set to render from a copy renders one: the file holds the
// montage's stream as it was at the start, while the montage itself is
// not being processed and takes an edit that does not reach the file; the
// copy, with its own plug-ins, goes at the end.
TEST_F(MontageRenderQueue, ACopyRendersWhileTheMontageTakesEditsAndGoesAtTheEnd)
{
  std::unique_ptr<TMontage> montage = MakeMontage(2);
  ASSERT_TRUE(montage->GetOptions().renderFromCopy) << "the default";
  const frame_t end = 25000 + 2000 + 256;
  // Pulled before the rendering starts and so before the edit: this is what the copy has to give.
  const TPulled expected = Expected(*montage, 0, end);
  // The copy's echo is held until the montage has been edited.
  std::atomic<bool> held{true};
  // Counts the copy's plug-ins by their lives: each one configured below holds the token, and the
  // weak pointer expires once the last holder is gone.
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> copyPlugins = token;
  // Reaches the plug-ins made from here on, which are the copy's; the montage's own was set up in
  // MakeMontage. It has to repeat the echo's values from there, or the copy would sound different
  // from the expected stream.
  m_hosts.host.configure = [&held, token](TTestPlugin& p) {
    p.echo = 400, p.echoGain = 0.5f, p.latency = 256;
    p.held = &held;
    p.lifeToken = token;
  };
  // The test's own hold is given up, so that the function above and the plug-ins are the only
  // holders left.
  token.reset();
  // A QPointer becomes null when its object is destroyed, so it can be asked after the copy is
  // gone.
  QPointer<TAudioObject> copy;
  bool edited = false;
  TRenderJob job; // held: the end of the rendering lets go of the copy, not the job's last holder
  const TStatus rendered =
      RenderToTheEnd(*montage, Options(Preset(kFileTypeWave, 32), QStringLiteral("copied")), &job,
                     [&](const TRenderJob& running) {
                       // The callback runs on each turn of the loop; the checks and the edit are
                       // for the first one only.
                       if (edited)
                         return;
                       copy = running->SourceDocument();
                       ASSERT_TRUE(copy);
                       EXPECT_NE(copy.data(), montage.get());
                       EXPECT_TRUE(copy->IsRenderingCopy());
                       EXPECT_TRUE(copy->IsBeingProcessed());
                       EXPECT_FALSE(montage->IsBeingProcessed()) << "the montage stays open";
                       // Silences the first clip while the copy's echo is still held, so the edit
                       // falls within the rendering. The plug-in is let go last for that reason.
                       montage->Clips().At(0)->SetGain(0.0f);
                       edited = true;
                       held.store(false);
                     });
  held.store(false);
  // The function holds the token as well; if it stayed, the weak pointer would not expire, even
  // with the plug-ins gone.
  m_hosts.host.configure = nullptr;
  ASSERT_TRUE(rendered) << rendered.Error().text.toStdString();
  ASSERT_TRUE(edited);
  ExpectFileHolds(FilePath("copied.wav"), expected, 1e-7f);
  // Proves that the comparison above means something: had the edit reached the copy, the file
  // would have differed from the expected stream.
  const TPulled now = Expected(*montage, 0, end);
  EXPECT_NE(now.channels, expected.channels) << "the edit changed what the montage gives";
  QElapsedTimer timer;
  timer.start();
  // The copy and its plug-ins may go a little after the job's end, so the events are run until
  // both are gone or 10 seconds have passed.
  while ((copy || !copyPlugins.expired()) && timer.elapsed() < 10000) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  EXPECT_FALSE(copy) << "the copy goes with the rendering";
  EXPECT_TRUE(copyPlugins.expired()) << "and its plug-ins with it";
}

// Set not to render from a copy, or rendering without the montage's
// plug-ins, the montage renders itself, marked while it does, as before.
TEST_F(MontageRenderQueue, WithoutACopyTheMontageItselfRenders)
{
  struct TCase
  {
    const char* name;
    bool renderFromCopy;
    bool bypassPlugins;
  };
  // The second row leaves rendering from a copy turned on, so it shows that bypassing the plug-ins
  // alone is enough to render the montage itself.
  for (const TCase& row :
       {TCase{"render from the montage", false, false}, TCase{"its plug-ins bypassed", true, true}}) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<TMontage> montage = MakeMontage(2);
    montage->Options().renderFromCopy = row.renderFromCopy;
    TRenderOptions options = Options(Preset(kFileTypeWave, 32), QStringLiteral("itself"));
    options.bypassMontagePlugins = row.bypassPlugins;
    TRenderRequest request;
    TResult<TRenderJob> job = RenderMontage(request, *montage, options);
    ASSERT_TRUE(job) << job.Error().text.toStdString();
    EXPECT_EQ(job.Value()->SourceDocument(), montage.get());
    // No events have been run since the start, so the mark is still there even if the rendering
    // should already have ended.
    EXPECT_TRUE(montage->IsBeingProcessed()) << "until the end reaches the main thread";
    QElapsedTimer timer;
    timer.start();
    while (!job.Value()->IsFinished() && timer.elapsed() < 60000)
      QCoreApplication::processEvents();
    m_engine.WaitAudioQueueAlmostKilled(job.Value()->queueId);
    QCoreApplication::processEvents();
    ASSERT_TRUE(job.Value()->Result());
    EXPECT_FALSE(montage->IsBeingProcessed());
    // The bypassed row is not compared, since Expected pulls the stream with the plug-ins running.
    if (!row.bypassPlugins)
      ExpectFileHolds(FilePath("itself.wav"), Expected(*montage, 0, 25000 + 2000 + 256), 1e-7f);
  }
}

// A rendering from a copy that cannot start deletes the copy again, with
// its plug-ins, and leaves the montage free.
TEST_F(MontageRenderQueue, ACopyWhoseRenderingCannotStartIsDeleted)
{
  std::unique_ptr<TMontage> montage = MakeMontage(2);
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> copyPlugins = token;
  // The token works as in the test before: held by this function and by each plug-in made for the
  // copy, so its end tells that the copy's plug-ins were deleted.
  m_hosts.host.configure = [token](TTestPlugin& p) {
    p.echo = 400, p.echoGain = 0.5f, p.latency = 256;
    p.lifeToken = token;
  };
  token.reset();
  TRenderOptions unwritable = Options(Preset(kFileTypeWave, 16), QStringLiteral("never"));
  unwritable.folder = TFileName(QStringLiteral("/nonexistent-folder"));
  TRenderRequest request;
  TResult<TRenderJob> failed = RenderMontage(request, *montage, unwritable);
  // Cleared before the wait below, as the function's own hold on the token would keep it from
  // expiring.
  m_hosts.host.configure = nullptr;
  if (failed) {
    // The output may tell only once it runs: the rendering ends failed.
    QElapsedTimer timer;
    timer.start();
    while (!failed.Value()->IsFinished() && timer.elapsed() < 60000)
      QCoreApplication::processEvents();
    EXPECT_FALSE(failed.Value()->Result());
    m_engine.WaitAudioQueueAlmostKilled(failed.Value()->queueId);
  }
  QElapsedTimer timer;
  timer.start();
  // Serves both outcomes: a copy deleted at the refusal passes at once, and one whose rendering
  // ended failed goes as the events are run.
  while (!copyPlugins.expired() && timer.elapsed() < 10000) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  EXPECT_TRUE(copyPlugins.expired()) << "the copy and its plug-ins are gone";
  EXPECT_FALSE(montage->IsBeingProcessed());
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent-folder/never.wav")));
}

} // namespace

TEST_F(MontageRenderQueue, TheWholeMontageWritesItsCueSheetBesideTheFileWhenAsked)
{
  std::unique_ptr<TMontage> montage = MakeMontage(2);
  // Given to the first clip only, so the expected sheet has an ISRC line for track 1 and none for
  // track 2.
  montage->Clips().At(0)->CdTrackInfo().isrc = QStringLiteral("DEA120000001");
  TRenderOptions options = Options(Preset(kFileTypeWave, 16), QStringLiteral("image"));
  ASSERT_TRUE(RenderToTheEnd(*montage, options));
  EXPECT_FALSE(QFileInfo::exists(FilePath("image.cue"))) << "only when asked";

  options.writeCueSheet = true;
  ASSERT_TRUE(RenderToTheEnd(*montage, options));
  QFile sheet(FilePath("image.cue"));
  ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(sheet.readAll()).split('\n', Qt::SkipEmptyParts);
  // The clips overlap from 10000 to 19999: the tracks meet in the middle,
  // at 15000 samples, the 26th CD frame, without a pause.
  EXPECT_EQ(lines, QStringList({"FILE \"" + FilePath("image.wav") + "\" WAVE", "  TRACK 01 AUDIO",
                                "    ISRC DEA120000001", "    INDEX 01 00:00:00", "  TRACK 02 AUDIO",
                                "    INDEX 01 00:00:26"}));

  // The cue sheet is still asked for; only the scope has changed, so its absence comes from the
  // selection.
  options.scope = kRenderSelection;
  montage->SetSelection(0, 999, false);
  options.fileTitle = QStringLiteral("part");
  ASSERT_TRUE(RenderToTheEnd(*montage, options));
  EXPECT_FALSE(QFileInfo::exists(FilePath("part.cue"))) << "a part of the montage is no CD image";
}

TEST_F(MontageRenderQueue, AMontageRenderedForACdIsReadBackAsAMontageOfItsTracks)
{
  auto montage = std::make_unique<TMontage>(nullptr, TSamplePattern(kFloatFormat, 2, true, kRate), 0,
                                            QStringLiteral("Disc"));
  AddTracks(*montage, 1);
  // In CD frames of 588 samples the first clip takes 0 to 29 and the second 50 to 89. The 20
  // frames between them are a pause that has to come back in the montage that is read.
  TClip* first = AddClip(*montage, m_stereo, 0, 0, 0, 3 * 588 * 10);
  TClip* second = AddClip(*montage, m_stereo, 0, 5 * 588 * 10, 0, 4 * 588 * 10);
  for (TClip* clip : montage->Clips())
    clip->SetEndExtension(0);
  first->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("Intro");
  second->CdTrackInfo().isrc = QStringLiteral("DEA120000002");
  montage->CdData().album.texts[kCdTextTitle] = QStringLiteral("Disc");
  montage->UpdateRangeFromClips();

  // The image montage opens the rendered file as an audio-file document.
  TWaveFactory waves;
  TDocManager::Instance().RegisterFactory(&waves);
  TCdImageRenderRequest request;
  request.folder = TFileName(m_folder.path());
  TFileNameList temporary;
  TResult<std::unique_ptr<TMontage>> image = RenderMontageForCdImage(*montage, request, temporary);
  // Runs also when an assertion leaves the test early. The image montage is closed first, as it
  // plays the rendered file; then the open operations and the pending files are finished, and the
  // factory is unregistered last, before it is destroyed itself.
  const auto closeImage = qScopeGuard([&] {
    if (image)
      image.Value().reset();
    TDocManager::Instance().FlushOngoingOperations();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  });
  ASSERT_TRUE(image.IsOk()) << image.Error().text.toStdString();
  // The sound file and its cue sheet are listed for the caller, who decides when they go; the
  // image montage still plays the first.
  ASSERT_EQ(temporary.size(), 2);
  EXPECT_TRUE(temporary[0].qString().endsWith(".wav") && QFileInfo::exists(temporary[0].qString()));
  EXPECT_TRUE(temporary[1].qString().endsWith(".cue") && QFileInfo::exists(temporary[1].qString()));
  const TMontage& read = *image.Value();
  EXPECT_EQ(read.GetCdData().album.texts[kCdTextTitle], "Disc");
  ASSERT_EQ(read.Clips().Count(), 2);
  // The clip's name comes from the CD-Text title, as the clip in the source montage was given no
  // such name here.
  EXPECT_EQ(read.Clips().At(0)->GetName(), "Intro");
  EXPECT_EQ(read.Clips().At(0)->GetClipStart(), 0);
  // 29400, the start in the source montage, so the pause was kept.
  EXPECT_EQ(read.Clips().At(1)->GetClipStart(), 5 * 5880);
  EXPECT_EQ(read.Clips().At(1)->GetCdTrackInfo().isrc, "DEA120000002");

  // Stopped at once: no montage and no file left.
  TFileNameList none;
  // Answering false stands for a user who cancels, so the error is marked as cancelled and the
  // list of files stays empty.
  request.waitForEnd = [](const TRenderJob&) { return false; };
  TResult<std::unique_ptr<TMontage>> stopped = RenderMontageForCdImage(*montage, request, none);
  ASSERT_FALSE(stopped.IsOk());
  EXPECT_TRUE(stopped.Error().cancelled);
  EXPECT_TRUE(none.isEmpty());
  // Both renderings share the folder, so the two files counted here are the WAV file and the cue
  // sheet of the first.
  EXPECT_EQ(QDir(m_folder.path()).entryList({"*.wav", "*.cue"}, QDir::Files).size(), 2)
      << "only the first image";
}
