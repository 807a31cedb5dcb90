#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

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

// The group a plug-in type is shown under in plug-in menus, and the category
// the registry gives a plug-in that names none; empty for the types that
// have none.
QString GetPluginTypeGroupName(int type);

// The record that every handle of one identity shares. Its fields are not
// changed while more than one handle holds it (TPluginRef::Detach first).
struct TPluginIdentity
{
  std::atomic<qint32> refCount{0};
  QByteArray key;
  QString name;
  qint32 type = 0;
  QByteArray uid;
};

// The process-wide empty identity (empty key, name and uid, type 0). It holds
// one reference of its own for the whole run, so it is never freed, and a
// handle made while static objects are torn down still finds it.
TPluginIdentity* GetEmptyPluginIdentity();

// The shared identity of a plug-in or built-in processor: name, type code,
// unique id and key. Copies share one record whose count changes
// atomically, so copying never allocates and a handle can be copied and
// dropped on any thread (the audio thread included).
class TPluginRef
{
public:
  TPluginRef() { InitEmpty(); }
  TPluginRef(const TPluginRef& other) { InitCopy(other); }
  TPluginRef& operator=(const TPluginRef& other)
  {
    Assign(other);
    return *this;
  }
  ~TPluginRef() { Release(); }

  static TPluginRef Create(const QString& name, int type, const QByteArray& uid = QByteArray());
  // Fills a record in place from a name and a type, without a unique id; the
  // count is left at 0 for the caller to add its reference.
  static void InitIdentity(TPluginIdentity& record, const QString& name, int type);
  // A new record with copies of the source's fields and a count of 0.
  static TPluginIdentity* CopyIdentity(const TPluginIdentity& source);

  // Points this handle at the empty identity (a constructor's step).
  void InitEmpty();
  // Shares the other handle's identity (a constructor's step).
  void InitCopy(const TPluginRef& other);
  // Shares the other handle's identity and drops this one's; nothing happens
  // when both share one record already.
  void Assign(const TPluginRef& other);
  // Gives this handle a private copy of its identity.
  void Detach();
  // A private copy of this identity under another key: a stored key that no
  // longer matches what the name and type compute survives a save.
  TPluginRef WithKey(const QByteArray& key) const;

  const QString& GetName() const { return m_identity->name; }
  int GetType() const { return m_identity->type; }
  const QByteArray& GetUniqueId() const { return m_identity->uid; }
  const QByteArray& GetKey() const { return m_identity->key; }
  bool IsEmpty() const { return m_identity->key.isEmpty(); }
  bool HasSameKey(const TPluginRef& other) const { return GetKey() == other.GetKey(); }
  // Whether both share one record.
  bool IsSameRecord(const TPluginRef& other) const { return m_identity == other.m_identity; }
  // How many handles share this identity (the empty one counts its own).
  int ShareCount() const { return m_identity->refCount.load(); }

private:
  // Takes a new record and adds the first reference to it.
  explicit TPluginRef(TPluginIdentity* record);
  void Release();

  TPluginIdentity* m_identity = nullptr;
};
