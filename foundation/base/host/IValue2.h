#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

namespace Binding {
class IPlugObject;
}

// The interfaces through which other modules reach a bound value. The two
// older ones add no operation of their own; a value answers all three ids
// with its IValue2 view, so a module built against either still finds it.
class IParameter : public FUnknown
{
public:
  static inline const FUID iid{0xA009BE6E, 0xDD754DCA, 0xB927D8C8, 0x4A9E5AB5};

protected:
  ~IParameter() = default;
};

class IValue : public IParameter
{
public:
  static inline const FUID iid{0x2E61B9C2, 0xAB2F47C9, 0x9CFB458B, 0xDB6E4E1F};

protected:
  ~IValue() = default;
};

// The slot order below is a binary contract with outside modules.
class IValue2 : public IValue
{
public:
  // At most 127 units and a terminator in a buffer of 128.
  virtual void toStringFixed(char16_t* buffer) const = 0;
  virtual void fromString(const char16_t* text) = 0;
  virtual std::int32_t getValue() const = 0;
  virtual void setValueAndPerform(std::int32_t value) = 0;
  virtual std::int32_t getMin() const = 0;
  virtual std::int32_t getMax() const = 0;
  virtual void setPlugTarget(Binding::IPlugObject* plug, std::int32_t tag) = 0;
  virtual bool isInteger() const = 0;
  virtual std::int32_t getTag() const = 0;
  virtual void enableNotices(bool on) = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isEnabled() const = 0;
  // Begins an edit, or ends and commits it.
  virtual void edit(bool begin) = 0;
  virtual bool isEditing() const = 0;
  virtual void getText(char16_t* buffer, std::int32_t* size) const = 0;
  virtual void setText(const char16_t* text, bool perform) = 0;
  virtual void setValue(std::int32_t value, bool perform) = 0;
  virtual void setMin(std::int32_t minimum) = 0;
  virtual void setMax(std::int32_t maximum) = 0;
  virtual float getValueFloat() const = 0;
  virtual void setValueFloat(float value, bool perform) = 0;
  virtual float getMinFloat() const = 0;
  virtual float getMaxFloat() const = 0;
  virtual void setMinFloat(float minimum) = 0;
  virtual void setMaxFloat(float maximum) = 0;
  virtual float getNormalized() const = 0;
  virtual void setNormalizedAndPerform(double normalized, bool perform) = 0;
  virtual FUnknown* getController() const = 0;
  virtual bool resetToDefault() = 0;
  virtual void setDefaultFloat(float value) = 0;
  virtual bool getDefaultFloat(float& value) const = 0;
  virtual bool getFlag(std::int32_t type) const = 0;
  virtual void setFlag(std::int32_t type, bool on) = 0;

  static inline const FUID iid{0xF9EAE1EF, 0x63734416, 0x856041B3, 0x8BF8BB15};

protected:
  ~IValue2() = default;
};
