#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The plug-in type codes and the bits the queues test in them.
enum EPluginType
{
  kPluginTypeBuiltIn = 1,
  kPluginTypeQueueNode = 2, // the queue's own input and output nodes
  kPluginTypeMasterBuiltIn = 3,
  kPluginTypeReopenedWhenRefused = 4, // re-opened even when it refuses a new format
  kPluginTypeQbx3 = 5,
  kPluginTypeQbx2 = 7,
  kPluginTypeMultiPassOutput = 10, // counted by the job as "type ten"
  kPluginTypeSignalGenerator = 32
};
constexpr int kPluginTypeOfflineBit = 0x8;
constexpr int kPluginTypeDeviceInputBit = 0x10;
constexpr int kPluginTypeSourceBit = 0x20; // supplies the chain's audio itself

// The key under which a plug-in is known: a QBX 3 plug-in by its unique id,
// everything else by "[name in lower case/type(/uid)]".
QByteArray MakePluginKey(const QString& name, int type, const QByteArray& uid);

// The shared identity of a plug-in or built-in processor: name, type code,
// unique id and key. Copies share one immutable record, so copying never
// allocates and a handle can be copied on the audio thread.
class TPluginRef
{
public:
  // The shared empty identity.
  TPluginRef();
  static TPluginRef Create(const QString& name, int type, const QByteArray& uid = QByteArray());
  // A private copy of this identity under another key: a stored key that no
  // longer matches what the name and type compute survives a save.
  TPluginRef WithKey(const QByteArray& key) const;

  const QString& GetName() const { return m_record->name; }
  int GetType() const { return m_record->type; }
  const QByteArray& GetUniqueId() const { return m_record->uid; }
  const QByteArray& GetKey() const { return m_record->key; }
  bool IsEmpty() const { return m_record->key.isEmpty(); }
  bool HasSameKey(const TPluginRef& other) const { return GetKey() == other.GetKey(); }
  // Whether both share one record.
  bool IsSameRecord(const TPluginRef& other) const { return m_record == other.m_record; }

private:
  struct TRecord
  {
    QString name;
    int type = 0;
    QByteArray uid;
    QByteArray key;
  };
  explicit TPluginRef(std::shared_ptr<const TRecord> record) : m_record(std::move(record)) {}

  std::shared_ptr<const TRecord> m_record;
};
