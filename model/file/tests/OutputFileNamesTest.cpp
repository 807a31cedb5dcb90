/*
 * Checks how CheckOutputFileNames treats destination names that repeat, belong to open audio
 * documents or already exist on disk, under the different modes of TOverwritePolicy. The fixture
 * gives each test a temporary folder and a fake interaction that records questions and plays back
 * prepared answers, so a test sees both the returned status and what the user would have been
 * asked. Further tests measure the limits of the overwrite question, and the last one checks the
 * choice that AudioFileChoice prepares for a file dialog.
 */
#include "model/file/OutputFileNames.h"

#include "foundation/core/TOverwritePolicy.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/tests/TFakeInteraction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The refusal's text; empty for success.
QString RefusalText(const TStatus& status)
{
  return status ? QString() : status.Error().text;
}

class OutputFileNamesTest : public ::testing::Test
{
protected:
  // Tests create documents with new and do not delete them; the manager is one shared instance, so
  // they would outlive the test.
  void TearDown() override { TDocManager::Instance().DeleteAllDocuments(); }

  TFileName Name(const QString& title) const { return TFileName(m_folder.filePath(title)); }
  // Opening for writing is enough to create the file, which stays empty; QFile closes it when it
  // goes out of scope.
  TFileName MakeFile(const QString& title) const
  {
    QFile file(m_folder.filePath(title));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return Name(title);
  }

  QTemporaryDir m_folder;
  // No test passes this object to the checked function; the questions reach it through the global
  // interaction.
  TFakeInteraction m_questions;
};

TEST_F(OutputFileNamesTest, FreshNamesPassWithoutAnyQuestion)
{
  TOverwritePolicy policy;
  EXPECT_TRUE(CheckOutputFileNames(policy, {}).IsOk());
  EXPECT_TRUE(CheckOutputFileNames(policy, {Name("a.wav"), Name("b.wav")}).IsOk());
  EXPECT_TRUE(m_questions.asked.isEmpty());
}

TEST_F(OutputFileNamesTest, NameUsedTwiceIsRefusedBeforeAnyOverwriteQuestion)
{
  // The repeated name is also on disk, so an overwrite question would be due too; that none is
  // asked shows that the duplicate check comes first.
  const TFileName existing = MakeFile("a.wav");
  TOverwritePolicy policy;
  const QString refusal = RefusalText(
      CheckOutputFileNames(policy, {existing, Name("b.wav"), existing}, {}, kOutputNamesFromRegionMarkers));
  EXPECT_TRUE(refusal.startsWith("The following destination file name is used twice in the process, the "
                                 "operation cannot continue."));
  EXPECT_TRUE(refusal.contains(existing.FormatForMessage()));
  EXPECT_TRUE(refusal.contains("start marker names of each region"));
  EXPECT_TRUE(m_questions.asked.isEmpty());
}

TEST_F(OutputFileNamesTest, NameOfAnOpenAudioDocumentIsRefused)
{
  TDocFactory waveFactory("Wave", 1, "wav");
  TDocFactory textFactory("Text", 0x100, "txt");
  // No file of this name is created, so the refusal rests on the open document alone.
  const TFileName opened = Name("open.wav");
  auto* wave = new TDocument(&waveFactory);
  wave->SetFileName(opened);
  auto* text = new TDocument(&textFactory);
  // The name ends in .wav although the factory is for text, so the extension cannot be what
  // decides.
  text->SetFileName(Name("notes.wav"));

  TOverwritePolicy policy;
  EXPECT_TRUE(CheckOutputFileNames(policy, {Name("notes.wav")}).IsOk())
      << "only audio documents block a name";

  EXPECT_TRUE(RefusalText(CheckOutputFileNames(policy, {opened})).contains("already opened"));
  // A text given as third argument replaces the standard message, with %1 standing for the
  // formatted name.
  EXPECT_EQ(RefusalText(CheckOutputFileNames(policy, {opened}, "Busy:%1")),
            "Busy:" + opened.FormatForMessage());
}

TEST_F(OutputFileNamesTest, SilentModeRefusesWithoutText)
{
  TDocFactory waveFactory("Wave", 1, "wav");
  auto* wave = new TDocument(&waveFactory);
  wave->SetFileName(Name("open.wav"));
  const TFileName existing = MakeFile("a.wav");

  TOverwritePolicy policy(TOverwritePolicy::kAcceptSilently);
  for (const TFileNameList& refused :
       {TFileNameList{Name("b.wav"), Name("b.wav")}, TFileNameList{Name("open.wav")}}) {
    const TStatus status = CheckOutputFileNames(policy, refused);
    ASSERT_FALSE(status.IsOk());
    EXPECT_TRUE(status.Error().IsSilent());
  }
  // Silent acceptance covers existing files only; the repeated name and the open document above
  // are still refused.
  EXPECT_TRUE(CheckOutputFileNames(policy, {existing}).IsOk());
  EXPECT_TRUE(m_questions.asked.isEmpty());
  EXPECT_TRUE(policy.GetCollectedNames().isEmpty());
}

TEST_F(OutputFileNamesTest, CollectModeHandsTheExistingFilesToTheCaller)
{
  const TFileName a = MakeFile("a.wav");
  const TFileName c = MakeFile("c.wav");
  TOverwritePolicy policy(TOverwritePolicy::kCollect);
  // Success does not mean here that the names are free: a and c exist, and the caller has to fetch
  // them from the policy.
  EXPECT_TRUE(CheckOutputFileNames(policy, {a, Name("b.wav"), c}).IsOk());
  EXPECT_EQ(policy.GetCollectedNames(), (QSet<TFileName>{a, c}));
  EXPECT_TRUE(m_questions.asked.isEmpty());
}

TEST_F(OutputFileNamesTest, ExistingFilesAreOverwrittenOnlyWhenTheUserAgrees)
{
  const TFileName a = MakeFile("a.wav");
  TOverwritePolicy policy;
  // The answers are used in order: the first question is declined, the second accepted.
  m_questions.answers = {false, true};
  const TStatus declined = CheckOutputFileNames(policy, {a, Name("b.wav")});
  ASSERT_FALSE(declined.IsOk());
  EXPECT_TRUE(declined.Error().cancelled);
  EXPECT_TRUE(CheckOutputFileNames(policy, {a, MakeFile("c.wav")}).IsOk());
  ASSERT_EQ(m_questions.asked.size(), 2);
  EXPECT_TRUE(m_questions.asked[0].startsWith("The following file already exists."));
  // b.wav is not on disk, so the question uses the singular and lists a.wav alone.
  EXPECT_TRUE(m_questions.asked[0].endsWith("\n\n\"" + a.qString() + "\"\n"));
  EXPECT_TRUE(m_questions.asked[1].startsWith("The following files already exist."));
  // Agreement only lets the check pass; the check itself does not remove the file.
  EXPECT_TRUE(QFile::exists(a.qString()));
}

// The overwrite question asked for the files.
QString AskedQuestion(const TFileNameList& names)
{
  // While it lives, this fake receives the question instead of the fixture's; with no answer
  // prepared, it agrees.
  TFakeInteraction questions;
  TOverwritePolicy policy;
  EXPECT_TRUE(CheckOutputFileNames(policy, names).IsOk());
  EXPECT_EQ(questions.asked.size(), 1);
  return questions.asked.value(0);
}

// The lines of the question after its header: the names and the ellipsis.
QStringList NameLines(const QString& question)
{
  // Everything after the first blank line counts, and skipping empty parts drops the piece behind
  // the final line break.
  return question.section("\n\n", 1).split('\n', Qt::SkipEmptyParts);
}

TFileNameList MakeFiles(const QTemporaryDir& folder, int count, int titleLength)
{
  TFileNameList names;
  for (int i = 0; i < count; ++i) {
    // The number is padded with zeros to titleLength digits: i = 3 with length 4 gives 0003.wav.
    const QString name = folder.filePath(QString("%1.wav").arg(i, titleLength, 10, QChar('0')));
    QFile(name).open(QIODevice::WriteOnly);
    names.append(TFileName(name));
  }
  return names;
}

TEST_F(OutputFileNamesTest, OverwriteQuestionListsAtMostSixteenNames)
{
  const struct
  {
    int files;
    int listed;
    // Reaching sixteen names brings the ellipsis, even when none is left out: 16 files give 17
    // lines.
    bool ellipsis;
  } cases[] = {{15, 15, false}, {16, 16, true}, {17, 16, true}};
  for (const auto& c : cases) {
    QTemporaryDir folder;
    const TFileNameList names = MakeFiles(folder, c.files, 4);
    const QStringList lines = NameLines(AskedQuestion(names));
    ASSERT_EQ(lines.size(), c.listed + (c.ellipsis ? 1 : 0)) << c.files << " files";
    EXPECT_EQ(lines[c.listed - 1], "\"" + names[c.listed - 1].qString() + "\"");
    EXPECT_EQ(lines.last() == "...", c.ellipsis);
  }
}

TEST_F(OutputFileNamesTest, OverwriteQuestionStopsOnceItPassesTwoThousandCharacters)
{
  QTemporaryDir folder;
  // Fourteen names stay below the limit of sixteen, so only the length can cut the list: with
  // titles of 200 digits the lines together exceed 2800 characters.
  const TFileNameList names = MakeFiles(folder, 14, 200);
  const QString question = AskedQuestion(names);
  const QStringList lines = NameLines(question);
  ASSERT_GE(lines.size(), 2);
  ASSERT_EQ(lines.last(), "...");
  // The last line is the ellipsis, not a name.
  const int listed = int(lines.size()) - 1;
  ASSERT_LT(listed, 14);
  const int header = int(question.indexOf("\n\n")) + 2;
  int lengthBeforeLast = header;
  // Adds the lines of all listed names but the last, each with its line break.
  for (int i = 0; i + 1 < listed; ++i)
    lengthBeforeLast += lines[i].size() + 1;
  // The name that crosses 2000 characters is still listed in full, and the list ends after it; so
  // the text is within the limit before that name and beyond it afterwards.
  EXPECT_LE(lengthBeforeLast, 2000);
  EXPECT_GT(lengthBeforeLast + lines[listed - 1].size() + 1, 2000);
}

TEST_F(OutputFileNamesTest, AudioFileChoiceOffersTheAudioFileFiltersFromTheStartName)
{
  TDocFactory waveFactory("Wave", 1, "wav");
  // The keys in braces do not appear in the filters expected below.
  waveFactory.SetFilterText("{aif}AIFF (*.aif)|*.aif|{wav}Wave (*.wav)|*.wav");
  const TFileChoice choice = AudioFileChoice(TFileChoice::EMode::kSave, Name("take.wav"));
  EXPECT_EQ(choice.mode, TFileChoice::EMode::kSave);
  EXPECT_EQ(choice.folder, Name("take.wav").qString());
  EXPECT_TRUE(choice.filters.contains("Wave (*.wav)")) << choice.filters.join(';').toStdString();
  EXPECT_TRUE(choice.filters.contains("AIFF (*.aif)")) << choice.filters.join(';').toStdString();
  // One selection is prepared, so the second call finds none left and returns an empty list, as a
  // cancelled dialog does.
  m_questions.chosenFiles = {{Name("new.wav").qString()}};
  EXPECT_EQ(g_interaction->ChooseFiles(choice), QStringList({Name("new.wav").qString()}));
  EXPECT_TRUE(g_interaction->ChooseFiles(choice).isEmpty()) << "cancelled";
}

} // namespace
