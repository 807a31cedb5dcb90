/*
 * Combines a line edit and a browse button into one file-name field. One of the two set-up methods
 * stores the filters, path key, default folder and direction, and Browse later builds a file
 * selector from them. Typing and browsing both end in SignalFileNameChanged, while SetFileName
 * stays silent.
 */
#include "gui/widgets/TFileNameControl.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TFileSelector.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFileNameControl::TFileNameControl(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("m_fileName"));
  m_edit->setClearButtonEnabled(true);
  m_browse = new QToolButton(this);
  m_browse->setObjectName(QStringLiteral("m_browse"));
  m_browse->setText(QStringLiteral("..."));
  m_browse->setToolTip(tr("Choose the file"));
  layout->addWidget(m_edit, 1);
  layout->addWidget(m_browse);
  // QLineEdit emits textEdited for the user's edits but not for setText, which is what keeps
  // SetFileName silent. The signal carries the text as typed, while GetFileName trims it.
  connect(m_edit, &QLineEdit::textEdited, this, &TFileNameControl::SignalFileNameChanged);
  connect(m_browse, &QToolButton::clicked, this, [this] { Browse(); });
}

void TFileNameControl::SetupForOpening(const TFileNameFilterSet& filters, const QString& pathKey,
                                       const QString& defaultFolder)
{
  m_filters = filters;
  m_pathKey = pathKey;
  m_defaultFolder = defaultFolder;
  m_forSaving = false;
}

void TFileNameControl::SetupForSaving(const TFileNameFilterSet& filters, const QString& pathKey,
                                      const QString& defaultFolder)
{
  SetupForOpening(filters, pathKey, defaultFolder);
  // Must follow the call above, which sets the flag to false.
  m_forSaving = true;
}

QString TFileNameControl::GetFileName() const
{
  return m_edit->text().trimmed();
}

void TFileNameControl::SetFileName(const QString& name)
{
  m_edit->setText(QDir::toNativeSeparators(name));
}

bool TFileNameControl::Browse()
{
  TFileSelector selector(m_forSaving ? TFileSelector::kSave : TFileSelector::kOpen);
  selector.SetFilters(m_filters);
  selector.SetPathKey(m_pathKey);
  // A folder's name ending in a separator makes the selection start inside it.
  if (!GetFileName().isEmpty())
    selector.SetStartName(TFileName(GetFileName()));
  else if (TAppSettings::GetRegisteredPath(m_pathKey).isEmpty() && !m_defaultFolder.isEmpty())
    selector.SetStartName(TFileName(TAppSettings::WithSlash(m_defaultFolder)));
  // A cancelled or empty selection leaves the shown name as it was and emits nothing.
  if (!selector.Select() || selector.GetFileName().IsEmpty())
    return false;
  SetFileName(selector.GetFileName().qString());
  // Emitted by hand because the setText inside SetFileName does not trigger textEdited.
  emit SignalFileNameChanged(GetFileName());
  return true;
}
