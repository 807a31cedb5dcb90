// The Render section's widget settings, kept in the dialog configuration
// "RenderRibbon": the texts its name and folder fields remember.
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/render/RememberedFieldSettings.h"
#include "gui/ribbon/TRenderSection.h"

namespace {

const char kRenderRibbon[] = "RenderRibbon";

// The fields whose remembered texts are kept, by their names.
QList<QLineEdit*> RememberingFields(TRenderSection& section)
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

QString TRenderSection::ConfigFileName()
{
  return GetWinConfigFileName(QString::fromLatin1(kRenderRibbon));
}

void TRenderSection::WriteControlSettings(TTaggedOutputStream& stream)
{
  ::WriteControlSettings(RememberingFields(*this), stream);
}

void TRenderSection::RestoreControlSettings(TTaggedInputStream& stream)
{
  ::RestoreControlSettings(RememberingFields(*this), stream);
}

void TRenderSection::SaveControlSettings()
{
  SaveRememberedFields(RememberingFields(*this), QString::fromLatin1(kRenderRibbon));
}

void TRenderSection::LoadControlSettings()
{
  LoadRememberedFields(RememberingFields(*this), QString::fromLatin1(kRenderRibbon));
}
