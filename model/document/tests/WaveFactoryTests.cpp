/*
 * Opens small audio files written into temporary folders and checks what documents TWaveFactory
 * makes of them: their markers, selection, titles, channels and saving rules. Two mono files join
 * into one document when pairing is allowed, BeforeOpeningFiles is told of two files, the left
 * file opens before the right one, and AfterOpeningFiles ends the batch. The factory returns plain
 * pointers that the tests take into unique_ptr, and a paired open returns the document that
 * already exists, so that result must not get a second owner. Tests that open files from disk call
 * InstallAudioFormats first.
 */
#include "foundation/core/tests/StatusOutcome.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TOpenArguments.h"
#include "framework/appkit/TSaveMode.h"
#include "model/audio/TMarker.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/TWaveMemento.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/tests/WaveFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

TEST(WaveFactory, DescribesAudioFilesAndPairsOnlyInBatches)
{
  TWaveFactory factory;
  EXPECT_EQ(factory.TypeName(), "Wave");
  EXPECT_EQ(factory.Id(), "100");
  EXPECT_EQ(factory.DefaultExtension(), "wav");
  EXPECT_EQ(factory.TemplateExtension(), "aft");
  EXPECT_EQ(factory.OpenCommand(), "ActOpenSpecifiedWave");
  EXPECT_TRUE(std::dynamic_pointer_cast<TWaveMemento>(factory.CreateDefaultDocMemento()));

  // The user's preference, off unless set.
  factory.BeforeOpeningFiles(2);
  EXPECT_FALSE(factory.IsPairingMonoFiles());
  // From here the program's own preferences are changed. The destructor of this object puts the
  // earlier values back, so it has to live to the end of the test.
  TTestWaveEditorPreferences preferences;
  preferences.values.allowDualMonoOpen = true;
  // A batch of one has no partner to offer, so the preference alone does not start pairing.
  factory.BeforeOpeningFiles(1);
  EXPECT_FALSE(factory.IsPairingMonoFiles());
  factory.BeforeOpeningFiles(2);
  EXPECT_TRUE(factory.IsPairingMonoFiles());
  factory.AfterOpeningFiles();
  EXPECT_FALSE(factory.IsPairingMonoFiles());
  // The factory's own setting wins over the preference, which is still true at this point.
  factory.SetDualMonoOpenAllowed(false);
  factory.BeforeOpeningFiles(2);
  EXPECT_FALSE(factory.IsPairingMonoFiles());
}

TEST(WaveFactory, ListsOfFiltersBeginWithEveryKnownTypeAndEndWithAnyFile)
{
  BuildKnownExtensionLists();
  TWaveFactory factory;
  EXPECT_EQ(factory.PreferredNameFilter(), "All known file types");
  // With 0 the list has no entry for all known types; with 1 that entry comes first and the one
  // for any file last.
  const TFileNameFilterSet dialog = factory.GetFileOpenFilter(0);
  EXPECT_EQ(dialog.FindFilterIndexFromIntName("all"), -1);
  const TFileNameFilterSet list = factory.GetFileOpenFilter(1);
  ASSERT_EQ(list.FindFilterIndexFromIntName("all"), 0);
  EXPECT_TRUE(list.Filter(0).patterns.contains("*.wav"));
  EXPECT_TRUE(list.Filter(0).patterns.contains("*.au"));
  EXPECT_EQ(list.FindFilterIndexFromIntName("any"), list.Count() - 1);
  // A dialog list of 10 filters would give 12 here, with "all" at index 0 and "any" at index 11.
  EXPECT_EQ(list.Count(), dialog.Count() + 2);
}

TEST(WaveFactory, APairedMonoFileBecomesTheRightChannel)
{
  const TSamplePattern mono(0, 1, false, 44100);
  TWave wave(TAudioFile::CreateNew(nullptr, 3, 3, &mono), "/rec/Take-L.wav", true);
  TAudioFile* right = TAudioFile::CreateNew(nullptr, 3, 3, &mono);
  // The document becomes the owner of the second file, as GetOwner shows below, so the test must
  // not delete it.
  wave.PairSecondMonoFile(right, TFileName(QStringLiteral("/rec/Take-R.wav")));
  EXPECT_EQ(wave.GetFileCount(), 2);
  EXPECT_EQ(wave.GetSecondFile(), right);
  EXPECT_EQ(right->GetOwner(), &wave);
  EXPECT_EQ(wave.GetChannelCount(), 2);
  // The selection is a bit mask: 1 for the left channel plus 2 for the right makes 3, so the new
  // channel is selected along with the first.
  EXPECT_EQ(wave.GetSelectedChannels(), 3u);
  EXPECT_EQ(wave.GetChannels().size() >= 2, true);
}

TEST(WaveFactory, AnOpenedDocumentReadsItsCompanionMarkersAndSamplerLoops)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const TFileName name(folder.filePath("take.wav"));
  // 1000 frames with a sampler loop over 100 ... 199.
  QByteArray smpl = U32(0) + U32(0) + U32(22675) + U32(60) + U32(0) + U32(0) + U32(0) + U32(1) + U32(0);
  // The loop record follows the nine header words, the eighth of which announces one loop. Its
  // end, 199, names the last frame inside the loop.
  smpl += U32(0) + U32(0) + U32(100) + U32(199) + U32(0) + U32(0);
  QFile wav(name.qString());
  ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
  wav.write(WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + RawChunk("smpl", smpl) +
                     RawChunk("data", PcmData(1000))));
  // Closing flushes the bytes to disk; the factory opens the file by name and would otherwise find
  // it incomplete.
  wav.close();
  // A companion file with a marker past the end, as left by a longer take.
  TMarkerSequence stored;
  stored.InsertSorted(std::make_unique<TMarker>("early", "", 50));
  stored.InsertSorted(std::make_unique<TMarker>("late", "", 5000));
  ASSERT_TRUE(TMarkerCompanionFile::Write(&stored, name, true, false, nullptr));

  TWaveFactory factory;
  // A failed open becomes a null pointer here, passes through the cast as null and stops the test
  // at the assertion.
  std::unique_ptr<TDocument> document(
      factory.CreateFromFile(name, nullptr, 0, false, nullptr).ValueOr(nullptr));
  auto* wave = dynamic_cast<TWave*>(document.get());
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetFileName(), name);
  ASSERT_EQ(wave->GetLength(), 1000);
  const TMarkerSequence& markers = *wave->GetMarkerSequence();
  // Two markers come from the companion file and two from the one sampler loop, merged in order of
  // position: 50, 100, 200, 1000.
  ASSERT_EQ(markers.Count(), 4);
  EXPECT_EQ(markers.At(0)->GetPosition(), 50);
  EXPECT_EQ(markers.At(1)->GetPosition(), 100);
  EXPECT_EQ(markers.At(1)->GetType(), kMarkerLoopStart);
  // The loop's last frame is 199 and the end marker stands on the frame after it, hence 200.
  EXPECT_EQ(markers.At(2)->GetPosition(), 200);
  EXPECT_EQ(markers.At(2)->GetType(), kMarkerLoopEnd);
  EXPECT_EQ(markers.At(3)->GetPosition(), 1000) << "clamped to the frame after the last";
  EXPECT_TRUE(wave->HasLoopMarkersFlag());
  // The loop markers are in the document's sequence but not in its saved state. The late marker is
  // held there at its clamped position, 1000, not at the 5000 that was stored.
  ASSERT_EQ(wave->SaveState().markers.Count(), 2) << "the companion file's markers count as saved";
  EXPECT_EQ(wave->SaveState().markers.At(1)->GetPosition(), 1000);

  // Without a companion file the document still gets the sampler loops.
  QFile::remove(TMarkerCompanionFile::CompanionName(name).qString());
  // The old document goes in a step of its own. Passing the new one straight to reset would open
  // take.wav while the old document still existed, because the argument is evaluated first.
  document.reset();
  document.reset(factory.CreateFromFile(name, nullptr, 0, true, nullptr).ValueOr(nullptr));
  wave = dynamic_cast<TWave*>(document.get());
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetMarkerSequence()->Count(), 2);
  EXPECT_TRUE(wave->SaveState().markers.IsEmpty());
}

namespace {
// Take-L.wav and Take-R.wav in the folder, 100 frames of 16-bit mono each at
// the given rates; none when a file could not be written.
QList<TFileName> WriteMonoTakes(const QTemporaryDir& folder, int leftRate = 44100, int rightRate = 44100)
{
  QList<TFileName> names;
  // The left file comes first; callers rely on names[0] being left and names[1] being right.
  for (const auto& [file, rate] : {std::pair{"Take-L.wav", leftRate}, std::pair{"Take-R.wav", rightRate}}) {
    names.append(TFileName(folder.filePath(file)));
    // The file object lives for one pass of the loop, so its destructor closes and flushes the
    // file before the next one is written.
    QFile wav(names.last().qString());
    if (!wav.open(QIODevice::WriteOnly))
      return {};
    wav.write(WaveFile(RawChunk("fmt ", FmtPayload(1, 1, rate, 16)) + RawChunk("data", PcmData(100, 1))));
  }
  return names;
}
} // namespace

TEST(WaveFactory, TwoMonoFilesOfABatchOpenAsOneDocument)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const QList<TFileName> names = WriteMonoTakes(folder);
  ASSERT_EQ(names.size(), 2);
  TWaveFactory factory;
  factory.SetDualMonoOpenAllowed(true);
  factory.BeforeOpeningFiles(2);
  // The first file opens as an ordinary mono document, which later takes in its partner.
  std::unique_ptr<TWave> left(factory.OpenAudioFile(names[0], false, false).ValueOr(nullptr));
  ASSERT_TRUE(left);
  // The result is compared as a plain pointer: left owns this document already, and a second
  // unique_ptr would delete it twice.
  EXPECT_EQ(factory.OpenAudioFile(names[1], false, false).ValueOr(nullptr), left.get());
  factory.AfterOpeningFiles();
  EXPECT_EQ(left->GetFileCount(), 2);
  EXPECT_EQ(left->GetChannelCount(), 2);
  EXPECT_EQ(left->GetFileNameList(), names);
  // The pair is destroyed first, so that it no longer holds either file when the next factory
  // opens them.
  left.reset();

  // Without the user's preference each opens as a document of its own.
  TWaveFactory plain;
  // The batch is again announced as two files; what differs is that nothing allows pairing on this
  // factory.
  plain.BeforeOpeningFiles(2);
  std::unique_ptr<TWave> first(plain.OpenAudioFile(names[0], false, false).ValueOr(nullptr));
  std::unique_ptr<TWave> second(plain.OpenAudioFile(names[1], false, false).ValueOr(nullptr));
  plain.AfterOpeningFiles();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetFileCount(), 1);
  EXPECT_EQ(second->GetChannelCount(), 1);
}

// The framework asks the document itself for its title and saving rules.
TEST(WaveFactory, ADualMonoDocumentAnswersTheFrameworkForBothOfItsFiles)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const QList<TFileName> names = WriteMonoTakes(folder);
  ASSERT_EQ(names.size(), 2);
  TWaveFactory factory;
  factory.SetDualMonoOpenAllowed(true);
  factory.BeforeOpeningFiles(2);
  std::unique_ptr<TWave> pair(factory.OpenAudioFile(names[0], false, false).ValueOr(nullptr));
  ASSERT_TRUE(pair);
  // The returned pointer is dropped because a paired open yields the document that pair owns. The
  // file count below confirms that the pairing took place.
  factory.OpenAudioFile(names[1], false, false).ValueOr(nullptr);
  factory.AfterOpeningFiles();
  ASSERT_EQ(pair->GetFileCount(), 2);
  // The questions go through the base class, the way the framework asks them.
  TDocument& document = *pair;

  EXPECT_EQ(document.GetTitle(), "Take-L | Take-R");
  EXPECT_EQ(document.GetTitle(TDocument::kTitleWithExtension), "Take-L.wav | Take-R.wav");
  // Take-L and Take-R agree up to the hyphen, so the shared beginning is "Take-". The flags
  // combine, and the one for the modified mark adds nothing here.
  EXPECT_EQ(document.GetTitle(TDocument::kTitleCommonBeginning | TDocument::kTitleModifiedMark), "Take-");
  EXPECT_EQ(document.GetTitle(TDocument::kTitleDecorated), "Take-L | Take-R") << "not decoded";

  // Both names belong to the document already, so neither counts as new; a third name in the same
  // folder does.
  EXPECT_FALSE(document.IsNewFileName(names[0]));
  EXPECT_FALSE(document.IsNewFileName(names[1]));
  EXPECT_TRUE(document.IsNewFileName(TFileName(folder.filePath("Take-M.wav"))));

  TScopedScriptedMessages script;
  TFileName right = names[1];
  // Channel index 1 is the left file and 2 the right. Saving channel 1 as Take-R.wav would collide
  // with the other half of the pair, while its own name is accepted below.
  const TStatus refused = document.CheckSaveName(right, nullptr, TSaveMode(TSaveMode::kSaveAs, QString(), 1));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().text, "You cannot save this channel using the name of the other channel.");
  // The refusal travels in the returned status alone; no message box was shown for it.
  EXPECT_EQ(script->Shown(), QStringList());
  TFileName own = names[0];
  EXPECT_TRUE(document.CheckSaveName(own, nullptr, TSaveMode(TSaveMode::kSaveAs, QString(), 1)));

  EXPECT_EQ(document.GetFileSelectorCaptionForSaveAs(2), "Save RIGHT channel as...");
  EXPECT_EQ(document.GetFileTitleForSaving(TSaveMode(TSaveMode::kSaveAs, QString(), 2), 2).qString(),
            "Take-R.wav");
  // Without a channel index there is no single file name to suggest for two files, so the title is
  // empty.
  EXPECT_TRUE(document.GetFileTitleForSaving(TSaveMode(TSaveMode::kSaveAs), 0).qString().isEmpty());
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

namespace {
// Returns the name even when writing fails. EXPECT is used because a fatal assertion cannot stand
// in a function that returns a value; the failure is still reported.
TFileName WriteFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
  const TFileName file(folder.filePath(name));
  EXPECT_TRUE(TTestEnvironment::WriteFile(file.qString(), bytes));
  return file;
}

// Gives null when the open fails or the document is not a wave, so a test can check the pointer
// alone. The caller owns the document.
std::unique_ptr<TWave> Open(TWaveFactory& factory, const TFileName& name,
                            std::shared_ptr<TDocMemento> memento = nullptr,
                            const TOpenArguments* arguments = nullptr)
{
  return std::unique_ptr<TWave>(
      dynamic_cast<TWave*>(factory.CreateFromFile(name, memento, 0, true, arguments).ValueOr(nullptr)));
}
} // namespace

TEST(WaveFactory, TheFileBeingRecordedDoesNotOpen)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const TFileName recording = WriteFile(folder, "rec.wav", SimpleWave());
  const TFileName other = WriteFile(folder, "other.wav", SimpleWave());
  TWaveFactory factory;
  // The recorder installs itself as the recording hook for as long as it lives, and the factory's
  // answer follows whatever its file field holds at the moment of opening.
  TTestRecorder recorder;
  recorder.file = recording;
  EXPECT_FALSE(Open(factory, recording));
  EXPECT_TRUE(Open(factory, other));
  // The hook stays installed; an empty name means that no file is being recorded.
  recorder.file = TFileName();
  EXPECT_TRUE(Open(factory, recording)) << "once the recording ended";
}

TEST(WaveFactory, AMementoBringsBackTheStateUnlessItCarriesAText)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const TFileName name = WriteFile(folder, "take.wav", SimpleWave(1000));
  TWaveFactory factory;
  auto memento = std::make_shared<TWaveMemento>();
  memento->m_selectionStart = 100;
  memento->m_selectionEnd = 199;
  // Bit value 2 selects the right channel alone, which differs from the 3 that stands for both.
  memento->m_channelMask = 2;
  memento->m_cursor = 150;

  std::unique_ptr<TWave> wave = Open(factory, name, memento);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetSelection(), TFrameRange(100, 199));
  EXPECT_EQ(wave->GetSelectedChannels(), 2u);
  EXPECT_EQ(wave->GetCursor(), 150);
  // The document keeps the very memento it was given, not a copy of equal content.
  EXPECT_EQ(wave->GetOpeningMemento(), memento);

  memento->SetText(QStringLiteral("from the session"));
  // The memento still carries its selection and cursor, yet with a text set they are ignored and
  // the document does not keep it. The assignment opens the new document before it destroys the
  // old one.
  wave = Open(factory, name, memento);
  ASSERT_TRUE(wave);
  EXPECT_FALSE(wave->HasSelection());
  EXPECT_EQ(wave->GetCursor(), 0);
  EXPECT_FALSE(wave->GetOpeningMemento());
}

TEST(WaveFactory, HeaderlessFilesOpenWithTheSettingsOfTheOpenArguments)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  // 300 frames of 16-bit stereo, no header.
  const TFileName name = WriteFile(folder, "dump.raw", PcmData(300, 2));
  TSpecialAudioFileConfig settings;
  settings.mode = TSpecialAudioFileConfig::kModeAlways;
  settings.sampleRate = 22050;
  settings.channelCount = 2;
  settings.sampleFormat = 4;
  settings.littleEndian = true;
  TOpenArguments arguments;
  // The arguments hold a pointer, not a copy. The settings must outlive both opens, and changing
  // them below is enough to alter the second one.
  arguments.rawSettings = &settings;
  arguments.flag3 = true;

  TWaveFactory factory;
  std::unique_ptr<TWave> wave = Open(factory, name, nullptr, &arguments);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetSampleRate(), 22050);
  EXPECT_EQ(wave->GetChannelCount(), 2);
  // The file has 300 frames of 2 channels at 2 bytes, 1200 bytes in all; at 4 bytes a frame this
  // reads back as 300.
  EXPECT_EQ(wave->GetLength(), 300);

  // Mono at another rate reads the same bytes as twice the frames.
  settings.channelCount = 1;
  settings.sampleRate = 8000;
  wave = Open(factory, name, nullptr, &arguments);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetSampleRate(), 8000);
  EXPECT_EQ(wave->GetChannelCount(), 1);
  // The same 1200 bytes at 2 bytes a frame give 600 frames. The sample rate has no part in the
  // length.
  EXPECT_EQ(wave->GetLength(), 600);
}

// A right-channel file that another document holds already stays that
// document's: pairing it would take it from under that document.
TEST(WaveFactory, AMonoFileHeldByAnotherDocumentIsNotPaired)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const QList<TFileName> names = WriteMonoTakes(folder);
  ASSERT_EQ(names.size(), 2);
  TWaveFactory factory;
  factory.SetDualMonoOpenAllowed(true);
  // Opened before the batch is announced, so this file already has a document of its own when the
  // left one arrives.
  std::unique_ptr<TWave> right(factory.OpenAudioFile(names[1], false, false).ValueOr(nullptr));
  ASSERT_TRUE(right);
  factory.BeforeOpeningFiles(2);
  std::unique_ptr<TWave> left(factory.OpenAudioFile(names[0], false, false).ValueOr(nullptr));
  ASSERT_TRUE(left);
  std::unique_ptr<TWave> second(factory.OpenAudioFile(names[1], false, false).ValueOr(nullptr));
  factory.AfterOpeningFiles();
  EXPECT_NE(second.get(), left.get());
  // Were the files paired after all, two unique_ptrs would hold one document. Letting go of one
  // keeps the failed expectation above from turning into a double deletion.
  if (second.get() == left.get())
    second.release();
  EXPECT_EQ(left->GetFileCount(), 1);
  EXPECT_EQ(right->GetMainFile()->GetOwner(), right.get());
  // The left document goes first on purpose: reading the right one's length afterwards shows that
  // its file did not go with it.
  left.reset();
  EXPECT_EQ(right->GetLength(), 100);
  right.reset();
}

// The two channels of a document share one rate: mono files of different
// rates open as documents of their own.
TEST(WaveFactory, MonoFilesOfDifferentRatesAreNotPaired)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const QList<TFileName> names = WriteMonoTakes(folder, 44100, 48000);
  ASSERT_EQ(names.size(), 2);
  TWaveFactory factory;
  factory.SetDualMonoOpenAllowed(true);
  factory.BeforeOpeningFiles(2);
  std::unique_ptr<TWave> left(factory.OpenAudioFile(names[0], false, false).ValueOr(nullptr));
  ASSERT_TRUE(left);
  std::unique_ptr<TWave> right(factory.OpenAudioFile(names[1], false, false).ValueOr(nullptr));
  factory.AfterOpeningFiles();
  ASSERT_NE(right.get(), left.get());
  // A null pointer also differs from left, so the check above does not prove that the right file
  // opened.
  if (!right)
    FAIL() << "the right file did not open";
  EXPECT_EQ(left->GetFileCount(), 1);
  EXPECT_EQ(left->GetChannelCount(), 1);
  EXPECT_EQ(right->GetSampleRate(), 48000);
  EXPECT_EQ(right->GetChannelCount(), 1);
}

// A marker changed alone goes into the companion file, unless the markers
// are written into the Wave file itself.
TEST(WaveFactory, SavingChangedMarkersAloneWritesTheCompanionFile)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  const TFileName name = WriteFile(folder, "take.wav", SimpleWave());
  TWaveFactory factory;
  std::unique_ptr<TWave> wave(factory.OpenAudioFile(name, false, false).ValueOr(nullptr));
  ASSERT_TRUE(wave);
  TWaveMarkerPreferences& preferences = WaveMarkerPreferences();
  // This is a copy of the program's preferences, put back by plain assignment at the end. Checks
  // in between have to be EXPECT, since a fatal one would leave the test before the restoring
  // line.
  const TWaveMarkerPreferences saved = preferences;
  preferences.writeRiffMarkers = preferences.writeBwfMarkers = false;
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 10));
  // The marker went straight into the sequence, so the modified flag is brought up to date here,
  // before the document is asked about saving.
  wave->GetMarkerSequence()->UpdateModifiedFlag(wave.get());
  const QString companion = TMarkerCompanionFile::CompanionName(name).qString();
  EXPECT_EQ(wave->GetSaveQueryMessage(0).contains("The markers in this Audio File have been modified"), true);
  EXPECT_EQ(Outcome(wave->SaveUnderCurrentNameElseSelect(QString(), false, true, 0)), "ok");
  EXPECT_TRUE(QFile::exists(companion));
  // Saving to the companion file also settles the modified state, so the markers no longer count
  // as changed.
  EXPECT_FALSE(wave->GetMarkerSequence()->IsModified());
  preferences = saved;
}
