// The checks of a render start, in their order and with their texts; the
// region files named from their markers; the stored form of the options.
#include "engine/render/tests/RenderFixture.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/variables/TVariablesAndSnippets.h"
#include "framework/appkit/TProject.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/file/TSamplerInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Most tests here prepare a job from a small document and a set of options, then look at the
// refusal or at what the job holds; just the region test goes on to render. Markers have to be in
// the document before the preparation, which turns them into passes and file names, and
// SetRenderOutputs may change the outputs between preparing and running. The stored form and the
// placement of results are tested on TRenderOptions without a document. The text variables and the
// project are shared by the whole process, so the tests that change them put back the variables,
// the group contents and the active group.
void AddMarker(TWave& document, const QString& name, frame_t position, qint32 type)
{
  document.GetMarkerSequence()->AddMarker(&document,
                                          std::make_unique<TMarker>(name, QString(), position, type));
}

// A 16-bit Wave file of the given title; the other options keep their defaults, so a case changes
// just what it is about. The title carries no extension: "same" is written as same.wav.
TRenderOptions NamedOptions(const QString& folder, const QString& title)
{
  TRenderOptions options;
  options.single = RenderFixture::Preset(kFileTypeWave, 16);
  options.folder = TFileName(folder);
  options.fileTitle = title;
  return options;
}

} // namespace

using RenderStart = RenderFixture;

TEST_F(RenderStart, ChecksRefuseWithTheirTextsAndSilentRequestsSayNothing)
{
  struct TCase
  {
    const char* name;
    // Called on a fresh document and fresh options right before the preparation, so a case can
    // spoil either of them.
    std::function<void(TWave&, TRenderOptions&)> arrange;
    // Part of the error's text: some messages have more around these words.
    const char* text;
  } const cases[] = {
      {"selection scope without a selection",
       [](TWave& w, TRenderOptions& o) {
         o.scope = kRenderSelection;
         // An end before the start leaves the document without a selection.
         w.SetSelection(0, -1, false);
       },
       "has no audio selection."},
      {"range scope without a range", [](TWave&, TRenderOptions& o) { o.scope = kRenderRange; },
       "No range delimited with markers could be found."},
      {"a title that is no file name", [](TWave&, TRenderOptions& o) { o.fileTitle = ".."; },
       "The output file name is not valid."},
      {"a title with a folder in it", [](TWave&, TRenderOptions& o) { o.fileTitle = "a/b"; },
       "The output file name is not valid."},
      {"an empty title", [](TWave&, TRenderOptions& o) { o.fileTitle.clear(); },
       "The output file name is not valid."},
      {"regions without any", [](TWave&, TRenderOptions& o) { o.scope = kRenderRegions; },
       "You have specified that you want to render regions, but there are none in the audio source."},
      {"a region without a name",
       [](TWave& w, TRenderOptions& o) {
         o.scope = kRenderRegions;
         // A name of blanks counts as no name. The region has no end marker and is still found, so
         // the refusal is about its name and not about missing regions.
         AddMarker(w, "  ", 100, kMarkerCdTrackStart);
       },
       "Each region's start marker must have a valid name (to build the region's file name)."},
      {"a busy document", [](TWave& w, TRenderOptions&) { (void)w.SetBeingProcessed(); },
       "is already being processed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int mode : {TRenderRequest::kInteractive, TRenderRequest::kSilent}) {
      // Made anew for each mode, as arranging a case may leave the document marked, selected or
      // busy.
      std::unique_ptr<TWave> document = MakeDocument(2, 5000);
      TRenderOptions options = NamedOptions(m_folder.path(), "out");
      c.arrange(*document, options);
      TRenderRequest request;
      request.reportMode = mode;
      const TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
      ASSERT_FALSE(job);
      // A silent request fails just as an interactive one does; its error is only flagged so that
      // nobody is shown a message.
      if (mode == TRenderRequest::kSilent)
        EXPECT_TRUE(job.Error().IsSilent());
      else
        EXPECT_TRUE(job.Error().text.contains(c.text)) << job.Error().text.toStdString();
    }
  }
  // The rounds of all cases share this folder, so a file left by any one of them would show here.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList()) << "no check writes anything";

  // A document of no frames is refused even though its title, folder and format are in order.
  std::unique_ptr<TWave> empty = MakeDocument(1, 0);
  TRenderRequest request;
  const TResult<TRenderJob> job =
      PrepareAudioFileRender(request, *empty, NamedOptions(m_folder.path(), "out"));
  ASSERT_FALSE(job);
  EXPECT_EQ(job.Error().text, QString("Audio File is empty."));
}

// Each region becomes one pass over exactly its frames, in a file named after
// its start marker, in every format; names from markers never leave the folder.
TEST_F(RenderStart, RegionsRenderOneFileEachNamedByTheirMarkers)
{
  // The lengths are read back with an outside tool, so the test cannot judge without it.
  if (!Have("soxi"))
    GTEST_SKIP() << "soxi judges the renders";
  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  // The regions touch at 10000 and 20000, where an end marker and the next start marker share a
  // position. The last one ends at 25000, so the final 5000 frames belong to no region and must
  // not be rendered.
  for (const auto& [name, start, end] :
       {std::tuple("Intro", 0, 10000), std::tuple("../../escape", 10000, 20000),
        std::tuple(" Verse: one ", 20000, 25000)}) {
    AddMarker(*document, name, start, kMarkerRegionStart);
    AddMarker(*document, "", end, kMarkerRegionEnd);
  }
  // No title is needed, because the file names come from the markers.
  TRenderOptions options = NamedOptions(m_folder.path(), QString());
  options.scope = kRenderRegions;
  options.regionType = kMarkerRegionStart;
  TRenderRequest request;
  TResult<TRenderJob> prepared = PrepareAudioFileRender(request, *document, options);
  ASSERT_TRUE(prepared) << prepared.Error().text.toStdString();
  TRenderJob job = prepared.Value();
  ASSERT_EQ(job->GetPassCount(), 3);
  // The end is exclusive: the second pass holds frames 10000 to 19999, and frame 20000 opens the
  // third.
  EXPECT_EQ(job->PassRange(1), std::make_pair(frame_t(10000), frame_t(20000)));
  // Replaces the one format of the options by two for every pass, which makes 3 x 2 = 6 files. It
  // has to come before the run.
  ASSERT_TRUE(SetRenderOutputs(*job, *document, {Preset(kFileTypeWave, 16), Preset(kFileTypeFlac, 16)}));
  ASSERT_TRUE(Run(job));

  const struct
  {
    const char* title;
    qint64 frames;
  } expected[] = {{"Intro", 10000}, {"-..-escape", 10000}, {"Verse: one", 5000}};
  // Slashes become dashes, and dots and blanks at the start go: "../../escape" turns into
  // "..-..-escape" and then "-..-escape". Blanks at the end go too, while the colon and the inner
  // blank of "Verse: one" stay.
  for (const auto& e : expected)
    for (const char* extension : {"wav", "flac"}) {
      const QString path = m_folder.filePath(QString(e.title) + "." + extension);
      SCOPED_TRACE(path.toStdString());
      ASSERT_TRUE(QFileInfo::exists(path));
      // `soxi -s` prints the samples per channel, which is the number of frames.
      EXPECT_EQ(QString::fromUtf8(Tool("soxi", {"-s", path}).trimmed()).toLongLong(), e.frames);
    }
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 6);
  // Without its leading dot the file is not hidden. A name of nothing but dots leaves an empty
  // title, which is no valid file name.
  EXPECT_EQ(RegionFileTitle(" .hidden "), QString("hidden"));
  EXPECT_EQ(RegionFileTitle(".."), QString());
}

// A job needs an output format, and two outputs never write the same file
// (the second would replace the first).
TEST_F(RenderStart, NoFormatOrTwoOutputsOfOneNameAreRefused)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 5000);
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, NamedOptions(m_folder.path(), "same"));
  ASSERT_TRUE(job);
  EXPECT_FALSE(SetRenderOutputs(*job.Value(), *document, std::vector<TAudioFileFormatConfig>{}));
  // The bit depth is not part of the name, so both Wave formats lead to same.wav. A Wave and a
  // FLAC file of one title differ in their extension and may go together.
  const TStatus twice =
      SetRenderOutputs(*job.Value(), *document, {Preset(kFileTypeWave, 16), Preset(kFileTypeWave, 24)});
  ASSERT_FALSE(twice);
  EXPECT_TRUE(twice.Error().text.contains("same.wav")) << twice.Error().text.toStdString();
}

TEST_F(RenderStart, TheJobCarriesTheSourcesNameAndCdDataUnlessTheCallerGivesItsOwn)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 5000);
  TWaveMetadataServices::SetHasSampleAttributes(*document, true);
  TWaveMetadataServices::EditSampleAttributes(*document)->baseNote = 64;
  // No file is made at this path; the job just takes the name over from the document.
  document->SetFileName(TFileName("/music/live/set.wav"));
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, NamedOptions(m_folder.path(), "cd"));
  ASSERT_TRUE(job);
  const TCdTrackVariables& own = job.Value()->PassCdVariables(0);
  ASSERT_NE(own.sampleAttributes, nullptr);
  EXPECT_EQ(own.sampleAttributes->baseNote, 64);
  // IsEmpty holds although the sample attributes are set, so they do not count as data of a disc
  // or a track.
  EXPECT_TRUE(own.IsEmpty()) << "an audio file names no disc and no track";
  // The source's variables of the outputs read the document rendered.
  EXPECT_EQ(job.Value()->sourceFileName, "/music/live/set.wav");

  TCdTrackVariables given;
  given.trackIndex = 4;
  given.isrc = "DEA120000005";
  // The given data replace the document's as a whole and are not merged with them: the attributes
  // with base note 64 are still in the document, yet the second job has none.
  request.cdVariables = given;
  job = PrepareAudioFileRender(request, *document, NamedOptions(m_folder.path(), "cd"));
  ASSERT_TRUE(job);
  EXPECT_EQ(job.Value()->cdVariables.trackIndex, 4);
  EXPECT_EQ(job.Value()->cdVariables.isrc, QByteArray("DEA120000005"));
  EXPECT_EQ(job.Value()->cdVariables.sampleAttributes, nullptr) << "the given data as they are";
}

TEST_F(RenderStart, OptionsKeepEveryStoredValueAndReadOldRecords)
{
  TRenderOptions written;
  written.scope = kRenderRange;
  written.regionType = 11;
  written.montageDestination = 2;
  written.inPlace = true;
  written.useSpecifiedFile = false;
  written.ignoreEcho = written.crossFade = written.skipMutes = written.copyMarkers = true;
  written.burnAudioCd = written.writeCueSheet = written.reopenCueSheet = true;
  written.makePeakFile = false;
  written.skipMasterSection = true;
  written.excludeBypassedPlugins = false;
  written.openResult = false;
  written.openInNewFileGroup = written.includePauseBefore = written.includePauseAfter = true;
  written.bypassMasterSectionOnResult = false;
  written.fileTitle = "Take 5";
  written.folder = TFileName("/tmp/renders");
  written.leftBound = 123;
  // Beyond 32 bits, which end at 4294967295, so a bound cut short on its way through the stream
  // would show.
  written.rightBound = 456789012345LL;
  written.single = Preset(kFileTypeFlac, 24);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Settings");
  // The section name is the key to the record: Read finds it again only under the same name.
  written.Write(out, "wave");

  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TRenderOptions read;
  ASSERT_TRUE(read.Read(in, false, "wave"));
  EXPECT_EQ(read.scope, written.scope);
  EXPECT_EQ(read.regionType, 11);
  EXPECT_EQ(read.montageDestination, 2);
  EXPECT_TRUE(read.inPlace);
  EXPECT_FALSE(read.useSpecifiedFile);
  EXPECT_TRUE(read.ignoreEcho && read.crossFade && read.skipMutes && read.copyMarkers);
  EXPECT_TRUE(read.burnAudioCd && read.writeCueSheet && read.reopenCueSheet);
  EXPECT_FALSE(read.makePeakFile);
  EXPECT_TRUE(read.skipMasterSection);
  EXPECT_FALSE(read.excludeBypassedPlugins);
  EXPECT_FALSE(read.openResult);
  EXPECT_TRUE(read.openInNewFileGroup && read.includePauseBefore && read.includePauseAfter);
  EXPECT_FALSE(read.bypassMasterSectionOnResult);
  EXPECT_EQ(read.fileTitle, QString("Take 5"));
  EXPECT_EQ(read.folder, TFileName("/tmp/renders"));
  EXPECT_EQ(read.leftBound, 123);
  EXPECT_EQ(read.rightBound, 456789012345LL);
  EXPECT_EQ(read.single.FileType(), kFileTypeFlac);
  EXPECT_EQ(read.single.Bits(), 24);
  EXPECT_FALSE(read.Read(in, false, "montage")) << "a missing section changes nothing";

  // A record without these tags takes the reading defaults (which differ from
  // a new record's), -1 as the montage destination reads as 0, and a montage
  // record without formats gets the stereo 16-bit 44.1 kHz preset.
  TTaggedOutputStream old(TTaggedStream::kBinaryMode, "Settings");
  {
    // The inner block ends the section before the bytes are taken from the stream.
    TTaggedSectionScope section(old, "montage");
    old.SetValue(-1, "MonFileDest");
  }
  TTaggedInputStream oldIn(TTaggedStream::kBinaryMode, old.GetAsByteArray());
  TRenderOptions montage;
  ASSERT_TRUE(montage.Read(oldIn, true, "montage"));
  EXPECT_EQ(montage.montageDestination, 0);
  EXPECT_TRUE(montage.inPlace);
  EXPECT_FALSE(montage.useSpecifiedFile);
  EXPECT_EQ(montage.single.Bits(), 16);
  EXPECT_EQ(montage.single.SampleRate(), 44100);
  // A record without bounds reads as having no range, not as a range from 0 to 0.
  EXPECT_FALSE(montage.HasRange());
}

TEST_F(RenderStart, AnInPlaceRenderCrossfadesWithTheEditorsDefaultFade)
{
  // The preferences are not handed to the preparation, which finds them by itself, so this object
  // has to exist before the call and stay alive during it.
  TTestWaveEditorPreferences preferences;
  preferences.values.defaultFadeTimeMs = 250;
  preferences.values.defaultFadeShape = 3;
  std::unique_ptr<TWave> document = MakeDocument(2, 50000);
  TRenderOptions options;
  options.scope = kRenderRange;
  // With bounds given in the options the range scope needs no markers. No folder, title or format
  // is set either, since an in-place render goes back into the document.
  options.leftBound = 0;
  options.rightBound = 40000;
  options.inPlace = options.crossFade = true;
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
  ASSERT_TRUE(job);
  EXPECT_EQ(job.Value()->fadeTimeMs, 250);
  EXPECT_EQ(job.Value()->fadeShape, 3);
}

// Where an opened result goes: nowhere when nothing opens, the active file
// group unless a new group is asked for, else an empty group of the project,
// or a new one that opening the result makes.
TEST(RenderResultPlacement, TheResultGoesToTheActiveGroupOrAnEmptyOrNewOne)
{
  const struct
  {
    const char* name;
    bool openResult, reopenCueSheet, inPlace, useSpecifiedFile, openInNewFileGroup;
    // `valid`: the result has a place to open in; `smart`: that place names a file group by its
    // key, otherwise the active group is meant.
    bool valid, smart;
  } cases[] = {
      {"nothing opens", false, false, false, true, true, false, false},
      {"nothing opens in place", false, false, true, false, true, false, false},
      {"an unnamed file opens always", false, false, false, false, false, true, false},
      {"opened in the active group", true, false, false, true, false, true, false},
      {"in place never moves", true, false, true, false, true, true, false},
      {"opened in a group of its own", true, false, false, true, true, true, true},
  };
  TProject& project = TProject::Instance();
  // The third and second rows differ in `inPlace` alone: a missing file name makes the result open
  // only when it does not go back into its document. In place also wins over the wish for a new
  // group, so the fifth row names none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRenderOptions options;
    options.openResult = c.openResult;
    options.reopenCueSheet = c.reopenCueSheet;
    options.inPlace = c.inPlace;
    options.useSpecifiedFile = c.useSpecifiedFile;
    options.openInNewFileGroup = c.openInNewFileGroup;
    ApplyResultPlacement(options);
    EXPECT_EQ(options.placement.IsValid(), c.valid);
    EXPECT_EQ(!options.placement.FileGroup().isNull(), c.smart);
  }

  // An empty group of the project is taken; without one a new group is made
  // when the result is placed. The groups that exist hold something meanwhile
  // (a stand-in item, taken back at the end).
  QList<TFileGroup*> filled;
  // Each group found gets an item and is no longer empty, which is what ends the loop. `filled`
  // remembers the groups for the clean-up.
  auto fillEmptyGroups = [&] {
    while (TFileGroup* group = project.FindAnyEmptyFileGroup()) {
      group->items << QUuid::createUuid();
      filled << group;
    }
  };
  // Noted as a key before anything is placed, because placing the result in a new group makes that
  // group the active one.
  const QUuid active = project.ActiveFileGroup()->key;
  fillEmptyGroups();
  TRenderOptions options;
  options.openInNewFileGroup = true;
  // The groups there before have just been filled, so this is the only empty one and the placement
  // has to choose it.
  const QUuid empty = project.CreateEmptyFileGroup()->key;
  ApplyResultPlacement(options);
  EXPECT_EQ(options.placement.FileGroup(), empty);
  fillEmptyGroups();
  const int groups = project.FileGroupCount();
  // The same options again, now with no empty group left: the key of the first call must be
  // replaced by a new one.
  ApplyResultPlacement(options);
  const QUuid fresh = options.placement.FileGroup();
  EXPECT_FALSE(fresh.isNull());
  // So far the key is only reserved. No group of the project has it until the placement is
  // validated, so options that are never used leave no group behind.
  EXPECT_FALSE(project.FileGroupOfKey(fresh));
  TFilePlacement placement = options.placement;
  // Makes the group under the reserved key, so the key taken earlier stays right for whoever holds
  // it.
  placement.Validate(0);
  EXPECT_EQ(placement.FileGroup(), fresh);
  EXPECT_EQ(project.FileGroupCount(), groups + 1);
  EXPECT_EQ(project.ActiveFileGroup()->key, fresh) << "the new group is where the result shows";
  // These groups were empty when they were filled, so clearing them takes out the added item and
  // nothing else.
  for (TFileGroup* group : filled)
    group->items.clear();
  project.SetActiveFileGroup(active);
}

namespace {

// Puts the names of all passes in one list, pass by pass and within a pass output by output, so
// regions appear in their order.
TFileNameList WrittenNames(const TRenderingOpcodes& job)
{
  TFileNameList names;
  for (const auto& pass : job.fileNames)
    for (const TFileName& name : pass)
      names.append(name);
  return names;
}

} // namespace

// A title or a marker name may hold text variables: the outputs are named
// by their values, which never take a file out of its folder nor give it a
// name the file system refuses, and two outputs of one name are refused.
TEST_F(RenderStart, OutputNamesTakeTheValuesOfTheirVariablesSafely)
{
  TVariablesAndSnippets& store = GlobalVariablesAndSnippets();
  // A copy, while `store` refers to the global object that the test is about to change.
  const TVariablesAndSnippets saved = store;
  store.userVariables.SetVariables({UserVariable("%Band%", "Band", "AC/DC"),
                                    UserVariable("%Up%", "Up", "../.."),
                                    UserVariable("%Dots%", "Dots", " .. ")});
  // Runs on every way out, also when a failed ASSERT leaves the test early. Declared after
  // `saved`, it runs before that copy is destroyed.
  const auto restore = qScopeGuard([&] { store = saved; });

  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  // A slash from a value becomes a dash, whereas one typed into the title is refused. "%Up%%Up%"
  // gives "../..../..", then "..-....-..", and without its leading dots "-....-..", to which
  // ".wav" is added. "%Dots%" leaves nothing and is refused. An unknown variable and a single
  // percent sign stay as they are written.
  const struct
  {
    const char* title;
    const char* file; // empty: refused
  } cases[] = {
      {"%Band% live @SampleRate3@", "AC-DC live 44.1 kHz.wav"},
      {"%Up%%Up%", "-....-...wav"},
      {"%Dots%", ""},
      {"%Up%take", "-..take.wav"},
      {"%Nobody% 50%", "%Nobody% 50%.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TRenderRequest request;
    const TResult<TRenderJob> job =
        PrepareAudioFileRender(request, *document, NamedOptions(m_folder.path(), c.title));
    if (!*c.file) {
      ASSERT_FALSE(job);
      EXPECT_TRUE(job.Error().text.contains("The output file name is not valid."));
      continue;
    }
    ASSERT_TRUE(job) << job.Error().text.toStdString();
    const TFileNameList names = WrittenNames(*job.Value());
    // One pass and one format make one name.
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.at(0).qString(), m_folder.filePath(c.file));
  }

  // Regions named by variables: each its own CD track; a scheme prefixes
  // the number; two regions whose names resolve alike are refused.
  for (const auto& [name, start, end] :
       {std::tuple("%Band% @TrackIndex0X@", 0, 10000), std::tuple("%Band% @TrackIndex0X@", 10000, 20000)}) {
    // Both markers have the same text, so only the track number, 1 and then 2, keeps the two file
    // names apart.
    AddMarker(*document, name, start, kMarkerRegionStart);
    AddMarker(*document, "", end, kMarkerRegionEnd);
  }
  TRenderOptions regions = NamedOptions(m_folder.path(), QString());
  regions.scope = kRenderRegions;
  regions.regionType = kMarkerRegionStart;
  // This preset puts the number and a dash in front: in "1-AC-DC 1.wav" the first 1 is the
  // scheme's and the last one the variable's. The expected names depend on the preset's place in
  // the list.
  regions.namingScheme = TNamingSchemeConfig::FactoryPresets().at(1);
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, regions);
  ASSERT_TRUE(job) << job.Error().text.toStdString();
  EXPECT_EQ(WrittenNames(*job.Value()), TFileNameList({TFileName(m_folder.filePath("1-AC-DC 1.wav")),
                                                       TFileName(m_folder.filePath("2-AC-DC 2.wav"))}));

  AddMarker(*document, "%Band%", 20000, kMarkerRegionStart);
  AddMarker(*document, "", 25000, kMarkerRegionEnd);
  // Spelled differently from "%Band%", but that marker's value AC/DC is written as AC-DC too. The
  // names have to be compared after the variables are resolved and the slashes replaced.
  AddMarker(*document, "AC-DC", 25000, kMarkerRegionStart);
  AddMarker(*document, "", 30000, kMarkerRegionEnd);
  // Back to a scheme without numbers, which would otherwise tell the two files apart and hide the
  // clash.
  regions.namingScheme = TNamingSchemeConfig();
  job = PrepareAudioFileRender(request, *document, regions);
  ASSERT_FALSE(job);
  EXPECT_TRUE(job.Error().text.contains("would write the same file")) << job.Error().text.toStdString();
  // The jobs of this test are prepared and never run, and preparing alone creates no file.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList());
}
