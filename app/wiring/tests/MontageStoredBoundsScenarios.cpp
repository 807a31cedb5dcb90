// A montage file whose stored numbers no editor of the program writes (a
// damaged or hostile one), opened as a user opens it: its clips come back on
// the tracks it has with ordered ranges and usable gains, its data folder
// stays beside it, its extent stays bounded, and its view paints. The view
// leaves its picture in build/screenshots/.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMediaReference.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <limits>

using namespace TRunningProgram;

namespace {

TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

// A montage of a tone file whose clips carry what the editors never store:
// a track far beyond the montage's, negative tracks, a source starting
// beyond the clip's length, a gain that is no number, the longest end
// extension, and a data folder leading up and out.
bool SaveOddMontage(const QString& tone, const QString& file)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Odd"));
  const TMediaFileDescription description{TFileName(tone), TSamplePattern(0x8105, 2, true, 44100)};
  const TMediaReference reference(nullptr, &description);
  const int tracks[] = {1000, -1, std::numeric_limits<int>::min()};
  for (int i = 0; i < 3; ++i) {
    TClip* clip = montage.CreateClip(frame_t(i) * 44100, reference, QStringLiteral("Odd %1").arg(i),
                                     TChannelSet(2, 3), TFrameRange(0, 22049), 0, false, false);
    clip->SetTrackIndex(tracks[i]);
    clip->SetEndExtension(std::numeric_limits<int>::max());
  }
  montage.Clips().At(1)->SetSourceRange(TFrameRange(80000, 300));
  montage.Clips().At(2)->SetGain(std::nanf(""));
  montage.Properties().dataFolder = TFileName(QStringLiteral("../.."));
  const bool saved = montage.Save(TFileName(file), 1, false).IsOk();
  montage.Clips().DeleteAll();
  return saved;
}

} // namespace

TEST(MontageStoredBounds, AMontageFileOfOddNumbersOpensAsAValidMontageThatPaints)
{
  ShowMainWindowAt({1500, 900});
  CloseAllDocuments();
  const QString folder = NewFolder("montage-odd-numbers");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, QStringLiteral("-b 16 -e signed-integer"), 3.0));
  const QString file = folder + "/Odd.mon";
  ASSERT_TRUE(SaveOddMontage(folder + "/tone.wav", file));

  Application().AppendPendingCommandLine({file});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  ASSERT_TRUE(RunUntil([] { return ActiveMontage() != nullptr && ActiveMontageView() != nullptr; }));
  TMontage& montage = *ActiveMontage();
  ASSERT_EQ(montage.Clips().Count(), 3);
  for (const TClip* clip : montage.Clips()) {
    EXPECT_GE(clip->GetTrackIndex(), 0) << clip->GetName().toStdString();
    EXPECT_LT(clip->GetTrackIndex(), montage.GetTrackCount()) << clip->GetName().toStdString();
    EXPECT_LE(clip->GetSourceRange().first, clip->GetSourceRange().last) << clip->GetName().toStdString();
    EXPECT_FALSE(std::isnan(clip->GetGain())) << clip->GetName().toStdString();
  }
  EXPECT_EQ(montage.GetProperties().dataFolder.qString(), QStringLiteral("Data"));
  EXPECT_LT(montage.GetScrollExtent(), frame_t(1) << 40);

  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  area.ShowWhole(true);
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(ActiveMontageView()->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-odd-numbers.png"));
  CloseMontageWithoutSaving();
}
