#pragma once
// The texts the name and folder fields of a render host remember, kept in a
// dialog configuration (a tagged stream "DialogConfig" in the settings
// root's "Dialogs" folder): one list of texts per field, under the field's
// object name. Hosts save it whenever they hide; a missing file leaves the
// fields as they are.
#include <QList>
#include <QString>

class QLineEdit;
class TTaggedInputStream;
class TTaggedOutputStream;

void WriteControlSettings(const QList<QLineEdit*>& fields, TTaggedOutputStream& stream);
void RestoreControlSettings(const QList<QLineEdit*>& fields, TTaggedInputStream& stream);

// The file of the dialog configuration of that name.
QString GetWinConfigFileName(const QString& name);
void SaveRememberedFields(const QList<QLineEdit*>& fields, const QString& name);
void LoadRememberedFields(const QList<QLineEdit*>& fields, const QString& name);
