#pragma once

#include <QByteArray>
#include <QMainWindow>

#include <memory>

class QTabBar;
class QVariant;
class TAction;
class TActionRegistry;
class TDockSite;

// The base of the program's main windows: a QMainWindow with its own
// action registry and a dock site as its central part; the window's centre
// widget (the edit area) sits in the dock site's dock space.
class TMainWindow : public QMainWindow
{
  Q_OBJECT
public:
  TMainWindow(QWidget* parent, const QString& title, const QString& registryName, int registryFlags,
              Qt::WindowFlags flags);
  ~TMainWindow() override;

  TActionRegistry* GetActionRegistry() const { return m_registry.get(); }
  // The object that executes a command of this window's registry; null
  // leaves it to the receivers mapped in the registry.
  virtual QObject* GetCommandTarget(const TAction& action, const QVariant& data) const { return nullptr; }
  // Steps back or forth in the active view's zoom and scroll history; a
  // registry asks for the state only (TActionRegistry::IsExecuteContext).
  virtual void UndoViewChange(const TActionRegistry* registry) {}
  virtual void RedoViewChange(const TActionRegistry* registry) {}
  // The tab bar the next-tab and previous-tab commands step through: the
  // one of the tab group that holds the keyboard focus; null when none does.
  virtual QTabBar* ActivePrevNextTabBar() const;
  TDockSite* DockSite() const { return m_site; }

  // The widget in the centre of the dock site.
  void SetCenterWidget(QWidget* widget);
  QWidget* CenterWidget() const { return m_center; }

  // The menu whose entries the file history and file commands extend.
  void IdentifyFileMenu(const QByteArray& path) { m_fileMenuPath = path; }
  const QByteArray& FileMenuPath() const { return m_fileMenuPath; }

  // The title the window was made with; the window may add to it.
  const QString& BaseTitle() const { return m_baseTitle; }
  const QByteArray& Identifier() const { return m_identifier; }
  void SetIdentifier(const QByteArray& identifier) { m_identifier = identifier; }
  const QString& DisplayName() const { return m_displayName; }
  void SetDisplayName(const QString& name) { m_displayName = name; }

private:
  std::unique_ptr<TActionRegistry> m_registry;
  TDockSite* m_site;
  QWidget* m_center = nullptr;
  QByteArray m_fileMenuPath;
  QString m_baseTitle;
  QByteArray m_identifier;
  QString m_displayName;
};
