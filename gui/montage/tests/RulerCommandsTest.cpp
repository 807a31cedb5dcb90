// The montage's time-ruler commands, run through the registry.

#include "foundation/base/THook.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/widgets/TTimeFormatSupplier.h"
#include "model/montage/TMontage.h"

#include <QSignalSpy>

namespace {

// The main window's time-format announcements, and the boxes shown.
class TRulerWindow : public IWaveViewWindow, public IMessagePresenter
{
public:
  TTimeFormatNotifier* GetTimeFormatNotifier() const override
  {
    // The overridden getter is const but hands out a mutable pointer, and within a const method
    // the member counts as const, so the cast is needed.
    return const_cast<TTimeFormatNotifier*>(&notifier);
  }
  TMessageAnswer Present(const TMessageRequest& request) override
  {
    requests.push_back(request);
    // Answering at once with the request's own default button lets the command run on without a
    // user, and the stored copy can be checked afterwards.
    return {request.defaultButton, false, {}};
  }

  TTimeFormatNotifier notifier{nullptr};
  std::vector<TMessageRequest> requests;

private:
  // Members are built in order of declaration and destroyed in reverse, so the two registrations
  // below begin after the notifier and the request list exist and end before either goes.
  TScopedWaveViewWindow m_installed{*this};
  TScopedHook<decltype(g_messagePresenter)> m_presenter{g_messagePresenter, this};
};

class RulerCommands : public MontageCommands
{
protected:
  const TTimeFormat& Format() const { return f.montage.GetRulerFormat(); }
  QString CursorLabel() const
  {
    // The label is recognised by its tool tip, which has to match exactly. Without a match the
    // result is a null string, which fails a comparison with any non-empty text.
    for (auto* label : view->findChildren<TStatusBarLabel*>())
      if (label->toolTip() == QStringLiteral("Audio Information at Edit Cursor"))
        return label->text();
    return {};
  }

  TRulerWindow window;
};

// One command run: the offset is set before it, while the unit and the code are what the ruler
// format must hold after it.
struct TUnitCase
{
  const char* key;
  ETimeRulerUnit unit;
  frame_t offset;
  ETimeFormat code;
};

} // namespace

TEST_F(RulerCommands, EachUnitTakesItsCodeIsCheckedAloneAndIsAnnounced)
{
  TTimeFormat start = Format();
  // The timecode and clock units each keep a format code of their own. Setting both here fixes the
  // codes that two of the cases expect back when their unit is chosen.
  start.timecodeFormat = ETimeFormat(0x1802);
  start.clockFormat = ETimeFormat(0x3c0);
  f.montage.SetRulerFormat(start);
  const TUnitCase cases[] = {
      {"ActTimeRulerTimeCode", k_unitTimecode, 0, ETimeFormat(0x1802)},
      {"ActTimeRulerSamples", k_unitSamples, 0, kTimeFormatSamplesUnits},
      {"ActTimeRulerMeter", k_unitBars, 0, kTimeFormatBarsPosition},
      {"ActTimeRulerMeter", k_unitBars, 4800, kTimeFormatBarsLength},
      {"ActTimeRulerClock", k_unitClock, 4800, ETimeFormat(0x3c0)},
  };
  const char* keys[] = {"ActTimeRulerClock", "ActTimeRulerTimeCode", "ActTimeRulerSamples",
                        "ActTimeRulerMeter"};
  for (const TUnitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " offset " << c.offset);
    TTimeFormat format = Format();
    format.offset = c.offset;
    // Each run starts from a different unit than the one it selects: the samples case from the
    // clock, the others from samples. The spies come after this setup, so they count only what the
    // command emits.
    format.SelectUnit(k_unitSamples == c.unit ? k_unitClock : k_unitSamples);
    f.montage.SetRulerFormat(format);
    QSignalSpy viewSignal(view.get(), &TAudioObjectWidget::SignalNewTimeFormat);
    QSignalSpy windowSignal(&window.notifier, &TTimeFormatNotifier::SignalNewTimeFormat);
    Run(c.key);
    EXPECT_EQ(Format().unit, c.unit);
    EXPECT_EQ(Format().timeFormat, c.code);
    EXPECT_EQ(viewSignal.count(), 1);
    // This must stop the test on failure, because the next line reads the first recorded signal.
    ASSERT_EQ(windowSignal.count(), 1);
    EXPECT_EQ(windowSignal.at(0).at(0).value<ETimeFormat>(), c.code);
    for (const char* key : keys)
      EXPECT_EQ(State(key), (TCommandState{true, QByteArray(key) == c.key})) << key;
  }
}

TEST_F(RulerCommands, TheOriginAtTheCursorMakesTheCursorReadZeroAndBackAtTheStart)
{
  f.montage.SetCursor(TMontageFixture::kRate * 3 / 2, false, true);
  Run("ActTimeRulerSamples");
  EXPECT_EQ(CursorLabel(), Format().FormatPosition(TMontageFixture::kRate * 3 / 2, false));

  Run("ActTimeRulerOffsetCursor");
  // The offset is the negated cursor position, so position plus offset gives 0 at the cursor.
  EXPECT_EQ(Format().offset, -TMontageFixture::kRate * 3 / 2);
  EXPECT_EQ(CursorLabel(), Format().FormatPosition(0, false));

  // Bars and beats switch to the length form while the ruler is moved.
  Run("ActTimeRulerMeter");
  EXPECT_EQ(Format().timeFormat, kTimeFormatBarsLength);
  Run("ActTimeRulerOffset0");
  EXPECT_EQ(Format().offset, 0);
  EXPECT_EQ(Format().timeFormat, kTimeFormatBarsPosition);
}

TEST_F(RulerCommands, SavingTheDefaultCopiesTheFormatForNewMontagesAndSaysSo)
{
  // The command overwrites a global default, so the old value is kept for the last line to put
  // back.
  const TTimeFormat before = defMontageTimeRulerFormat;
  Run("ActTimeRulerTimeCode");
  Run("ActTimeRulerSaveDef");
  EXPECT_EQ(defMontageTimeRulerFormat, Format());
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_EQ(window.requests[0].text,
            QStringLiteral("The settings will be used for newly created Audio Montages."));
  EXPECT_EQ(window.requests[0].optionKey, QStringLiteral("MonTimeRulerSaveDef"));
  defMontageTimeRulerFormat = before;
}
