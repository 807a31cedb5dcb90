#pragma once

#include <QByteArray>
#include <QMainWindow>

#include <memory>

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
  TDockSite* DockSite() const { return m_site; }

  // The widget in the centre of the dock site.
  void SetCenterWidget(QWidget* widget);
  QWidget* CenterWidget() const { return m_center; }

  // The menu whose entries the file history and file commands extend.
  void IdentifyFileMenu(const QByteArray& path) { m_fileMenuPath = path; }
  const QByteArray& FileMenuPath() const { return m_fileMenuPath; }

  const QByteArray& Identifier() const { return m_identifier; }
  void SetIdentifier(const QByteArray& identifier) { m_identifier = identifier; }
  const QString& DisplayName() const { return m_displayName; }
  void SetDisplayName(const QString& name) { m_displayName = name; }

private:
  std::unique_ptr<TActionRegistry> m_registry;
  TDockSite* m_site;
  QWidget* m_center = nullptr;
  QByteArray m_fileMenuPath;
  QByteArray m_identifier;
  QString m_displayName;
};
