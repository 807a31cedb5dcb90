#pragma once

#include "foundation/base/FUID.h"
#include "foundation/base/String.h"
#include "foundation/base/objects/CmObject.h"

#include <string>
#include <vector>

class FModule;
class FNPath;
namespace Qbx {
struct ClassInfoUnicode;
}

// One creatable class of the component catalogue, filed under its category
// and ordered by name.
class FComponentDescription : public CmObject
{
  FOBJECT_CLASS(FComponentDescription, CmObject)
public:
  // Makes an instance for a description without a plug-in behind it.
  using CreateFunction = FUnknown* (*)(FUnknown* context, FComponentDescription* description,
                                       std::int32_t argument);

  FComponentDescription() = default;
  FComponentDescription(const FComponentDescription& other);
  CmObject* clone() const override { return new FComponentDescription(*this); }
  // By category, then by name; exact comparison.
  std::int32_t compare(const CmObject* other) const override;

  virtual const char16_t* getName() const;
  virtual void setName(const char* name);
  virtual const char* getCategory() const { return m_category.c_str(); }
  virtual const FUID& getClassId() const { return m_classId; }
  virtual std::int32_t getMaxInstances() const { return m_maxInstances; }
  virtual String getVendor() const;
  virtual String getUrl() const;
  virtual String getEmail() const;
  virtual String getLocationName() const;
  virtual String getLocationPath() const;
  // A new instance with one reference, or null.
  virtual FUnknown* create(FUnknown* context);
  virtual FUnknown* createWithFlag(bool wrap) { return create(nullptr); }

  // The name as 8-bit (UTF-8) text.
  const char* name8() const { return m_name8.c_str(); }
  void setLocation(const String& location) { m_location = location; }
  const String& location() const { return m_location; }
  bool isAvailable() const { return m_available; }
  void setAvailable(bool available) { m_available = available; }
  void setCreateFunction(CreateFunction create) { m_create = create; }
  void setCategory(const char* category) { m_category = category ? category : ""; }
  void setClassId(const FUID& id) { m_classId = id; }

protected:
  void setName16(const char16_t* name);

  std::uint32_t m_classFlags = 0;
  std::string m_subCategories;
  String m_version;
  String m_sdkVersion;
  String m_location;
  CreateFunction m_create = nullptr;
  std::int32_t m_maxInstances = 0;
  std::u16string m_name;
  std::string m_name8;
  std::string m_category;
  FUID m_classId;
  bool m_available = true;
};

// A class of a plug-in module. Instances made wrapped keep the module in
// use while they live; instances made unwrapped count a use until they are
// handed back through releaseInstance.
class FPluginComponent : public FComponentDescription
{
  FOBJECT_CLASS(FPluginComponent, FComponentDescription)
public:
  // `module` is not referenced: the manager keeps it.
  FPluginComponent(FModule* module, const Qbx::ClassInfoUnicode& info, FNPath* path = nullptr);
  FPluginComponent(const FPluginComponent& other);
  ~FPluginComponent() override;
  CmObject* clone() const override { return new FPluginComponent(*this); }

  String getVendor() const override { return m_vendor; }
  String getUrl() const override { return m_url; }
  String getEmail() const override { return m_email; }
  String getLocationName() const override;
  String getLocationPath() const override;
  FUnknown* create(FUnknown* context) override;
  FUnknown* createWithFlag(bool wrap) override;

  FModule* module() const { return m_module; }
  // True when `instance` was made unwrapped here; then it is released
  // once and the module's use dropped.
  bool releaseInstance(FUnknown* instance);

private:
  FUnknown* createRaw();

  FModule* m_module;
  FNPath* m_path = nullptr;
  String m_vendor, m_url, m_email;
  std::vector<FUnknown*> m_instances;
};
