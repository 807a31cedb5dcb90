#pragma once

#include "gui/appkit/TDialog.h"

#include <QSharedPointer>

class QDialogButtonBox;
class QLabel;
class QToolButton;
class TContextualVariableSet;
class TLineEdit;
class TTimeEditControl;

// "Create Marker": names a marker dropped during a recording and sets it
// back by an offset before the moment of the command. The name may be the
// default name of the marker's type ("autoMarkerName" of "RecordUi"
// remembers that choice for the whole process). OK takes the name, the
// offset and the naming choice; Cancel drops nothing.
class TConfirmMarkerDialog : public TDialog
{
  Q_OBJECT
public:
  TConfirmMarkerDialog(QWidget* parent, const QString& name, int type, int offsetMs,
                       QSharedPointer<TContextualVariableSet> context);

  QString Name() const { return m_nameValue; }
  int OffsetMs() const { return m_offsetMs; }
  int Type() const { return m_type; }

  TTimeEditControl* m_delay = nullptr;
  QToolButton* m_autoNaming = nullptr;
  TLineEdit* m_name = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

public slots:
  void _AutoNaming(bool on);

protected:
  void SaveData() override;

private:
  void SetUpForm();

  QSharedPointer<TContextualVariableSet> m_context;
  QString m_nameValue;
  int m_offsetMs;
  int m_type;
};
