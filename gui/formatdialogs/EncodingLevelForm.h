#pragma once
// The forms of the codec level dialogs: a vertical slider between a text for
// its top end and one for its bottom end, a caption below, and OK/Cancel.
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

// The layout the FLAC and WavPack forms share.
class EncodingLevelForm
{
public:
  QGridLayout* gridLayout = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QLabel* label_2 = nullptr;
  QWidget* widget = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QSlider* m_encodingLevel = nullptr;
  QSpacerItem* horizontalSpacer_2 = nullptr;
  QLabel* label = nullptr;
  QSpacerItem* verticalSpacer = nullptr;
  QLabel* label_3 = nullptr;
  QSpacerItem* horizontalSpacer_3 = nullptr;
  QSpacerItem* horizontalSpacer_4 = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

protected:
  void Build(QDialog* dialog, const char* objectName, QSize size, int maximum);
  // Texts in the form's translation context.
  void SetTexts(QDialog* dialog, const char* context, const char* title, const char* top, const char* bottom,
                const char* caption);
};

class FlacEncodingDialog : public EncodingLevelForm
{
public:
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class WavPackEncodingDialog : public EncodingLevelForm
{
public:
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
