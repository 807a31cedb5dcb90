// Before a save writes anything, each file it is going to write is checked:
// a format of two mono files writes two files named after the chosen one,
// and those two (not the chosen name) are the ones the user is asked about.
#include "foundation/base/THook.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TOverwritePolicy.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>

using namespace savefixtures;

namespace {

constexpr int64_t kFrames = 2000;

// Answers the question whether a file may be replaced from a list, and
// keeps the names it was asked about.
struct TOverwriteAnswers : IOverwriteQuestionHook
{
  // Goes by the bare file name, without its folder, so the tests can list plain titles. The name
  // is noted before the answer is given, so a refused file shows up in `asked` as well; with
  // `refused` empty every file may be replaced.
  bool MayOverwrite(const TFileName& name) override
  {
    asked << QFileInfo(name.qString()).fileName();
    return !refused.contains(QFileInfo(name.qString()).fileName());
  }
  QStringList asked;
  QSet<QString> refused;
};

// The callers pass on the raw pointer from get(). In a call such as `DualMonoWave().get()` the
// temporary lives until the end of the full expression, which covers that one call; a preset used
// in several statements has to be held in a variable.
std::shared_ptr<TAudioFileFormatConfig> DualMonoWave()
{
  auto preset = std::make_shared<TAudioFileFormatConfig>();
  preset->ResetToType(kFileTypeWave);
  preset->RefreshFormatInfo();
  preset->SetKeepChannels(false);
  preset->SetChannelMode(kChannelModeDualMono);
  return preset;
}

class WaveSaveNameChecks : public ::testing::Test
{
protected:
  // A failed assertion here ends SetUp early and gtest then skips the test body, so no test runs
  // with a null `m_wave`. TearDown still runs and copes with the null pointer.
  void SetUp() override
  {
    InstallAudioFormats();
    m_folder = TTestEnvironment::NewFolder("save-names");
    // Two channels, so that a dual mono save has one channel for each of its two files.
    ASSERT_TRUE(WriteSineWave(Name("take.wav"), 2, kFrames, 44100, false));
    m_wave = std::make_unique<TWave>(OpenAudioFile(Name("take.wav")), "take", true);
    m_wave->SetFileName(Name("take.wav"));
  }
  void TearDown() override
  {
    // The document goes first, since it holds its audio file; the pending files are cleared once
    // it has let go.
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  TFileName Name(const QString& title) const { return TFileName(m_folder + "/" + title); }
  // The two mono file titles a pair made of "pair.wav" is written to.
  QStringList PairTitles()
  {
    // The titles come from the saver itself, so the tests don't depend on how it derives them from
    // "pair.wav".
    const TFileNameList names = TWaveSaver::SaveOutputNames(*m_wave, Name("pair.wav"), DualMonoWave().get(),
                                                            TSaveMode(TSaveMode::kSaveAs));
    QStringList titles;
    for (const TFileName& name : names)
      titles << QFileInfo(name.qString()).fileName();
    return titles;
  }

  QString m_folder;
  std::unique_ptr<TWave> m_wave;
  TOverwriteAnswers m_answers;
  // Declared after `m_answers`, which it points to: members are destroyed in reverse order, so the
  // hook goes before the answers do.
  TScopedHook<THook<IOverwriteQuestionHook>> m_hook{g_overwriteQuestionHook, &m_answers};
};

} // namespace

TEST_F(WaveSaveNameChecks, APairOfMonoFilesAsksForEachFileThatItWouldReplace)
{
  const QStringList pair = PairTitles();
  // Has to be fatal, because the table below indexes pair[0] and pair[1].
  ASSERT_EQ(pair.size(), 2);
  ASSERT_FALSE(pair.contains("pair.wav"));
  const auto preset = DualMonoWave();
  const struct
  {
    const char* what;
    QStringList existing;
    QSet<QString> refused;
    bool accepted;
    // In the order of the questions, left before right. A refusal ends the asking: with pair[0]
    // refused only one name is expected, with pair[1] refused both are.
    QStringList asked;
  } cases[] = {
      {"nothing in the way", {}, {}, true, {}},
      // The chosen name itself is never written: nobody is asked about it.
      {"only the chosen name exists", {"pair.wav"}, {}, true, {}},
      {"the right file exists", {pair[1]}, {}, true, {pair[1]}},
      {"both exist, both let go", {pair[0], pair[1]}, {}, true, {pair[0], pair[1]}},
      {"the left one is kept", {pair[0], pair[1]}, {pair[0]}, false, {pair[0]}},
      {"the right one is kept", {pair[0], pair[1]}, {pair[1]}, false, {pair[0], pair[1]}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // The cases share one folder, so files of the previous case are removed first; a file that
    // isn't there makes remove return false, which doesn't matter here.
    for (const QString& title : QStringList{"pair.wav", pair[0], pair[1]})
      QFile::remove(Name(title).qString());
    for (const QString& title : test.existing)
      ASSERT_TRUE(TTestEnvironment::WriteFile(Name(title).qString(), "old " + title.toUtf8()));
    // The list grows with each question and would otherwise still hold the names of the case
    // before.
    m_answers.asked.clear();
    m_answers.refused = test.refused;

    const TStatus usable =
        m_wave->CanSaveWithName(Name("pair.wav"), preset.get(), TSaveMode(TSaveMode::kSaveAs));
    EXPECT_EQ(usable.IsOk(), test.accepted);
    if (!test.accepted) {
      EXPECT_TRUE(usable.Error().cancelled) << "the user's choice, not a failure";
    }
    EXPECT_EQ(m_answers.asked, test.asked);
  }
}

TEST_F(WaveSaveNameChecks, ASaveWhoseSecondFileIsKeptWritesNeitherFile)
{
  const QStringList pair = PairTitles();
  ASSERT_EQ(pair.size(), 2);
  for (const QString& title : pair)
    ASSERT_TRUE(TTestEnvironment::WriteFile(Name(title).qString(), "old " + title.toUtf8()));
  // Taken once the old files are in place, so the comparison covers take.wav and both targets by
  // name and content, and an extra file left behind would show too.
  const QMap<QString, QByteArray> before = TTestEnvironment::FolderContents(m_folder);
  // The first file is let go and only the second refused: a save that wrote each file right after
  // its own question would already have replaced the left one.
  m_answers.refused = {pair[1]};

  TSaveMode mode(TSaveMode::kSaveAs);
  const auto preset = DualMonoWave();
  EXPECT_FALSE(m_wave->SaveWithName(Name("pair.wav"), preset.get(), mode, 0).IsOk());
  EXPECT_EQ(TTestEnvironment::FolderContents(m_folder), before) << "the left file was not replaced either";
  // The refused save doesn't rename the document either.
  EXPECT_EQ(m_wave->GetFileName(), Name("take.wav"));

  // Let go, both are written.
  m_answers.refused.clear();
  // The refused attempt already asked about both files; without this the list would hold four
  // names after the next save instead of two.
  m_answers.asked.clear();
  ASSERT_TRUE(m_wave->SaveWithName(Name("pair.wav"), preset.get(), mode, 0).IsOk());
  EXPECT_EQ(m_answers.asked, pair);
  for (const QString& title : pair)
    EXPECT_NE(TTestEnvironment::ReadFile(Name(title).qString()).left(4), "old ") << title.toStdString();
}

// A policy that collects the existing names collects the first file's; the
// second file of the pair then goes with it without a word.
TEST_F(WaveSaveNameChecks, ACollectingPolicyCollectsTheFirstFileOnly)
{
  const TFileNameList pair = TWaveSaver::SaveOutputNames(*m_wave, Name("pair.wav"), DualMonoWave().get(),
                                                         TSaveMode(TSaveMode::kSaveAs));
  ASSERT_EQ(pair.size(), 2);
  for (const TFileName& name : pair)
    ASSERT_TRUE(TTestEnvironment::WriteFile(name.qString(), "old"));
  TOverwritePolicy collect(TOverwritePolicy::kCollect);
  ASSERT_TRUE(
      TWaveSaver::CanWriteSaveOutputs(*m_wave, pair, nullptr, TSaveMode(TSaveMode::kSaveAs), collect).IsOk());
  // Both files exist, yet only pair[0] is in the set.
  EXPECT_EQ(collect.GetCollectedNames(), QSet<TFileName>{pair[0]});
  EXPECT_TRUE(m_answers.asked.isEmpty());

  // Asking asks for both.
  TOverwritePolicy ask(TOverwritePolicy::kAsk);
  // Nothing is refused here, so the check succeeds after both questions.
  ASSERT_TRUE(
      TWaveSaver::CanWriteSaveOutputs(*m_wave, pair, nullptr, TSaveMode(TSaveMode::kSaveAs), ask).IsOk());
  EXPECT_EQ(m_answers.asked.size(), 2);
}

TEST_F(WaveSaveNameChecks, ADocumentOfTwoMonoFilesSavesIntoItsOwnFilesWithoutAsking)
{
  // The stereo document of SetUp is replaced by one made of two mono files, let go in the same
  // order as in TearDown.
  m_wave.reset();
  TAudioFile::DeletePendingAudioFiles();
  ASSERT_TRUE(WriteSineWave(Name("duo-L.wav"), 1, kFrames, 44100));
  ASSERT_TRUE(WriteSineWave(Name("duo-R.wav"), 1, kFrames, 44100));
  m_wave = std::make_unique<TWave>(OpenAudioFile(Name("duo-L.wav")), "duo", true);
  m_wave->PairSecondMonoFile(OpenAudioFile(Name("duo-R.wav")), Name("duo-R.wav"));
  ASSERT_EQ(m_wave->GetFileCount(), 2);

  const TSaveMode save(TSaveMode::kSave);
  const auto own = m_wave->FileFormat(save, nullptr);
  const TFileNameList outputs = TWaveSaver::SaveOutputNames(*m_wave, m_wave->GetFileName(), own.get(), save);
  // A plain save keeps the two names as they are and derives no new titles from "duo-L.wav".
  EXPECT_EQ(outputs, (TFileNameList{Name("duo-L.wav"), Name("duo-R.wav")}));
  EXPECT_TRUE(m_wave->CanSaveWithName(m_wave->GetFileName(), own.get(), save).IsOk());
  // This is the check that counts: nothing is refused, so the save would be accepted even if it
  // had asked about its own files.
  EXPECT_TRUE(m_answers.asked.isEmpty()) << m_answers.asked.join(",").toStdString();

  // Saved as a pair under another name, it asks for the files in the way.
  const auto preset = DualMonoWave();
  const TFileNameList other =
      TWaveSaver::SaveOutputNames(*m_wave, Name("other.wav"), preset.get(), TSaveMode(TSaveMode::kSaveAs));
  ASSERT_EQ(other.size(), 2);
  // Only the first of the two files exists, and it is the one refused, so a single question is
  // enough to stop the save.
  ASSERT_TRUE(TTestEnvironment::WriteFile(other[0].qString(), "old"));
  m_answers.refused = {QFileInfo(other[0].qString()).fileName()};
  EXPECT_FALSE(
      m_wave->CanSaveWithName(Name("other.wav"), preset.get(), TSaveMode(TSaveMode::kSaveAs)).IsOk());
}
