#pragma once

#include "foundation/base/objects/CmObject.h"

// A key object and a value object. It holds no references of its own: the
// container that holds the association decides by its ownership mode. One
// read from an archive is the exception: it holds the references of the key
// and value the archive handed out, wherever the archive placed it, and a
// dictionary that reads it takes references of its own.
class CmAssociation : public CmObject
{
  CM_CLASS(CmAssociation, CmObject)

public:
  CmAssociation(CmObject* key = nullptr, CmObject* value = nullptr) : m_key(key), m_value(value) {}
  ~CmAssociation() override;

  // Equality, order and hash are the key's.
  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  std::uint32_t hash(std::uint32_t tableSize) const override;
  // Holds clones of key and value, which the caller then owns.
  CmObject* clone() const override;
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;

  CmObject* key() const { return m_key; }
  CmObject* value() const { return m_value; }
  // Not for an association read from an archive, whose references they would lose.
  void setKey(CmObject* key) { m_key = key; }
  void setValue(CmObject* value) { m_value = value; }

private:
  void releaseReadPair();

  CmObject* m_key;
  CmObject* m_value;
  // Read from an archive: the key's and value's references are ours.
  bool m_holdsReadPair = false;
};
