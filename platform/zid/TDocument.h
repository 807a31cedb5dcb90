#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include "platform/zid/TView.h"
#include <QString>

#include <functional>

class TActionRegistry;
class TDocFactory;

// A document: its file name, changed state, views, users and a 16-byte id
// (the RFC 4122 bytes of a new UUID) by which the document manager finds it.
// Saving never replaces a file in place: the document writes a temporary
// file beside the target, the old file is moved to a backup name, the new
// one takes its place, and only then is the backup removed; each step is
// undone when a later one fails, so a failed save keeps the original.
class TDocument : public QObject
{
  Q_OBJECT
public:
  explicit TDocument(TDocFactory* factory, QObject* parent = nullptr);
  ~TDocument() override;

  const QByteArray& Id() const { return m_id; }
  TDocFactory* Factory() const { return m_factory; }
  QString DocTypeName() const;
  int DocType() const;

  const QString& GetFileName() const { return m_fileName; }
  void SetFileName(const QString& fileName);
  // A document that was never saved has no file name of the user's.
  bool HasUserFileName() const { return !m_fileName.isEmpty(); }
  bool IsNewFileName() const { return m_fileName.isEmpty(); }
  QString GetPath() const;
  virtual QString GetTitle() const;
  virtual QString GetInfo() const { return GetTitle(); }

  bool IsChanged() const { return m_changed; }
  void SetChangedStatus(bool changed);

  // Views.
  void AddView(TView* view);
  void RemoveView(TView* view);
  QList<TView*> Views() const;
  // Hands an update hint to every view.
  void NotifyViews(int hint, QObject* object = nullptr);
  void UpdateViewTitles();
  void DeleteViews();
  // Makes the first view the active one; false without views.
  bool ActivateAnyView();

  // Users: a document with limited life deletes itself when its last user leaves.
  void AddUserOfMe() { ++m_users; }
  void RemoveUserOfMe();
  int UserCount() const { return m_users; }
  void SetHasLimitedLife(bool limited) { m_limitedLife = limited; }
  bool HasLimitedLife() const { return m_limitedLife; }
  // Asks the document manager to delete the document once the current event is done.
  void DeleteSelf();

  // Opening and saving. OpenFile reads the file; WriteDocumentFile writes
  // the document's bytes to the (temporary) file given.
  virtual bool OpenFile(const QString& fileName);
  virtual bool CanSaveWithName(const QString& fileName) const;
  bool SaveWithName(const QString& fileName);
  bool SaveUnderCurrentNameElseSelect();
  virtual bool RevertToSaved();
  virtual bool CanCloseDocument() { return true; }

  void SetIsMounted(bool mounted) { m_mounted = mounted; }
  bool IsMounted() const { return m_mounted; }

  virtual void ConnectActions(TActionRegistry& registry) {}
  virtual void DisconnectActions(TActionRegistry& registry) {}

  // Selects a file name to save under; the default asks no one and answers
  // nothing. The application's file selector installs itself here.
  static void SetSaveNameSelector(std::function<QString(TDocument*)> selector);

signals:
  void SignalDataChanged();
  void SignalSaved();
  void SignalChangedStatus(bool changed);
  void SignalFileNameChanged(QString fileName);

public slots:
  void _SetChangedStatus(bool changed) { SetChangedStatus(changed); }

protected:
  virtual bool WriteDocumentFile(const QString& fileName) { return false; }
  virtual void UpdateAfterSuccesfulSaving(const QString& fileName);

private:
  QByteArray m_id;
  TDocFactory* m_factory;
  QString m_fileName;
  bool m_changed = false;
  bool m_limitedLife = false;
  bool m_mounted = false;
  int m_users = 0;
  QList<QPointer<TView>> m_views;
};
