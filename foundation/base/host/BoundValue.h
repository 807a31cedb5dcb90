/*
 * Declares the value hierarchy, with nearly all behaviour in the base class and its state packed
 * into one flags word. Callers may change the number through several setters, but these lead to
 * the virtual setValue(int), which is the place to override for other storage. Setters that end in
 * AndPerform, or take perform as true, go on to call the controller. The derived classes supply a
 * number, a range and a default through the virtual getters that the base class code calls.
 */
#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/String.h"
#include "foundation/base/host/IStringRepresentationTarget.h"
#include "foundation/base/host/IValue2.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>

// Small observable values that controls bind to: an on/off value, an
// integer within a range, and an integer with a default. A value tells its
// dependents when it changes (through the update handler's deferred queue
// unless notices are immediate), tells its controller when a change is to
// take effect (perform), brackets interactive edits, and converts itself to
// and from text, or lets a string representation do that. Outside modules
// reach a value through IValue2 and IStringRepresentationTarget.
namespace Binding {

// Keeps its on/off state as a flag bit and has a fixed range of 0 to 1. Derived classes with a
// real number must override getValue and setValue together, since the base versions both work on
// that bit.
class Value : public CmObject, public IValue2, public IStringRepresentationTarget
{
  FOBJECT_CLASS_NAMED(CmObject, "Binding::Value")
  FOBJECT_INTERFACES(CmObject, IValue2, IValue, IParameter, IStringRepresentationTarget)

public:
  enum EFlag : std::uint32_t
  {
    // The low four bits hold a small number, not separate flags: 1 from the base class and 2 from
    // IntValue.
    kKindMask = 0xF,
    // Tells whether m_controller holds a reference. The copy constructor, the destructor and
    // setController all go by it.
    kOwnsController = 0x20,
    kOn = 0x100,
    kEnabled = 0x200,
    kEditing = 0x400,
    // Stored as off rather than on, so that a clear bit means notices are sent.
    kNoticesOff = 0x800,
    kImmediateNotices = 0x1000,
    kEditBrackets = 0x2000,
    kUserFlagA = 0x4000,
    kUserFlagB = 0x8000,
    // Set by setPlugTarget when the plugged object offers the edit handler interface.
    kControllerHandlesEdits = 0x10000,
    kUserFlagC = 0x40000,
    kWrapAround = 0x400000,
    kUserFlagD = 0x1000000,
    kUserFlagE = 0x2000000
  };

  // Change notices.
  static constexpr std::int32_t kValueChanged = 1;
  // Sent from the destructor, so a receiver must not keep or use the pointer afterwards.
  static constexpr std::int32_t kDestroyed = 2;
  static constexpr std::int32_t kEditingChanged = 4;
  static constexpr std::int32_t kUserFlagEChanged = 5;

  Value();
  Value(const Value& other);
  ~Value() override;

  // Each derived class needs its own override; an inherited one would copy just the base part.
  CmObject* clone() const override { return new Value(*this); }
  const MetaClass* metaClass() const override { return &metaClassRecord; }
  void changed(std::int32_t message = kChanged) override;
  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

  virtual void setController(CmObject* controller, std::int32_t tag, bool owned);
  CmObject* getController() const override { return m_controller; }
  void setTag(std::int32_t tag) { m_tag = tag; }
  std::int32_t getTag() const override { return m_tag; }

  virtual void setValue(std::int32_t value);
  void setValue(std::int32_t value, bool perform) override;
  std::int32_t getValue() const override { return (m_flags & kOn) ? 1 : 0; }
  std::int32_t getMin() const override { return 0; }
  // Does nothing, as does setMax, so restoring stored limits leaves an on/off value at 0 to 1.
  void setMin(std::int32_t) override {}
  std::int32_t getMax() const override { return 1; }
  void setMax(std::int32_t) override {}
  std::int32_t constrain(std::int32_t value) const;
  float getNormalized() const override;
  virtual void setNormalized(double normalized);
  void setNormalizedAndPerform(double normalized, bool perform) override;
  void setEnabled(bool enabled) override;
  bool isEnabled() const override { return m_flags & kEnabled; }
  // Affects dependents only. Changes made while notices are off are not announced later.
  void enableNotices(bool on) override { setBits(kNoticesOff, !on); }
  void setImmediateNotices(bool on) { setBits(kImmediateNotices, on); }
  virtual void decrement();
  virtual void increment();
  void takeValueOf(const Value* other);
  void toggle();
  // False means there is no default, and resetToDefault then leaves the value alone.
  virtual bool getDefault(std::int32_t& value) const { return false; }
  virtual bool setDefault(std::int32_t) { return false; }
  void setValueAndPerform(std::int32_t value) override;
  void perform();
  void beginEdit();
  void endEdit(bool commit = true);
  void edit(bool begin) override;
  // With brackets on, toggle and resetToDefault wrap their change in beginEdit and endEdit.
  void setEditBrackets(bool on) { setBits(kEditBrackets, on); }
  bool hasEditBrackets() const { return m_flags & kEditBrackets; }
  void setUserFlagE(bool on);
  bool getUserFlagE() const { return m_flags & kUserFlagE; }
  void setUserFlagB(bool on) { setBits(kUserFlagB, on); }
  bool getUserFlagB() const { return m_flags & kUserFlagB; }
  void setUserFlagC(bool on) { setBits(kUserFlagC, on); }
  bool getUserFlagC() const { return m_flags & kUserFlagC; }
  void setUserFlagD(bool on) { setBits(kUserFlagD, on); }
  bool getUserFlagD() const { return m_flags & kUserFlagD; }
  bool isEditing() const override { return m_flags & kEditing; }
  void setEditing(bool editing);
  bool isWrapping() const { return m_flags & kWrapAround; }
  virtual void setWrapping(bool) {}
  virtual void toString(String& text) const;
  void toStringFixed(char16_t* buffer) const override;
  void textForValue(std::int32_t value, String& text);
  void textForNormalized(double normalized, String& text);
  void toStringLimited(String& text, std::int32_t count) const;
  void fromString(const char16_t* text) override;
  // Keeps the lower four bits of kind, so 18 is stored as 2 and the flags above stay as they are.
  void setKind(std::uint32_t kind) { m_flags = (m_flags & ~kKindMask) | (kind & kKindMask); }
  std::uint32_t getKind() const { return m_flags & kKindMask; }
  bool isInteger() const override { return false; }

  // Plugs an outside object onto the value through a plug target that the
  // value owns; null unplugs.
  void setPlugTarget(IPlugObject* plug, std::int32_t tag) override;

  // Outside modules speak floats; the value keeps integers, so a float is
  // truncated toward zero.
  float getValueFloat() const override { return static_cast<float>(getValue()); }
  double getValueDouble() const { return getValueFloat(); }
  void setValueFloat(float value, bool perform) override
  {
    setValue(static_cast<std::int32_t>(value), perform);
  }
  float getMinFloat() const override { return static_cast<float>(getMin()); }
  float getMaxFloat() const override { return static_cast<float>(getMax()); }
  void setMinFloat(float minimum) override { setMin(static_cast<std::int32_t>(minimum)); }
  void setMaxFloat(float maximum) override { setMax(static_cast<std::int32_t>(maximum)); }
  // Adds a half before the cast, unlike the other float setters: 2.6 becomes a default of 3, while
  // setValueFloat would make it 2.
  void setDefaultFloat(float value) override { setDefault(static_cast<std::int32_t>(value + 0.5f)); }
  bool getDefaultFloat(float& value) const override;

  // At most size - 1 units and a terminator; without a buffer, size gets
  // the length plus 1.
  void getText(char16_t* buffer, std::int32_t* size) const override;
  // Without perform the controller does not hear of the change.
  void setText(const char16_t* text, bool perform) override;
  bool resetToDefault() override;
  // 1 edit brackets, 2 user flag A, 16 wrap around, 32 user flag E.
  bool getFlag(std::int32_t type) const override;
  void setFlag(std::int32_t type, bool on) override;
  std::uint32_t flags() const { return m_flags; }
  // Begin and end of edits go to the controller as messages.
  void setControllerHandlesEdits(bool on) { setBits(kControllerHandlesEdits, on); }

  void setStringRepresentation(IStringRepresentation* representation) override;
  IStringRepresentation* getStringRepresentation() const override { return m_representation.get(); }

  static MetaClass metaClassRecord;

protected:
  // Changes the bits silently; a setter whose change dependents should hear of must call changed
  // itself.
  void setBits(std::uint32_t bits, bool on) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }
  void sendEditMessage(const char* id);

  // Starts as kind 1, enabled and off, with notices on and deferred and no edit brackets.
  std::uint32_t m_flags = kEnabled | 1;
  std::int32_t m_tag = 0;
  // A plain pointer, counted only while kOwnsController is set. Otherwise whoever set it must take
  // it out before the controller goes away.
  CmObject* m_controller = nullptr;
  // Holds its own reference, which copies of the value share by taking another.
  IPtr<IStringRepresentation> m_representation;
};

// Adds a stored number and an adjustable range. Stepping, edits and persistence come from the base
// class and reach these members through the overridden getters and setters.
class IntValue : public Value
{
  FOBJECT_CLASS_NAMED(Value, "Binding::IntValue")

public:
  IntValue() { setKind(2); }
  // The memberwise copy is enough, because the base class copy constructor already takes the extra
  // controller reference.
  IntValue(const IntValue& other) = default;

  CmObject* clone() const override { return new IntValue(*this); }
  const MetaClass* metaClass() const override { return &metaClassRecord; }

  // Declaring this overload hides the base class one with the perform argument, so the using line
  // brings it back.
  void setValue(std::int32_t value) override;
  using Value::setValue;
  std::int32_t getValue() const override { return m_value; }
  std::int32_t getMin() const override { return m_min; }
  void setMin(std::int32_t minimum) override;
  std::int32_t getMax() const override { return m_max; }
  void setMax(std::int32_t maximum) override;
  void setNormalized(double normalized) override;
  // Has no check for the end of the range, unlike the base class: constrain limits or wraps the
  // result. The controller is therefore called even when the value is already at an end.
  void decrement() override { setValueAndPerform(getValue() - 1); }
  void increment() override { setValueAndPerform(getValue() + 1); }
  void setWrapping(bool on) override { setBits(kWrapAround, on); }
  void toString(String& text) const override;
  void fromString(const char16_t* text) override;
  bool isInteger() const override { return true; }

  static MetaClass metaClassRecord;

protected:
  // A new object has the range 0 to 1, so setMax has to come before a larger value: setValue(50)
  // on a fresh object stores 1.
  std::int32_t m_value = 0;
  std::int32_t m_min = 0;
  std::int32_t m_max = 1;
};

// Adds the default that makes resetToDefault work. The kind stays 2, so it does not set this class
// apart from IntValue.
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
  // Stored as given, without a notice or a range check; the range applies when resetToDefault
  // passes it to setValue.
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
