/*
 * Edits a folder path in a line edit, which holds the only copy of the value. SetFolder writes it
 * with native separators, GetFolder reads it back trimmed and normalised, and the browse button
 * goes through both. CheckWarnValid runs its tests in order and may create the folder on the way.
 */
#include "gui/appkit/TFolderNameControl.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/InputDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFolderNameControl::TFolderNameControl(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_edit);
  layout->addWidget(m_browse);
  m_browse->setText(QStringLiteral("..."));
  setFocusProxy(m_edit);
  connect(m_edit, &QLineEdit::textChanged, this, &TFolderNameControl::SignalTextChanged);
  connect(m_browse, &QToolButton::clicked, this, &TFolderNameControl::_Browse);
}

QString TFolderNameControl::GetFolder() const
{
  // Double separators, "." and ".." are resolved and a trailing slash goes: "/data//a/../b/"
  // becomes "/data/b".
  return QDir::cleanPath(QDir::fromNativeSeparators(m_edit->text().trimmed()));
}

void TFolderNameControl::SetFolder(const QString& folder)
{
  m_edit->setText(QDir::toNativeSeparators(folder));
}

bool TFolderNameControl::CheckWarnValid(bool warn) const
{
  const QString folder = GetFolder();
  const auto refuse = [warn](const QString& text) {
    if (warn)
      StopMessage(text);
    return false;
  };
  // A relative path is refused below because it would depend on the program's current directory.
  if (m_edit->text().trimmed().isEmpty())
    return refuse(QCoreApplication::translate("QFile", "Please enter a folder."));
  if (QDir::isRelativePath(folder))
    return refuse(QCoreApplication::translate("QFile", "Please enter the whole path of the folder.%1")
                      .arg(QLatin1String("\n") + folder));
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir())
    return refuse(
        QCoreApplication::translate("QFile", "This is not a folder:%1").arg(QLatin1String("\n") + folder));
  if (!info.exists()) {
    // Without warn a missing folder is refused silently and nothing is created. With warn,
    // answering no is a refusal without a further message.
    if (!warn ||
        !YesNo(QCoreApplication::translate("QFile", "The folder does not exist. Do you want to create "
                                                    "it?%1")
                   .arg(QLatin1String("\n") + folder)))
      return false;
    // Missing parent folders are created too.
    if (!QDir().mkpath(folder))
      return refuse(QCoreApplication::translate("QFile", "The folder could not be created:%1")
                        .arg(QLatin1String("\n") + folder));
  }
  // A new QFileInfo is needed, since the one above may still hold what it read before the folder
  // was made.
  if (!QFileInfo(folder).isWritable())
    return refuse(QCoreApplication::translate("QFile", "You have no permission to write into this folder:%1")
                      .arg(QLatin1String("\n") + folder));
  return true;
}

void TFolderNameControl::_Browse()
{
  const QString folder = AskForFolder(this, QString(), GetFolder());
  // An empty answer leaves the text as it was.
  if (!folder.isEmpty())
    SetFolder(folder);
}
