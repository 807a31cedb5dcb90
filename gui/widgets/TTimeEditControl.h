#pragma once

#include "gui/appkit/TNumericEditControl.h"
#include "model/audio/TTimeFormat.h"

class TTimeFormatSupplier;

// The field in which a time is read and typed: a position, a duration, an
// offset. The value is counted in samples at the control's own sample rate,
// so a change of format or of sample rate never changes the time it stands
// for. The format is a predefined one (property Format), a ruler's record
// (SetRulerFormat) or whatever a time-format supplier announces
// (ConnectToSupplier); the last one set wins.
class TTimeEditControl : public TNumericEditControl
{
  Q_OBJECT
  Q_PROPERTY(double minMilliseconds READ GetMinMilliseconds WRITE SetMinMilliseconds)
  Q_PROPERTY(double maxMilliseconds READ GetMaxMilliseconds WRITE SetMaxMilliseconds)
  Q_PROPERTY(double defMilliseconds READ GetDefMilliseconds WRITE SetDefMilliseconds)
  Q_PROPERTY(EFormat Format READ GetFormat WRITE SetFormat)
  Q_PROPERTY(ETimeContext TimeContext READ GetTimeContext WRITE SetTimeContext)
public:
  enum EFormat
  {
    k_notPredefined = 0,
    k_clock_ms = 1,
    k_clock_sec = 2,
    k_clock_sec_ms = 3,
    k_clock_sec_ms_smp = 4,
    k_timeCode = 5,
    k_timeCodeCd = 6,
    k_samples = 7,
    k_bars = 8,
  };
  Q_ENUM(EFormat)
  enum ETimeContext
  {
    k_generic = 0,
    k_audioPosition = 1,
    k_audioRange = 2,
  };
  Q_ENUM(ETimeContext)

  explicit TTimeEditControl(QWidget* parent = nullptr);

  void ConnectToSupplier(TTimeFormatSupplier* supplier);
  void SetRulerFormat(const TTimeFormat& format);
  void SetFormatLocked(bool locked) { m_formatLocked = locked; }
  bool IsFormatLocked() const { return m_formatLocked; }

  EFormat GetFormat() const { return m_format; }
  void SetFormat(EFormat format);
  ETimeContext GetTimeContext() const { return m_timeContext; }
  void SetTimeContext(ETimeContext context);

  double GetMinMilliseconds() const { return SamplesToMs(Minimum()); }
  void SetMinMilliseconds(double ms);
  double GetMaxMilliseconds() const { return SamplesToMs(Maximum()); }
  void SetMaxMilliseconds(double ms);
  double GetDefMilliseconds() const { return SamplesToMs(DefaultValue()); }
  void SetDefMilliseconds(double ms) { SetDefaultValue(MsToSamples(ms)); }

  qint64 GetMs() const;
  void SetMs(qint64 ms);

  ETimeFormat BaseFormat() const { return m_baseFormat; }
  ETimeFormat ShownFormat() const { return m_shownFormat; }
  const TTimeMetrics& Metrics() const { return m_metrics; }

  bool AddContextMenuItems(QMenu* menu) override;
  bool HandleContextMenuAction(QAction* action) override;
  void StepBy(int subField, int steps) override;

public slots:
  void _SetTimeFormat(ETimeFormat timeFormat, TTimeMetrics timeMetrics);

protected:
  QString LongestString() const override;
  bool ValueFromText(const QString& text, double* value) const override;
  QString TextFromValue(double value) const override;
  void BuildDefinition() override;

private:
  double SamplesToMs(double samples) const { return samples * 1000.0 / m_metrics.m_sampleRate; }
  double MsToSamples(double ms) const { return ms * m_metrics.m_sampleRate * 0.001; }
  // The larger of |minimum| and maximum: what the clock fields must reach.
  double Reach() const;
  // The clock fields that the range never reaches are dropped.
  void TrimClockFormat() const;
  ETimeFormat ContextBarsFormat(ETimeFormat format) const;

  EFormat m_format = k_notPredefined;
  ETimeFormat m_baseFormat = kTimeFormatDefault;
  mutable ETimeFormat m_shownFormat = kTimeFormatDefault;
  TTimeMetrics m_metrics;
  ETimeContext m_timeContext = k_generic;
  bool m_formatLocked = false;
};
