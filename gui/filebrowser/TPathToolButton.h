#pragma once

#include <QStringList>
#include <QToolButton>

class QFileSystemModel;
class QMenu;

// A tool button with a drop-down menu of folders: a file browser's "Back"
// button lists its history (the current folder in bold), its "Parent
// Directory" button the current folder and those above it. The menu is made
// afresh each time it opens, from the paths it then holds.
class TPathToolButton : public QToolButton
{
  Q_OBJECT
  Q_PROPERTY(QStringList m_paths READ Paths WRITE SetPaths)
  Q_PROPERTY(bool m_useHighlighting MEMBER m_useHighlighting)
  Q_PROPERTY(int m_highlightingIndex MEMBER m_highlightingIndex)
public:
  // The browser must be the parent: its file-system model gives the icons.
  // Entries of the computer path get the computer icon.
  TPathToolButton(QWidget* browser, const QString& computerPath);

  const QStringList& Paths() const { return m_paths; }
  void SetPaths(const QStringList& paths);
  int HighlightingIndex() const { return m_highlightingIndex; }
  void SetHighlightingIndex(int index) { m_highlightingIndex = index; }
  void SetUseHighlighting(bool on) { m_useHighlighting = on; }
  QMenu* PathMenu() const { return m_menu; }

signals:
  void SignalOpenPath(QString path);
  void SignalIndexChanged(int index);

public slots:
  void _BeforeShowMenu();
  void _Triggered();

private:
  QFileSystemModel* BrowserModel() const;

  QString m_computerPath;
  QStringList m_paths;
  QMenu* m_menu;
  int m_highlightingIndex = -1;
  bool m_useHighlighting = false;
};
