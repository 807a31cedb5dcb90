// The Render section's widget settings, kept in the dialog configuration
// "RenderRibbon": the texts its name and folder fields remember.
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/render/RememberedFieldSettings.h"
#include "gui/ribbon/RenderSection.h"

namespace {

const char kRenderRibbon[] = "RenderRibbon";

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
  return GetWinConfigFileName(QString::fromLatin1(kRenderRibbon));
}

void WriteRenderRibbonSettings(TRibbonSection& section, TTaggedOutputStream& stream)
{
  WriteControlSettings(RememberingFields(section), stream);
}

void RestoreRenderRibbonSettings(TRibbonSection& section, TTaggedInputStream& stream)
{
  RestoreControlSettings(RememberingFields(section), stream);
}

void SaveRenderRibbonSettings(TRibbonSection& section)
{
  SaveRememberedFields(RememberingFields(section), QString::fromLatin1(kRenderRibbon));
}

void LoadRenderRibbonSettings(TRibbonSection& section)
{
  LoadRememberedFields(RememberingFields(section), QString::fromLatin1(kRenderRibbon));
}
