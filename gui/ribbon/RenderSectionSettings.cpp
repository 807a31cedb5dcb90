// The Render section's widget settings, kept in the dialog configuration
// "RenderRibbon": the texts its name and folder fields remember.
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TFileTitleControl.h"
#include "framework/appkit/TFolderNameControl.h"
#include "framework/appkit/TRibbonSection.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/ribbon/RenderSection.h"

#include <QFileInfo>

namespace {

// The fields whose remembered texts are kept, by their names.
QList<QLineEdit*> RememberingFields(TRibbonSection& section)
{
  QList<QLineEdit*> fields;
  if (auto* title = section.findChild<TFileTitleControl*>(QStringLiteral("FileTitle")))
    fields << title;
  if (auto* folder = section.findChild<TFolderNameControl*>(QStringLiteral("FolderControl"))) {
    folder->LineEdit()->setObjectName(QStringLiteral("FolderControl"));
    fields << folder->LineEdit();
  }
  return fields;
}

} // namespace

QString RenderRibbonSettingsFile()
{
  return TAutoSetting::GetSettingsRoot() + QStringLiteral("/Dialogs/RenderRibbon.dat");
}

void WriteRenderRibbonSettings(TRibbonSection& section, TTaggedOutputStream& stream)
{
  for (QLineEdit* field : RememberingFields(section))
    stream.SetValue(RememberedTexts(*field), field->objectName().toLatin1().constData());
}

void RestoreRenderRibbonSettings(TRibbonSection& section, TTaggedInputStream& stream)
{
  for (QLineEdit* field : RememberingFields(section))
    SetRememberedTexts(*field, stream.GetValue(QStringList(), field->objectName().toLatin1().constData()));
}

void SaveRenderRibbonSettings(TRibbonSection& section)
{
  if (!TAutoSetting::CanWriteSettings())
    return;
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("DialogConfig"));
  WriteRenderRibbonSettings(section, stream);
  (void)stream.SaveAs(TFileName(RenderRibbonSettingsFile()));
}

void LoadRenderRibbonSettings(TRibbonSection& section)
{
  const QString file = RenderRibbonSettingsFile();
  if (!QFileInfo::exists(file))
    return;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(file));
  RestoreRenderRibbonSettings(section, stream);
}
