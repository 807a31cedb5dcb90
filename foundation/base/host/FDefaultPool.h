#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/host/FDefaults.h"
#include "foundation/base/host/IDefaultPool.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class FAttributes;

// Named groups of default settings. A group is found by its name (case
// sensitive), made on demand, and thrown away when another version of it is
// asked for. The pool stores itself into an attribute tree and back.
class FDefaultPool : public CmObject, public IDefaultPool3
{
  FOBJECT_CLASS(FDefaultPool, CmObject)

public:
  FDefaultPool();
  FDefaultPool(const FDefaultPool& other);
  ~FDefaultPool() override;

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;
  CmObject* clone() const override { return new FDefaultPool(*this); }

  bool setInt(const char* group, const char* key, std::int32_t value) override;
  bool getInt(const char* group, const char* key, std::int32_t& value) override;
  bool setFloat(const char* group, const char* key, double value) override;
  bool getFloat(const char* group, const char* key, double& value) override;
  bool setString8(const char* group, const char* key, const char* text) override;
  const char* getString8(const char* group, const char* key) override;
  bool setString16(const char* group, const char* key, const char16_t* text) override;
  const char16_t* getString16(const char* group, const char* key) override;
  bool setString(const char* group, const char* key, const char16_t* text) override;
  const char16_t* getString(const char* group, const char* key) override;
  // A new group with a reference for the caller, or null.
  virtual FDefaults* loadGroup(const char* name) { return nullptr; }
  bool setObject(const char* group, const char* key, FUnknown* object) override;
  FUnknown* getObject(const char* group, const char* key) override;

  // Borrowed: valid until the group is dropped (version change, reset,
  // restore or the pool's end).
  FDefaults* getGroup(const char* name, std::int32_t version, bool create);
  // Drops the group and keeps it from being loaded again.
  void resetGroup(const char* name);

  // Objects whose attribute form is stored with the pool, not owned.
  void addAutoSaver(CmObject* object);
  void removeAutoSaver(CmObject* object);
  // The "AutoSavers" section last restored, or null.
  FAttributes* autoSaverAttributes() const { return m_autoSaverAttributes.get(); }

  void setGroupsOff(bool off) { m_groupsOff = off; }
  void setNoLoading(bool off) { m_noLoading = off; }
  std::size_t groupCount() const { return m_groups.size(); }

protected:
  static ResultCode answerPoolInterface(FDefaultPool* pool, const TUID iid, void** object);

private:
  std::unordered_map<std::string, IPtr<FDefaults>> m_groups;
  std::vector<CmObject*> m_autoSavers;
  std::vector<std::string> m_resetNames;
  IPtr<FAttributes> m_autoSaverAttributes;
  bool m_groupsOff = false;
  bool m_noLoading = false;
};

// The one pool of the whole program; it never goes away, so counting does
// nothing. With file loading on, a missing group is read from its own file.
class FGlobalDefaultPool : public FDefaultPool
{
  FOBJECT_CLASS(FGlobalDefaultPool, FDefaultPool)

public:
  static FGlobalDefaultPool& instance();

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  CmObject* clone() const override;
  FDefaults* loadGroup(const char* name) override;

  void setFileLoading(bool on) { m_fileLoading = on; }
  // The file a group is read from: the MD5 digest of its name in upper-case
  // hexadecimal with the extension "xml", in the "Defaults" folder of the
  // application's folder.
  static std::u16string groupFileName(const char* name);

private:
  FGlobalDefaultPool() = default;
  bool m_fileLoading = false;
};

// A pool of its own for each one made, with a settings file face.
class FPlugDefaults : public FDefaultPool, public IPlugDefaults
{
  FOBJECT_CLASS(FPlugDefaults, FDefaultPool)

public:
  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }

  bool load(const char16_t* path, const char* rootName) override;
  bool save(const char16_t* path, const char* rootName) override;
};
