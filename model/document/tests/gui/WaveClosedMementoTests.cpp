// A file closed from its view leaves its memento (selection, cursor and a
// snapshot of each of its views) with the document manager, and the next
// opening of the file gets it back; a file that had no view leaves none.
// Across runs the companion file of view settings keeps it.
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/WithoutRights.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/document/TViewSettingsCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveMemento.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace savefixtures;

namespace {

struct TNumberSnapshot : IWaveViewSnapshot
{
  explicit TNumberSnapshot(int value) : value(value) {}
  std::unique_ptr<IWaveViewSnapshot> Clone() const override
  {
    return std::make_unique<TNumberSnapshot>(value);
  }
  int value;
};

// The views answer the document's memento: each view's snapshot is the
// number of views the document had, then counting down.
void CountViewsInMemento(TWave& document)
{
  QObject::connect(&document.ViewRequests(), &TWaveViewRequests::SignalMementoGrabbed, &document,
                   [&document](TWaveMemento& memento) {
                     for (int i = int(document.GetViews().size()); i > 0; --i)
                       memento.m_snapshots.emplace_back(std::make_unique<TNumberSnapshot>(i));
                   });
}

std::vector<int> ValuesOf(const TWaveMemento& memento)
{
  std::vector<int> values;
  for (const TMementoViewSnapshot& item : memento.m_snapshots)
    if (const auto* snapshot = dynamic_cast<const TNumberSnapshot*>(item.Get()))
      values.push_back(snapshot->value);
  return values;
}

TWave* Open(TWaveFactory& factory, const TFileName& name)
{
  return qobject_cast<TWave*>(TDocManager::Instance()
                                  .OpenDocument(&factory, name, nullptr, TDocManager::kHidden, false, 1,
                                                nullptr, TFilePlacement::DefaultValid())
                                  .ValueOr(nullptr));
}

} // namespace

TEST(WaveClosedMemento, AFileClosedFromItsViewsOpensAgainAsItWasLeft)
{
  InstallAudioFormats();
  BuildKnownExtensionLists();
  TWaveFactory factory;
  TDocManager& manager = TDocManager::Instance();
  manager.RegisterFactory(&factory);
  const QString folder = TTestEnvironment::NewFolder("closed-memento");
  const TFileName name(folder + "/take.wav");
  ASSERT_TRUE(WriteSineWave(name, 2, 5000, 44100));

  TWave* wave = Open(factory, name);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetOpeningMemento(), nullptr) << "a file opened for the first time";
  CountViewsInMemento(*wave);
  wave->SetSelection(100, 900, 2, false, false);
  wave->SetCursor(2, 700, false, false);
  new TTestDocumentView(wave);
  new TTestDocumentView(wave);
  delete wave;

  wave = Open(factory, name);
  ASSERT_TRUE(wave);
  ASSERT_TRUE(wave->GetOpeningMemento());
  EXPECT_EQ(ValuesOf(*wave->GetOpeningMemento()), (std::vector<int>{2, 1}));
  EXPECT_EQ(wave->GetSelection(), TFrameRange(100, 900));
  EXPECT_EQ(wave->GetCursor(), 700);
  EXPECT_EQ(wave->GetSelectedChannels(), 2u);
  CountViewsInMemento(*wave);

  // Closed without a view (opened for the program's own use, say), it
  // leaves the memento it had alone.
  wave->SetCursor(3, 10, false, false);
  delete wave;
  wave = Open(factory, name);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetCursor(), 700);

  // Another file, or the same file of another kind, gets nothing.
  const TFileName other(folder + "/other.wav");
  ASSERT_TRUE(WriteSineWave(other, 2, 5000, 44100));
  TWave* second = Open(factory, other);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetOpeningMemento(), nullptr);
  EXPECT_EQ(manager.FindClosedMemento(name, factory.Id() + "x"), nullptr);
  EXPECT_NE(manager.FindClosedMemento(name, factory.Id()), nullptr);

  delete second;
  delete wave;
  manager.ForgetClosedMementos();
  EXPECT_EQ(manager.FindClosedMemento(name, factory.Id()), nullptr);
  TAudioFile::DeletePendingAudioFiles();
  manager.UnregisterFactory(&factory);
}

namespace {

// A new run of the program keeps nothing of the last one but its files.
void StartNextRun()
{
  TDocManager::Instance().ForgetClosedMementos();
}

struct TCompanionFixture : ::testing::Test
{
  void SetUp() override
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&factory);
    folder = TTestEnvironment::NewFolder("view-companion");
    name = TFileName(folder + "/take.wav");
    ASSERT_TRUE(WriteSineWave(name, 2, 5000, 44100));
  }
  void TearDown() override
  {
    WaveEditorPreferences() = TWaveEditorPreferences();
    StartNextRun();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&factory);
  }
  // Opens the file, leaves it with that selection and cursor in a view and
  // closes it.
  void CloseShowing(frame_t start, frame_t end, frame_t cursor, bool modified = false)
  {
    TWave* wave = Open(factory, name);
    ASSERT_TRUE(wave);
    wave->SetSelection(start, end, 1, false, false);
    wave->SetCursor(1, cursor, false, false);
    new TTestDocumentView(wave);
    wave->SetChangedStatus(modified);
    delete wave;
  }

  TWaveFactory factory;
  QString folder;
  TFileName name;
};

} // namespace

// Closed in one run, the file opens in the next with its selection, cursor
// and channels, from a companion file in the user's own folder or beside
// the audio file as the preference says; with the preference off nothing
// is written or read.
TEST_F(TCompanionFixture, AFileClosedInOneRunOpensInTheNextAsItWasLeft)
{
  for (const bool independent : {true, false}) {
    SCOPED_TRACE(independent ? "independent folder" : "beside the file");
    WaveEditorPreferences().viewSettingsInIndependentFolder = independent;
    const TFileName companion = TViewSettingsCompanionFile::CompanionName(name, independent);
    EXPECT_EQ(companion.GetTitleQ(true), "take.wav.wvs");
    EXPECT_EQ(companion.GetPath() == name.GetPath(), !independent);
    CloseShowing(100, 900, 700);
    EXPECT_TRUE(QFileInfo::exists(companion.qString()));
    StartNextRun();

    TWave* wave = Open(factory, name);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->GetSelection(), TFrameRange(100, 900));
    EXPECT_EQ(wave->GetCursor(), 700);
    EXPECT_EQ(wave->GetSelectedChannels(), 1u);
    delete wave;
    QFile::remove(companion.qString());
    StartNextRun();
  }

  WaveEditorPreferences().saveViewSettings = false;
  CloseShowing(100, 900, 700);
  EXPECT_FALSE(QFileInfo::exists(TViewSettingsCompanionFile::CompanionName(name, true).qString()));
  WaveEditorPreferences().saveViewSettings = true;
  CloseShowing(100, 900, 700);
  StartNextRun();
  WaveEditorPreferences().saveViewSettings = false;
  TWave* wave = Open(factory, name);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->GetCursor(), 0) << "a companion is not read with the preference off";
  delete wave;
}

// A companion is only believed for the file it was written for: a file
// changed since, unsaved changes thrown away at closing, and a broken or
// foreign companion all leave the file opening as any file does; positions
// past the end are brought inside the file.
TEST_F(TCompanionFixture, ACompanionThatDoesNotFitTheFileIsNotBelieved)
{
  const TFileName companion = TViewSettingsCompanionFile::CompanionName(name, true);
  const auto reopenedCursor = [&] {
    StartNextRun();
    TWave* wave = Open(factory, name);
    const frame_t cursor = wave ? wave->GetCursor() : -1;
    delete wave;
    StartNextRun();
    return cursor;
  };

  CloseShowing(10, 20, 30);
  ASSERT_EQ(reopenedCursor(), 30);
  ASSERT_TRUE(WriteSineWave(name, 2, 6000, 44100));
  EXPECT_EQ(reopenedCursor(), 0) << "the file was written again since";

  CloseShowing(10, 20, 40);
  CloseShowing(10, 20, 50, true);
  EXPECT_EQ(reopenedCursor(), 40) << "what was shown of unsaved changes is not kept";

  for (const QByteArray& bytes : {QByteArray(), QByteArray("not a companion"), QByteArray(3 << 20, 'x')}) {
    ASSERT_TRUE(TTestEnvironment::WriteFile(companion.qString(), bytes));
    EXPECT_EQ(reopenedCursor(), 0) << bytes.size() << " bytes";
  }

  // One written for this file by someone else, with positions past its end.
  TWaveMemento memento;
  memento.m_selectionStart = 4000;
  memento.m_selectionEnd = 1 << 30;
  memento.m_cursor = -5;
  memento.m_channelMask = 0x10;
  ASSERT_TRUE(TViewSettingsCompanionFile::Write(memento, name, true));
  StartNextRun();
  TWave* wave = Open(factory, name);
  ASSERT_TRUE(wave);
  EXPECT_LT(wave->GetSelectionEnd(), wave->GetLength());
  EXPECT_EQ(wave->GetCursor(), 0);
  EXPECT_EQ(wave->GetEditChannelMask(), 3u);
  delete wave;
}

// In a folder the user may not write to, the companion beside the file is
// left out without a word and the audio file stays as it was.
TEST_F(TCompanionFixture, AFolderThatCannotBeWrittenGetsNoCompanion)
{
  WaveEditorPreferences().viewSettingsInIndependentFolder = false;
  const TFileName companion = TViewSettingsCompanionFile::CompanionName(name, false);
  const QByteArray before = TTestEnvironment::ReadFile(name.qString());
  ::chmod(QFile::encodeName(folder).constData(), 0555);
  WithoutRights::MakeReachable(folder);
  const std::optional<QByteArray> answer = WithoutRights::Run([&] {
    CloseShowing(10, 20, 30);
    QByteArray seen = "closed";
    if (QFileInfo::exists(companion.qString()))
      seen += ", companion";
    if (QDir(folder).entryList(QDir::Files | QDir::Hidden).size() != 1)
      seen += ", other files";
    return seen;
  });
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->toStdString(), "closed");
  EXPECT_EQ(TTestEnvironment::ReadFile(name.qString()), before);
}
