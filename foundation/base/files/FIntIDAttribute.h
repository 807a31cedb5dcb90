/*
 * Holds one unsigned 32-bit number as an attribute value; clone() goes through the copy
 * constructor, so a copy carries the same number, and outside callers read it with id() but have
 * no setter for it.
 */
#pragma once

#include "foundation/base/files/FAttributeValue.h"

// A numbered attribute value; ids order as unsigned 32-bit numbers.
class FIntIDAttribute : public FAttributeValue
{
  CM_CLASS(FIntIDAttribute, FAttributeValue)

public:
  explicit FIntIDAttribute(std::uint32_t id = 0) : m_id(id) {}
  FIntIDAttribute(const FIntIDAttribute& other) : FAttributeValue(other), m_id(other.m_id) {}

  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  CmObject* clone() const override { return new FIntIDAttribute(*this); }

  std::uint32_t id() const { return m_id; }

private:
  std::uint32_t m_id;
};
