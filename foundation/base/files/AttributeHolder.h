#pragma once

#include <cstdint>

class CmObject;
class CmOrderedArray;
class FArchive;
class FStringIDAttribute;
class FUnknown;

// The attribute list of messages and default groups: null until the first
// store, then an owning array of named attributes sorted by name (case-
// sensitive); an attribute of an equal name goes after the existing ones
// and lookups answer the first. Caller flags: 1 transient, 2 user flag,
// 8 unshared archive, 4 always add without looking up the name.
class AttributeHolder
{
public:
  static constexpr std::int32_t kAddWithoutLookup = 4;

  AttributeHolder() = default;
  AttributeHolder(const AttributeHolder&) = delete;
  AttributeHolder& operator=(const AttributeHolder&) = delete;
  ~AttributeHolder();

  static FStringIDAttribute* find(const AttributeHolder& holder, const char* name);
  static std::int32_t indexOf(const AttributeHolder& holder, const char* name);
  static bool setInt(AttributeHolder& holder, const char* name, std::int64_t value, std::int32_t flags = 0);
  static bool setFloat(AttributeHolder& holder, const char* name, double value, std::int32_t flags = 0);
  static bool setString8(AttributeHolder& holder, const char* name, const char* text, bool borrow = false,
                         std::int32_t flags = 0);
  static bool setString16(AttributeHolder& holder, const char* name, const char16_t* text,
                          bool borrow = false, std::int32_t flags = 0);
  // Ownership code: 1 owned, 2 shared, other values borrowed. A null object
  // removes an existing attribute of that name.
  static bool setObject(AttributeHolder& holder, const char* name, CmObject* object, std::int32_t ownership,
                        std::int32_t flags = 0);
  static bool setUnknown(AttributeHolder& holder, const char* name, FUnknown* unknown, std::int32_t ownership,
                         std::int32_t flags = 0);
  static bool write(const AttributeHolder& holder, FArchive& archive);
  static bool read(AttributeHolder& holder, FArchive& archive);
  // Makes `destination` a copy of `source`, attributes cloned.
  static void assign(AttributeHolder& destination, const AttributeHolder& source);

  // Removes (and releases) the first attribute of that name.
  bool remove(const char* name);
  bool isEmpty() const;
  std::int32_t count() const;
  FStringIDAttribute* at(std::int32_t index) const;
  CmOrderedArray* array() const { return m_array; }
  CmOrderedArray& makeArray();
  void clear();

private:
  // The attribute to store into: the first of that name, or a new one.
  static FStringIDAttribute* target(AttributeHolder& holder, const char* name, std::int32_t flags);

  CmOrderedArray* m_array = nullptr;
};
