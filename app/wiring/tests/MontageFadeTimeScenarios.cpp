// The Fade tab's time field as a user fills it: a time typed over the one
// it shows and confirmed with Return is what "Apply Fade Time" gives the
// active clip's fade.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/MontageFadeSection.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/ClipFades.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScopeGuard>
#include <QtTest/QTest>

using namespace TRunningProgram;

namespace {

TTimeEditControl* ShownTimeField(const char* name)
{
  for (auto* field : MainWindow().findChildren<TTimeEditControl*>(QLatin1String(name)))
    if (field->isVisible())
      return field;
  return nullptr;
}

} // namespace

// Ctrl+A, "500", Return in the fade-in's time, then Apply: a fade-in of
// 500 ms, and the field shows the time typed; the fade-out's time, shown by
// Edit Fade Out, the same.
TEST(MontageFadeTime, TheTimeTypedInTheFadeTabIsTheTimeApplyGives)
{
  ShowMainWindowAt({1600, 1000});
  const QString folder = NewFolder("montage-fade-time");
  ASSERT_TRUE(MakeToneFile(folder + "/a.wav", 2, "-b 16 -e signed-integer", 4.0));
  TWave* wave = OpenFiles({folder + "/a.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const auto close = qScopeGuard([] { CloseMontageWithoutSaving(); });
  const TFadeEditorSettings kept = FadeEditorSettings();
  const auto restore = qScopeGuard([kept] { FadeEditorSettings() = kept; });
  TClip* clip = AddWholeFile(*montage, *wave, 0);
  ASSERT_TRUE(clip);
  montage->SetActiveClip(clip, true);
  // The Fade tab is left editing the fade-in, as the program starts, so that
  // the scenarios after this one find the tab as it was.
  const auto editFadeIn = qScopeGuard([] { (void)Commands().TriggerAction("ActEditFadeIn"); });
  ShowRibbonTab(QStringLiteral("Fade"));
  const frame_t second = montage->GetSampleRate();

  struct THalf
  {
    const char* edit;
    const char* field;
    const char* apply;
    frame_t (*length)(const TClip&);
  };
  for (const THalf& half :
       {THalf{"ActEditFadeIn", "FadeInTime", "ActSetFadeInTime", &ClipFades::GetFadeInLength},
        THalf{"ActEditFadeOut", "FadeOutTime", "ActSetFadeOutTime", &ClipFades::GetFadeOutLength}}) {
    SCOPED_TRACE(half.field);
    // The tab shows the half that its Edit button chose.
    QAbstractButton* edit = RibbonButton(half.edit);
    ASSERT_TRUE(edit);
    if (!edit->isChecked())
      QTest::mouseClick(edit, Qt::LeftButton);
    TTimeEditControl* time = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (time = ShownTimeField(half.field)) && time->isEnabled(); }))
        << "the Fade tab shows the time, enabled for the active clip";
    ASSERT_TRUE(ActivateWindowOf(*time));
    QTest::mouseClick(time, Qt::LeftButton, Qt::NoModifier, time->rect().center());
    ASSERT_TRUE(RunUntil([&] { return QApplication::focusWidget() == time; }, 5)) << "a click focuses it";
    TypeIntoFocus(QKeySequence(QKeySequence::SelectAll));
    TypeIntoFocus(QStringLiteral("500"));
    TypeIntoFocus(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(time->GetMs(), 500) << time->text().toStdString();
    QAbstractButton* apply = RibbonButton(half.apply);
    ASSERT_TRUE(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_TRUE(RunUntil([&] { return half.length(*clip) == second / 2; }, 5))
        << "the fade is " << half.length(*clip) << " frames, not half a second";
    EXPECT_EQ(time->GetMs(), 500) << "the field keeps the time: " << time->text().toStdString();
  }
}
