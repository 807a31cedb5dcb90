#pragma once

#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <QByteArray>
#include <QMap>
#include <QVariant>

// The attributes of a message between the two halves of a plug-in, by
// zero-terminated byte-string id; a set replaces the value of that id.
class TQbxAttributeList final : public TQbxUnknown<Qbx::IAttributeList>
{
public:
  TQbxAttributeList() = default;

  ResultCode setInt(AttrID id, std::int64_t value) override;
  // resultFalse and 0 when the id is missing.
  ResultCode getInt(AttrID id, std::int64_t& value) override;
  ResultCode setFloat(AttrID id, double value) override;
  ResultCode getFloat(AttrID id, double& value) override;
  ResultCode setString(AttrID id, const Qbx::TChar* text) override;
  // At most size / 2 units, always terminated; a missing id gives an empty
  // text and resultOk.
  ResultCode getString(AttrID id, Qbx::TChar* text, std::uint32_t size) override;
  ResultCode setBinary(AttrID id, const void* data, std::uint32_t size) override;
  // The bytes stay valid while the attribute stays in the list.
  ResultCode getBinary(AttrID id, const void*& data, std::uint32_t& size) override;

private:
  ~TQbxAttributeList() override = default;

  QMap<QByteArray, QVariant> m_attributes;
};

// A message object that the host makes for a plug-in: an id and attributes.
class TQbxMessage final : public TQbxUnknown<Qbx::IMessage>
{
public:
  TQbxMessage();

  const char* getMessageID() override { return m_id.constData(); }
  void setMessageID(const char* id) override { m_id = QByteArray(id ? id : ""); }
  // Without a reference added.
  Qbx::IAttributeList* getAttributes() override { return m_attributes; }

private:
  ~TQbxMessage() override;

  QByteArray m_id;
  TQbxAttributeList* m_attributes;
};
