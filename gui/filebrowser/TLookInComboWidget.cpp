/*
 * Lists the recent folders afresh each time a path is set and puts that path on top when it is not
 * among them. Picks from the list and Return in the line edit leave through the same signal, so a
 * listener handles both alike. The file-system model may be null: there is then no folder
 * completion, and no icons come from a model.
 */
#include "gui/filebrowser/TLookInComboWidget.h"

#include "framework/appkit/RecentFolders.h"
#include "gui/filebrowser/TFileBrowserCompleter.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QStyle>

TLookInComboWidget::TLookInComboWidget(QWidget* browser, QFileSystemModel* model)
    : QComboBox(browser), m_model(model)
{
  setDuplicatesEnabled(false);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMinimumWidth(150);
  setMaxVisibleItems(40);
  connect(this, &QComboBox::textActivated, this, &TLookInComboWidget::SignalLookInActivated);
  connect(lineEdit(), &QLineEdit::returnPressed, this,
          [this] { emit SignalLookInActivated(lineEdit()->text()); });
  if (model) {
    auto* completer = new TFileBrowserCompleter(model, this);
    completer->setMaxVisibleItems(40);
    lineEdit()->setCompleter(completer);
  }
}

void TLookInComboWidget::SetPath(const QString& path)
{
  // Starting from an empty list drops a path that an earlier call inserted and that is not a
  // recent folder.
  clear();
  AddRecentFolders();
  int row = findText(path, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0) {
    const bool computer = m_model && path == m_model->myComputer().toString();
    const QIcon icon = computer  ? style()->standardIcon(QStyle::SP_ComputerIcon)
                       : m_model ? m_model->fileIcon(m_model->index(path))
                                 : QIcon();
    insertItem(0, icon, path);
    row = 0;
  }
  setCurrentIndex(row);
}

void TLookInComboWidget::AddRecentFolders()
{
  for (QString folder : RecentFolders()) {
    // Recent folders may hold backslashes; with slashes they can match the path that SetPath looks
    // for.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QIcon icon = m_model ? m_model->fileIcon(m_model->index(folder)) : QIcon();
    // A folder that is gone is listed greyed.
    if (icon.isNull())
      icon = QIcon(style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16, QIcon::Disabled));
    addItem(icon, folder);
  }
}
