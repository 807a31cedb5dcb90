#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QActionGroup;
class TActionRegistry;
class TMenu;
class TTransportBar;
class TTransportConfig;
class Ui_TransportBar;

// The drop-down menus of the transport bar's buttons and their entries: it
// builds them once the bar's form exists, shows the options' state in their
// checks, and hides the montage-only entries while no montage is active.
// The entries act through the bar's own operations; the bar owns it.
class TTransportBarMenus : public QObject
{
  Q_OBJECT
public:
  TTransportBarMenus(TTransportBar& bar, Ui_TransportBar& form, TActionRegistry* registry);

  // The auto-replay toggles, which the anchor and range menus share.
  void SetUpAutoReplayActions();
  // The menus of the play, stop, play-from, play-until and play-range buttons.
  void SetUpButtonMenus();
  // The navigation, loop, pre-roll and post-roll menus.
  void SetUpOptionMenus();

  // The entries a document kind offers (auto solo needs tracks, clip
  // navigation a montage).
  void ShowDocType(bool wave, bool montage);
  void ShowOptions(const TTransportConfig& options);
  // Checks the entry of a roll length; an index no entry stands for leaves them.
  void ShowRollLength(bool preRoll, int index);
  void ShowLoopCount(int count);
  void ShowNavigation(int kind);
  void ShowCycle(bool cycle);
  bool AutoReplayChecked() const;
  bool AutoSoloChecked() const;
  void ShowCursorBackAutomated(bool on);

  TMenu* NavigationMenu() const { return m_navigationMenu; }
  TMenu* LoopMenu() const { return m_loopMenu; }
  TMenu* PreRollMenu() const { return m_preRollMenu; }
  TMenu* PostRollMenu() const { return m_postRollMenu; }
  TMenu* PlayRangeMenu() const { return m_playRangeMenu; }
  TMenu* PlayFromAnchorMenu() const { return m_playFromMenu; }
  TMenu* PlayUntilAnchorMenu() const { return m_playUntilMenu; }
  TMenu* StopMenu() const { return m_stopMenu; }
  TMenu* LeadSequenceMenu() const { return m_leadSequenceMenu; }

private:
  void SetUpLeadSequenceMenu();
  void SetUpStopMenu();
  void SetUpPlayAnchorMenus();
  void SetUpPlayRangeMenu();
  void SetUpNavigationMenu();
  void SetUpLoopMenu();
  void SetUpPreRollMenu();
  void SetUpPostRollMenu();
  // The "Use for" entries and the length group of a roll menu.
  struct TRollMenuTexts
  {
    QString useHelp;    // %1: the command
    QString lengthHelp; // %1: the length
    QString lengths[3];
  };
  struct TRollSlots
  {
    void (TTransportBar::*uses[3])(bool); // play range, play from, play to
    void (TTransportBar::*setLength)(int);
  };
  void BuildRollEntries(TMenu* menu, const TRollMenuTexts& texts, QAction* uses[3], QAction* lengths[3],
                        const TRollSlots& rollSlots);
  TMenu* NewMenu(const QString& caption);
  QAction* NewEntry(TMenu* menu, const QString& text, const QString& help, bool checkable = false);
  QAction* RegistryEntry(TMenu* menu, const char* command, bool hideIcon = false);
  void PrepareNavigationMenu();
  void PreparePlayMenu(TMenu* menu, const QList<QAction*>& montageOnly);
  bool HasActiveMontage() const;

  TTransportBar& m_bar;
  Ui_TransportBar& m_form;
  QPointer<TActionRegistry> m_registry;

  QAction* m_autoReplayAction = nullptr;
  QAction* m_autoSoloAction = nullptr;
  TMenu* m_navigationMenu = nullptr;
  QList<QAction*> m_navigationEntries; // in the order of kNavigationKinds
  QAction* m_cycleAction = nullptr;
  TMenu* m_loopMenu = nullptr;
  QList<QAction*> m_loopEntries; // continuously, twice, 3, 4, 5 times
  TMenu* m_preRollMenu = nullptr;
  QAction* m_preRollUse[3] = {}; // play range, play from, play to
  QAction* m_preRollLength[3] = {};
  TMenu* m_postRollMenu = nullptr;
  QAction* m_postRollUse[3] = {};
  QAction* m_postRollLength[3] = {};
  QAction* m_editRollTimesAction = nullptr;
  TMenu* m_playRangeMenu = nullptr;
  QList<QAction*> m_montageRangeEntries;
  TMenu* m_playFromMenu = nullptr;
  TMenu* m_playUntilMenu = nullptr;
  QList<QAction*> m_montageAnchorEntries;
  QActionGroup* m_anchorGroup = nullptr;
  TMenu* m_stopMenu = nullptr;
  QAction* m_afterAutomatedAction = nullptr;
  TMenu* m_leadSequenceMenu = nullptr;
};
