// The options of the 3D view: the dialog's range (swapped when given the
// wrong way round), the options a new view starts from, and a change that
// analyses the file again or, with the file gone, only repaints.
#include "gui/analysis/TFrequencyLandscapeView.h"
#include "gui/analysis/TFrequencyRangeDialog.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDial>
#include <QDialogButtonBox>
#include <QPushButton>

#include <cmath>

using namespace WaveTestAudio;

// The dialog is used without Exec: show() brings it up, the controls are set directly, and
// Options() is read after OK has been clicked.
TEST(FrequencyLandscapeOptions, TheDialogSwapsAReversedRangeAndGivesEveryOption)
{
  TFrequencyLandscapeOptions options;
  TFrequencyRangeDialog dialog(nullptr, options);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("3D Analysis Options"));
  EXPECT_EQ(dialog.m_topFreq->GetSafeValueInt(), 20000);
  // The upper field gets 300 and the lower one 5000, so the pair is reversed. Options() has to
  // hand back low 300 and high 5000, which means the values trade places rather than being clamped
  // or refused.
  dialog.m_topFreq->SetInitValueInt(300);
  dialog.m_bottomFreq->SetInitValueInt(5000);
  // findData looks the entry up by its stored number, so the test holds when entries are reordered
  // or translated.
  dialog.m_styleCombo->setCurrentIndex(dialog.m_styleCombo->findData(1));
  dialog.m_background->setCurrentIndex(dialog.m_background->findData(1));
  dialog.m_buttonBox->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Options().lowFrequency, 300);
  EXPECT_EQ(dialog.Options().highFrequency, 5000);
  EXPECT_EQ(dialog.Options().colorStyle, 1);
  EXPECT_EQ(dialog.Options().background, 1);
  // A range of one frequency keeps a step between its ends.
  TFrequencyLandscapeOptions equal;
  // Both ends at 440 leave nothing to swap. NormaliseRange has to push them apart, as a range
  // without width would give no span to divide into bands.
  equal.lowFrequency = equal.highFrequency = 440;
  equal.NormaliseRange();
  EXPECT_GT(equal.highFrequency, equal.lowFrequency);
}

TEST(FrequencyLandscapeOptions, AViewStartsFromTheStoredOptionsAndAChangeAnalysesTheFileAgain)
{
  // FrequencyLandscapeOptions() returns a reference to one shared set of options. It is reset
  // first so that values left by another test do not count, and the two changes come before the
  // view is built because the view takes its start values from here.
  FrequencyLandscapeOptions() = TFrequencyLandscapeOptions();
  FrequencyLandscapeOptions().background = 1;
  FrequencyLandscapeOptions().angle = 120;
  // Five seconds of a 1000 Hz sine at half of full scale, at 44100 frames per second.
  const std::unique_ptr<TWave> wave =
      OpenGeneratedWave(NewGeneratedWavePath(), 1, kFormatInt16LE, 5 * 44100, [](int, frame_t f) {
        return float(0.5 * std::sin(2 * M_PI * 1000 * double(f) / 44100));
      });
  ASSERT_TRUE(wave);
  auto analysis = std::make_unique<Spectrum3dData>();
  ASSERT_TRUE(ComputeSpectrum3d(*analysis, *wave));
  // The view takes over the analysis but only borrows the wave. The wave is declared earlier and
  // so is destroyed after the view.
  TFrequencyLandscapeView view(nullptr, std::move(analysis), QStringLiteral("sine"), wave.get());
  EXPECT_EQ(view.ViewAngle(), 120);
  EXPECT_EQ(view.Background(), 1);
  // A pixel close to the corner shows the background rather than the landscape; background 1 has
  // to come out white there.
  EXPECT_EQ(view.Render({320, 240}).pixel(2, 2), qRgb(255, 255, 255));
  EXPECT_TRUE(view.OptionsButton()->isEnabled());
  EXPECT_EQ(view.OptionsButton()->text(), QStringLiteral("20 Hz - 20000 Hz"));
  // Turning the wheel writes through to the shared options, so the next view would open at 45 and
  // no longer at 120.
  view.AngleWheel()->setValue(45);
  EXPECT_EQ(FrequencyLandscapeOptions().angle, 45);

  // A copy, so the shared options change only through ApplyOptions; the checks below on the shared
  // set would prove nothing otherwise.
  TFrequencyLandscapeOptions chosen = FrequencyLandscapeOptions();
  chosen.lowFrequency = 100;
  chosen.highFrequency = 1000;
  chosen.heightScale = 1;
  view.ApplyOptions(chosen);
  EXPECT_EQ(view.Analysis().bottomFrequency, 100);
  // The analysis ran again with the new range. Its last band lies at 1600, above the 1000 asked
  // for, so the upper limit is not itself a band frequency.
  EXPECT_EQ(view.Analysis().bandFrequencies.back(), 1600);
  EXPECT_EQ(FrequencyLandscapeOptions().heightScale, 1);
  EXPECT_EQ(FrequencyLandscapeOptions().lowFrequency, 100);

  // With the file gone the data stays; the looks change.
  TFrequencyLandscapeView orphan(nullptr, std::make_unique<Spectrum3dData>(view.Analysis()),
                                 QStringLiteral("gone"), nullptr);
  // The orphan has a copy of the data that starts at 100 and no wave to analyse. Asking for 50
  // therefore leaves the data at 100, while the background, which needs only a repaint, changes to
  // 0.
  chosen.lowFrequency = 50;
  chosen.background = 0;
  orphan.ApplyOptions(chosen);
  EXPECT_EQ(orphan.Analysis().bottomFrequency, 100);
  EXPECT_EQ(orphan.Background(), 0);
  // Puts the defaults back, since the shared options outlive this test.
  FrequencyLandscapeOptions() = TFrequencyLandscapeOptions();
}
