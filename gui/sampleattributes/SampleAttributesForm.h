#pragma once

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;
class TDecimalNumberEditControl;

namespace Ui {

// The form of the sample attributes window: the key and detune, the key
// range and the velocity range, with the button that creates or removes
// the attributes.
class SampleAttributes
{
public:
  void setupUi(QWidget* form);
  void retranslateUi(QWidget* form);

  QGridLayout* gridLayout_4 = nullptr;
  QScrollArea* scrollArea = nullptr;
  QWidget* scrollAreaWidgetContents = nullptr;
  QGridLayout* gridLayout_5 = nullptr;
  QGridLayout* gridLayout_2 = nullptr;
  QWidget* m_sampleAttributes = nullptr;
  QGridLayout* gridLayout = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QGroupBox* m_2003 = nullptr;
  QGridLayout* gridLayout_3 = nullptr;
  QLabel* m_2001 = nullptr;
  QComboBox* m_sampleKey = nullptr;
  QLabel* m_2002 = nullptr;
  TDecimalNumberEditControl* m_sampleDetune = nullptr;
  // A link that runs the pitch detection.
  QLabel* m_autoDetect = nullptr;
  QGroupBox* m_2004 = nullptr;
  QLabel* m_2008 = nullptr;
  QComboBox* m_highKey = nullptr;
  QLabel* m_2009 = nullptr;
  QComboBox* m_lowKey = nullptr;
  QGroupBox* m_2005 = nullptr;
  QLabel* m_2006 = nullptr;
  TDecimalNumberEditControl* m_highVelocity = nullptr;
  QLabel* m_2007 = nullptr;
  TDecimalNumberEditControl* m_lowVelocity = nullptr;
  QToolButton* m_help = nullptr;
  QToolButton* m_create = nullptr;
  QWidget* widget = nullptr;
  QWidget* widget_2 = nullptr;
};

} // namespace Ui
