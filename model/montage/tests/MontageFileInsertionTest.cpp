/*
 * Tests the ways audio gets into a montage: files by name, open documents, regions of a medium,
 * resampled copies, CD images and a montage file read again. The fixture holds a mono montage with
 * a name in a fresh folder, and its helpers write sine files there. Most tests insert something
 * and then check the clips' positions, source ranges and tracks, and often that one undo step
 * covers it. Positions are in frames and ranges include their last frame. Resampling is judged
 * against libsoxr by fitting a sine to both results.
 */
#include "model/montage/MontageFileInsertion.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TMarker.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/ClipAlignment.h"
#include "model/montage/ClipFileNames.h"
#include "model/montage/MontageFromAudio.h"
#include "model/montage/MontageFromCdImage.h"
#include "model/montage/MontageInsertionHelpers.h"
#include "model/montage/ResampledCopies.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <soxr.h>

namespace {

// The float samples of a 32-bit float mono Wave file.
std::vector<float> FloatSamples(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  // The samples begin 8 bytes after the chunk's name, behind four bytes of name and four of size.
  // The rest of the file is taken as samples, so this suits files whose data chunk comes last. An
  // unreadable file or one without the chunk gives an empty list.
  const int data = bytes.indexOf("data");
  if (data < 0)
    return {};
  std::vector<float> samples(size_t(bytes.size() - data - 8) / sizeof(float));
  memcpy(samples.data(), bytes.constData() + data + 8, samples.size() * sizeof(float));
  return samples;
}

// The same input through libsoxr's very-high-quality recipe.
std::vector<float> SoxrVeryHigh(const std::vector<float>& input, int inputRate, int outputRate)
{
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
  // Room for the expected length and a margin: 48000 samples from 48000 to 44100 Hz give 44100 +
  // 64. What was really made is known after the call, and the vector is cut to it.
  std::vector<float> out(input.size() * size_t(outputRate) / size_t(inputRate) + 64);
  size_t made = 0;
  // A null return means success in libsoxr. The 1 is the channel count, so input and output sizes
  // are plain sample counts.
  EXPECT_EQ(soxr_oneshot(inputRate, outputRate, 1, input.data(), input.size(), nullptr, out.data(),
                         out.size(), &made, &io, &quality, nullptr),
            nullptr);
  out.resize(made);
  return out;
}

// The amplitude of the sine of the frequency fitted to the middle of the
// signal, and what lies beside it in dB of the sine's power.
std::pair<double, double> FitSine(const std::vector<float>& y, double hertz, int rate)
{
  // Leaves out 50 ms at both ends, 2205 samples at 44100 Hz, where a resampler's filter runs into
  // the edge of the signal. The signal has to be longer than both edges together; otherwise the
  // sums stay 0 and the division below has no meaning.
  const size_t edge = size_t(rate / 20);
  double ss = 0, cc = 0, sc = 0, sy = 0, cy = 0;
  for (size_t i = edge; i + edge < y.size(); ++i) {
    const double s = std::sin(2 * M_PI * hertz * double(i) / rate),
                 c = std::cos(2 * M_PI * hertz * double(i) / rate);
    // The sums for a least-squares fit of y = a * sin + b * cos. Fitting both parts makes the
    // result independent of the phase, so a delay in the resampler does no harm.
    ss += s * s, cc += c * c, sc += s * c, sy += s * y[i], cy += c * y[i];
  }
  // Solves the two equations a * ss + b * sc = sy and a * sc + b * cc = cy by their determinant.
  const double det = ss * cc - sc * sc;
  const double a = (sy * cc - cy * sc) / det, b = (cy * ss - sy * sc) / det;
  double residual = 0, power = 0;
  for (size_t i = edge; i + edge < y.size(); ++i) {
    const double fit =
        a * std::sin(2 * M_PI * hertz * double(i) / rate) + b * std::cos(2 * M_PI * hertz * double(i) / rate);
    residual += (y[i] - fit) * (y[i] - fit);
    power += fit * fit;
  }
  // The amplitude is the length of (a, b). The second value compares powers, so -70 dB means that
  // what is not the sine has one ten-millionth of its power.
  return {std::hypot(a, b), 10 * std::log10(residual / power)};
}

// A saved mono montage at 44.1 kHz (one mono track) and audio files written
// for each test.
struct MontageFileInsertion : ::testing::Test
{
  // The mono pattern gives the montage a mono first track, which is why stereo files are refused
  // in several tests.
  MontageFileInsertion() : montage(nullptr, TSamplePattern(0x8105, 1, true, 44100), 0, QString())
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&waves);
    folder = TTestEnvironment::NewFolder("montage-file-insertion");
    // The name alone makes the montage count as saved. Its resampled copies and clip files then go
    // to a Data folder beside that name.
    montage.SetFileName(TFileName(QDir(folder).filePath("album.mon")));
    montage.Options().autoCreateFadesOverride = 0;
  }
  ~MontageFileInsertion() override
  {
    // Clips and history release their media before the waiting deletions run, and the factory is
    // unregistered after the last document that might need it is gone.
    montage.CleanupHistory(true);
    montage.Clips().DeleteAll();
    TDocManager::Instance().FlushOngoingOperations();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  }
  // A 1 kHz sine.
  TFileName Write(const QString& name, int channels, int frames, int rate = 44100)
  {
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(TWaveFileBuilder()
                    .Channels(channels)
                    .Rate(rate)
                    .Samples(frames, [rate](int frame,
                                            int) { return 0.5 * std::sin(2 * M_PI * 1000 * frame / rate); })
                    .WriteTo(path));
    return TFileName(path);
  }
  void AddMonoTrack()
  {
    // Created without an undo step, so tests can look at the history of the insertion alone.
    montage.CreateTrack(montage.GetTrackCount(), 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  }
  QList<frame_t> Starts() const
  {
    QList<frame_t> starts;
    for (const TClip* clip : montage.Clips())
      starts << clip->GetClipStart();
    return starts;
  }

  TWaveFactory waves;
  QString folder;
  TMontage montage;
};

} // namespace

TEST_F(MontageFileInsertion, MonoFilesFollowEachOtherOnTheCdFrameGridAfterTheAppendGap)
{
  const TFileNameList files{Write("a.wav", 1, 1000), Write("b.wav", 1, 3000), Write("c.wav", 1, 500)};
  TResult<bool> added = AddFilesAt(montage, files, 0, 0, ERippleMode::kOff, true, false);
  ASSERT_TRUE(added && added.Value());
  // The first multiple of 588 at or after 1000 + 88200, and so on.
  EXPECT_EQ(Starts(), (QList<frame_t>{0, 89376, 181104}));
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Insert file(s)"));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.Clips().Count(), 0);
}

TEST_F(MontageFileInsertion, FilesThatDoNotFitAreNamedAndTheOthersGoIn)
{
  const TFileNameList files{Write("mono.wav", 1, 1000), Write("stereo.wav", 2, 1000)};
  // With -1 for position and track the call chooses the place itself.
  TResult<bool> added = AddFilesAt(montage, files, -1, -1, ERippleMode::kOff, false, false);
  ASSERT_TRUE(added && added.Value());
  // A file that does not fit is a warning and not an error as long as the call could do its work,
  // so the result has to be read for both.
  ASSERT_EQ(added.Warnings().size(), 1);
  EXPECT_TRUE(added.Warnings()[0].startsWith("The following files were not inserted"));
  EXPECT_TRUE(added.Warnings()[0].contains("stereo.wav"));
  ASSERT_EQ(montage.Clips().Count(), 1);
  // The first clip of an empty montage: after "the last clip", at the gap.
  EXPECT_EQ(montage.Clips().At(0)->GetClipStart(), 88200);

  // y.aif is never written. The refusal rests on the differing file types and not on a file that
  // could not be opened.
  TResult<bool> mixed =
      AddFilesAt(montage, {Write("x.wav", 1, 100), TFileName(QDir(folder).filePath("y.aif"))}, 0, 0,
                 ERippleMode::kOff, false, false);
  ASSERT_FALSE(mixed);
  EXPECT_EQ(
      mixed.Error().text,
      QStringLiteral("You can only add multiple files at the same time if they have the same file type."));
}

// A file whose document was on its way out when it was added again is not
// one the user had open: taken up and refused, it is closed after all.
TEST_F(MontageFileInsertion, ARefusedFileWhoseDocumentWasOnItsWayOutIsClosed)
{
  const TFileName stereo = Write("leaving.wav", 2, 1000);
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({stereo}, documents, false).IsOk());
  // A QPointer becomes null when its object is deleted, so the end of the test can ask about the
  // document without touching freed memory.
  QPointer<TWave> leaving = documents.first();
  // One user is added and two are removed, which leaves the document waiting for its deletion but
  // still in memory.
  leaving->AddUserOfMe();
  leaving->RemoveUserOfMe(2, true);
  ASSERT_TRUE(TDocManager::Instance().IsDeletionPending(leaving));

  TResult<bool> added = AddFilesAt(montage, {stereo}, 0, 0, ERippleMode::kOff, false, false);
  ASSERT_TRUE(added.IsOk());
  // Nothing inserted is still a success: the value is false and the reason is in the warnings.
  EXPECT_FALSE(added.Value()) << "a stereo file does not go onto the mono track";
  EXPECT_EQ(added.Warnings().size(), 1);
  // Carries out the waiting deletions. Had the refused insertion kept the document for itself, it
  // would survive this.
  TDocManager::Instance().FlushOngoingOperations();
  EXPECT_TRUE(leaving.isNull()) << "the refused file's document is not left open unseen";
}

TEST_F(MontageFileInsertion, TheRejectedListNamesTenFilesAndSaysWhenThereWereMore)
{
  struct TCase
  {
    int count;
    bool ellipsis;
  };
  // The counts lie around the limit: 10 names fit without a mark, and 11 give ten names and the
  // closing dots.
  for (const TCase& test : {TCase{9, false}, TCase{10, false}, TCase{11, true}}) {
    QStringList names;
    for (int i = 0; i < test.count; ++i)
      names << QStringLiteral("file%1.wav").arg(i);
    const QString text = RejectedFilesText(names);
    EXPECT_EQ(text.endsWith("\n..."), test.ellipsis) << test.count;
    // Counts the closing quote after each name, since the names appear in quotes.
    EXPECT_EQ(text.count(".wav\""), std::min(test.count, 10)) << test.count;
  }
}

TEST_F(MontageFileInsertion, AStereoFileOnALinkedMonoPairGivesTwoLinkedClipsInOneStep)
{
  AddMonoTrack();
  // Links the two mono tracks into a pair; track 0 takes the left channel and track 1 the right.
  montage.GetTrack(0)->SetPairLink(4);
  montage.GetTrack(1)->SetPairLink(5);
  const TFileName file = Write("pair.wav", 2, 2000);
  // Whichever track of the pair is the target, the left channel has to land on track 0 and the
  // right one on track 1.
  for (const int track : {0, 1}) {
    SCOPED_TRACE(track);
    TResult<bool> added = AddFilesAt(montage, {file}, 0, track, ERippleMode::kOff, false, false);
    ASSERT_TRUE(added && added.Value());
    ASSERT_EQ(montage.Clips().Count(), 2);
    const TClip* left = montage.Clips().At(0);
    const TClip* right = montage.Clips().At(1);
    EXPECT_EQ(left->GetTrackIndex(), 0);
    // The mask has a bit for each channel: 1 is the first channel alone and 2 the second alone.
    EXPECT_EQ(left->GetChannelSet().GetMask(), 1u);
    EXPECT_EQ(right->GetTrackIndex(), 1);
    EXPECT_EQ(right->GetChannelSet().GetMask(), 2u);
    // The link goes both ways, each clip holding the id of the other.
    EXPECT_EQ(left->GetSecondId(), right->GetId());
    EXPECT_EQ(right->GetSecondId(), left->GetId());
    EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Insert file(s)"));
    // One undo removes both clips and also leaves the montage empty for the second pass of the
    // loop.
    ASSERT_TRUE(montage.UndoOperation());
    EXPECT_EQ(montage.Clips().Count(), 0);
  }
}

TEST_F(MontageFileInsertion, AFileAtAnotherRateIsUsedAsAResampledCopyOfTheSameDuration)
{
  TFakeInteraction interaction;
  bool recreateAnswer = false;
  QStringList shown;
  // Takes the place of the settings dialog. It captures by reference, so a later change of
  // recreateAnswer applies to the next request. Requests of another type are answered with false.
  interaction.editSettings = [&](TSettingsRequest& request) {
    auto* resample = dynamic_cast<TResampleFilesRequest*>(&request);
    if (!resample)
      return false;
    for (const TWave* document : resample->documents)
      shown << document->GetTitle(TDocument::kTitleWithExtension);
    resample->recreate = recreateAnswer;
    return true;
  };
  const TFileName file = Write("Drums_.wav", 1, 48000, 48000);
  TResult<bool> added = AddFilesAt(montage, {file}, 0, 0, ERippleMode::kOff, false, false);
  ASSERT_TRUE(added && added.Value()) << added.Error().text.toStdString();
  EXPECT_EQ(shown, QStringList{"Drums_.wav"});
  // The copy is named after the source with the new rate, and the underscore at the end of
  // "Drums_" is dropped before "-44100" is added.
  const QString copy = QDir(folder).filePath("Data/Drums-44100.wav");
  ASSERT_TRUE(QFileInfo::exists(copy));
  ASSERT_EQ(montage.Clips().Count(), 1);
  const TClip* clip = montage.Clips().At(0);
  EXPECT_EQ(clip->GetMediaReference().GetMedia()->GetMediaFileName().qString(), copy);
  // 48000 frames at 48000 Hz last one second, which is 44100 frames at the montage's rate. Two
  // frames of tolerance leave room for the resampler's rounding.
  EXPECT_NEAR(double(clip->GetLength()), 44100.0, 2.0) << "one second, as the original";
  TSamplePattern pattern;
  ASSERT_TRUE(clip->GetMediaReference().GetMedia()->GetMediaSamplePattern(pattern));
  EXPECT_EQ(pattern.GetSampleRate(), 44100);
  // libsoxr, converting the same tone, judges the copy: as long, the same
  // tone at the same level, nothing audible beside it.
  std::vector<float> original(48000);
  // The same tone as in the file, computed afresh, so that the judge does not depend on the code
  // that reads files.
  for (size_t i = 0; i < original.size(); ++i)
    original[i] = float(0.5 * std::sin(2 * M_PI * 1000 * double(i) / 48000));
  const std::vector<float> judge = SoxrVeryHigh(original, 48000, 44100);
  const std::vector<float> made = FloatSamples(copy);
  EXPECT_NEAR(double(made.size()), double(judge.size()), 2.0);
  const auto [madeLevel, madeBeside] = FitSine(made, 1000, 44100);
  const auto [judgeLevel, judgeBeside] = FitSine(judge, 1000, 44100);
  EXPECT_NEAR(madeLevel, judgeLevel, 0.005) << "the same level as libsoxr's";
  // The limit is fixed and does not follow libsoxr's own value, which is just printed for
  // comparison when the check fails.
  EXPECT_LT(madeBeside, -70.0) << "libsoxr's lies at " << judgeBeside << " dB";
  const QDateTime written = QFileInfo(copy).lastModified();

  // Again without recreate: the same copy, not written again.
  ASSERT_TRUE(AddFilesAt(montage, {file}, 100000, 0, ERippleMode::kOff, false, false));
  // An unchanged time stamp and a single .wav in the folder together show that the first copy was
  // used again.
  EXPECT_EQ(QFileInfo(copy).lastModified(), written);
  EXPECT_EQ(QDir(QDir(folder).filePath("Data")).entryList(QDir::Files).filter(".wav").size(), 1);
  // With recreate a new copy beside it; the old one stays.
  recreateAnswer = true;
  ASSERT_TRUE(AddFilesAt(montage, {file}, 200000, 0, ERippleMode::kOff, false, false));
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Data/Drums-44100_2.wav")));
  EXPECT_TRUE(QFileInfo::exists(copy));

  // A montage never saved is saved first; choosing no name inserts nothing.
  TMontage unsaved(nullptr, TSamplePattern(0x8105, 1, true, 44100), 0, QString());
  TResult<bool> unnamed = AddFilesAt(unsaved, {file}, 0, 0, ERippleMode::kOff, false, false);
  // No file name is supplied for the montage, and the result is marked as cancelled, which callers
  // can tell from a real failure.
  ASSERT_FALSE(unnamed);
  EXPECT_TRUE(unnamed.Error().cancelled);
  EXPECT_EQ(unsaved.Clips().Count(), 0);

  // Declined: nothing goes in.
  interaction.editSettings = nullptr;
  // Two more insertions succeeded above, so the count is taken now and compared after the refusal.
  const int clips = montage.Clips().Count();
  TResult<bool> declined = AddFilesAt(montage, {file}, 300000, 0, ERippleMode::kOff, false, false);
  ASSERT_FALSE(declined);
  EXPECT_TRUE(declined.Error().cancelled);
  EXPECT_EQ(montage.Clips().Count(), clips);
}

TEST_F(MontageFileInsertion, ClipFilesAreNamedAfterTheClipOrItsSourceAndNumberedWhenTaken)
{
  const TFileName file = Write("Take 1.wav", 1, 100);
  ASSERT_TRUE(AddFilesAt(montage, {file}, 0, 0, ERippleMode::kOff, false, false));
  TClip& clip = *montage.Clips().At(0);
  const QString data = QDir(folder).filePath("Data");
  // The source itself is called "Take 1.wav" but lies one folder higher, so the name is still free
  // in Data.
  EXPECT_EQ(MakeClipFileName(montage, clip, {}, QString(), false, true).Value().qString(),
            QDir(data).filePath("Take 1.wav"));
  // The third argument lists names already given away. No such file exists on disk, yet the name
  // counts as taken and the next one gets _2.
  EXPECT_EQ(MakeClipFileName(montage, clip, {QDir(data).filePath("Take 1.wav")}, QString(), false, true)
                .Value()
                .qString(),
            QDir(data).filePath("Take 1_2.wav"));
  clip.SetName(QStringLiteral("Verse/Intro"));
  // A slash cannot be part of a file name, so it becomes a hyphen.
  EXPECT_EQ(MakeClipFileName(montage, clip, {}, folder, true, false).Value().qString(),
            QDir(folder).filePath("Verse-Intro.wav"));
  TMontage unsaved(nullptr, TSamplePattern(0x8105, 1, true, 44100), 0, QString());
  EXPECT_EQ(ChooseNewFileFolder(unsaved), QDir::tempPath());
  // A clip with neither a name nor a medium has nothing to be called after and falls back to
  // "Clip".
  TClip nameless(&unsaved);
  EXPECT_EQ(
      QFileInfo(MakeClipFileName(unsaved, nameless, {}, folder, true, false).Value().qString()).fileName(),
      QStringLiteral("Clip.wav"));
}

TEST_F(MontageFileInsertion, AppendingFindsATrackWithTheChannelsOrAddsOneInTheSameStep)
{
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({Write("stereo.wav", 2, 1000)}, documents, false).IsOk());
  // The position is left at its default at first, which means behind the last clip of the track.
  TAppendMedia request;
  request.document = documents.first();
  request.moveCursor = true;
  TResult<bool> appended = AppendMediaToTrack(montage, request);
  ASSERT_TRUE(appended && appended.Value());
  // The new stereo track and the clip form one undo step, as the history count below shows.
  ASSERT_EQ(montage.GetTrackCount(), 2) << "the mono track does not take it";
  EXPECT_EQ(montage.Clips().At(0)->GetTrackIndex(), 1);
  EXPECT_EQ(montage.Clips().At(0)->GetClipStart(), 0) << "an empty track starts at 0";
  // The cursor goes to the clip's last frame: 1000 frames from 0 end at 999.
  EXPECT_EQ(montage.GetCursor(), 999);
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Insert file(s)"));
  // Again: after the last clip of that track.
  ASSERT_TRUE(AppendMediaToTrack(montage, request));
  EXPECT_EQ(montage.GetTrackCount(), 2);
  // Appending sets the clip directly behind the first, without a gap and without the CD frame
  // grid, since 1000 is not a multiple of 588.
  EXPECT_EQ(montage.Clips().At(1)->GetClipStart(), 1000);
  // At a position where the stereo track has a clip starting: a new track.
  request.position = 1000;
  ASSERT_TRUE(AppendMediaToTrack(montage, request));
  EXPECT_EQ(montage.GetTrackCount(), 3);
  montage.UndoOperation();
  EXPECT_EQ(montage.GetTrackCount(), 2) << "undo takes the track back with the clip";
  EXPECT_EQ(FindLastClipOnTrack(montage, 1), montage.Clips().At(1));
  EXPECT_EQ(FindLastClipOnTrack(montage, 0), nullptr);
}

TEST_F(MontageFileInsertion, MarkersOfTheClipsFileBecomeMarkersOfTheClip)
{
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({Write("marked.wav", 1, 5000)}, documents, false).IsOk());
  TWave& wave = *documents.first();
  const auto mark = [&](frame_t position, qint32 type) {
    wave.GetMarkerSequence()->AddMarker(
        nullptr, std::make_unique<TMarker>(QStringLiteral("m"), QString(), position, type));
  };
  mark(500, kMarkerGeneric);         // before the clip's source
  mark(1200, kMarkerGeneric);        // inside
  mark(1500, kMarkerExclusionStart); // never copied
  mark(2000, kMarkerCdTrackStart);   // the source end + 1: copied
  // Source frames 1000 to 1999 go to montage position 10000, so a file position p corresponds to p
  // - 1000 + 10000.
  ASSERT_TRUE(InsertMediaRegions(montage, wave.Media(), {TFrameRange(1000, 1999)}, {"part"}, 10000, 0,
                                 ERippleMode::kOff, -1, false));
  ASSERT_EQ(montage.Clips().Count(), 1);
  TClip& clip = *montage.Clips().At(0);
  EXPECT_EQ(clip.GetPosition(), TFrameRange(10000, 10999));
  EXPECT_EQ(clip.GetName(), QStringLiteral("part"));
  EXPECT_EQ(CreateMarkersFromClipSource(montage, clip), 2);
  const TMarkerSequence& made = *montage.GetMarkerSequence();
  ASSERT_EQ(made.Count(), 2);
  // 1200 becomes 10200 and 2000 becomes 11000. The latter is one frame behind the clip's last
  // frame, 10999, and still belongs to it.
  EXPECT_EQ(made.At(0)->GetPosition(), 10200);
  EXPECT_EQ(made.At(1)->GetPosition(), 11000);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Create Markers"));
  // A stereo medium does not go on the mono track.
  QList<TWave*> stereo;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({Write("two.wav", 2, 100)}, stereo, false).IsOk());
  EXPECT_FALSE(InsertMediaRegions(montage, stereo.first()->Media(), {TFrameRange(0, 99)}, {}, 0, 0,
                                  ERippleMode::kOff, 0, false));
  // An end one below the start is the empty range: nothing is selected or active yet.
  EXPECT_EQ(GetSelectedOrActiveClipRange(montage), TFrameRange(0, -1));
  clip.Select();
  EXPECT_EQ(GetSelectedOrActiveClipRange(montage), TFrameRange(10000, 10999));
}

TEST_F(MontageFileInsertion, AClipIsAlignedWhereItsAudioContinuesTheOtherClipsExactly)
{
  // Noise, so that only the right place matches.
  const QString path = QDir(folder).filePath("noise.wav");
  // Repeatable values from -1.0 to 1.0 in steps of 0.001. The factors are unsigned, so that the
  // product wraps around in a defined way instead of overflowing.
  ASSERT_TRUE(
      TWaveFileBuilder()
          .Channels(1)
          .Rate(44100)
          .Samples(20000,
                   [](int frame, int) { return double((frame * 7919u * 104729u) % 2001u) / 1000.0 - 1.0; })
          .WriteTo(path));
  ASSERT_TRUE(AddFilesAt(montage, {TFileName(path)}, 0, 0, ERippleMode::kOff, false, false));
  AddMonoTrack();
  ASSERT_TRUE(AddFilesAt(montage, {TFileName(path)}, 2950, 1, ERippleMode::kOff, false, false));
  TClip& other = *montage.Clips().At(0);
  TClip& clip = *montage.Clips().At(1);
  // The moved clip plays the file from 3000 on: its audio continues the
  // other clip's at the montage position 3000.
  clip.SetSourceRange(TFrameRange(3000, 9999));
  clip.SetPosition(TFrameRange(2950, 2950 + 6999));
  EXPECT_TRUE(ClipCoversSourceRange(clip));
  EXPECT_EQ(FindBestMatchPosition(montage, clip, other, false, 50), 3000);
  // The match lies 50 frames away, little more than 1 ms, and so within the small range of 5 ms,
  // about 220 frames, too.
  EXPECT_EQ(FindBestMatchPosition(montage, clip, other, false, 5), 3000) << "a 5 ms range, a 5 ms window";
  clip.SetPosition(TFrameRange(3100, 3100 + 6999));
  // Now the clip starts 100 frames too late, and the flag turns the search toward the start.
  EXPECT_EQ(FindBestMatchPosition(montage, clip, other, true, 50), 3000) << "searched before its start";
  // The file has 20000 frames, so a range up to 30000 is not covered by it and the search answers
  // -1 instead of a position.
  clip.SetSourceRange(TFrameRange(3000, 30000));
  EXPECT_FALSE(ClipCoversSourceRange(clip));
  EXPECT_EQ(FindBestMatchPosition(montage, clip, other, false, 50), -1);
}

TEST_F(MontageFileInsertion, AMontageMadeOfDocumentsHasThemOneAfterAnotherAndNoHistory)
{
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments(
                  {Write("first.wav", 2, 1000), Write("second.wav", 2, 500), Write("mono.wav", 1, 500)},
                  documents, false)
                  .IsOk());
  TResult<std::unique_ptr<TMontage>> made = CreateMontageFromAudioDocuments(documents);
  ASSERT_TRUE(made);
  TMontage& built = *made.Value();
  ASSERT_EQ(built.Clips().Count(), 2);
  EXPECT_EQ(built.Clips().At(0)->GetClipStart(), 0);
  // The first clip ends at 999, and the next multiple of 588 from 1000 on is 2 * 588 = 1176.
  // Unlike files added with the append gap, these follow without two seconds between them.
  EXPECT_EQ(built.Clips().At(1)->GetClipStart(), 1176) << "the next CD frame after the first";
  EXPECT_EQ(built.GetTrack(0)->GetChannelCount(), 2);
  EXPECT_EQ(made.Warnings().size(), 1) << "the mono file is named";
  // Building the montage leaves nothing to undo, yet it counts as unsaved so that it is not lost
  // unasked.
  EXPECT_EQ(built.GetNumUndoableOperations(), 0);
  EXPECT_TRUE(built.HasUnsavedChanges());
  built.Clips().DeleteAll();
  EXPECT_FALSE(CreateMontageFromAudioDocuments({}));

  // Into a template: its tracks and settings stay, its clip goes, and the
  // stereo files get a stereo first track of their own.
  auto fromTemplate =
      std::make_unique<TMontage>(nullptr, TSamplePattern(0x8105, 1, true, 44100), 0, QString());
  fromTemplate->CreateTrack(1, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  fromTemplate->GetTrack(1)->SetName(QStringLiteral("Room"));
  fromTemplate->Options().appendGapMs = 500;
  // Gives the template a clip on its mono track, so that its removal can be seen below.
  ASSERT_TRUE(InsertMediaRegions(*fromTemplate, documents.last()->Media(), {TFrameRange(0, 99)}, {}, 0, 0,
                                 ERippleMode::kOff, -1, false));
  ASSERT_EQ(fromTemplate->Clips().Count(), 1);
  // The template is moved in and comes back filled. The documents passed are the two stereo ones,
  // without the mono file at the end.
  TResult<std::unique_ptr<TMontage>> filled =
      CreateMontageFromAudioDocuments(documents.mid(0, 2), std::move(fromTemplate));
  ASSERT_TRUE(filled);
  TMontage& into = *filled.Value();
  ASSERT_EQ(into.Clips().Count(), 2) << "the template's clip is gone";
  // The stereo track is put in front of the two mono ones, so "Room" moves from index 1 to 2.
  EXPECT_EQ(into.GetTrackCount(), 3);
  EXPECT_EQ(into.GetTrack(0)->GetChannelCount(), 2);
  EXPECT_EQ(into.GetTrack(2)->GetName(), QStringLiteral("Room"));
  EXPECT_EQ(into.Clips().At(0)->GetTrackIndex(), 0);
  EXPECT_EQ(into.GetOptions().appendGapMs, 500);
  EXPECT_EQ(into.GetNumUndoableOperations(), 0);
  into.Clips().DeleteAll();
}

TEST_F(MontageFileInsertion, APositionSnapsToAZeroCrossingOfTheClipsAudioInItsSource)
{
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({Write("sine.wav", 1, 5000)}, documents, false).IsOk());
  ASSERT_TRUE(InsertMediaRegions(montage, documents.first()->Media(), {TFrameRange(1000, 3999)}, {}, 10000, 0,
                                 ERippleMode::kOff, -1, false));
  ASSERT_EQ(montage.Clips().Count(), 1);
  // The sine crosses zero every 22.05 frames of its file; the clip plays it
  // from 1000 on, a place that is not a whole number of half periods.
  const auto level = [](frame_t source) {
    return std::abs(0.5 * std::sin(2 * M_PI * 1000 * source / 44100.));
  };
  for (const bool towardStart : {true, false}) {
    // Montage frame 10110 is source frame 1110. The crossings around it lie near 1102.5 and
    // 1124.6, so the two directions have to give different places.
    const frame_t snapped = SnapPosition(montage, 10110, towardStart);
    EXPECT_NE(snapped, 10110);
    EXPECT_LE(std::abs(snapped - 10110), 45) << "within a period";
    EXPECT_EQ(snapped < 10110, towardStart);
    // The snapped position is turned back into a source frame first. A frame next to a crossing
    // has a level of up to about 0.071, so 0.08 allows one frame of rounding but not much more.
    EXPECT_LT(level(snapped - 10000 + 1000), 0.08) << "a crossing of the file at " << snapped;
  }
  EXPECT_EQ(SnapPosition(montage, 9000, true), 9000) << "no clip holds it";
  // Without a focused track the search is not tied to one track and still finds the clip.
  montage.Options().focusedTrack = -1;
  EXPECT_NE(SnapPosition(montage, 10110, true), 10110) << "any track's clip";
}

TEST_F(MontageFileInsertion, ClipsOfAFileOpenBeforeTheMontageFollowItsPresentLength)
{
  const TFileName file = Write("grows.wav", 1, 1000);
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({file}, documents, false).IsOk());
  TWave& document = *documents.first();
  // Two clips of one document: this one plays the whole file, frames 0 to 999, and the next just a
  // part of it.
  ASSERT_TRUE(AddOpenDocumentsAt(montage, documents, 0, 0));
  ASSERT_TRUE(InsertMediaRegions(montage, document.Media(), {TFrameRange(100, 299)}, {}, 5000, 0,
                                 ERippleMode::kOff, -1, false));
  ASSERT_EQ(montage.Clips().Count(), 2);
  ASSERT_TRUE(montage.Save(montage.GetFileName(), 1, false).IsOk());
  // The open document gets longer before the montage is read again.
  ASSERT_TRUE(TWaveSegmentEdits::InsertSilence(document, 1, 0, 499, false).IsOk());
  ASSERT_EQ(document.GetLength(), 1500);

  TMontageReadOptions quietly;
  quietly.askNothing = true;
  quietly.showMessages = false;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(montage.GetFileName(), quietly);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  TMontage& back = *read.Value();
  ASSERT_EQ(back.Clips().Count(), 2);
  // The order of the clips after reading is not assumed; the whole one is recognised by its start
  // at 0, the part begins at 5000.
  const TClip* whole = back.Clips().At(0)->GetClipStart() == 0 ? back.Clips().At(0) : back.Clips().At(1);
  const TClip* part = whole == back.Clips().At(0) ? back.Clips().At(1) : back.Clips().At(0);
  EXPECT_EQ(whole->GetSourceRange(), TFrameRange(0, 1499)) << "the clip of the whole file follows it";
  EXPECT_EQ(whole->GetPosition(), TFrameRange(0, 1499));
  EXPECT_EQ(part->GetSourceRange(), TFrameRange(100, 299)) << "a part of the file stays";
  // Adapting a clip on reading changes the montage against its file, so it has to count as
  // modified.
  EXPECT_TRUE(back.IsMontageModified());
  // Nothing to follow once the lengths agree.
  EXPECT_FALSE(AdaptToChangedDocuments(back, {&document}));
}

TEST_F(MontageFileInsertion, AClipOfTwoMonoFilesOpensThemAgainAsOneStereoDocument)
{
  // Names that do not tell left from right: the montage pairs them itself.
  const TFileName left = Write("guitar.wav", 1, 800);
  const TFileName right = Write("bass.wav", 1, 800);
  const TFileName file(QDir(folder).filePath("pair.mon"));
  {
    TResult<TWave*> pair = OpenMonoPairAsDocument(left, right);
    ASSERT_TRUE(pair.IsOk()) << pair.Error().text.toStdString();
    TWave* document = pair.Value();
    ASSERT_EQ(document->GetChannelCount(), 2);
    {
      TMontage stereo(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
      stereo.SetFileName(file);
      stereo.CreateClip(0, TMediaReference(&document->Media(), nullptr), QStringLiteral("duo"),
                        TChannelSet(2, 3), TFrameRange(0, 799), 0, false, true);
      ASSERT_TRUE(stereo.Save(file, 1, false).IsOk());
    }
    delete document;
    TDocManager::Instance().FlushOngoingOperations();
  }
  // Makes sure of the starting point. Were the left file still open, the test would not show that
  // the montage opens the pair itself.
  ASSERT_EQ(TDocManager::Instance().FindDocument(left), nullptr);

  TMontageReadOptions quietly;
  quietly.askNothing = true;
  quietly.showMessages = false;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(file, quietly);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  ASSERT_EQ(read.Value()->Clips().Count(), 1);
  const TAbstractMedia* medium = read.Value()->Clips().At(0)->GetMediaReference().GetMedia();
  ASSERT_NE(medium, nullptr);
  const auto* document = qobject_cast<const TWave*>(medium->GetMediaObject());
  ASSERT_NE(document, nullptr) << "the clip plays an open document";
  EXPECT_EQ(document->GetChannelCount(), 2);
  // The channel order has to survive saving and reading: file 0 is the left one and file 1 the
  // right one.
  EXPECT_EQ(document->GetFileName(0), left);
  EXPECT_EQ(document->GetFileName(1), right);
}

namespace {

// Two CD tracks of one stereo file: the first titled by its CD-Text, the
// second without a title and running past the file's end.
TMontageFromCdImageRequest TwoTrackImage(const TFileName& file)
{
  TMontageFromCdImageRequest request;
  request.files = TFileNameList({file});
  request.image.firstTrackPause = true;
  request.image.album.texts[0] = QStringLiteral("Album");
  TCdTrackDescription intro;
  intro.cdText.texts[0] = QStringLiteral("Intro");
  intro.code = QStringLiteral("DEA120000001");
  intro.length = 4000;
  intro.emphasis = true;
  TCdTrackDescription second;
  second.startInFile = 4000;
  // The track starts at 4000 in the file but at 5000 on the disc, which leaves 1000 frames between
  // the two clips. With 6000 frames it would reach to 9999, beyond a file of 9000 frames.
  second.position = 5000;
  second.length = 6000;
  second.extraLength = 100;
  second.copyPermitted = false;
  request.image.tracks = {intro, second};
  return request;
}

} // namespace

TEST_F(MontageFileInsertion, ACdImageGivesAClipForEachTrackNamedItsWayWithItsCdData)
{
  const TFileName disc = Write("disc.wav", 2, 9000);
  // Names expected for the track without a title. With a single file, the naming by title of
  // several files falls back to the track number, as the file's title would not tell the tracks
  // apart.
  const struct
  {
    ECdTrackNaming naming;
    const char* secondName;
  } namings[] = {{ECdTrackNaming::kFileTitle, "disc"},
                 {ECdTrackNaming::kFileTitleOfSeveralFiles, "Track 02"},
                 {ECdTrackNaming::kTrackNumber, "Track 02"}};
  for (const auto& row : namings) {
    TMontageFromCdImageRequest request = TwoTrackImage(disc);
    request.naming = row.naming;
    QList<int> called;
    // Collects the track numbers the callback receives, which shows that it runs once for each
    // clip, in order and counted from 0.
    request.clipMade = [&called](TClip&, int track) { called << track; };
    TResult<std::unique_ptr<TMontage>> built = CreateMontageFromCdImage(request);
    ASSERT_TRUE(built.IsOk()) << built.Error().text.toStdString();
    const TMontage& made = *built.Value();
    ASSERT_EQ(made.Clips().Count(), 2);
    const TClip& intro = *made.Clips().At(0);
    const TClip& second = *made.Clips().At(1);
    // A CD-Text title goes before the chosen naming, so this clip has the same name in the three
    // passes.
    EXPECT_EQ(intro.GetName(), QStringLiteral("Intro"));
    EXPECT_EQ(second.GetName(), QString::fromLatin1(row.secondName)) << int(row.naming);
    EXPECT_EQ(called, QList<int>({0, 1}));
    // The checks below do not depend on the naming, so one pass is enough for them.
    if (row.naming != ECdTrackNaming::kFileTitle)
      continue;
    EXPECT_EQ(intro.GetPosition(), TFrameRange(0, 3999));
    // 9000 - 4000 leaves 5000 of the 6000 frames asked for.
    EXPECT_EQ(second.GetSourceRange(), TFrameRange(4000, 8999)) << "cut at the file's end";
    EXPECT_EQ(second.GetClipStart(), 5000);
    EXPECT_EQ(made.GetTrackCount(), 1) << "both on the stereo first track";
    EXPECT_EQ(intro.GetCdTrackInfo().isrc, QStringLiteral("DEA120000001"));
    EXPECT_TRUE(intro.GetCdTrackInfo().emphasis);
    EXPECT_EQ(intro.GetCdTrackInfo().cdText.texts[0], QStringLiteral("Intro"));
    // The sense is turned round between the two types: copyPermitted false becomes copyProtected
    // true.
    EXPECT_TRUE(second.GetCdTrackInfo().copyProtected);
    EXPECT_EQ(made.GetCdData().album.texts[0], QStringLiteral("Album"));
    EXPECT_TRUE(made.GetOptions().firstTrackPause);
    EXPECT_EQ(made.GetNumUndoableOperations(), 0);
    EXPECT_TRUE(made.GetChangedStatus());
  }

  // Mono clips on a mono first track.
  TMontageFromCdImageRequest mono = TwoTrackImage(disc);
  mono.mono = true;
  TResult<std::unique_ptr<TMontage>> monoBuilt = CreateMontageFromCdImage(mono);
  ASSERT_TRUE(monoBuilt.IsOk());
  EXPECT_EQ(monoBuilt.Value()->GetTrack(0)->GetChannelCount(), 1);
  EXPECT_EQ(monoBuilt.Value()->Clips().At(0)->GetChannelSet().GetChannelCount(), 1);

  // Only indexes: a track for each CD track, no audio.
  TMontageFromCdImageRequest indexes = TwoTrackImage(TFileName(QDir(folder).filePath("absent.wav")));
  indexes.image.onlyIndexes = true;
  TResult<std::unique_ptr<TMontage>> laidOut = CreateMontageFromCdImage(indexes);
  ASSERT_TRUE(laidOut.IsOk());
  EXPECT_EQ(laidOut.Value()->Clips().Count(), 0);
  // Two CD tracks lead to three montage tracks.
  EXPECT_EQ(laidOut.Value()->GetTrackCount(), 3);

  // A track file that is not there: no montage, the file named.
  TResult<std::unique_ptr<TMontage>> missing =
      CreateMontageFromCdImage(TwoTrackImage(TFileName(QDir(folder).filePath("absent.wav"))));
  ASSERT_FALSE(missing.IsOk());
  EXPECT_TRUE(missing.Error().text.contains("absent.wav")) << missing.Error().text.toStdString();
}

TEST_F(MontageFileInsertion, ADiscImageWithoutHeaderIsReadInTheImagesPattern)
{
  // 3000 frames of 16-bit stereo, little-endian, as a disc image holds them.
  const QString image = QDir(folder).filePath("image.dat");
  // 3000 frames of two 16-bit samples are 12000 bytes. There is no header that could tell the rate
  // or the channels.
  QByteArray bytes(3000 * 4, '\0');
  // Sets just the high byte of each sample, so the values run from 0 to 63 * 256 = 16128 and stay
  // positive.
  for (int i = 0; i < 3000 * 2; ++i)
    bytes[2 * i + 1] = char(i % 64);
  ASSERT_TRUE(TTestEnvironment::WriteFile(image, bytes));
  TMontageFromCdImageRequest request = TwoTrackImage(TFileName(image));
  // Keeps the first track alone and shortens it to 2000 frames, which lie inside the image.
  request.image.tracks.resize(1);
  request.image.tracks[0].length = 2000;
  TResult<std::unique_ptr<TMontage>> built = CreateMontageFromCdImage(request);
  ASSERT_TRUE(built.IsOk()) << built.Error().text.toStdString();
  ASSERT_EQ(built.Value()->Clips().Count(), 1);
  EXPECT_EQ(built.Value()->Clips().At(0)->GetSourceRange(), TFrameRange(0, 1999));
  const TAbstractMedia* medium = built.Value()->Clips().At(0)->GetMediaReference().GetMedia();
  ASSERT_NE(medium, nullptr);
  // The full length shows that the bytes were taken as 4 to a frame: 12000 / 4 = 3000, although
  // the clip plays 2000 of them.
  EXPECT_EQ(medium->GetMediaLengthAtRate(44100), 3000);
}

TEST(DocumentFolderFileName, JoinsTheNameStoredWithTheDocumentToItsFolder)
{
  struct TCase
  {
    const char* document;
    const char* relative;
    const char* joined;
  };
  // The joined path is resolved as text: "../" goes up one folder and "./" disappears, and no such
  // files have to exist. If either name is empty the result is empty too, and not the folder or
  // the bare relative name.
  for (const TCase& row : {TCase{"/music/album/album.mon", "takes/a.wav", "/music/album/takes/a.wav"},
                           TCase{"/music/album/album.mon", "../b.wav", "/music/b.wav"},
                           TCase{"/music/album/album.mon", "./c.wav", "/music/album/c.wav"},
                           TCase{"/music/album/album.mon", "", ""}, TCase{"", "a.wav", ""}}) {
    SCOPED_TRACE(row.relative);
    EXPECT_EQ(DocumentFolderFileName(TFileName(QString::fromLatin1(row.document)),
                                     TFileName(QString::fromLatin1(row.relative)))
                  .qString(),
              QString::fromLatin1(row.joined));
  }
}
