/*
 * Tests the dialog base class through a small subclass that supplies a fixed time format and
 * records format changes. A time control connected to the dialog takes the dialog's format at once
 * and then follows its notifier, keeping the time while the sample count changes.
 */
#include "gui/widgets/TAudioObjectDialog.h"
#include "gui/widgets/TTimeEditControl.h"

#include <gtest/gtest.h>

namespace {

class TToolDialog : public TAudioObjectDialog
{
public:
  using TAudioObjectDialog::TAudioObjectDialog;

  bool FetchTimeFormat(ETimeFormat& format, TTimeMetrics& metrics, const QObject*) override
  {
    format = m_format;
    metrics = m_metrics;
    // Caches the answer in the supplier as well as returning it through the references.
    SetCurrentTimeFormat(format, metrics);
    return true;
  }
  QString LengthToText(frame_t length) override { return QString::number(length); }
  QString PositionToText(frame_t position, bool) override { return QString::number(position); }
  void _OnNewTimeFormat(ETimeFormat format, const TTimeMetrics&) override { told << format; }

  ETimeFormat m_format = ETimeFormat(kTimeSamples);
  TTimeMetrics m_metrics;
  QList<ETimeFormat> told;
};

} // namespace

TEST(TAudioObjectDialog, ModalOrModeless)
{
  TToolDialog modal(nullptr, true);
  EXPECT_TRUE(modal.IsModalDialog());
  // A modal dialog ignores this call, so it gains neither the modeless state nor the tool window
  // flag.
  modal.InitModeless();
  EXPECT_FALSE(modal.IsModelessSet()); // skipped
  EXPECT_FALSE(modal.windowFlags().testFlag(Qt::Tool));

  TToolDialog modeless(nullptr, false);
  modeless.InitModeless();
  EXPECT_TRUE(modeless.IsModelessSet());
  EXPECT_EQ(modeless.windowModality(), Qt::NonModal);
  EXPECT_TRUE(modeless.windowFlags().testFlag(Qt::Tool));
}

TEST(TAudioObjectDialog, TimeControlsFollowTheDialog)
{
  TToolDialog dialog(nullptr, true);
  dialog.m_metrics.m_sampleRate = 48000;
  TTimeEditControl control(&dialog);
  control.SetInitValue(500); // half a second at 1000 Hz
  dialog.ConnectTimeControl(&control);
  EXPECT_EQ(control.ShownFormat(), ETimeFormat(kTimeSamples));
  // 500 / 1000 Hz is 0.5 s, and 0.5 * 48000 is 24000 samples.
  EXPECT_EQ(control.text(), "24000");
  EXPECT_TRUE(dialog.told.isEmpty());

  TTimeMetrics metrics;
  metrics.m_sampleRate = 96000;
  emit dialog.Notifier().SignalNewTimeFormat(kTimeFormatDefault, metrics);
  EXPECT_EQ(control.text(), "00 h 00 mn 00 s 500 ms");
  // The same half second at 96000 Hz.
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 48000);
  EXPECT_EQ(dialog.told, QList<ETimeFormat>{kTimeFormatDefault}); // once
}
