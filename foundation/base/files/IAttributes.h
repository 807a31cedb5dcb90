#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// The value record of the tree interface: a type word and a value word.
struct AttributeVariant
{
  enum Type : std::uint16_t
  {
    kInteger = 0x0001,
    kFloat = 0x0002,
    kString8 = 0x0004,
    kObject = 0x0008,
    kOwned = 0x0010, // the record owns the value: texts are freed, objects released
    kString16 = 0x0020
  };

  AttributeVariant() = default;
  AttributeVariant(const AttributeVariant&) = delete;
  AttributeVariant& operator=(const AttributeVariant&) = delete;
  ~AttributeVariant() { clear(); }

  std::uint16_t kind() const { return type & ~kOwned; }
  // Frees what an owned record holds; the record becomes empty.
  void clear();

  std::uint16_t type = 0;
  union {
    std::int64_t integer;
    double number;
    const char* text8;
    const char16_t* text16;
    FUnknown* object;
  };
};

// A tree of named values as other modules see it. The slot order is a
// binary contract; it differs from the order of the tree class's own table.
class IAttributes : public FUnknown
{
public:
  virtual ResultCode set(const char* name, AttributeVariant* value) = 0;
  virtual ResultCode queue(const char* name, AttributeVariant* value) = 0;
  virtual ResultCode setBinaryData(const char* name, const void* data, std::uint32_t size, bool copy) = 0;
  virtual ResultCode get(const char* name, AttributeVariant* value) = 0;
  virtual ResultCode unqueue(const char* name, AttributeVariant* value) = 0;
  virtual std::int32_t getQueueSize(const char* name) = 0;
  virtual ResultCode resetQueue(const char* name) = 0;
  virtual ResultCode resetAllQueues() = 0;
  virtual ResultCode getBinaryData(const char* name, void* data, std::uint32_t count) = 0;
  virtual std::uint32_t getBinaryDataSize(const char* name) = 0;

  static inline const FUID iid{0xFA1E32F9, 0xCA6D46F5, 0xA982F956, 0xB1191B58};

protected:
  ~IAttributes() = default;
};

class IAttributes2 : public IAttributes
{
public:
  virtual std::int32_t count() = 0;
  // The entry's name, null for a bad index.
  virtual const char* getName(std::int32_t index) = 0;

  static inline const FUID iid{0x1382126A, 0xFECA4871, 0x97D52A45, 0xB042AE99};

protected:
  ~IAttributes2() = default;
};
