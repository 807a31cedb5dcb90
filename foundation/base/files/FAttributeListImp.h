#pragma once

#include "foundation/base/files/AttributeHolder.h"
#include "foundation/base/files/IAttributeList.h"
#include "foundation/base/objects/CmObject.h"

// An attribute list as an object for other modules: it works on an
// attribute holder, its own or one it borrows.
class FAttributeListImp : public CmObject, public IAttributeList2
{
  CM_CLASS(FAttributeListImp, CmObject)

public:
  // Owns a holder of its own.
  FAttributeListImp();
  // Works on `holder`, which must outlive the list.
  explicit FAttributeListImp(AttributeHolder& holder);
  ~FAttributeListImp() override;

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }

  bool setInt(const char* name, std::int64_t value) override;
  std::int64_t getInt(const char* name) override;
  bool tryGetInt(const char* name, std::int64_t* value) override;
  bool setFloat(const char* name, double value) override;
  double getFloat(const char* name) override;
  bool tryGetFloat(const char* name, double* value) override;
  bool setString(const char* name, const char16_t* text) override;
  const char16_t* getString(const char* name) override;
  bool contains(const char* name) override;
  bool remove(const char* name) override;
  bool isEmpty() override;
  // Copies the integer, float and text attributes; the result means nothing.
  bool copyTo(IAttributeList2* target) override;
  bool setBinary(const char* name, const void* data, std::uint32_t size) override;
  bool getBinary(const char* name, const void** data, std::uint32_t* size) override;
  const void* getBinaryData(const char* name, std::uint32_t minimumSize) override;
  bool setObject(const char* name, FUnknown* object) override;
  FUnknown* getObject(const char* name) override;

  AttributeHolder& holder() { return *m_holder; }

private:
  AttributeHolder* m_holder;
  bool m_ownsHolder;
};
