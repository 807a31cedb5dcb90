/*
 * Lists the files that were passed over as plug-ins and lets the user mark some for another try.
 * The constructor fills the list and preselects the files already marked; after the dialog is
 * accepted, the caller fetches the selection with ChosenFiles and stores it itself.
 */
#include "gui/plugins/TIgnoredPluginsDialog.h"

#include "foundation/core/TFileName.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("IgnoredPluginsDialog", text);
}

} // namespace

TIgnoredPluginsDialog::TIgnoredPluginsDialog(QWidget* parent, const QStringList& nonPluginFiles,
                                             const QStringList& retestFiles)
    : TDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("IgnoredPluginsDialog"));
  setWindowTitle(Tr("Ignored Plug-ins"));
  resize(425, 512);
  setSizeGripEnabled(true);
  auto* grid = new QGridLayout(this);
  m_label = new QLabel(
      Tr("You can select one or more files. They will be evaluated again next time $APP_NAME$ is launched."),
      this);
  m_label->setObjectName(QStringLiteral("label"));
  m_label->setWordWrap(true);
  grid->addWidget(m_label, 0, 0);
  m_files = new QListWidget(this);
  m_files->setObjectName(QStringLiteral("m_files"));
  m_files->setWhatsThis(Tr("This lists all plug-ins that were found, but could not be loaded, due to missing "
                           "licenses, 32 bit/64 bit mismatches, etc."));
  m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // In this mode each click toggles one entry without a modifier key, so the preselected ones
  // survive further clicks.
  m_files->setSelectionMode(QAbstractItemView::MultiSelection);
  grid->addWidget(m_files, 1, 0);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(m_buttonBox, 2, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();

  for (const QString& path : nonPluginFiles) {
    // Passing the list as parent inserts the entry at once, which setSelected below relies on: an
    // item outside a list cannot be selected.
    auto* entry = new QListWidgetItem(TFileName(path).GetAsTitleExThenPath(), m_files);
    // The visible text is rearranged for reading, so the full path is kept separately for
    // ChosenFiles.
    entry->setData(Qt::UserRole, path);
    for (const QString& waiting : retestFiles)
      if (waiting.compare(path, Qt::CaseInsensitive) == 0)
        entry->setSelected(true);
  }
}

QStringList TIgnoredPluginsDialog::ChosenFiles() const
{
  QStringList paths;
  for (const QListWidgetItem* entry : m_files->selectedItems())
    paths << entry->data(Qt::UserRole).toString();
  return paths;
}
