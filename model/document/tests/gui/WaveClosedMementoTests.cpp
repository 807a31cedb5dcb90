// A file closed from its view leaves its memento (selection, cursor and a
// snapshot of each of its views) with the document manager, and the next
// opening of the file gets it back; a file that had no view leaves none.
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveMemento.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <gtest/gtest.h>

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
