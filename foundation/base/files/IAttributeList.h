#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// A list of named values offered to other modules.
class IAttributeList : public FUnknown
{
public:
  static inline const FUID iid{0xE72A95FB, 0xCBBC460E, 0xB8DEDE53, 0x82F79F25};

protected:
  ~IAttributeList() = default;
};

// The slot order is a binary contract. Names are 8-bit texts.
class IAttributeList2 : public IAttributeList
{
public:
  virtual bool setInt(const char* name, std::int64_t value) = 0;
  virtual std::int64_t getInt(const char* name) = 0;
  virtual bool tryGetInt(const char* name, std::int64_t* value) = 0;
  virtual bool setFloat(const char* name, double value) = 0;
  virtual double getFloat(const char* name) = 0;
  virtual bool tryGetFloat(const char* name, double* value) = 0;
  virtual bool setString(const char* name, const char16_t* text) = 0;
  virtual const char16_t* getString(const char* name) = 0;
  virtual bool contains(const char* name) = 0;
  virtual bool remove(const char* name) = 0;
  virtual bool isEmpty() = 0;
  virtual bool copyTo(IAttributeList2* target) = 0;
  virtual bool setBinary(const char* name, const void* data, std::uint32_t size) = 0;
  virtual bool getBinary(const char* name, const void** data, std::uint32_t* size) = 0;
  virtual const void* getBinaryData(const char* name, std::uint32_t minimumSize) = 0;
  virtual bool setObject(const char* name, FUnknown* object) = 0;
  virtual FUnknown* getObject(const char* name) = 0;

  static inline const FUID iid{0xDA76D0E4, 0x50CA4F1F, 0xB5CF917F, 0xC146583D};

protected:
  ~IAttributeList2() = default;
};
