#pragma once

#include "foundation/base/FUID.h"
#include "foundation/base/FUnknown.h"

#include <cstdint>

// Named groups of default settings, for modules and plug-ins. Every
// operation first gets the group (made when missing); getters answer false
// or null when the key is absent.
class IDefaultPool : public FUnknown
{
public:
  virtual bool setInt(const char* group, const char* key, std::int32_t value) = 0;
  virtual bool getInt(const char* group, const char* key, std::int32_t& value) = 0;
  virtual bool setFloat(const char* group, const char* key, double value) = 0;
  virtual bool getFloat(const char* group, const char* key, double& value) = 0;
  virtual bool setString8(const char* group, const char* key, const char* text) = 0;
  virtual const char* getString8(const char* group, const char* key) = 0;

  static inline const FUID iid{0x14960b00, 0xa15411d5, 0xbecc00a0, 0xc9a636bc};

protected:
  ~IDefaultPool() = default;
};

class IDefaultPool2 : public IDefaultPool
{
public:
  virtual bool setString16(const char* group, const char* key, const char16_t* text) = 0;
  virtual const char16_t* getString16(const char* group, const char* key) = 0;
  virtual bool setString(const char* group, const char* key, const char16_t* text) = 0;
  virtual const char16_t* getString(const char* group, const char* key) = 0;

  static inline const FUID iid{0x6a534e7e, 0xfb5c424c, 0x8fa86035, 0x6caa9c13};

protected:
  ~IDefaultPool2() = default;
};

class IDefaultPool3 : public IDefaultPool2
{
public:
  // Takes over the caller's reference; null removes the key.
  virtual bool setObject(const char* group, const char* key, FUnknown* object) = 0;
  // No reference added.
  virtual FUnknown* getObject(const char* group, const char* key) = 0;

  static inline const FUID iid{0x1464f3b4, 0x08d64a65, 0xafb8066a, 0x898649a4};

protected:
  ~IDefaultPool3() = default;
};

// A pool that is loaded from and saved to an XML settings file.
class IPlugDefaults : public FUnknown
{
public:
  virtual bool load(const char16_t* path, const char* rootName) = 0;
  virtual bool save(const char16_t* path, const char* rootName) = 0;

  static inline const FUID iid{0x29b1d8e3, 0x917342f5, 0xb2d5ed9b, 0x77ab84df};

protected:
  ~IPlugDefaults() = default;
};
