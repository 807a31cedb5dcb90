/*
 * Moves the remembered texts of line edits to and from a tagged stream, and keeps that stream in
 * one file per dialog name. Saving and loading share the path helper, the binary mode and the
 * object names as keys, so a renamed field no longer finds its stored texts.
 */
#include "gui/render/RememberedFieldSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/render/RenderControlHelpers.h"

#include <QFileInfo>
#include <QLineEdit>

void WriteControlSettings(const QList<QLineEdit*>& fields, TTaggedOutputStream& stream)
{
  for (QLineEdit* field : fields)
    stream.SetValue(RememberedTexts(*field), field->objectName().toLatin1().constData());
}

void RestoreControlSettings(const QList<QLineEdit*>& fields, TTaggedInputStream& stream)
{
  // A field without an entry in the stream is given the empty default list.
  for (QLineEdit* field : fields)
    SetRememberedTexts(*field, stream.GetValue(QStringList(), field->objectName().toLatin1().constData()));
}

QString GetWinConfigFileName(const QString& name)
{
  // The name "Render" gives "Dialogs/Render.dat" under the settings root.
  return TAutoSetting::GetSettingsRoot() + QStringLiteral("/Dialogs/") + name + QStringLiteral(".dat");
}

void SaveRememberedFields(const QList<QLineEdit*>& fields, const QString& name)
{
  if (!TAutoSetting::CanWriteSettings())
    return;
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("DialogConfig"));
  WriteControlSettings(fields, stream);
  // Remembered fields are a convenience: without the file the fields start empty next time.
  (void)stream.SaveAs(TFileName(GetWinConfigFileName(name)));
}

void LoadRememberedFields(const QList<QLineEdit*>& fields, const QString& name)
{
  const QString file = GetWinConfigFileName(name);
  // Returning here keeps a missing file from handing empty lists to the fields.
  if (!QFileInfo::exists(file))
    return;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(file));
  RestoreControlSettings(fields, stream);
}
