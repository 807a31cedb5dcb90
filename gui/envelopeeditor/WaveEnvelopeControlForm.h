#pragma once

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <vector>

class TVerticalRulerControl;
class TWaveEnvelopeScene;

namespace Ui {

// The form of the envelope editor: a row of command buttons with the
// information text, and below it one framed panel with the vertical ruler
// beside the scene.
class WaveEnvelopeControl
{
public:
  QGridLayout* gridLayout = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QToolButton* m_undo = nullptr;
  QToolButton* m_redo = nullptr;
  QFrame* line = nullptr;
  QToolButton* m_deselectPoints = nullptr;
  QToolButton* m_deleteSelectedPoints = nullptr;
  QToolButton* m_resetSelectedPoints = nullptr;
  QToolButton* m_resetWholeEnvelope = nullptr;
  QFrame* line_2 = nullptr;
  QToolButton* m_flipVertically = nullptr;
  QToolButton* m_flipHorizontally = nullptr;
  QFrame* line_3 = nullptr;
  QToolButton* m_smoothEnvelope = nullptr;
  QFrame* line_4 = nullptr;
  QLabel* m_infoText = nullptr;
  QFrame* frame = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  TVerticalRulerControl* m_verticalRuler = nullptr;
  TWaveEnvelopeScene* m_envelopeScene = nullptr;

  void setupUi(QWidget* widget);
  void retranslateUi(QWidget* widget);

  // The nine command buttons, in the order of the row.
  std::vector<QToolButton*> Buttons() const;
};

} // namespace Ui
