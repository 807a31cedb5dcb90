/*
 * Holds pointers to the widgets of the time-format dialog, so that the dialog's code can fill and
 * read them directly. They are null until setupUi() has run, and afterwards the dialog's widget
 * tree owns them: the form deletes nothing, and its pointers must not be used once the dialog is
 * gone.
 */
#pragma once

#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/widgets/TTimeSignature.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace Ui {

// The form of the time-format dialog: the timecode, clock and meter pages.
class TimeFormat
{
public:
  QTabWidget* m_tabs = nullptr;
  // Timecode
  QGroupBox* m_framePerSec = nullptr;
  QComboBox* m_frameRate = nullptr;
  TDecimalNumberEditControl* m_customFrameRate = nullptr;
  QGroupBox* m_2001 = nullptr;
  QCheckBox* m_showAbsFrames = nullptr;
  QCheckBox* m_showQuarter = nullptr;
  QCheckBox* m_showHundredth = nullptr;
  QCheckBox* m_showUnits = nullptr;
  QLabel* m_timeCodeExample = nullptr;
  // Each page has such a note, and all three start out visible.
  QLabel* m_timeCodeUnused = nullptr;
  // Clock
  QGroupBox* m_clockOptions = nullptr;
  // Exclusive with m_compactClock, as both sit in the same group box.
  QRadioButton* m_showClockUnits = nullptr;
  QRadioButton* m_compactClock = nullptr;
  QLabel* m_clockExample = nullptr;
  QLabel* m_clockUnused = nullptr;
  // Meter
  QGroupBox* groupBox_2 = nullptr;
  QLabel* m_2004 = nullptr;
  TTimeSignature* m_timeSignature = nullptr;
  QLabel* m_2003 = nullptr;
  TDecimalNumberEditControl* m_tempo = nullptr;
  QLabel* m_2002 = nullptr;
  TDecimalNumberEditControl* m_sequencerResolution = nullptr;
  QLabel* m_meterUnused = nullptr;

  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
};

} // namespace Ui
