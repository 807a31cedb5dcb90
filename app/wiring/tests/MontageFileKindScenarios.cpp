// Montage files of other kinds and what a montage shows of its clips: a
// montage stored as XML given on the command line opens as a montage of its
// own, to be saved under a new name, the XML file left as it was; a clip
// whose name meets a colour style of the montage colours is shown in that
// style's colour.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/montage/TMontageView.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace TRunningProgram;

namespace {

// The first scenario writes a montage as XML through a tagged stream, then opens it by way of the
// queued command line and compares the file's bytes before and after. The second changes one style
// of the shared montage colours, adds two clips and waits for the one whose name matches to change
// colour. Both work on the one application and its document manager, so they close all documents
// at the end, and the second also puts the colours back. ActiveMontage gives null when no document
// is active and also when the active one is not a montage, which lets the tests wait on it.
TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

// Gives an empty array for a file that cannot be read, so a missing file and an empty one look
// alike.
QByteArray Contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MontageFileKinds, AnXmlMontageGivenOnTheCommandLineOpensAsAMontageToBeSavedUnderANewName)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-xml");
  ASSERT_TRUE(MakeToneFile(folder + "/take.wav", 2, "-b 16 -e signed-integer", 1.0));
  const QString path = folder + "/Album.xml";
  {
    std::unique_ptr<TMontage> stored =
        NewMontageFromPattern(TSamplePattern(0x8105, 2, true, 44100), QStringLiteral("Album"));
    // Nothing is saved under this name; only the stream below reaches the disk, as Album.xml.
    stored->SetFileName(TFileName(folder + "/Album.mon"));
    ASSERT_TRUE(
        AddFilesAt(*stored, {TFileName(folder + "/take.wav")}, 0, 0, ERippleMode::kOff, false, false));
    stored->Properties().notes = QStringLiteral("stored as XML");
    // The stream gets no file name here, so SaveAs has to supply it once both sections are
    // written.
    TTaggedOutputStream stream(TTaggedStream::kXmlMode, QStringLiteral("SonmiraAudioMontage7"));
    stored->WriteState(stream, "am", 0);
    stored->WriteViewZoom(stream, "ui");
    ASSERT_TRUE(stream.SaveAs(TFileName(path)));
    stored->CleanupHistory(true);
  }
  CloseAllDocuments();
  const QByteArray before = Contents(path);

  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  // Any montage ends the wait, which is enough because CloseAllDocuments above left none open.
  ASSERT_TRUE(RunUntil([] { return ActiveMontage() != nullptr; })) << "the XML file opens as a montage";
  TMontage* montage = ActiveMontage();
  EXPECT_NE(ActiveMontageView(), nullptr);
  EXPECT_EQ(montage->GetProperties().notes, QStringLiteral("stored as XML"));
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(montage->Clips().At(0)->GetName(), QStringLiteral("take"));
  // Without a user file name, a save cannot go straight over the XML file.
  EXPECT_FALSE(montage->HasUserFileName()) << "a save asks for a new name";
  EXPECT_TRUE(montage->GetTitle().contains(QStringLiteral("Album")));
  EXPECT_EQ(Contents(path), before) << "the XML file is left as it was";
  CloseAllDocuments();
}

TEST(MontageFileKinds, AClipMeetingAColourStyleIsShownInTheStylesColour)
{
  TMontageViewOptions& colours = MontageColorSet();
  // A copy by value, while colours refers to the shared set itself. The guard copies it back
  // however the test ends.
  const TMontageViewOptions kept = colours;
  const auto restore = qScopeGuard([&] { colours = kept; });
  // The index 5 is also the colour number expected of the clip below. The condition is first
  // reset, so that keywords are the only test it makes, and the word lists are updated after the
  // text they come from.
  TWaveStyleCondition& condition = colours.schemes[5].condition;
  condition = TWaveStyleCondition();
  condition.keyWordText = QStringLiteral("voice");
  condition.UpdateWordLists();
  condition.testKeyWords = true;

  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-clip-style");
  ASSERT_TRUE(MakeToneFile(folder + "/voice.wav", 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(MakeToneFile(folder + "/drums.wav", 2, "-b 16 -e signed-integer", 1.0));
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(
      AddFilesAt(*montage, {TFileName(folder + "/voice.wav")}, 0, 0, ERippleMode::kOff, false, false));
  // 88200 is two seconds at 44.1 kHz. The first clip lasts one second and ends at 44099, so the
  // two do not overlap.
  ASSERT_TRUE(
      AddFilesAt(*montage, {TFileName(folder + "/drums.wav")}, 88200, 0, ERippleMode::kOff, false, false));
  ASSERT_EQ(montage->Clips().Count(), 2);
  TClip* voice = montage->Clips().At(0);
  TClip* drums = montage->Clips().At(1);
  // The colour is not there as soon as the clip is added; it comes while events run and the
  // montage is shown, hence the wait.
  ASSERT_TRUE(RunUntil([voice] { return voice->GetColor() == 5; }))
      << "the shown clip takes the style's colour";
  EXPECT_TRUE(voice->HasFlag(TClip::kColorFromStyle));
  // Checked after the wait, so the default colour does not merely mean that no style had been
  // applied yet.
  EXPECT_EQ(drums->GetColor(), 0) << "a clip no style meets keeps the default";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-montage-clip-style.png"));
  CloseAllDocuments();
}
