// Rendering in place: the rendered range takes the place of the source
// range as one undoable step, crossfaded into the unprocessed audio at its
// bounds whatever the chain's delay, and undo brings back the original
// samples exactly. And the chain's tail: an effect that rings on after the
// input makes a file longer than its range unless the job ignores it, and in
// place rings on over the audio after the range, or past the document's end,
// in the same one step.
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/render/tests/RenderFixture.h"
#include "engine/render/tests/RenderTestElements.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/FadeShapes.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using TChannels = std::vector<std::vector<float>>;

class RenderInPlace : public MasterSectionFixture
{
protected:
  RenderInPlace() { InstallAudioFormats(); }

  // A WAV file of the encoding (sox's words) holding RenderFixture::Sample,
  // opened as a document.
  std::unique_ptr<TWave> OpenDocument(int channels, frame_t frames, const QStringList& encoding)
  {
    QByteArray raw;
    for (frame_t i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) {
        const float v = RenderFixture::Sample(c, i);
        raw.append(reinterpret_cast<const char*>(&v), sizeof v);
      }
    const QString rawName = m_folder.filePath("in.raw");
    const QString name = m_folder.filePath(QStringLiteral("in%1.wav").arg(m_files++));
    QFile file(rawName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(raw);
    file.close();
    bool ok = false;
    RenderFixture::Tool("sox",
                        QStringList{"-t", "raw", "-e", "floating-point", "-b", "32", "-r", "44100", "-c",
                                    QString::number(channels), rawName} +
                            encoding + QStringList{name},
                        &ok);
    EXPECT_TRUE(ok) << "sox made the source";
    TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode(
        {.name = TFileName(name), .frames = -1, .monoOption = false, .noDecoding = true});
    EXPECT_TRUE(opened) << qPrintable(opened ? QString() : opened.Error().text);
    TAudioFile* audio = opened.ValueOr(nullptr);
    return audio ? std::make_unique<TWave>(audio, QStringLiteral("source"), true) : nullptr;
  }

  static TChannels ReadAll(TWave& document)
  {
    TRenderingOpcodes reading;
    reading.source = RenderFixture::SourceOf(document);
    return reading.ReadFrames(0, document.GetLength());
  }

  // Renders frames [from, to] of the document in place and waits for the
  // step to arrive.
  void RenderRange(TWave& document, frame_t from, frame_t to, bool crossfade, bool ignoreTail = false)
  {
    TRenderOptions options;
    options.scope = kRenderRange;
    options.leftBound = from;
    options.rightBound = to;
    options.inPlace = true;
    options.crossFade = crossfade;
    options.ignoreEcho = ignoreTail;
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, document, options);
    ASSERT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
    const TStatus result = RenderFixture::RunToTheEnd(job.Value());
    ASSERT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
    QElapsedTimer timer;
    timer.start();
    while (document.GetNumUndoableOperations() == 0 && timer.elapsed() < 20000)
      Pump();
    Pump();
  }

  QTemporaryDir m_folder;
  int m_files = 0;
};

} // namespace

TEST_F(RenderInPlace, TheRangeTakesTheGainedAudioWithCrossfadedBoundsAndUndoBringsBackTheOriginal)
{
  // A delaying slot: the crossfades must meet the range's own frames.
  master->InsertPluginByKey(0, RegisterDelayElement(m_engine, 1000).GetKey());
  master->SetAllChannelGains(0.5f);
  const struct
  {
    QStringList encoding;
    float step; // one step of the stored samples
  } encodings[] = {
      {{"-b", "16", "-e", "signed-integer"}, 1.f / 32768},
      {{"-b", "24", "-e", "signed-integer"}, 1.f / 8388608},
      {{"-b", "32", "-e", "floating-point"}, 1e-7f},
  };
  constexpr frame_t kFrames = 30000, kFrom = 5000, kTo = 21999;
  constexpr int kFade = 441; // 10 ms at 44.1 kHz
  for (int channels : {1, 2, 6})
    for (const auto& encoding : encodings) {
      SCOPED_TRACE(testing::Message()
                   << channels << " channels, " << qPrintable(encoding.encoding.join(' ')));
      std::unique_ptr<TWave> document = OpenDocument(channels, kFrames, encoding.encoding);
      ASSERT_TRUE(document);
      const TChannels before = ReadAll(*document);
      RenderRange(*document, kFrom, kTo, true);
      ASSERT_EQ(document->GetNumUndoableOperations(), 1) << "one step";
      ASSERT_EQ(document->GetLength(), kFrames);
      const TChannels after = ReadAll(*document);
      const frame_t length = kTo + 1 - kFrom;
      for (int c = 0; c < channels; ++c) {
        int wrong = 0;
        frame_t firstWrong = -1;
        for (frame_t i = 0; i < kFrames; ++i) {
          const float x = before[size_t(c)][size_t(i)];
          float expected = x;
          float tolerance = 0;
          if (i >= kFrom && i <= kTo) {
            const frame_t p = i - kFrom;
            expected = 0.5f * x;
            if (p < kFade || p >= length - kFade) {
              const double t = p < kFade ? double(p) / kFade : double(length - p) / kFade;
              expected = 0.5f * x * GetFadeGain(0, t) + x * GetFadeGain(0, 1 - t);
              tolerance = encoding.step;
            }
          }
          if (std::abs(after[size_t(c)][size_t(i)] - expected) > tolerance && wrong++ == 0)
            firstWrong = i;
        }
        EXPECT_EQ(wrong, 0) << "channel " << c << ", first at frame " << firstWrong;
      }
      // The bounds join the untouched audio: the first and last frames are the
      // source's own.
      EXPECT_NEAR(after[0][kFrom], before[0][kFrom], encoding.step);
      EXPECT_NEAR(after[0][kTo], before[0][kTo], std::abs(before[0][kTo]) / kFade + encoding.step);

      ASSERT_TRUE(document->UndoOperation());
      EXPECT_EQ(ReadAll(*document), before) << "undo brings back every sample";
    }
  master->SetAllChannelGains(1.0f);
}

TEST_F(RenderInPlace, WithoutCrossfadesTheWholeRangeIsTheRenderedAudio)
{
  master->SetAllChannelGains(0.5f);
  std::unique_ptr<TWave> document = OpenDocument(2, 20000, {"-b", "16", "-e", "signed-integer"});
  ASSERT_TRUE(document);
  const TChannels before = ReadAll(*document);
  RenderRange(*document, 1000, 2999, false);
  ASSERT_EQ(document->GetNumUndoableOperations(), 1);
  const TChannels after = ReadAll(*document);
  for (int c = 0; c < 2; ++c)
    for (frame_t i = 0; i < 20000; ++i)
      ASSERT_EQ(after[size_t(c)][size_t(i)],
                i >= 1000 && i < 3000 ? 0.5f * before[size_t(c)][size_t(i)] : before[size_t(c)][size_t(i)])
          << "channel " << c << ", frame " << i;
  master->SetAllChannelGains(1.0f);
}

// In a file the tail follows the range; in place it rings on in the
// document over what follows the range, or past its end, which it extends,
// in the same one step.
TEST_F(RenderInPlace, AnInjectedTailRingsOnOverWhatFollowsTheRangeUnlessTheJobIgnoresIt)
{
  constexpr int kEcho = 3000;
  master->InsertPluginByKey(0, RegisterEchoElement(m_engine, kEcho).GetKey());
  constexpr frame_t kFrames = 10000;
  const struct
  {
    frame_t rangeEnd; // exclusive
    bool ignore;
    bool inPlace;
    frame_t length;
  } cases[] = {
      {kFrames, false, false, kFrames + kEcho}, // over silence past the document's end
      {5000, false, false, 5000 + kEcho},       // over the audio after the range
      {5000, true, false, 5000},
      {kFrames, false, true, kFrames + kEcho}, // the document grows by the tail
      {5000, false, true, kFrames},
      {5000, true, true, kFrames},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "range end " << c.rangeEnd << (c.ignore ? ", tail ignored" : "")
                                    << (c.inPlace ? ", in place" : ", to a file"));
    std::unique_ptr<TWave> document = RenderFixture::MakeDocument(2, kFrames);
    const TChannels before = ReadAll(*document);
    TChannels out;
    if (c.inPlace) {
      RenderRange(*document, 0, c.rangeEnd - 1, false, c.ignore);
      ASSERT_EQ(document->GetNumUndoableOperations(), 1);
      out = ReadAll(*document);
    } else {
      TRenderOptions options;
      options.scope = kRenderRange;
      options.leftBound = 0;
      options.rightBound = c.rangeEnd - 1;
      options.single = RenderFixture::Preset(kFileTypeWave, -32);
      options.folder = TFileName(m_folder.path());
      options.fileTitle = QStringLiteral("out%1").arg(m_files++);
      options.ignoreEcho = c.ignore;
      TRenderRequest request;
      TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
      ASSERT_TRUE(job);
      ASSERT_TRUE(RenderFixture::RunToTheEnd(job.Value()));
      out = RenderFixture::SoxChannels(QDir(m_folder.path()).filePath(options.fileTitle + ".wav"), 2);
    }
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[0].size(), size_t(c.length));
    const frame_t wetEnd = c.ignore ? c.rangeEnd : c.rangeEnd + kEcho;
    for (int ch = 0; ch < 2; ++ch)
      for (frame_t i = 0; i < c.length; ++i) {
        // The rendered range, then the tail over the source that follows.
        const float dry = i < kFrames ? RenderFixture::Sample(ch, i) : 0.f;
        const float wet = i >= kEcho && i < wetEnd && i - kEcho < c.rangeEnd
                              ? 0.5f * RenderFixture::Sample(ch, i - kEcho)
                              : 0.f;
        ASSERT_EQ(out[size_t(ch)][size_t(i)], dry + wet) << "channel " << ch << ", frame " << i;
      }
    if (c.inPlace) {
      ASSERT_TRUE(document->UndoOperation());
      EXPECT_EQ(ReadAll(*document), before) << "one undo takes the range and the tail back";
    }
  }
}

TEST_F(RenderInPlace, ACancelledRenderingLeavesTheDocumentAsItWas)
{
  // Long enough that the cancel lands while it runs, on a busy machine too.
  std::unique_ptr<TWave> document = OpenDocument(2, 4000000, {"-b", "24", "-e", "signed-integer"});
  ASSERT_TRUE(document);
  const TChannels before = ReadAll(*document);
  TRenderOptions options;
  options.scope = kRenderRange;
  options.leftBound = 1000;
  options.rightBound = 3999000;
  options.inPlace = true;
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
  ASSERT_TRUE(job);
  const TStatus result = RenderFixture::RunToTheEnd(job.Value(), [&] {
    if (job.Value()->controller->done.load() > 0)
      job.Value()->cancelled.store(true);
  });
  ASSERT_FALSE(result);
  for (int i = 0; i < 20; ++i)
    Pump();
  EXPECT_EQ(document->GetNumUndoableOperations(), 0);
  EXPECT_EQ(ReadAll(*document), before);
  EXPECT_FALSE(document->IsBeingProcessed());
}

// Every region is rendered from the document as it was and all of them go
// in as one step: each region takes its result, and its tail rings on over
// what follows it up to the next region; the last one's past the document's
// end, which it extends.
TEST_F(RenderInPlace, SeveralRegionsTakeTheirResultsInOneStep)
{
  constexpr int kEcho = 3000;
  master->InsertPluginByKey(0, RegisterEchoElement(m_engine, kEcho).GetKey());
  constexpr frame_t kFrames = 20000;
  using TRegions = std::vector<std::pair<frame_t, frame_t>>; // start and end markers
  const struct
  {
    TRegions regions;
    bool ignoreTail;
  } cases[] = {
      // The first tail stops 1000 frames after its region, where the next starts.
      {{{2000, 6000}, {7000, 11000}}, false},
      {{{2000, 6000}, {7000, 11000}}, true},
      // The last region reaches the document's end: its tail makes it longer.
      {{{2000, 6000}, {7000, 11000}, {15000, kFrames}}, false},
      {{{2000, 6000}, {7000, 11000}, {15000, kFrames}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.regions.size() << " regions"
                                    << (c.ignoreTail ? ", tails ignored" : ""));
    std::unique_ptr<TWave> document = RenderFixture::MakeDocument(2, kFrames);
    TMarkerSequence& markers = *document->GetMarkerSequence();
    for (const auto& [start, end] : c.regions) {
      markers.AddMarker(document.get(),
                        std::make_unique<TMarker>(QString(), QString(), start, kMarkerRegionStart));
      markers.AddMarker(document.get(),
                        std::make_unique<TMarker>(QString(), QString(), end, kMarkerRegionEnd));
    }
    const TChannels before = ReadAll(*document);
    TRenderOptions options;
    options.scope = kRenderRegions;
    options.regionType = kMarkerRegionStart;
    options.inPlace = true;
    options.ignoreEcho = c.ignoreTail;
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
    ASSERT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
    const std::vector<TRenderRange> ranges = job.Value()->ranges;
    ASSERT_EQ(ranges.size(), c.regions.size());
    const frame_t length = c.ignoreTail ? kFrames : std::max(kFrames, ranges.back().end + 1 + kEcho);
    ASSERT_TRUE(RenderFixture::RunToTheEnd(job.Value()));
    QElapsedTimer timer;
    timer.start();
    while (document->GetNumUndoableOperations() == 0 && timer.elapsed() < 20000)
      Pump();
    ASSERT_EQ(document->GetNumUndoableOperations(), 1) << "one step for all regions";
    const TChannels after = ReadAll(*document);
    ASSERT_EQ(after[0].size(), size_t(length));
    for (int ch = 0; ch < 2; ++ch)
      for (frame_t i = 0; i < length; ++i) {
        float expected = i < kFrames ? before[size_t(ch)][size_t(i)] : 0.f;
        for (size_t r = 0; r < ranges.size(); ++r) {
          const frame_t limit = r + 1 < ranges.size() ? ranges[r + 1].start : length;
          const frame_t wetEnd = c.ignoreTail ? ranges[r].end + 1 : limit;
          const frame_t source = i - kEcho;
          if (i >= ranges[r].start && i < wetEnd && source >= ranges[r].start && source <= ranges[r].end)
            expected += 0.5f * before[size_t(ch)][size_t(source)];
        }
        ASSERT_EQ(after[size_t(ch)][size_t(i)], expected) << "channel " << ch << ", frame " << i;
      }
    ASSERT_TRUE(document->UndoOperation());
    EXPECT_EQ(ReadAll(*document), before) << "one undo takes every region back";
    EXPECT_EQ(document->GetMarkerSequence()->Count(), int(2 * c.regions.size()));
  }
}

TEST_F(RenderInPlace, RegionsThatOverlapOrNoRegionsAreRefusedInPlace)
{
  std::unique_ptr<TWave> document = RenderFixture::MakeDocument(2, 10000);
  TRenderOptions options;
  options.scope = kRenderRegions;
  options.regionType = kMarkerRegionStart;
  options.inPlace = true;
  TRenderRequest request;
  EXPECT_FALSE(PrepareAudioFileRender(request, *document, options)) << "no regions";
  TMarkerSequence& markers = *document->GetMarkerSequence();
  for (const auto& [first, last] :
       {std::pair{frame_t(1000), frame_t(5000)}, {frame_t(4000), frame_t(8000)}}) {
    markers.AddMarker(document.get(),
                      std::make_unique<TMarker>(QString(), QString(), first, kMarkerRegionStart));
    markers.AddMarker(document.get(),
                      std::make_unique<TMarker>(QString(), QString(), last, kMarkerRegionEnd));
  }
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
  ASSERT_FALSE(job);
  EXPECT_EQ(job.Error().text, QStringLiteral("Regions that overlap cannot be rendered in place."));
  EXPECT_EQ(document->GetNumUndoableOperations(), 0);
}

TEST_F(RenderInPlace, ASelectionOfOneChannelRendersThatChannelAlone)
{
  master->SetAllChannelGains(0.5f);
  std::unique_ptr<TWave> document = OpenDocument(2, 20000, {"-b", "16", "-e", "signed-integer"});
  ASSERT_TRUE(document);
  const TChannels before = ReadAll(*document);
  document->SetSelection(2000, 5999, 2, false, false);
  ASSERT_EQ(document->GetEditChannels(), 2u);
  TRenderOptions options;
  options.scope = kRenderSelection;
  options.inPlace = true;
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
  ASSERT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
  ASSERT_TRUE(RenderFixture::RunToTheEnd(job.Value()));
  QElapsedTimer timer;
  timer.start();
  while (document->GetNumUndoableOperations() == 0 && timer.elapsed() < 20000)
    Pump();
  master->SetAllChannelGains(1.0f);
  ASSERT_EQ(document->GetNumUndoableOperations(), 1);
  const TChannels after = ReadAll(*document);
  EXPECT_EQ(after[0], before[0]) << "the left channel is untouched";
  for (frame_t i = 0; i < 20000; ++i)
    ASSERT_EQ(after[1][size_t(i)], i >= 2000 && i < 6000 ? 0.5f * before[1][size_t(i)] : before[1][size_t(i)])
        << "frame " << i;
}

// An unnamed result is a temporary file only its new document knows: it
// arrives as an untitled document holding the rendered samples, and is not
// reported as a written file to open by name.
TEST_F(RenderInPlace, AnUnnamedResultArrivesAsANewUntitledDocument)
{
  RenderFixture::RegisterCodecs();
  // A file the program reads in place, and one it decodes.
  for (const auto& [type, bits] : {std::pair{kFileTypeWave, 24}, std::pair{kFileTypeFlac, 24}})
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, type " << type);
      std::unique_ptr<TWave> document = OpenDocument(channels, 20000, {"-b", "24", "-e", "signed-integer"});
      ASSERT_TRUE(document);
      // "Copy Markers" hands them to the new document.
      for (const auto& [position, markerType] : {std::pair{frame_t(700), kMarkerGeneric},
                                                 {frame_t(9000), kMarkerRegionStart},
                                                 {frame_t(15000), kMarkerRegionEnd}})
        document->GetMarkerSequence()->AddMarker(
            document.get(),
            std::make_unique<TMarker>(QStringLiteral("m%1").arg(position), QString(), position, markerType));
      const QList<TDocument*> before = TDocManager::Instance().Documents();
      TRenderOptions options;
      static_cast<TAudioFileFormatSet&>(options) = TAudioFileFormatSet(RenderFixture::Preset(type, bits));
      options.scope = kRenderWhole;
      options.useSpecifiedFile = false;
      options.copyMarkers = true;
      TRenderRequest request;
      TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
      ASSERT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
      const TStatus result = RenderFixture::RunToTheEnd(job.Value());
      ASSERT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
      EXPECT_TRUE(job.Value()->WrittenNames().isEmpty());
      TWave* arrived = nullptr;
      QElapsedTimer timer;
      timer.start();
      while (!arrived && timer.elapsed() < 20000) {
        Pump();
        for (TDocument* open : TDocManager::Instance().Documents())
          if (!before.contains(open))
            arrived = qobject_cast<TWave*>(open);
      }
      ASSERT_TRUE(arrived) << "no new document";
      EXPECT_FALSE(arrived->HasUserFileName());
      EXPECT_EQ(ReadAll(*arrived), ReadAll(*document));
      const TMarkerSequence& markers = *arrived->GetMarkerSequence();
      ASSERT_EQ(markers.Count(), 3);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(markers.At(i)->GetPosition(), document->GetMarkerSequence()->At(i)->GetPosition());
        EXPECT_EQ(markers.At(i)->GetType(), document->GetMarkerSequence()->At(i)->GetType());
        EXPECT_EQ(markers.At(i)->GetName(), document->GetMarkerSequence()->At(i)->GetName());
      }
      delete arrived;
    }
}
