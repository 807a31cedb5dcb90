#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

// A message of the bundle: an id and named attributes, kept as dynamic
// properties of a QObject. Counted: deleted when the last reference goes.
// Every object attribute holds a reference, released when the attribute is
// replaced or the message is destroyed.
class TMessage2 final : public Vantorell::Quilo::TCounted<Vantorell::Quilo::IMessage2>
{
public:
  TMessage2();
  ~TMessage2() override;

  bool idEquals(const char* id) override;
  const char* getId() override { return m_id.constData(); }
  void setId(const char* id) override { m_id = id; }
  ResultCode setInt(const char* name, std::int64_t value) override;
  ResultCode getInt(const char* name, std::int64_t* value) override;
  ResultCode setFloat(const char* name, double value) override;
  ResultCode getFloat(const char* name, double* value) override;
  ResultCode setText8(const char* name, const char* text) override;
  const char* getText8(const char* name) override;
  ResultCode setObject(const char* name, FUnknown* object) override;
  FUnknown* getObject(const char* name) override;
  ResultCode setText16(const char* name, const char16_t* text) override;
  const char16_t* getText16(const char* name) override;

  // How many messages exist (tests watch for leaks).
  static int LiveCount();

private:
  struct TObjectAttribute
  {
    QByteArray name;
    FUnknown* object;
  };

  QByteArray m_id;
  QObject m_attributes;
  std::vector<TObjectAttribute> m_objects;
  QByteArray m_lastText8;
  QString m_lastText16;
};
