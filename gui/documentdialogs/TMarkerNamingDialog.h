#pragma once
// The "Default Marker Names" dialog: the user picks a marker type and edits
// the name proposed for new markers of that type.
#include "gui/appkit/TDialog.h"
#include "model/document/MarkersUiSettings.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QVBoxLayout;
class TActionRegistry;
class TAudioObject;
class TLineEdit;
class TWave;

namespace Ui {

class MarkerNaming
{
public:
  QComboBox* m_markerType = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QLabel* label = nullptr;
  TLineEdit* m_name = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
};

} // namespace Ui

class TMarkerNamingDialog : public TDialog, public Ui::MarkerNaming
{
  Q_OBJECT
public:
  TMarkerNamingDialog(QWidget* parent, const TDefaultMarkerNames& names, bool isMontage);

  const TDefaultMarkerNames& GetNames() const { return m_names; }

  // Runs the dialog modally over the default names; Ok takes the edited
  // table when it was changed, Cancel changes nothing.
  static void Run(QWidget* parent, const TAudioObject* document);

public slots:
  void _OnMarkerType();
  void _TextChanged(const QString& text);

private:
  int CurrentType() const;

  TDefaultMarkerNames m_names;
};

// The command "ActMarkerNaming" of the marker views: runs the dialog
// over the document (see TActionRegistry; a null registry runs it at once).
void OpenMarkerNaming(QWidget* parent, TWave* document, const TActionRegistry* registry);
