#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class TActionRegistry;

// One signal action map of a registry: connected to the sender's signal, it
// re-asks its commands of the registry each time the signal comes.
class TActionMapRelay : public QObject
{
  Q_OBJECT
public:
  TActionMapRelay(TActionRegistry* registry, QObject* sender, const QByteArray& signal,
                  const QList<QByteArray>& keys);

  const QObject* Sender() const { return m_sender; }
  const QByteArray& Signal() const { return m_signal; }
  const QList<QByteArray>& Keys() const { return m_keys; }
  bool IsConnected() const { return bool(m_connection); }

public slots:
  void _Update();

private:
  TActionRegistry* m_registry;
  QPointer<QObject> m_sender;
  QByteArray m_signal;
  QList<QByteArray> m_keys;
  QMetaObject::Connection m_connection;
};
