#pragma once

#include "foundation/base/FLock.h"
#include "foundation/base/FObject.h"
#include "foundation/base/MetaClass.h"

#include <array>
#include <vector>

// The class records of one factory in two hash tables: by name (50 buckets,
// the library's string hash) and by class id (20 buckets, the sum of the id's
// four words). Within a bucket records keep their order of registration, so
// the first one registered under a name or id is the one found.
class MetaClasses
{
public:
  static constexpr std::uint32_t kNameBuckets = 50;
  static constexpr std::uint32_t kIdBuckets = 20;

  void add(const MetaClass* record);
  const MetaClass* findByName(const char* name) const;
  const MetaClass* findById(const TUID classId) const;

  static std::uint32_t nameBucket(const char* name);
  static std::uint32_t idBucket(const FUID& classId);

private:
  std::array<std::vector<const MetaClass*>, kNameBuckets> m_byName;
  std::array<std::vector<const MetaClass*>, kIdBuckets> m_byId;
};

// The process-wide factory that creates objects by class name or class id.
// It is made by the first class record that registers, released when the
// singletons are torn down at exit, and never made again after that.
class ClassFactory : public FObject
{
  FOBJECT_CLASS(ClassFactory, FObject)

public:
  static ClassFactory* instance(bool create = true);

  void registerClass(const MetaClass* record);
  const MetaClass* findClass(const char* name);
  const MetaClass* findClassById(const TUID classId);
  // By name; a name that is not registered is read as the 32-hex-digit text
  // of a class id. Null when no record is found or it cannot create.
  FObject* createInstance(const char* name);
  FObject* createInstanceById(const TUID classId);

private:
  ClassFactory() = default;

  // Class records may register from any thread (modules load their own).
  FLock m_lock{"ClassFactory"};
  MetaClasses m_classes;
};
