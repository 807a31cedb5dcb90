#pragma once
// Asks for a sample rate from the user's sample-rate menu ("Sample Rate");
// the montage asks with it too.
#include "gui/appkit/TDialog.h"

class QComboBox;
class QLabel;
class TWave;

class TSampleRateDialog : public TDialog
{
  Q_OBJECT
public:
  TSampleRateDialog(QWidget* parent, int rate, const QString& label);
  int Rate() const { return m_rate; }
  QComboBox* RateBox() const { return m_sampleRate; }

  // True, with the rate, when the user accepts a rate of 1000 ... 96000 Hz;
  // otherwise the rate stays.
  static bool AskSampleRate(QWidget* parent, int& rate, const QString& label);

private:
  int m_rate;
  QLabel* m_label;
  QComboBox* m_sampleRate;
};

// The command: asks for the rate (proposing the one chosen last, at first
// the file's own) and resamples the whole file.
void ConvertSampleRate(QWidget* parent, TWave* document);
