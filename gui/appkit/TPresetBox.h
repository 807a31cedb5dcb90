#pragma once

#include "framework/appkit/TAbstractPreset.h"

#include <QIcon>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class TMenu;

// The preset selector of a dialog: the preset's title (marked when the
// preset differs from what was loaded or saved) and a menu to save, save
// under a new name and load user and factory presets. Factory entries are
// numbered from 100000 in the menu-item property "_zid_MenuItemId".
class TPresetBox : public QWidget
{
  Q_OBJECT
  // Forms set the menu button's icon through this property too.
  Q_PROPERTY(QIcon RightIcon READ RightIcon WRITE SetRightIcon)
public:
  static constexpr int kFirstFactoryItemId = 100000;
  static constexpr int kFirstUserItemId = 1;

  explicit TPresetBox(QWidget* parent = nullptr);
  ~TPresetBox() override;

  // Binds the box to the preset (which must outlive the box); the main
  // preset of a dialog marks the dialog's title too.
  void Init(QWidget* dialog, TAbstractPreset& preset, bool mainPreset);
  void InitEx(QWidget* host, TAbstractPreset& preset) { Init(host, preset, false); }

  // Loads a preset file into the bound preset, with the signals of a menu choice.
  bool LoadPresetAndSignal(const QString& fileName, int context = 0);
  // Saves under the linked name, or asks for a name when there is none or asNew is set.
  bool Save(bool asNew);
  // Refreshes the title and its changed mark.
  void UpdateTitleHL();
  // After the bound preset was emptied or renamed by its host.
  void ResetTitleFromPreset() { UpdateTitleHL(); }
  bool IsModified() const;
  QString TitleText() const;
  // The title as the box shows it now.
  QString ShownTitle() const;

  // The presets the menu lists: user presets, then factory presets, each sorted.
  QStringList UserPresetFiles() const;
  QStringList FactoryPresetFiles() const;
  // Builds the box's menu (the caller owns it).
  TMenu* BuildMenu();

  // The Edit entry at the top of the menu runs the callback, which answers
  // whether it changed the preset; an empty text gives "Edit...".
  void SetEditCallback(std::function<bool()> callback, const QString& text = QString(),
                       const QIcon& icon = QIcon());
  bool Edit();
  // A reason not empty shows the Edit entry disabled, with the reason as its
  // text, and Edit does nothing: for an editor the program does not offer.
  void SetEditUnavailable(const QString& reason) { m_editUnavailable = reason; }
  const QString& EditUnavailableReason() const { return m_editUnavailable; }
  // A title shown in place of the preset's own (empty: the preset's).
  void SetTitle(const QString& title);
  // Shows no title until the next SetTitle or UpdateTitleHL (a box that
  // stands for nothing).
  void ClearTitle();
  // A passive icon left of the title, by its name among the program's
  // icons ("label 16"); an empty name hides it.
  void SetLeftIcon(const QString& iconName);
  const QString& LeftIconName() const { return m_leftIconName; }
  // The icon of the menu button at the right; an empty icon shows the
  // button's text instead.
  void SetRightIcon(const QIcon& icon);
  QIcon RightIcon() const;
  // The folder whose presets the menu lists and where new ones are saved
  // (empty: the preset kind's user folder).
  void ResetPath(const QString& folder);
  QString PresetFolder() const;
  // The preset file the menu marks as the current one.
  void ActivePreset(const QString& fileName) { m_activeFile = fileName; }
  const QString& ActivePresetFile() const { return m_activeFile; }
  // Sets the preset to its defaults, as if a preset had been loaded. Offered
  // in the menu unless the property "CanRestoreFactorySettings" is false.
  void RestoreDefaults();

  // The preset that saving and loading use, asked for each time (for a host
  // whose preset in use changes); it replaces the one bound by Init.
  void SetCallback_ActivePreset(std::function<TAbstractPreset*(const QString&)> callback);
  TAbstractPreset* Preset() const;

  // Asks the user for a preset name; tests replace it. Empty: cancelled.
  void SetNameRequest(std::function<QString()> request) { m_nameRequest = std::move(request); }

public slots:
  // Opens the box's menu below its button.
  void _ShowPopup() { ShowMenu(); }

signals:
  void SignalAboutToLoadPreset(TAbstractPreset::EType type, int context, const QString& fileName,
                               bool* cancel);
  void SignalLoadedPreset(TAbstractPreset::EType type, int context);
  void SignalCancelledLoadPreset(TAbstractPreset::EType type, int context);
  void SignalSavedPreset();
  // The edit command changed the bound preset.
  void SignalEditedPreset();
  void SignalStartMenuOpportunity(TMenu* menu, bool* addPresetEntries);
  // The title the box shows changed (ShownTitle).
  void SignalUpdatedTitle();

private:
  void TakeSnapshot();
  void ShowMenu();

  TAbstractPreset* m_preset = nullptr;
  std::function<TAbstractPreset*(const QString&)> m_activePreset;
  std::unique_ptr<TAbstractPreset> m_snapshot;
  const TAbstractPreset* m_snapshotOf = nullptr;
  QWidget* m_dialog = nullptr;
  bool m_mainPreset = false;
  QLabel* m_title = nullptr;
  QLabel* m_leftIcon = nullptr;
  QString m_leftIconName;
  QToolButton* m_menuButton = nullptr;
  std::function<QString()> m_nameRequest;
  std::function<bool()> m_editCallback;
  QString m_editText;
  QIcon m_editIcon;
  QString m_editUnavailable;
  QString m_fixedTitle;
  QString m_folder;
  QString m_activeFile;
};
