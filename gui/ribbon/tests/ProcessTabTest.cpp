/*
 * Tests the Process tab's section for its panels and menus, the choice of a fade shape with and
 * without a selection, and the drawing of the fade icons. TFadeCommands stands in for the fade
 * commands and notes the direction together with the current shape. The current shapes are kept
 * outside the ribbon and are reached through LastFadeShape and SetLastFadeShape, so a test that
 * changes one has to put it back.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/ribbon/WaveProcessSection.h"
#include "gui/ribbon/WaveSelectionMenu.h"
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "gui/widgets/FadeShapeIcons.h"
#include "model/audio/EFadeShape.h"
#include "model/document/FadeShapes.h"
#include "model/document/tests/WaveTestAudio.h"

#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Serves the two fade commands.
class TFadeCommands : public QObject
{
  Q_OBJECT
public:
  QStringList ran;

public slots:
  void _ActFadeIn(const TActionRegistry* r) { Run(r, "in"); }
  void _ActFadeOut(const TActionRegistry* r) { Run(r, "out"); }

private:
  void Run(const TActionRegistry* r, const char* what)
  {
    if (r && !r->IsExecuteContext(true))
      return;
    // Reads the shape at the moment the command runs, so the note shows whether the shape was set
    // before the fade started.
    ran << QString("%1 %2").arg(what).arg(LastFadeShape(QLatin1String(what) == "in"));
  }
};

using ProcessTab = RibbonFixture;

TEST_F(ProcessTab, TheSectionHoldsItsPanelsInOrder)
{
  TRibbonSection* section = ribbon->SectionOfKey(kKeyWaveProcess);
  QStringList titles;
  for (TRibbonPanel* panel : section->Panels())
    titles << panel->Name();
  // "&&" is Qt's way to write a literal ampersand in a label; the panel's name carries both
  // characters, and FindPanel needs them too.
  EXPECT_EQ(titles, QStringList({"Level", "Normalizing", "Fading", "Time && Pitch", "Correct", "Loop",
                                 "Analysis", "Other"}));
  EXPECT_EQ(section->FindPanel("Time && Pitch")->ControlKeys(),
            QList<QByteArray>({"ActTimeStretching", "ActPitchCorrection", "ActConvertSampleRate", "|",
                               "ActPitchBend", "ActReverseWave"}));
  EXPECT_EQ(section->FindPanel("Fading")->ControlKeys(), QList<QByteArray>({"ActFadeIn", "ActFadeOut"}));
  auto* fadeOut = qobject_cast<QToolButton*>(section->FindPanel("Fading")->Controls().value(1));
  ASSERT_TRUE(fadeOut && fadeOut->menu());
  const QList<QAction*> shapes = fadeOut->menu()->actions();
  ASSERT_EQ(shapes.size(), 7);
  for (int shape = 0; shape < 7; ++shape) {
    // Each entry carries its shape's number as data, equal to its place in the menu, 0 to 6.
    EXPECT_EQ(shapes[shape]->data().toInt(), shape);
    EXPECT_EQ(shapes[shape]->text(), GetFadeShapeName(shape));
  }
  auto* correct = qobject_cast<QToolButton*>(section->FindPanel("Correct")->Controls().value(0));
  ASSERT_TRUE(correct);
  EXPECT_FALSE(correct->defaultAction()->property("_zid_ActionKey").isValid())
      << "no correction method offered";
  ASSERT_TRUE(correct->menu()) << "the restorer's window is offered without any method";
  ASSERT_EQ(correct->menu()->actions().size(), 1);
  auto* restorer = qobject_cast<TAction*>(correct->menu()->actions()[0]);
  ASSERT_TRUE(restorer);
  EXPECT_EQ(restorer->Key(), "ActWaveformRestorer");
}

TEST_F(ProcessTab, AFadeShapeNeedsARangeToFade)
{
  TFadeCommands commands;
  Registry().AddToActionMap(&commands, {"ActFadeIn", "ActFadeOut"});
  auto wave = WaveTestAudio::MakeWave(2, 1000, WaveTestAudio::DocumentSample);
  {
    TScopedScriptedMessages messages;
    // The message is scripted in advance: no pending step means the warning came, and an empty
    // Unexpected() means no other message did.
    messages->Expect(EMessageKind::kExclam, "Please select an audio range.");
    ChooseWaveFadeShape(*ribbon, wave.get(), false, kFadeExponentialPlus);
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty());
  }
  EXPECT_EQ(LastFadeShape(false), kFadeLinear) << "the shape stays";
  EXPECT_TRUE(commands.ran.isEmpty());

  // With a selection the same call goes through: the shape is stored first, then the fade-out runs
  // and notes "out 6".
  wave->SetSelection(100, 499, 3, false, false);
  ChooseWaveFadeShape(*ribbon, wave.get(), false, kFadeExponentialPlus);
  EXPECT_EQ(LastFadeShape(false), kFadeExponentialPlus);
  EXPECT_EQ(commands.ran, QStringList({"out 6"}));
  // The shape outlives this fixture, so it is set back to linear for the tests that follow.
  SetLastFadeShape(false, kFadeLinear);
}

TEST(FadeShapeIconNames, TheDrawingReadsEveryNameBack)
{
  // The drawing of a name must follow the shape, direction and curve option
  // that built it: compare with the curve drawn from those values.
  for (unsigned shape = 0; shape < 7; ++shape)
    for (int fadeOut : {0, 1})
      for (int option : {0, 0x40000, 0x80000, 0xc0000}) {
        const QString name = FadeShapeIconName(shape, fadeOut, 32, option);
        // Drops the name's last part, after the final space; the size goes to the drawing as its
        // own argument.
        const QString base = name.left(name.lastIndexOf(' '));
        const QPolygonF points = FadeShapeIconPoints(base, 32);
        ASSERT_GT(points.size(), 2) << qPrintable(name);
        const int curve = FadeShapeToEnvelopeBits(int(shape)) | option;
        // Point 33 lies at t = 33 / 112, about 0.295, away from the middle. At point 56, where t
        // is 0.5, a fade-in and a fade-out would read the same value and a wrong direction would
        // go unnoticed.
        const int i = 33;
        const double t = double(i) / double(4 * 32 - 16);
        const double expected = EnvelopeCurveValue(curve, fadeOut ? 1 - t : t);
        // Image rows count downwards with a margin of 2: value 0 lies at y = 30 and value 1 at y =
        // 30 - 28 = 2.
        EXPECT_NEAR(points[i].y(), (32 - 2) - expected * (32 - 4), 1e-6) << qPrintable(name);
      }
}

} // namespace

#include "ProcessTabTest.moc"
