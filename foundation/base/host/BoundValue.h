#pragma once

#include "foundation/base/String.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>

// Small observable values that controls bind to: an on/off value, an
// integer within a range, and an integer with a default. A value tells its
// dependents when it changes (through the update handler's deferred queue
// unless notices are immediate), tells its controller when a change is to
// take effect (perform), brackets interactive edits, and converts itself to
// and from text.
namespace Binding {

class Value : public CmObject
{
  FOBJECT_CLASS_NAMED(CmObject, "Binding::Value")

public:
  enum EFlag : std::uint32_t
  {
    kKindMask = 0xF,
    kOwnsController = 0x20,
    kOn = 0x100,
    kEnabled = 0x200,
    kEditing = 0x400,
    kNoticesOff = 0x800,
    kImmediateNotices = 0x1000,
    kEditBrackets = 0x2000,
    kUserFlagA = 0x4000,
    kUserFlagB = 0x8000,
    kControllerHandlesEdits = 0x10000,
    kUserFlagC = 0x40000,
    kWrapAround = 0x400000,
    kUserFlagD = 0x1000000,
    kUserFlagE = 0x2000000
  };

  // Change notices.
  static constexpr std::int32_t kValueChanged = 1;
  static constexpr std::int32_t kDestroyed = 2;
  static constexpr std::int32_t kEditingChanged = 4;
  static constexpr std::int32_t kUserFlagEChanged = 5;

  Value();
  Value(const Value& other);
  ~Value() override;

  CmObject* clone() const override { return new Value(*this); }
  const MetaClass* metaClass() const override { return &metaClassRecord; }
  void changed(std::int32_t message = kChanged) override;
  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

  virtual void setController(CmObject* controller, std::int32_t tag, bool owned);
  CmObject* getController() const { return m_controller; }
  void setTag(std::int32_t tag) { m_tag = tag; }
  std::int32_t getTag() const { return m_tag; }

  virtual void setValue(std::int32_t value);
  virtual std::int32_t getValue() const { return (m_flags & kOn) ? 1 : 0; }
  virtual std::int32_t getMin() const { return 0; }
  virtual void setMin(std::int32_t) {}
  virtual std::int32_t getMax() const { return 1; }
  virtual void setMax(std::int32_t) {}
  std::int32_t constrain(std::int32_t value) const;
  float getNormalized() const;
  virtual void setNormalized(double normalized);
  void setEnabled(bool enabled);
  bool isEnabled() const { return m_flags & kEnabled; }
  void enableNotices(bool on) { setBits(kNoticesOff, !on); }
  void setImmediateNotices(bool on) { setBits(kImmediateNotices, on); }
  virtual void decrement();
  virtual void increment();
  void takeValueOf(const Value* other);
  void toggle();
  virtual bool getDefault(std::int32_t& value) const { return false; }
  virtual bool setDefault(std::int32_t) { return false; }
  void setValueAndPerform(std::int32_t value);
  void perform();
  void beginEdit();
  void endEdit(bool commit = true);
  void setEditBrackets(bool on) { setBits(kEditBrackets, on); }
  bool hasEditBrackets() const { return m_flags & kEditBrackets; }
  void setUserFlag(std::uint32_t flag, bool on);
  bool getUserFlag(std::uint32_t flag) const { return m_flags & flag; }
  bool isEditing() const { return m_flags & kEditing; }
  void setEditing(bool editing);
  bool isWrapping() const { return m_flags & kWrapAround; }
  virtual void setWrapping(bool) {}
  virtual void toString(String& text) const;
  void textForValue(std::int32_t value, String& text);
  void textForNormalized(double normalized, String& text);
  void toStringLimited(String& text, std::int32_t count) const;
  virtual void fromString(const char16_t* text);
  void setKind(std::uint32_t kind) { m_flags = (m_flags & ~kKindMask) | (kind & kKindMask); }
  std::uint32_t getKind() const { return m_flags & kKindMask; }
  virtual bool isInteger() const { return false; }

  // At most size - 1 units and a terminator; without a buffer, size gets
  // the length plus 1.
  void getText(char16_t* buffer, std::int32_t* size) const;
  // Without perform the controller does not hear of the change.
  void setText(const char16_t* text, bool perform);
  bool resetToDefault();
  // 1 edit brackets, 2 user flag A, 16 wrap around, 32 user flag E.
  bool getFlag(std::int32_t type) const;
  void setFlag(std::int32_t type, bool on);
  std::uint32_t flags() const { return m_flags; }
  // Begin and end of edits go to the controller as messages.
  void setControllerHandlesEdits(bool on) { setBits(kControllerHandlesEdits, on); }

  static MetaClass metaClassRecord;

protected:
  void setBits(std::uint32_t bits, bool on) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }
  void sendEditMessage(const char* id);

  std::uint32_t m_flags = kEnabled | 1;
  std::int32_t m_tag = 0;
  CmObject* m_controller = nullptr;
};

class IntValue : public Value
{
  FOBJECT_CLASS_NAMED(Value, "Binding::IntValue")

public:
  IntValue() { setKind(2); }
  IntValue(const IntValue& other) = default;

  CmObject* clone() const override { return new IntValue(*this); }
  const MetaClass* metaClass() const override { return &metaClassRecord; }

  void setValue(std::int32_t value) override;
  std::int32_t getValue() const override { return m_value; }
  std::int32_t getMin() const override { return m_min; }
  void setMin(std::int32_t minimum) override;
  std::int32_t getMax() const override { return m_max; }
  void setMax(std::int32_t maximum) override;
  void setNormalized(double normalized) override;
  void decrement() override { setValueAndPerform(getValue() - 1); }
  void increment() override { setValueAndPerform(getValue() + 1); }
  void setWrapping(bool on) override { setBits(kWrapAround, on); }
  void toString(String& text) const override;
  void fromString(const char16_t* text) override;
  bool isInteger() const override { return true; }

  static MetaClass metaClassRecord;

protected:
  std::int32_t m_value = 0;
  std::int32_t m_min = 0;
  std::int32_t m_max = 1;
};

class IntDefValue : public IntValue
{
  FOBJECT_CLASS_NAMED(IntValue, "Binding::IntDefValue")

public:
  IntDefValue() = default;
  IntDefValue(const IntDefValue& other) = default;

  CmObject* clone() const override { return new IntDefValue(*this); }
  const MetaClass* metaClass() const override { return &metaClassRecord; }
  bool getDefault(std::int32_t& value) const override
  {
    value = m_default;
    return true;
  }
  bool setDefault(std::int32_t value) override
  {
    m_default = value;
    return true;
  }

  static MetaClass metaClassRecord;

private:
  std::int32_t m_default = 0;
};

} // namespace Binding
