#pragma once

#include "gui/appkit/TDialog.h"

class QDialogButtonBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class TAudioLevelEditControl;

namespace Ui {

// The form "PasteMix": the clipboard's and the destination's gain above the
// OK, Cancel and Help buttons.
class PasteMix
{
public:
  QGridLayout* gridLayout = nullptr;
  QFormLayout* formLayout = nullptr;
  QLabel* m_2000 = nullptr;
  TAudioLevelEditControl* m_mixClipboard = nullptr;
  QLabel* m_2001 = nullptr;
  TAudioLevelEditControl* m_mixDest = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui

// Asks for the two gains of mixing the clipboard into an audio file. It
// opens with the gains given and, after OK, answers the ones chosen (linear).
class TPasteMixDialog : public TDialog, public Ui::PasteMix
{
  Q_OBJECT
public:
  TPasteMixDialog(QWidget* parent, double clipboardGain, double destinationGain);

  double ClipboardGain() const;
  double DestinationGain() const;
};
