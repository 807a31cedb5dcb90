/*
 * Checks the saving and reading of montage files end to end. Most tests put a file into a
 * temporary folder, either with TMontage::Save or value by value with WriteBody, read it through
 * ReadMontageFile and check the montage or the error that comes back. Saved files show that a
 * round trip loses nothing, while handwritten bodies reach states such as absent values, older
 * headers and damaged entries. Reads mostly run with the Quietly options; where notices or plug-in
 * questions matter, a TFakeInteraction records or answers them. Tests share no files, but the undo
 * grouping preference and the hooks are process-wide and have to be put back.
 */
#include "foundation/core/TString.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/WithoutRights.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/montage/MissingPluginsRequest.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TCdTrackInfo.h"
#include "model/montage/TCdWizardSettings.h"
#include "model/montage/TClip.h"
#include "model/montage/TMediaReference.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/tests/FakePluginHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The round-trip test relies on the 44100 given here when it checks the rate it reads back.
TSamplePattern Stereo44k()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

// A file that cannot be opened gives empty bytes, so two unreadable files would compare equal.
// Callers therefore assert that the saves succeeded before they compare contents.
QByteArray ReadAll(const QString& name)
{
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns off both the questions and the notices. The plug-in test cannot use these options, as it
// needs the question about the missing plug-in to be asked.
TMontageReadOptions Quietly()
{
  TMontageReadOptions options;
  options.askNothing = true;
  options.showMessages = false;
  return options;
}

// A file with the header and a body holding the given values only.
void WriteBody(const QString& name, const QString& header,
               const std::function<void(TTaggedOutputStream&)>& body)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, header, TFileName(name));
  {
    // The values belong inside the "am" section, where the reader looks for them. The extra braces
    // end the section before Save runs, so that a complete section is written.
    TTaggedSectionScope section(stream, "am");
    body(stream);
  }
  // A failed ASSERT leaves this helper only; the calling test is marked as failed but goes on and
  // reads whatever file is there.
  ASSERT_TRUE(stream.Save());
}

} // namespace

TEST(MontageFile, AMontageSavedAndReadBackIsSavedAgainByteForByte)
{
  QTemporaryDir dir;
  const QString first = dir.filePath("first.mon");
  const QString second = dir.filePath("second.mon");
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Round"));
  // Quotes and bars could be taken for delimiters; a bar does separate the two parts of a stored
  // audio file name further down.
  montage.Properties().notes = QStringLiteral("Notes with \"quotes\" and | bars");
  // Differs from the kTrack that a montage read from an empty body has, so a mode lost on the way
  // would show up.
  montage.Options().rippleMode = ERippleMode::kAllTracks;
  montage.Options().magnetTargets = 0x41;
  montage.Options().zoneActions[2] = 7;
  montage.Options().fadeOutLocked = true;
  montage.Properties().masterGainPosition = 1;
  // The output format keeps the metadata its files get.
  const QByteArray metadata("LIST\x0e\0\0\0INFOINAM\x02\0\0\0A\0", 22);
  // The length 22 is given because the metadata holds zero bytes: 8 for the LIST header, then the
  // 14 (0x0e) it announces, which are INFO, INAM, a four-byte size of 2 and the two bytes of text.
  // Without the length the array would end at the first zero, after five bytes.
  montage.Properties().useOwnOutputFormat = true;
  montage.Properties().outputFormat.SetMetadata(metadata);
  montage.Properties().outputFormat.SetMetadataMode(3);
  ASSERT_TRUE(montage.Save(TFileName(first), 1, false).IsOk());
  EXPECT_TRUE(ReadAll(first).contains("SonmiraAudioMontage7"));

  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(first), Quietly());
  // The text after << is built only when the check fails, so Error() is not asked of a successful
  // result. The same holds for the other checks that print it.
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  TMontage& back = *read.Value();
  EXPECT_EQ(back.GetProperties().uniqueId, montage.GetProperties().uniqueId);
  EXPECT_EQ(back.GetProperties().notes, montage.GetProperties().notes);
  EXPECT_EQ(back.GetOptions().rippleMode, ERippleMode::kAllTracks);
  EXPECT_EQ(back.GetOptions().magnetTargets, 0x41);
  EXPECT_EQ(back.GetOptions().zoneActions[2], 7);
  EXPECT_TRUE(back.GetOptions().fadeOutLocked);
  EXPECT_EQ(back.GetProperties().masterGainPosition, 1);
  EXPECT_TRUE(back.GetProperties().useOwnOutputFormat);
  EXPECT_EQ(back.GetProperties().outputFormat.Metadata(), metadata);
  EXPECT_EQ(back.GetProperties().outputFormat.MetadataMode(), 3);
  EXPECT_EQ(TMontage(back, nullptr).GetProperties().outputFormat.Metadata(), metadata) << "a copy has it too";
  EXPECT_EQ(back.GetSampleRate(), 44100);
  EXPECT_TRUE(back.GetFlags().loaded);

  // The modification time is the one value made equal by hand; everything else in the byte
  // comparison must have survived the reading by itself. A new field that is saved but not read
  // back makes this comparison fail once its value differs from the default.
  back.Properties().modificationTime = montage.GetProperties().modificationTime;
  ASSERT_TRUE(back.Save(TFileName(second), 1, false).IsOk());
  EXPECT_EQ(ReadAll(second), ReadAll(first));
}

TEST(MontageFile, MissingValuesTakeTheFreshMontagesValuesButThePlatformCodeReadsZero)
{
  QTemporaryDir dir;
  const QString name = dir.filePath("bare.mon");
  // The body is an empty section, which counts as a valid montage. A file with no section at all
  // is refused, as a later test shows.
  WriteBody(name, QStringLiteral("SonmiraAudioMontage7"), [](TTaggedOutputStream&) {});
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
  ASSERT_TRUE(read.IsOk());
  TMontage& montage = *read.Value();
  // No id is stored, so the reader has to supply one instead of leaving it empty.
  EXPECT_FALSE(montage.GetProperties().uniqueId.isEmpty());
  EXPECT_EQ(montage.GetOptions().rippleMode, ERippleMode::kTrack);
  EXPECT_EQ(montage.GetOptions().appendGapMs, 2000);
  EXPECT_EQ(montage.GetProperties().dataFolder.qString(), QStringLiteral("Data"));
  EXPECT_EQ(montage.GetActiveClip(), nullptr);
  EXPECT_EQ(montage.GetSampleRate(), 44100) << "no sample pattern: the stored defaults, not 0 Hz";
  EXPECT_EQ(montage.GetChannelCount(), 2);

  // Its history groups repeated steps as the preference says, when it is read.
  EXPECT_TRUE(montage.IsGrouping());
  // The preference is shared by the whole process. It is set back right after the read and before
  // the next ASSERT, which could otherwise leave the test with grouping still off for the tests
  // that follow.
  MontageSettings().undoGrouping = false;
  TResult<std::unique_ptr<TMontage>> ungrouped = ReadMontageFile(TFileName(name), Quietly());
  MontageSettings().undoGrouping = true;
  ASSERT_TRUE(ungrouped.IsOk());
  EXPECT_FALSE(ungrouped.Value()->IsGrouping());

  // Saved again, it writes the platform code 2.
  const QString again = dir.filePath("again.mon");
  ASSERT_TRUE(montage.Save(TFileName(again), 1, false).IsOk());
  // Looks at the raw stream, because a montage read back would not tell a stored value from one
  // filled in while reading.
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(again));
  ASSERT_TRUE(stream.MoveDown("am"));
  // The -1 is what an absent value would give, so a missing code fails here just as a wrong one
  // does.
  EXPECT_EQ(stream.GetValue(-1, "plt"), 2);
}

TEST(MontageFile, TheStoredRippleNumberReadsAsItsModeAndIsWrittenAsIt)
{
  QTemporaryDir dir;
  const struct
  {
    // Each row goes from the stored number to the mode read and the number saved again. For
    // example, 3 is read as kOff and then written as 0, so an unusable number is gone after one
    // save. An absent number is another case: it gives kTrack, as the test with the empty body
    // shows.
    qint32 stored;
    ERippleMode mode;
    qint32 written;
  } cases[] = {{0, ERippleMode::kOff, 0},
               {1, ERippleMode::kTrack, 1},
               {2, ERippleMode::kAllTracks, 2},
               // The montage's own is no mode to keep; nor is a number no mode has.
               {3, ERippleMode::kOff, 0},
               {-4, ERippleMode::kOff, 0}};
  for (const auto& each : cases) {
    const QString name = dir.filePath(QStringLiteral("ripple%1.mon").arg(each.stored));
    WriteBody(name, QStringLiteral("SonmiraAudioMontage7"),
              [&](TTaggedOutputStream& stream) { stream.SetValue(each.stored, "rippleMode"); });
    TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
    ASSERT_TRUE(read.IsOk()) << each.stored;
    EXPECT_EQ(read.Value()->GetRippleMode(), each.mode) << each.stored;
    const QString again = dir.filePath(QStringLiteral("again%1.mon").arg(each.stored));
    ASSERT_TRUE(read.Value()->Save(TFileName(again), 1, false).IsOk());
    TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(again));
    ASSERT_TRUE(stream.MoveDown("am"));
    EXPECT_EQ(stream.GetValue(-1, "rippleMode"), each.written) << each.stored;
  }
}

TEST(MontageFile, WhatIsNotAMontageIsRefusedWithTheFileNamed)
{
  QTemporaryDir dir;
  const QString wrongHeader = dir.filePath("wrong.mon");
  WriteBody(wrongHeader, QStringLiteral("SomethingElse1"), [](TTaggedOutputStream&) {});
  // Bytes with no header at all, in contrast to the well-formed file with a foreign header above.
  const QString garbage = dir.filePath("garbage.mon");
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(100, '\x7f'));
  // Closing flushes the bytes to disk; the reader opens the file by name and would otherwise find
  // it short or empty.
  file.close();
  // The header alone: no body to read, not an empty montage at 0 Hz.
  const QString headerOnly = dir.filePath("header.mon");
  {
    // WriteBody is no use here, since it would add the "am" section that this file must lack.
    TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("SonmiraAudioMontage7"),
                               TFileName(headerOnly));
    ASSERT_TRUE(stream.Save());
  }
  // A used audio file without its sample pattern, which every saved one has.
  const QString noPattern = dir.filePath("nopattern.mon");
  WriteBody(noPattern, QStringLiteral("SonmiraAudioMontage7"), [&](TTaggedOutputStream& stream) {
    // The list announces one entry, and that entry has a type, an id and a name but no pattern.
    // The scopes are destroyed in reverse order, so "E" closes before "ss".
    TTaggedSectionScope used(stream, "ss");
    stream.SetValue(1, "Siz");
    TTaggedSectionScope entry(stream, "E", 0);
    stream.SetValue(0, "typ");
    stream.SetValue(1, "uid");
    // Full path and bare name, joined by a bar.
    stream.SetValue(dir.filePath("gone.wav") + "|gone.wav", "P8");
  });

  for (const QString& name : {wrongHeader, garbage, headerOnly, noPattern}) {
    TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
    // Must stop the test on success, because the next lines read the error.
    ASSERT_FALSE(read.IsOk()) << name.toStdString();
    EXPECT_TRUE(read.Error().text.startsWith(QStringLiteral("This is not a valid Audio Montage file:")));
    EXPECT_TRUE(read.Error().text.contains(name));
  }
  // For a file that does not exist only the name in the message is checked, not the wording used
  // for invalid files.
  TResult<std::unique_ptr<TMontage>> missing =
      ReadMontageFile(TFileName(dir.filePath("none.mon")), Quietly());
  ASSERT_FALSE(missing.IsOk());
  EXPECT_TRUE(missing.Error().text.contains(dir.filePath("none.mon")));
}

TEST(MontageFile, AnOlderFileIsRetitledForANewSaveAndMarkedChanged)
{
  QTemporaryDir dir;
  const QString name = dir.filePath("Old Session.mon");
  WriteBody(name, QStringLiteral("SonmiraAudioMontage6"),
            [](TTaggedOutputStream& stream) { stream.SetValue(QStringLiteral("{older}"), "uid"); });
  bool converted = false;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly(), &converted);
  ASSERT_TRUE(read.IsOk());
  EXPECT_TRUE(converted);
  // The montage takes a new name beside the old one, "Old Session.v9.mon" for "Old Session.mon",
  // so a plain save does not write over the older file.
  EXPECT_EQ(read.Value()->GetFileName().qString(), dir.filePath("Old Session.v9.mon"));
  EXPECT_TRUE(read.Value()->IsMontageModified());

  TMontageReadOptions refuse = Quietly();
  refuse.showMessages = true;
  // The file that has just opened with a conversion is now an error, as converting it is not
  // allowed.
  refuse.mayConvert = false;
  EXPECT_FALSE(ReadMontageFile(TFileName(name), refuse).IsOk());
}

TEST(MontageFile, AnOlderFileOpensConvertedWithItsNoticeUnlessMessagesAreOff)
{
  QTemporaryDir dir;
  for (const char* header :
       {"SonmiraAudioMontage6", "Sonmira Audio Montage 1.000a", "SonmiraAudioMontage7"}) {
    SCOPED_TRACE(header);
    const QString name = dir.filePath("Session.mon");
    WriteBody(name, QString::fromLatin1(header), [](TTaggedOutputStream&) {});
    // Worked out against kMontageHeader, so the third header in the list is the control: it must
    // give neither a conversion nor a notice.
    const bool older = QLatin1String(header) != QLatin1String(kMontageHeader);
    // Made anew in each round so that the count of notices starts at zero.
    TFakeInteraction interaction;
    TMontageReadOptions shown;
    bool converted = false;
    ASSERT_TRUE(ReadMontageFile(TFileName(name), shown, &converted).IsOk());
    EXPECT_EQ(converted, older);
    // Has to stop the test when the count is wrong, since first() below needs a list that is not
    // empty.
    ASSERT_EQ(interaction.notices.size(), older ? 1 : 0);
    if (older) {
      const TNotice& notice = interaction.notices.first();
      EXPECT_TRUE(notice.text.startsWith("This Audio Montage was created <b>under Windows</b> by an earlier "
                                         "version of $APP_NAME$."));
      EXPECT_TRUE(notice.details.startsWith("For best compatibility, make sure, using the old $APP_NAME$,"));
      EXPECT_TRUE(notice.details.contains("\n\nMoreover, you may have to reassign the plug-ins"));
      EXPECT_EQ(notice.optionKey, QStringLiteral("OpenOldMontage1"));
    }
    EXPECT_TRUE(ReadMontageFile(TFileName(name), Quietly()).IsOk());
    // The count is still that of the first read: 1 for an older header, 0 for the current one.
    EXPECT_EQ(interaction.notices.size(), older ? 1 : 0) << "a read without messages tells nothing";
  }
}

TEST(MontageFile, AFailedSaveNamesTheFileKeepsTheOldOneAndTheMontageModified)
{
  QTemporaryDir dir;
  const QString folder = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString name = folder + QStringLiteral("/kept.mon");
  {
    TMontage montage(nullptr, Stereo44k(), 0, QString());
    ASSERT_TRUE(montage.Save(TFileName(name), 1, false).IsOk());
  }
  const QByteArray before = ReadAll(name);
  // Mode 0555 lets the folder be listed and entered, but nothing can be created, renamed or
  // removed in it. These bits do not hold back a process with root's privileges, so the save below
  // runs inside WithoutRights::Run.
  ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0555), 0);
  WithoutRights::MakeReachable(folder);
  // The outcome is packed into one byte array, the error text followed by the modified state, and
  // is checked outside the call.
  const std::optional<QByteArray> answer = WithoutRights::Run([&] {
    TMontage montage(nullptr, Stereo44k(), 0, QString());
    // Without this mark the montage would have no change to lose, and the check for "|modified"
    // could not show that a failed save keeps it.
    montage.MarkChangedOutsideUndo();
    const TStatus saved = montage.Save(TFileName(name), 1, false);
    return saved.IsOk()
               ? QByteArray("saved")
               : saved.Error().text.toUtf8() + (montage.IsMontageModified() ? "|modified" : "|clean");
  });
  // Comes before the assertions, which may leave the test early: QTemporaryDir can remove the file
  // only from a folder that is writable again.
  chmod(folder.toLocal8Bit().constData(), 0755);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->startsWith("The file could not be saved. It is write-protected or the disk is full."));
  EXPECT_TRUE(answer->contains(name.toUtf8()));
  EXPECT_TRUE(answer->endsWith("|modified"));
  EXPECT_EQ(ReadAll(name), before);
}

// SIGKILL cannot be caught, so the child gets no chance to tidy up. Whatever state the save has
// reached on disk is what the parent then reads.
TEST(MontageFile, AKillDuringASaveLeavesTheOldOrTheNewFileWhole)
{
  QTemporaryDir dir;
  const QString name = dir.filePath("killed.mon");
  {
    // Puts a complete file in place first, so that there is something valid to read even if the
    // child is killed before its first save ends.
    TMontage first(nullptr, Stereo44k(), 0, QStringLiteral("first"));
    first.Properties().notes = QStringLiteral("old");
    ASSERT_TRUE(first.Save(TFileName(name), 1, false).IsOk());
  }
  for (int round = 0; round < 6; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves a large montage again and again until it is killed.
      TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("big"));
      // Starts at 1 because a new montage already has track 0. That makes 30 tracks, numbered 0 to
      // 29, which matches the c % 30 used for the clips.
      for (int t = 1; t < 30; ++t)
        montage.CreateTrack(t, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
      // The many clips make each save long enough for a kill to fall inside it. They do not
      // overlap: clip 31, for example, goes to track 1 at frame 62000, and each covers 1000 frames
      // at steps of 2000.
      for (int c = 0; c < 3000; ++c) {
        auto* clip = new TClip(&montage);
        clip->SetSourceRange(TFrameRange(0, 999));
        montage.PlaceClip(clip, nullptr, frame_t(c) * 2000, c % 30, false, false);
      }
      montage.Properties().notes = QStringLiteral("new");
      // The loop has no exit, so the child never returns into the test runner and only the signal
      // ends it.
      for (;;)
        (void)montage.Save(TFileName(name), 1, false); // killed at any point of it
    }
    // The delay grows from 20 ms in round 0 to 205 ms in round 5, which spreads the kills over
    // different moments of building and saving.
    usleep(useconds_t(20000 + 37000 * round));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so nothing can still be writing when the file is read, and no
    // zombie process is left behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
    ASSERT_TRUE(read.IsOk()) << "round " << round << ": " << read.Error().text.toStdString();
    const QString notes = read.Value()->GetProperties().notes;
    // Either text will do, as timing decides which one it is. Once a round has left "new" in
    // place, later rounds start from that file.
    EXPECT_TRUE(notes == QStringLiteral("old") || notes == QStringLiteral("new")) << notes.toStdString();
  }
}

TEST(MontageFile, AMissingPluginIsReplacedBetweenTheTwoReadingsOrTheOpeningIsCancelled)
{
  TFakePluginHost host;
  // Both plug-ins are known while the montage is built and saved. Old Echo is taken away only
  // afterwards, which makes it missing for the reading alone.
  host.known = {TestPlugin("Old Echo").GetKey(), TestPlugin("New Echo").GetKey()};
  TScopedHook plugins(g_montagePluginHook, &host);
  QTemporaryDir dir;
  const QString name = dir.filePath("plugins.mon");
  {
    TMontage montage(nullptr, Stereo44k(), 0, QString());
    TPluginSlot slot;
    slot.SetPlugin(montage, TestPlugin("Old Echo"), EMontagePluginContext::kTrack);
    montage.GetTrack(0)->SetSlot(slot, -1, false);
    ASSERT_TRUE(montage.Save(TFileName(name), 1, false).IsOk());
  }
  host.known.remove(TestPlugin("Old Echo").GetKey());

  TFakeInteraction interaction;
  TScopedHook asked(g_interaction, &interaction);
  TMontageReadOptions options;
  options.showMessages = false;
  // Returns false for a request of another kind or with a different number of missing plug-ins,
  // which cancels the opening and so fails the test.
  interaction.editSettings = [](TSettingsRequest& request) {
    auto* missing = dynamic_cast<TMissingPluginsRequest*>(&request);
    if (!missing || missing->missing.size() != 1)
      return false;
    // A substitution is filed under the key of the plug-in that is missing, with the replacement
    // as its value.
    missing->substitutions[missing->missing.begin().key()] = TestPlugin("New Echo");
    return true;
  };
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), options);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  ASSERT_EQ(read.Value()->GetTrack(0)->Slots().Count(), 1);
  EXPECT_EQ(read.Value()->GetTrack(0)->Slots().At(0)->GetIdentity().GetName(), QStringLiteral("New Echo"));
  // The file still names Old Echo, so the montage in memory differs from it and has to count as
  // changed.
  EXPECT_TRUE(read.Value()->IsMontageModified());

  // The replaced montage was never saved, so the second read meets the same missing plug-in and
  // asks again. This time the answer is no, which must come back as a cancellation and not as an
  // ordinary error.
  interaction.editSettings = [](TSettingsRequest&) { return false; };
  TResult<std::unique_ptr<TMontage>> declined = ReadMontageFile(TFileName(name), options);
  ASSERT_FALSE(declined.IsOk());
  EXPECT_TRUE(declined.Error().cancelled);
}

TEST(MontageFile, TheCdWizardSettingsAndWriteTargetsComeBackAsTheyWereStored)
{
  QTemporaryDir dir;
  const QString stored = dir.filePath("stored.mon");
  const QString first = dir.filePath("first.mon");
  const QString second = dir.filePath("second.mon");
  // What a CD writer stores: wizard settings with the UPC/EAN code, a value
  // of an older version, and write targets (texts of either width) whose
  // last entry is damaged.
  WriteBody(stored, QStringLiteral("SonmiraAudioMontage7"), [](TTaggedOutputStream& body) {
    {
      // The braces close "cws" before "csv" is opened, which makes the two sections neighbours;
      // otherwise the second would lie inside the first.
      TTaggedSectionScope cws(body, "cws");
      body.SetValue(qint32(-7), "nmo");
      body.SetValue(qint32(150), "pti");
      body.SetValue(false, "snp");
      body.SetValue("4006381333931", "ean");
    }
    TTaggedSectionScope csv(body, "csv");
    // Announces three entries while the loop writes only two. The absent third is the damaged one,
    // and the reader must keep the two before it.
    body.SetValue(qint32(3), "Siz");
    for (int i = 0; i < 2; ++i) {
      TTaggedSectionScope entry(body, "E", i);
      // One name is stored as a QString and the other as a TString<char>, so that the reader is
      // shown to accept both.
      if (i == 0)
        body.SetValue(QStringLiteral("file %1").arg(i), "nam");
      else
        body.SetValue(TString<char>(QStringLiteral("file %1").arg(i)), "nam");
      body.SetValue(qint32(10 + i), "typ");
      body.SetValue(qint32(20 + i), "for");
      body.SetValue(QStringLiteral("ddp"), "ext");
    }
  });

  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(stored), Quietly());
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  TMontage& montage = *read.Value();
  const std::vector<TCdWriteTarget> expected = {{QStringLiteral("file 0"), 10, 20, QStringLiteral("ddp")},
                                                {QStringLiteral("file 1"), 11, 21, QStringLiteral("ddp")}};
  EXPECT_EQ(montage.GetCdData().exportEntries, expected) << "the damaged entry ends the list";
  const TCdWizardSettings& settings = montage.GetCdData().wizardSettings;
  // Kept as it was stored, not brought into a range.
  EXPECT_EQ(settings.namingMode, -7);
  // A CD has 75 frames to the second, so the stored 150 become 2 seconds, held as 2000 ms.
  EXPECT_EQ(settings.pauseMs, 2000) << "150 frames";
  EXPECT_FALSE(settings.keepJoinedTracks);
  EXPECT_TRUE(settings.adjustPauses) << "a missing value is the default";
  EXPECT_EQ(settings.ean, QByteArray("4006381333931"));
  ASSERT_TRUE(montage.Save(TFileName(first), 1, false).IsOk());

  TResult<std::unique_ptr<TMontage>> again = ReadMontageFile(TFileName(first), Quietly());
  ASSERT_TRUE(again.IsOk());
  EXPECT_EQ(again.Value()->GetCdData().exportEntries, expected);
  EXPECT_FALSE(again.Value()->GetCdData().wizardSettings.Differs(settings));
  again.Value()->Properties().modificationTime = montage.GetProperties().modificationTime;
  ASSERT_TRUE(again.Value()->Save(TFileName(second), 1, false).IsOk());
  // Compares the two saves with each other and not with the handwritten file, which lacks most of
  // the values that a save writes.
  EXPECT_EQ(ReadAll(second), ReadAll(first));

  // A copy takes the wizard's settings along, not what the writing made.
  TMontage copy(montage, nullptr);
  EXPECT_TRUE(copy.GetCdData().exportEntries.empty());
  EXPECT_FALSE(copy.GetCdData().wizardSettings.Differs(settings));
}

TEST(MontageFile, AMontageWithoutCdSettingsStoresTheWizardsDefaultsAndNoTargets)
{
  QTemporaryDir dir;
  const QString file = dir.filePath("plain.mon");
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Plain"));
  ASSERT_TRUE(montage.Save(TFileName(file), 1, false).IsOk());
  TTaggedInputStream in(TTaggedStream::kBinaryMode, TFileName(file));
  ASSERT_TRUE(in.MoveDown("am"));
  TCdWizardSettings read;
  // Puts a value of its own into the settings first. The comparison with the defaults then shows
  // that RestoreState really read the pause, rather than leaving a fresh object alone.
  read.pauseMs = 1;
  ASSERT_TRUE(read.RestoreState(in, "cws"));
  EXPECT_FALSE(read.Differs(TCdWizardSettings()));
  // "csv" lies beside "cws", so this works only if RestoreState has left the stream back at the
  // level of "am".
  ASSERT_TRUE(in.MoveDown("csv"));
  // The size must be stored as 0; an absent one would give -1.
  EXPECT_EQ(in.GetValue(-1, "Siz"), 0);
}

// Clips stored on tracks the file does not have would be drawn nowhere yet
// stretch and play the montage: they come back on the nearest track. A huge
// end extension cannot overflow the montage's extent.
TEST(MontageFile, ClipsOffTheTracksComeBackOnTheNearestTrackWithinABoundedExtent)
{
  QTemporaryDir dir;
  const QString name = dir.filePath("tracks.mon");
  {
    TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Tracks"));
    // With track 0 as the only one, it is the nearest track for each index below: 1000 comes down
    // to it, -1 and the smallest int come up to it.
    ASSERT_EQ(montage.GetTrackCount(), 1);
    // Describes an audio file that does not exist. The montage must still open, with its clips in
    // place.
    const TMediaFileDescription gone{TFileName(dir.filePath("gone.wav")), Stereo44k()};
    for (int track : {1000, -1, std::numeric_limits<int>::min(), 0}) {
      TClip* clip = montage.CreateClip(0, TMediaReference(nullptr, &gone), QString(), TChannelSet(2, 3),
                                       TFrameRange(0, 99), 0, false, false);
      // The clip is created on track 0 and given the odd index afterwards, so that the file really
      // stores a track the montage does not have.
      clip->SetTrackIndex(track);
      clip->SetEndExtension(std::numeric_limits<int>::max());
    }
    ASSERT_TRUE(montage.Save(TFileName(name), 1, false).IsOk());
    montage.Clips().DeleteAll();
  }
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  TMontage& montage = *read.Value();
  ASSERT_EQ(montage.Clips().Count(), 4);
  for (const TClip* clip : montage.Clips())
    EXPECT_EQ(clip->GetTrackIndex(), 0);
  EXPECT_GT(montage.GetScrollExtent(), 100);
  // The bound of 2 to the power of 60 lies far above the four extensions of about 2 to the power
  // of 31 each, yet still below the limit of a signed 64-bit number.
  EXPECT_LT(montage.GetScrollExtent(), frame_t(1) << 60);
}

// The data folder is one folder name beside the montage file: what a file
// stores in its place cannot lead a braced name out of the montage's folder.
TEST(MontageFile, AStoredDataFolderNeverLeadsOutOfTheMontagesFolder)
{
  QTemporaryDir dir;
  const QString name = dir.filePath("data.mon");
  // Only "Takes" is a plain folder name and is kept. A parent step, a root, an absolute path or an
  // empty text gives "Data", and so does "Data/" with its slash.
  const struct
  {
    const char* stored;
    const char* read;
  } cases[] = {{"Takes", "Takes"}, {"../..", "Data"}, {"..", "Data"},   {"Data/", "Data"},
               {"/", "Data"},      {"", "Data"},      {"/etc", "Data"}, {"a/../../b", "Data"}};
  for (const auto& c : cases) {
    WriteBody(name, QStringLiteral("SonmiraAudioMontage7"),
              [&](TTaggedOutputStream& out) { out.SetValue(TFileName(QString::fromUtf8(c.stored)), "ip3"); });
    TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
    ASSERT_TRUE(read.IsOk()) << c.stored;
    EXPECT_EQ(read.Value()->GetProperties().dataFolder.qString(), QString::fromUtf8(c.read)) << c.stored;
    // The resolver keeps to the folder by itself too, whatever it is given.
    const TFileName resolved =
        ResolveBracedName(QStringLiteral("{take}"), TFileName(name), TFileName(QString::fromUtf8(c.stored)));
    // The resolver is handed the raw stored text, not the folder the reader has already put right.
    // For "../.." the result is still Data/{take}.wav in the montage's own folder, with the braces
    // kept and .wav added.
    EXPECT_EQ(resolved.qString().toStdString(),
              dir.filePath(QString::fromUtf8(c.read) + "/{take}.wav").toStdString())
        << c.stored;
  }
}

// The montage's rate divides its extent, fades and streams: a stored rate
// no audio has reads as the stored pattern's default, one that audio has is
// kept.
TEST(MontageFile, AStoredRateNoAudioHasReadsAsTheDefaultRate)
{
  QTemporaryDir dir;
  const QString name = dir.filePath("rate.mon");
  const struct
  {
    // Zero, a negative rate and the largest number all fall back to 44100. The last row proves
    // that a usable rate is not replaced as well: 96000 stays 96000.
    qint32 stored, read;
  } cases[] = {{0, 44100}, {-44100, 44100}, {std::numeric_limits<qint32>::max(), 44100}, {96000, 96000}};
  for (const auto& c : cases) {
    {
      TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Rate"));
      TSamplePattern pattern = montage.GetSamplePattern();
      // The odd rate is set on a copy of the pattern and handed back, so it reaches the file
      // through an ordinary save; it is the reading that has to correct it.
      pattern.SetSampleRate(c.stored);
      montage.SetAudioProperties(pattern);
      ASSERT_TRUE(montage.Save(TFileName(name), 1, false).IsOk());
    }
    TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), Quietly());
    ASSERT_TRUE(read.IsOk()) << c.stored;
    EXPECT_EQ(read.Value()->GetSampleRate(), c.read) << c.stored;
    // The montage holds no clips, yet its extent must be positive, which also shows that the rate
    // it was worked out with is usable.
    EXPECT_GT(read.Value()->GetScrollExtent(), 0) << c.stored;
  }
}
