#pragma once

#include "foundation/base/FUID.h"

#include <cstdint>

class FObject;

// The class record of a class that can be created by name or id, one static
// instance per class, never freed. A record with a create function or a base
// class enters itself into the process-wide ClassFactory when it is built.
class MetaClass
{
public:
  // Answers a new object of the class with one reference.
  using CreateFunction = FObject* (*)();

  // `classId` may be null (then all zero).
  MetaClass(const char* name, CreateFunction create, const TUID classId = nullptr,
            const MetaClass* baseClass = nullptr, std::uint16_t flags = 0);
  // An alias: a second name that creates objects of `source`; archives then
  // store the alias name for `source`.
  MetaClass(MetaClass& source, const char* aliasName);
  MetaClass(const MetaClass&) = delete;
  MetaClass& operator=(const MetaClass&) = delete;

  const char* name() const { return m_name; }
  // The name written for the class in archives.
  const char* storedName() const { return m_storedName; }
  const FUID& classId() const { return m_classId; }
  CreateFunction createFunction() const { return m_create; }
  const MetaClass* baseClass() const { return m_baseClass; }
  std::uint16_t flags() const { return m_flags; }

  // A new object of the class, or null without a create function.
  FObject* create() const { return m_create ? m_create() : nullptr; }

private:
  const char* m_name;
  const char* m_storedName;
  FUID m_classId;
  CreateFunction m_create;
  const MetaClass* m_baseClass;
  std::uint16_t m_flags;
};
