#pragma once

#include "foundation/base/String.h"
#include "foundation/base/files/IAttributes.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>

class AttributeHolder;
class CmArray;
class FStringIDAttribute;

// The tree of named values into which objects store their state and from
// which they restore it; the attribute archives write and read it. Entries
// keep their insertion order; a name finds the first entry of that name
// (case-sensitive). Stores take caller flags: 0 replaces the value of an
// existing entry (or adds one), 4 always appends.
//
// Texts and binary data that callers lend without the copy flag are copied
// all the same when they are stored: a tree regularly outlives the call
// that filled it (it is archived later), and a lent text would dangle once
// its owner changed or freed it.
class FAttributes : public CmObject, public IAttributes2
{
  CM_CLASS(FAttributes, CmObject)

public:
  static constexpr std::int32_t kAlwaysAppend = 4;
  static constexpr const char* kAdditionalAttributes = "Additional Attributes";

  // Placeholders that archive readers leave where an object was written
  // are resolved through this hook, which the XML archive installs.
  using ObjectResolver = CmObject* (*)(CmObject* placeholder);
  static void setObjectResolver(ObjectResolver resolver);

  FAttributes() = default;
  FAttributes(const FAttributes&) = delete;
  ~FAttributes() override;

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return CmObject::addRef(); }
  std::uint32_t release() override { return CmObject::release(); }
  bool storeAttributes(FAttributes& target) override;
  bool restoreAttributes(FAttributes& source) override;
  // The compact binary form of the tree on the archive's stream.
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  // Leaves out entries with the user flag (caller flag 2).
  CmObject* clone() const override;

  // The interface, in the order of this class's own table.
  ResultCode set(const char* name, AttributeVariant* value) override;
  ResultCode get(const char* name, AttributeVariant* value) override;
  ResultCode queue(const char* name, AttributeVariant* value) override;
  ResultCode unqueue(const char* name, AttributeVariant* value) override;
  std::int32_t getQueueSize(const char* name) override;
  ResultCode resetQueue(const char* name) override;
  ResultCode resetAllQueues() override;
  ResultCode setBinaryData(const char* name, const void* data, std::uint32_t size, bool copy) override;
  ResultCode getBinaryData(const char* name, void* data, std::uint32_t count) override;
  std::uint32_t getBinaryDataSize(const char* name) override;
  std::int32_t count() override;
  const char* getName(std::int32_t index) override;

  bool setInt(const char* name, std::int64_t value, std::int32_t flags = 0);
  bool setFloat(const char* name, double value, std::int32_t flags = 0);
  bool setString(const char* name, const String& text, bool copy = true, std::int32_t flags = 0);
  // Null removes the entry of that name.
  bool setText16(const char* name, const char16_t* text, bool copy = true, std::int32_t flags = 0);
  bool setText8(const char* name, const char* text, std::int32_t flags = 0);
  bool setBinary(const char* name, const void* data, std::uint32_t size, bool copy = true);
  // Owned takes over the caller's reference; a null object changes nothing.
  bool setObject(const char* name, CmObject* object, bool owned, std::int32_t flags = 0);
  bool setAttributes(const char* name, FAttributes* tree, bool owned, std::int32_t flags = 0);
  bool remove(const char* name);

  bool getInt(const char* name, std::int64_t& value);
  bool getInt16(const char* name, std::int16_t& value);
  bool getInt32(const char* name, std::int32_t& value);
  bool getUInt16(const char* name, std::uint16_t& value);
  bool getUInt32(const char* name, std::uint32_t& value);
  bool getBool(const char* name, bool& value);
  bool getFloat(const char* name, double& value);
  bool getString(const char* name, String& text);
  const char16_t* getText16(const char* name);
  const void* getBinary(const char* name);
  std::uint32_t getBinarySize(const char* name);
  bool copyBinary(const char* name, void* destination, std::uint32_t count);
  // With one reference added for the caller.
  CmObject* getObject(const char* name, const char* className = nullptr);
  // No reference added.
  FAttributes* getAttributes(const char* name);
  bool storeObject(const char* name, CmObject* object);
  bool restoreObject(const char* name, CmObject* object);

  bool queueInt(const char* name, std::int64_t value);
  bool queueFloat(const char* name, double value);
  bool queueString(const char* name, const char16_t* text, bool copy = true);
  bool queueString8(const char* name, const char* text);
  bool queueObject(const char* name, CmObject* object, bool owned);
  // With one reference added; null at the end, where the cursor restarts.
  CmObject* unqueueObject(const char* name, const char* className = nullptr);
  bool queueAttributes(const char* name, FAttributes* tree);
  // With `detach`, the objects the stored tree refers to are replaced by
  // placeholders holding their own trees, so that the tree no longer
  // depends on them.
  bool queueObjectAttributes(const char* name, CmObject* object, bool detach = false);
  // Makes the tree independent of live objects (see above); false when an
  // object cannot store its attributes.
  bool detach();
  FAttributes* unqueueAttributes(const char* name);
  bool restoreNext(const char* name, CmObject* object);
  std::int32_t queueSize(const char* name);
  bool resetList(const char* name);
  void resetLists();

  bool storeAdditionalAttributes(const AttributeHolder& holder, const char* name = nullptr);
  bool restoreAdditionalAttributes(AttributeHolder& holder, const char* name = nullptr,
                                   bool onlyMissing = false);

  FStringIDAttribute* find(const char* name) const;
  std::int32_t entryCount() const;
  FStringIDAttribute* entryAt(std::int32_t index) const;
  // Appends an entry made elsewhere (archive readers); the tree owns it.
  void appendEntry(FStringIDAttribute* entry);

private:
  CmArray& array();
  FStringIDAttribute* target(const char* name, std::int32_t flags);
  template <class List> List* listFor(const char* name);
  static CmObject* resolve(CmObject* object);
  static bool passes(CmObject* object, const char* className);

  CmArray* m_array = nullptr;
};
