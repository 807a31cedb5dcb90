#pragma once

#include "platform/zid/TAbstractTabPanel.h"
#include "platform/zid/TAppMainWindow.h"
#include "platform/zid/TDockSystemFactory.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QUuid>

class TActionRegistry;
class TEditArea;
class TAbstractTransportBar;
class TDocument;

// The one main window of the application: the edit area with its file tab
// groups, the docked and floating tool windows and the main action
// registry. Other subsystems reach it through g_mainWorkspace, which is set
// at the start of its constructor and cleared in its destructor.
class TMainWorkspace : public TAppMainWindow
{
  Q_OBJECT
public:
  TMainWorkspace();
  ~TMainWorkspace() override;

  TEditArea* EditArea() const { return m_editArea; }
  TAbstractTransportBar* TransportBar() const { return m_transportBar; }
  // The document type of the focused file (0: none).
  int ActiveDocType() const;
  QSize sizeHint() const override;

  void InitApplicationWindow() override;
  void DoBeforeRestoreLayout() override;
  void DoAfterRestoreLayout() override;
  void InstantiateProjectTabGroups(bool reset);
  void ToggleToolWindow(const TActionRegistry* registry, const QByteArray& name);
  // Loads and applies a compiled-in layout; nothing when it is missing.
  void ApplyFactoryLayout(const char* name);
  void CollectFloatingMeters();
  const QList<QPointer<TAbstractTabPanel>>& FloatingMeters() const { return m_floatingMeters; }

signals:
  void SignalAfterRestoreLayout();

public slots:
  void _RestoredGeneralWindowLayout() override;
  void _UpdatedControlWindowNames() {}
  // Removes the file tab group whose button sent the request, once it has no tab left.
  void _RemoveTabGroup();
  void _ActLayoutDefault(const TActionRegistry* registry);
  void _ActLayoutComplete(const TActionRegistry* registry);
  void _ActLayoutSmallLaptop(const TActionRegistry* registry);
  void _ActLayoutMiniLaptop(const TActionRegistry* registry);
  void _ActLayoutNoToolWindow(const TActionRegistry* registry);
  void _ActShowMarkerControl(const TActionRegistry* registry);
  void _ActShowClipList(const TActionRegistry* registry);
  void _ActShowMontageEffects(const TActionRegistry* registry);
  void _ActShowNotes(const TActionRegistry* registry);
  void _ActShowSampleAttributes(const TActionRegistry* registry);
  void _ActShowFileBrowser(const TActionRegistry* registry);
  void _ActShowMetaData(const TActionRegistry* registry);
  void _ActShowMasterSection(const TActionRegistry* registry);

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  QMap<int, QUuid> m_leadSequences;
  TEditArea* m_editArea = nullptr;
  TDockSystemFactory m_dockFactories;
  TAbstractTransportBar* m_transportBar = nullptr;
  QList<QPointer<TAbstractTabPanel>> m_floatingMeters;
  int m_blinkTimer = 0;
  int m_blinkPhase = 0;
  bool m_focusedOnce = false;
};

extern TMainWorkspace* g_mainWorkspace;
