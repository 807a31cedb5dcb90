#include "gui/loops/LoopDialogSupport.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

TDecimalNumberEditControl* LoopNumberControl(QWidget* parent, const char* name, double minimum,
                                             double maximum, int decimals, const QString& suffix)
{
  auto* control = new TDecimalNumberEditControl(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setProperty("min", minimum);
  control->setProperty("max", maximum);
  control->setProperty("NumDecimals", decimals);
  if (!suffix.isEmpty())
    control->setProperty("suffix", suffix);
  return control;
}

void UpdateXFadeIndicator(TLoopTuner& host, bool hasLoop, const QGroupBox& group,
                          const TNumericEditControl& length, QLabel& label)
{
  if (!hasLoop || !group.isChecked()) {
    label.clear();
    return;
  }
  const double rate = double(host.Ask(ELoopTunerRequest::ltrSampleRate));
  const double loop = double(host.Ask(ELoopTunerRequest::ltrLoopLength));
  const double percent = length.GetSafeValue();
  label.setText(QCoreApplication::translate("Audio", "%1 ms (%2 Samples)")
                    .arg(rate > 0 ? loop / rate * percent / 100.0 * 1000.0 : 0.0, 0, 'f', 2)
                    .arg(qint64(percent * loop / 100.0)));
}

bool WarnMidSideMode(int displayType)
{
  if (displayType != 1)
    return false;
  ExclamMessage(QCoreApplication::translate("Audio", "This tool can't be used in Mid/Side edit mode"));
  return true;
}
