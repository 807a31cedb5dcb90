#pragma once
// The "Create Marker" tool window: the user picks a type and a name and
// creates markers at the current position of the active audio document one
// after another. After a start marker it can switch itself to the matching
// end type, so that a range is marked with two clicks.
#include "gui/appkit/TDialog.h"
#include "model/audio/AudioTypes.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TLineEdit;

namespace Ui {

class MarkerCreationDialog
{
public:
  QLabel* label = nullptr;
  TLineEdit* m_name = nullptr;
  QToolButton* m_autoNaming = nullptr;
  QLabel* m_labRegionType = nullptr;
  QComboBox* m_markerType = nullptr;
  QCheckBox* m_toggleStartEnd = nullptr;
  QFrame* m_thxk0 = nullptr;
  QPushButton* pushButton = nullptr;
  QPushButton* m_create = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
};

} // namespace Ui

class TMarkerCreationDialog : public TDialog, public Ui::MarkerCreationDialog
{
  Q_OBJECT
public:
  explicit TMarkerCreationDialog(QWidget* parent);

  // The position of the next marker: the playback position when the window
  // was opened during playback, until the first marker used it; -1 for the
  // document's own context position.
  frame_t GetExplicitPosition() const { return m_explicitPosition; }

public slots:
  void _OnMarkerType();
  void _Create();
  void _AutoNaming(bool on);

protected:
  // Closing with "Create and close" creates a last marker; every close
  // remembers the window's choices.
  void done(int result) override;

private:
  int CurrentType() const;
  void SelectType(int type);

  QWidget* m_parent;
  frame_t m_explicitPosition = -1;
};

// While a creation window below the parent is visible it creates a marker
// at once; otherwise one is shown (made when there is none) and activated.
void FindMarkerCreationDialog(QWidget* parent);
TMarkerCreationDialog* ShowMarkerCreationDialog(QWidget* parent, const QString& name);
