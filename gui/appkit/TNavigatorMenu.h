#pragma once

#include "framework/appkit/TGroupSpec.h"

#include <QAction>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QActionGroup;
class QIcon;
class QToolButton;
class QVBoxLayout;

// The left column of a backstage page: folders, each of which opens into
// checkable children, plain actions and separators. Only one folder is open
// at a time; opening it asks its builder for the children, and the child
// that was chosen last in a folder is remembered by the folder's id, so the
// folder comes back on it. Folder and action entries are keyed by byte
// array ids; children by a variant id (an int on every page).
class TNavigatorMenu : public QWidget
{
  Q_OBJECT
public:
  using TFolderBuilder = std::function<void(const QByteArray& folderId)>;

  explicit TNavigatorMenu(QWidget* parent = nullptr);
  ~TNavigatorMenu() override;

  // A folder entry: its builder runs each time the folder is opened.
  QAction* AddStableFolder(const QByteArray& id, const QIcon& icon, const QString& text,
                           const TGroupSpec& look, TFolderBuilder builder);
  QAction* AddStableAction(const QByteArray& id, const QIcon& icon, const QString& text,
                           const TGroupSpec& look);
  void AddSeparator();
  QAction* StableAction(const QByteArray& id) const;
  int NumFolderActions() const;

  // A child entry, not yet placed; AddChildActions puts it under its folder.
  QAction* CreateActionAndButton(const QVariant& id, const QIcon& icon, const QString& text, bool checkable,
                                 const TGroupSpec& look);
  // Replaces the children of the folder by these (the navigator owns them).
  void AddChildActions(const QByteArray& folderId, const QList<QAction*>& children, bool animate);
  QList<QAction*> ChildActions() const { return m_children; }
  QAction* ChildAction(const QVariant& id) const;
  void EnableChildAction(const QVariant& id, bool enable);

  QAction* ActiveFolderAction() const { return m_activeFolder; }
  QByteArray ActiveFolderId() const;
  QAction* ActiveChildAction() const;

  // Opens the folder (closing the one that was open) and builds its children.
  bool TriggerFolderAction(const QByteArray& id, bool animate);
  // Triggers a checkable child of the open folder: the one with the id, or
  // for an invalid id the folder's remembered child, else its first enabled
  // checkable child. False when no child could be triggered.
  bool TriggerCheckableChildAction(const QVariant& id);
  bool TriggerParentAndChild(const QByteArray& folderId, const QVariant& childId);
  // Remembers the child of the open folder.
  void StoreLastChildId(const QVariant& id);
  QMap<QByteArray, QVariant>& Memory() { return m_memory; }
  const QMap<QByteArray, QVariant>& Memory() const { return m_memory; }

  void UpdateMenuWidth(bool force = false);

private:
  QToolButton* AddButton(QAction* action, const TGroupSpec& look, int indent);
  void RemoveChildren();
  // Marks the folder whose children are shown as their heading.
  void UpdateFolderLooks();

  QVBoxLayout* m_layout;
  QList<QAction*> m_stable;
  QMap<QAction*, TFolderBuilder> m_builders;
  QPointer<QAction> m_activeFolder;
  QList<QAction*> m_children;
  QList<QToolButton*> m_childButtons;
  QActionGroup* m_folderGroup;
  QActionGroup* m_childGroup = nullptr;
  QMap<QByteArray, QVariant> m_memory;
};
