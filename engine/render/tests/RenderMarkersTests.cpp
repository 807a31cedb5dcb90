// "Copy Markers": every output of a rendering carries the markers of its
// range, moved to its start and stretched to its rate, inside a Wave file
// and in the companion file of any format, without the CD track markers;
// an output without markers loses the companion file its name had.
#include "engine/render/tests/RenderFixture.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/metadata/riff/WaveMarkerPreferences.h"

#include <QDir>
#include <QFileInfo>

#include <tuple>

namespace {

using TRow = std::tuple<frame_t, qint32, QString>;

// Flattens a sequence into position, type and name so that whole vectors can be compared with one
// EXPECT_EQ; the comparison then also fails on a missing, extra or reordered marker.
std::vector<TRow> RowsOf(const TMarkerSequence& markers)
{
  std::vector<TRow> rows;
  for (int i = 0; i < markers.Count(); ++i)
    rows.emplace_back(markers.At(i)->GetPosition(), markers.At(i)->GetType(), markers.At(i)->GetName());
  return rows;
}

// Takes rows in the same layout that RowsOf returns, so a table can serve as input and as
// expectation. The second text of the marker stays empty and is not compared.
void AddMarkers(TWave& document, const std::vector<TRow>& rows)
{
  for (const auto& [position, type, name] : rows)
    document.GetMarkerSequence()->AddMarker(&document,
                                            std::make_unique<TMarker>(name, QString(), position, type));
}

// The markers the program finds when it opens the file.
std::vector<TRow> MarkersOfFile(const QString& path)
{
  // Decoding is allowed here, unlike in a plain in-place open, because the callers also pass FLAC
  // files.
  TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode(
      {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = false});
  EXPECT_TRUE(opened) << qPrintable(opened ? QString() : opened.Error().text);
  // EXPECT_TRUE records the failure but does not leave the function, so this return keeps
  // opened.Value() from being used on an error. An empty result from here cannot pass unnoticed
  // where a test expects no markers, as the failure is already recorded.
  if (!opened)
    return {};
  TWave wave(opened.Value(), path, true);
  // The name is set before the markers are read, since a companion file is found by the name of
  // its audio file.
  wave.SetFileName(TFileName(path));
  ReadOpenedWaveMarkers(wave);
  return RowsOf(*wave.GetMarkerSequence());
}

// The preferences as they were, whatever a case changed.
struct TPreferencesKept
{
  // A copy, not a reference: the tests assign to the shared preferences, and the destructor needs
  // the old values. Being a destructor, it also restores them when a failed ASSERT leaves the test
  // early.
  TWaveMarkerPreferences saved = WaveMarkerPreferences();
  ~TPreferencesKept() { WaveMarkerPreferences() = saved; }
};

class RenderMarkers : public RenderFixture
{
protected:
  // Renders to a file in the temporary folder; title has no extension. The bounds are inclusive
  // frames, and with the default negative from the scope is left at its default and to is ignored.
  // A failure to prepare the job comes back the same way as a failure to run it.
  TStatus Render(TWave& document, const TAudioFileFormatConfig& format, const QString& title, bool copy,
                 frame_t from = -1, frame_t to = -1)
  {
    TRenderOptions options;
    options.single = format;
    options.folder = TFileName(m_folder.path());
    options.fileTitle = title;
    options.copyMarkers = copy;
    if (from >= 0) {
      options.scope = kRenderRange;
      options.leftBound = from;
      options.rightBound = to;
    }
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, document, options);
    if (!job)
      return std::move(job).Error();
    return Run(job.Value());
  }

  // Gives the path of what Render wrote, provided it gets the same format and title.
  QString PathOf(const TAudioFileFormatConfig& format, const QString& title) const
  {
    return format.ApplyExtension(QDir(m_folder.path()).filePath(title));
  }
};

} // namespace

TEST_F(RenderMarkers, TheRangesMarkersReachEveryFormatWithoutTheCdTracks)
{
  // The table puts markers before, inside and after the range, and two of different type on frame
  // 20000, the first frame past it.
  const std::vector<TRow> source = {
      {500, kMarkerGeneric, "before"},        {12000, kMarkerGeneric, "inside"},
      {13000, kMarkerRegionStart, "verse"},   {14000, kMarkerCdTrackStart, "track"},
      {14500, kMarkerCdTrackIndex, "index"},  {15000, kMarkerRegionEnd, ""},
      {16000, kMarkerLoopStart, "loop"},      {18000, kMarkerLoopEnd, ""},
      {19000, kMarkerRegionStart, "closing"}, {20000, kMarkerRegionEnd, ""},
      {20000, kMarkerGeneric, "next"},        {25000, kMarkerGeneric, "after"},
  };
  // Frames 10000 to 19999: the region that ends on the range's end keeps its
  // end, what starts there stays out.
  const std::vector<TRow> expected = {
      {2000, kMarkerGeneric, "inside"}, {3000, kMarkerRegionStart, "verse"},
      {5000, kMarkerRegionEnd, ""},     {6000, kMarkerLoopStart, "loop"},
      {8000, kMarkerLoopEnd, ""},       {9000, kMarkerRegionStart, "closing"},
      {10000, kMarkerRegionEnd, ""},
  };
  const struct
  {
    const char* name;
    TAudioFileFormatConfig format;
  } formats[] = {
      {"16-bit Wave", Preset(kFileTypeWave, 16)},
      {"float Wave", Preset(kFileTypeWave, -32)},
      {"24-bit FLAC", Preset(kFileTypeFlac, 24)},
  };
  for (const auto& test : formats)
    for (int channels : {1, 6}) {
      SCOPED_TRACE(testing::Message() << test.name << ", " << channels << " channels");
      std::unique_ptr<TWave> document = MakeDocument(channels, 30000);
      AddMarkers(*document, source);
      // The title depends on the channel count alone, so the two Wave formats use the same title
      // in turn and the later output has to replace the earlier one's markers.
      const QString title = QStringLiteral("out%1").arg(channels);
      const TStatus result = Render(*document, test.format, title, true, 10000, 19999);
      ASSERT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
      const QString path = PathOf(test.format, title);
      // Both bounds count: 19999 - 10000 + 1 = 10000 frames. The region end expected at 10000
      // therefore lies just past the last frame of the file.
      EXPECT_EQ(QString::fromUtf8(Tool("soxi", {"-s", path}).trimmed()).toLongLong(), 10000);
      EXPECT_TRUE(QFileInfo::exists(TMarkerCompanionFile::CompanionName(TFileName(path)).qString()));
      EXPECT_EQ(MarkersOfFile(path), expected);
      // The document keeps its own.
      EXPECT_EQ(RowsOf(*document->GetMarkerSequence()).size(), source.size());
    }
}

TEST_F(RenderMarkers, AWaveFileCarriesItsMarkersInsideWithoutTheCompanionFile)
{
  // Must be constructed before the first change to the preferences, or it would save the changed
  // values.
  const TPreferencesKept kept;
  WaveMarkerPreferences().writeMrkMarkers = false;
  std::unique_ptr<TWave> document = MakeDocument(2, 20000);
  AddMarkers(*document, {{4000, kMarkerGeneric, "one"}, {9000, kMarkerGeneric, "two"}});
  const TAudioFileFormatConfig format = Preset(kFileTypeWave, 24);
  const TStatus result = Render(*document, format, QStringLiteral("inside"), true);
  ASSERT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
  const QString path = PathOf(format, QStringLiteral("inside"));
  EXPECT_FALSE(QFileInfo::exists(TMarkerCompanionFile::CompanionName(TFileName(path)).qString()));
  const std::vector<TRow> read = MarkersOfFile(path);
  // An ASSERT, because the lines below index both rows and would read out of bounds after a mere
  // EXPECT.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(std::get<0>(read[0]), 4000);
  EXPECT_EQ(std::get<2>(read[0]), QString("one"));
  EXPECT_EQ(std::get<0>(read[1]), 9000);
  EXPECT_EQ(std::get<2>(read[1]), QString("two"));

  // With none of the marker preferences, the file carries none.
  WaveMarkerPreferences() = {false, false, false};
  // A new title gives a fresh file, so nothing written by the first rendering can be found here.
  ASSERT_TRUE(Render(*document, format, QStringLiteral("none"), true));
  EXPECT_TRUE(MarkersOfFile(PathOf(format, QStringLiteral("none"))).empty());
}

// At twice the rate every position doubles; a region start rounds up, so
// that it never begins before its audio.
TEST_F(RenderMarkers, AtAnotherRateThePositionsStretchWithTheAudio)
{
  // The fractions show at 48000 from 44100: 3000 becomes 3265.3 and is stored as 3265, 9999
  // becomes 10883.3 and is stored as 10883, but the region start at 5001 becomes 5443.3 and is
  // stored as 5444.
  std::unique_ptr<TWave> document = MakeDocument(2, 20000);
  AddMarkers(*document,
             {{3000, kMarkerGeneric, "a"}, {5001, kMarkerRegionStart, "r"}, {9999, kMarkerRegionEnd, ""}});
  for (const auto& [rate, expected] : {std::pair{88200, std::vector<TRow>{{6000, kMarkerGeneric, "a"},
                                                                          {10002, kMarkerRegionStart, "r"},
                                                                          {19998, kMarkerRegionEnd, ""}}},
                                       std::pair{48000, std::vector<TRow>{{3265, kMarkerGeneric, "a"},
                                                                          {5444, kMarkerRegionStart, "r"},
                                                                          {10883, kMarkerRegionEnd, ""}}}}) {
    SCOPED_TRACE(rate);
    TAudioFileFormatConfig format = Preset(kFileTypeWave, -32);
    // The format must stop keeping the document's rate for the rate set next to apply.
    format.SetKeepRate(false);
    format.SetSampleRate(rate);
    const QString title = QStringLiteral("at%1").arg(rate);
    const TStatus result = Render(*document, format, title, true);
    ASSERT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
    // Checks the rate of the file itself, since the expected positions are frames at that rate.
    EXPECT_EQ(Probe(PathOf(format, title), "sample_rate").toInt(), rate);
    EXPECT_EQ(MarkersOfFile(PathOf(format, title)), expected);
  }
}

// Without "Copy Markers" the output has no markers, also when its name held
// a file whose companion file had some.
TEST_F(RenderMarkers, WithoutCopyingTheOutputLosesTheMarkersItsNameHad)
{
  std::unique_ptr<TWave> document = MakeDocument(1, 8000);
  // The document has a marker of its own, so the final check catches a copy made against the
  // option as well as a leftover of the old name.
  AddMarkers(*document, {{100, kMarkerGeneric, "kept home"}});
  const TAudioFileFormatConfig format = Preset(kFileTypeFlac, 16);
  const QString path = PathOf(format, QStringLiteral("old"));
  TMarkerSequence stale;
  stale.InsertSorted(std::make_unique<TMarker>("of the old audio", "", 50));
  // Asserted, because without a companion file in place beforehand the check that it is gone would
  // prove nothing.
  ASSERT_TRUE(TMarkerCompanionFile::Write(&stale, TFileName(path), true, false, nullptr));
  ASSERT_TRUE(Render(*document, format, QStringLiteral("old"), false));
  EXPECT_FALSE(QFileInfo::exists(TMarkerCompanionFile::CompanionName(TFileName(path)).qString()));
  EXPECT_TRUE(MarkersOfFile(path).empty());
}
