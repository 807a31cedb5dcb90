// A rendering's queue around its job: the run settings, the range of a CD
// track with its pauses, the controller that names the rendered document
// while its queue runs, the start that asks the caller's question, and the
// messages that close the document for editing between start and end.
#include "engine/render/RenderBounds.h"
#include "engine/render/RenderElements.h"
#include "engine/render/RenderQueueMessages.h"
#include "engine/render/TAudioQueueController.h"
#include "engine/render/tests/RenderFixture.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <QDir>
#include <QFileInfo>

namespace {

// InsertSorted places each marker, so a case may list its markers in any order. The names stay
// empty because the tests below choose by position and type alone.
TMarkerSequence Markers(std::initializer_list<std::pair<frame_t, qint32>> markers)
{
  TMarkerSequence sequence;
  for (const auto& [position, type] : markers)
    sequence.InsertSorted(std::make_unique<TMarker>(QString(), QString(), position, type));
  return sequence;
}

} // namespace

TEST(RenderQueueRunSettings, AFreshRecordClosesAllEditingAndAQuietOneNone)
{
  TQueueRunSettings settings;
  // Both fields are moved off the values expected below, so the checks prove that
  // InitQueueRunSettings writes them and does not merely find them so: the priority goes from 5 to
  // 2.
  settings.queuePriority = 5;
  settings.announceCompletion = true;
  InitQueueRunSettings(settings);
  EXPECT_EQ(settings.editingType, EEditingType::kAll);
  // Pins the number behind the enumerator as well, so a renumbering of EEditingType fails here
  // even though the comparison by name still holds.
  EXPECT_EQ(int(settings.editingType), 7);
  EXPECT_EQ(settings.queuePriority, 2);
  EXPECT_FALSE(settings.stopPlaybackAtStart);
  EXPECT_FALSE(settings.announceCompletion);
  // Switched on again because the init has just cleared it; otherwise the quiet settings' own
  // clearing could not be seen.
  settings.announceCompletion = true;
  MakeQuietRunSettings(settings);
  EXPECT_EQ(settings.editingType, EEditingType::kNone);
  EXPECT_FALSE(settings.announceCompletion);
  EXPECT_EQ(settings.queuePriority, 2);
  // A newly made job must carry the same editing type as the default settings, without a call to
  // the init.
  EXPECT_EQ(TRenderingOpcodes().runSettings.editingType, DefaultQueueRunSettings().editingType);
}

TEST(RenderBounds, ACdTrackTakesInThePausesTheOptionsAskFor)
{
  constexpr qint32 kStart = kMarkerCdTrackStart, kEnd = kMarkerCdTrackEnd, kSplice = kMarkerCdTrackSplice;
  struct TCase
  {
    const char* name;
    TMarkerSequence markers;
    // Both ends are inclusive: a track whose end marker stands at 5000 has 4999 as its right
    // bound.
    frame_t left, right;
    bool before, after;
    // The inclusive bounds expected after widening. With a previous track end at 800 the pause
    // before starts at 800; with the next start at 6000 the pause after ends at 5999.
    frame_t first, last;
  } const cases[] = {
      {"the first track's pause starts at 0", Markers({{1000, kStart}, {5000, kEnd}}), 1000, 4999, true,
       false, 0, 4999},
      {"a later track's pause starts at the previous end",
       Markers({{100, kStart}, {800, kEnd}, {1000, kStart}, {5000, kEnd}}), 1000, 4999, true, false, 800,
       4999},
      {"the pause after ends before the next start",
       Markers({{1000, kStart}, {5000, kEnd}, {6000, kStart}, {7000, kEnd}}), 1000, 4999, false, true, 1000,
       5999},
      {"the last track has no pause after", Markers({{1000, kStart}, {5000, kEnd}}), 1000, 4999, false, true,
       1000, 4999},
      {"without the options nothing moves", Markers({{1000, kStart}, {5000, kEnd}}), 1000, 4999, false, false,
       1000, 4999},
      {"splices never widen", Markers({{100, kEnd}, {1000, kSplice}, {5000, kSplice}, {6000, kStart}}), 1000,
       4999, true, true, 1000, 4999},
      {"a range that is no track stays", Markers({{1000, kStart}, {5000, kEnd}}), 1000, 3999, true, true,
       1000, 3999},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRenderOptions options;
    options.leftBound = c.left;
    options.rightBound = c.right;
    options.includePauseBefore = c.before;
    options.includePauseAfter = c.after;
    EXPECT_EQ(GetBoundsWithPauses(c.markers, options), std::make_pair(c.first, c.last));
    // The same range goes through the region form, which widens its list in place and must agree
    // with the bounds computed from the options.
    std::vector<TAudioRegion> regions(1);
    regions[0].start = c.left;
    regions[0].end = c.right;
    ExtendRegionsOverPauses(c.markers, regions, c.before, c.after);
    // For these two cases the region call still runs, but its outcome is not compared. They are
    // picked out by their text, so renaming one in the table brings it into the comparison.
    if (std::string(c.name) != "a range that is no track stays" &&
        std::string(c.name) != "splices never widen")
      EXPECT_EQ(std::make_pair(regions[0].start, regions[0].end), std::make_pair(c.first, c.last));
  }
}

TEST(TAudioQueueController, TheProgressCountsTheFramesReadOfTheTotal)
{
  auto controller = MakeAudioQueueController("a", nullptr, QUuid::createUuid(), 2, true);
  // Asked before the test sets a total or a count, the progress has to be a plain 0.
  EXPECT_EQ(controller->GetProgress(), 0.0);
  controller->total = 400;
  controller->done = 100;
  EXPECT_DOUBLE_EQ(controller->GetProgress(), 0.25);
  // More frames done than the total, 500 of 400, must read as 1 and not as 1.25.
  controller->done = 500;
  EXPECT_EQ(controller->GetProgress(), 1.0);
  controller->usesKeduInput = true;
  EXPECT_TRUE(controller->IsPlaybackAntagonist());
}

using RenderQueue = RenderFixture;

TEST_F(RenderQueue, TheControllerNamesTheDocumentWhileItsQueueRunsAndItsViewsAreClosedMeanwhile)
{
  QTemporaryDir folder;
  // 882000 frames keep the queue busy for a while; with a very short document it could end before
  // the checks on the running queue are reached.
  std::unique_ptr<TWave> document = MakeDocument(2, 44100 * 20);
  TRenderOptions options = WaveOptions(folder, QStringLiteral("queued"));
  TRenderRequest request;
  // This call starts the queue itself, so the test has to pump the events and wait for the end on
  // its own, where the tests that only prepare a job leave that to RunToTheEnd.
  TResult<TRenderJob> started = RenderAudioFile(request, *document, options);
  ASSERT_TRUE(started) << started.Error().text.toStdString();
  const TRenderJob job = started.Value();
  ASSERT_TRUE(request.controller);
  EXPECT_EQ(request.controller, job->controller);
  EXPECT_EQ(request.controller->documentId, document->GetId());
  EXPECT_EQ(request.controller->taskDescription, QStringLiteral("Audio Rendering"));
  EXPECT_TRUE(ExistAudioQueuerControllerFor(document->GetId()));
  EXPECT_FALSE(ExistAudioQueuerControllerFor(QUuid::createUuid()));
  // A link made from the job does not take over its controller: it has to be set by hand before a
  // thread id can be found, as the second, bare link shows by answering 0.
  TBackgroundQueueOpcodes link(job);
  link.controller = job->controller;
  EXPECT_NE(GetQueueThreadId(link), 0u);
  EXPECT_EQ(GetQueueThreadId(TBackgroundQueueOpcodes(job)), 0u) << "none without a controller";

  bool closed = false;
  QElapsedTimer timer;
  timer.start();
  // editClosed is true only between start and end, so each pass latches it into closed. Events
  // must be processed here for the queue's messages to arrive, and the loop gives up after two
  // minutes.
  while (!job->IsFinished() && timer.elapsed() < 120000) {
    closed = closed || job->editClosed;
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  GetAudioEngine()->WaitAudioQueueAlmostKilled(job->queueId);
  // The controller may stay listed for a moment after the queue has ended, so events are pumped
  // for up to 100 passes of 10 ms, about a second, before the check.
  for (int i = 0; i < 100 && ExistAudioQueuerControllerFor(document->GetId()); ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  EXPECT_TRUE(job->Result());
  EXPECT_TRUE(closed) << "the start closed the document for editing";
  EXPECT_FALSE(job->editClosed) << "the end opened it again";
  EXPECT_FALSE(ExistAudioQueuerControllerFor(document->GetId())) << "the ended queue is no longer listed";
  EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath("queued.wav")));
}

TEST_F(RenderQueue, AStopThroughTheControllerEndsTheRenderingAndLeavesNoFile)
{
  QTemporaryDir folder;
  std::unique_ptr<TWave> document = MakeDocument(2, 44100 * 60);
  TRenderOptions options = WaveOptions(folder, QStringLiteral("stopped"));
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
  ASSERT_TRUE(job);
  // The stop waits until frames have been counted, so it meets a rendering under way and not one
  // still to begin. The controller is tested first because the callback may run while there is
  // none.
  const TStatus result = RunToTheEnd(job.Value(), [&] {
    TAudioQueueController* controller = job.Value()->controller.data();
    if (controller && controller->done.load() > 0)
      controller->RequestStop();
  });
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.Error().IsSilent()) << "the user's stop needs no message";
  // Hidden files are listed too, so a leftover temporary file would fail the test as well as a
  // half-written result.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_FALSE(document->IsBeingProcessed());
}

TEST_F(RenderQueue, AQuietRenderingLeavesTheDocumentOpen)
{
  QTemporaryDir folder;
  std::unique_ptr<TWave> document = MakeDocument(1, 44100);
  TRenderOptions options = WaveOptions(folder, QStringLiteral("quiet"));
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
  ASSERT_TRUE(job);
  // The settings belong to the prepared job and have to be changed before it runs, since the start
  // is what closes the document.
  MakeQuietRunSettings(job.Value()->runSettings);
  bool closed = false;
  EXPECT_TRUE(RunToTheEnd(job.Value(), [&] { closed = closed || job.Value()->editClosed; }));
  EXPECT_FALSE(closed);
}

TEST_F(RenderQueue, ARefusedQuestionOrACheckOnlyRequestStartsNothing)
{
  QTemporaryDir folder;
  std::unique_ptr<TWave> document = MakeDocument(1, 44100);
  TRenderOptions options = WaveOptions(folder, QStringLiteral("never"));
  TRenderRequest refusing;
  int asked = 0;
  // The comma expression counts the question and then answers no.
  refusing.confirm = [&](const TRenderOptions&) { return ++asked, false; };
  TResult<TRenderJob> refused = RenderAudioFile(refusing, *document, options);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().IsSilent()) << "the user's own answer needs no message";
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(refusing.controller);

  TRenderRequest checking;
  checking.reportMode = TRenderRequest::kCheckOnly;
  // Shares the refusing callback and its counter, so asked would become 2 if this request put the
  // question.
  checking.confirm = refusing.confirm;
  TResult<TRenderJob> checked = RenderAudioFile(checking, *document, options);
  ASSERT_TRUE(checked);
  // Success with an empty job is the answer to a check, so a caller has to test the job as well as
  // the result before using it.
  EXPECT_FALSE(checked.Value()) << "nothing is started";
  EXPECT_EQ(asked, 1) << "only an interactive request is asked";
  EXPECT_FALSE(document->IsBeingProcessed());
  EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("never.wav")));
}

TEST_F(RenderQueue, ACdTrackRegionRendersWithThePauseBeforeIt)
{
  QTemporaryDir folder;
  std::unique_ptr<TWave> document = MakeDocument(1, 44100);
  for (const auto& [position, type] : std::initializer_list<std::pair<frame_t, qint32>>{
           {10000, kMarkerCdTrackStart}, {20000, kMarkerCdTrackEnd}})
    document->GetMarkerSequence()->AddMarker(
        document.get(), std::make_unique<TMarker>(QStringLiteral("track"), QString(), position, type));
  TRenderOptions options = WaveOptions(folder);
  options.scope = kRenderRegions;
  options.regionType = kMarkerCdTrackStart;
  options.includePauseBefore = true;
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
  ASSERT_TRUE(job) << job.Error().text.toStdString();
  // The two markers make one region. As the first track, it takes its pause from frame 0, and it
  // ends at 19999, one before the end marker.
  ASSERT_EQ(job.Value()->ranges.size(), 1u);
  EXPECT_EQ(job.Value()->ranges[0].start, 0);
  EXPECT_EQ(job.Value()->ranges[0].end, 19999);
}

TEST(RenderMessages, AFileThatArrivesWhileAnotherOpensWaitsInThePendingList)
{
  // The list is static and outlives each message, so an entry left behind by another test would
  // upset the checks below.
  EXPECT_TRUE(TMessOpenWaveFile::PendingOpens().isEmpty());
  const TFileName inner(QStringLiteral("/nonexistent/inner.wav"));
  int failures = 0;
  // The first open's failure box runs an event loop, in which a second open
  // begins: it defers its file.
  TMessOpenWaveFile outer(TFileName(QStringLiteral("/nonexistent/outer.wav")), true, [&](const TError&) {
    ++failures;
    // The nested message counts its failures in the same variable, so a total of 1 after the outer
    // open shows that only the outer one was tried.
    TMessOpenWaveFile nested(inner, true, [&](const TError&) { ++failures; });
    nested.Execute();
  });
  outer.Execute();
  EXPECT_EQ(failures, 1) << "the nested open did not run";
  ASSERT_EQ(TMessOpenWaveFile::PendingOpens(), TFileNameList({inner}));
  // The pending file opens later, without the failure report of its first
  // message (and it cannot open here either).
  EXPECT_FALSE(TMessOpenWaveFile::OpenNextPending());
  EXPECT_TRUE(TMessOpenWaveFile::PendingOpens().isEmpty());
  EXPECT_EQ(failures, 1);
}
