/*
 * Carries out the change, edit and text handling of the bound values. A new value passes through
 * the virtual setValue, which stores it and calls changed if it differs; perform is a separate
 * step that calls the controller directly. The base class algorithms read value and range through
 * virtual getters, so the integer classes inherit stepping, edits and persistence and replace
 * little more than storage and text. The static records at the top let the classes be created by
 * name or by class id.
 */
#include "foundation/base/host/BoundValue.h"

#include "foundation/base/IPtr.h"
#include "foundation/base/IUpdateHandler.h"
#include "foundation/base/StringObject.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/host/PlugTarget.h"
#include "foundation/base/host/TranslatableText.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Both directions use these texts: toString writes them and fromString compares with the
// translated "On", so the two must change together.
TranslatableText s_on{u"On"};
TranslatableText s_off{u"Off"};

// Modules ask the class factory for a plain value and for an integer value
// with a default by these ids.
const FUID kValueClassId{0xD2D767F5, 0xA3B74B44, 0x8A83FD04, 0xC1B48900};
const FUID kIntDefValueClassId{0x037B1E33, 0xF3644539, 0x92F209B8, 0x2602C80B};

// The id records below receive references to these buffers, which therefore need static storage.
// The lambdas fill them just before the record constructors run.
TUID s_valueClassId;
TUID s_intDefValueClassId;

} // namespace

namespace Binding {

MetaClass Value::metaClassRecord(
    "UValue", [] { return static_cast<FObject*>(new Value); }, nullptr, &CmObject::metaClassRecord);
MetaClass IntValue::metaClassRecord(
    "UIntValue", [] { return static_cast<FObject*>(new IntValue); }, nullptr, &Value::metaClassRecord);
MetaClass IntDefValue::metaClassRecord(
    "UIntDefValue", [] { return static_cast<FObject*>(new IntDefValue); }, nullptr,
    &IntValue::metaClassRecord);

namespace {

MetaClass s_valueIdRecord(
    nullptr, [] { return static_cast<FObject*>(new Value); },
    []() -> const TUID& {
      kValueClassId.copyTo(s_valueClassId);
      return s_valueClassId;
    }());
// Unlike the factory registered under the name, this one sets user flag B, so an object created by
// this id can be told from one created by name.
MetaClass s_intDefValueIdRecord(
    nullptr,
    [] {
      auto* value = new IntDefValue;
      value->setUserFlagB(true);
      return static_cast<FObject*>(value);
    },
    []() -> const TUID& {
      kIntDefValueClassId.copyTo(s_intDefValueClassId);
      return s_intDefValueClassId;
    }());

} // namespace

Value::Value() = default;

// A copy shares the controller. If the original owns a reference, the copied flag makes the copy
// release one too, so it has to take its own here.
Value::Value(const Value& other)
    : CmObject(other), m_flags(other.m_flags), m_tag(other.m_tag), m_controller(other.m_controller),
      m_representation(other.m_representation)
{
  if (m_controller && (m_flags & kOwnsController))
    m_controller->addRef();
}

// Dependents are told first and the deferred notices are cancelled last, so that none stays queued
// for a dead object. The derived parts are already gone at this point: a dependent that calls
// getValue during kDestroyed gets the base class answer, even for an IntValue.
Value::~Value()
{
  m_representation = nullptr;
  if (m_controller && (m_flags & kOwnsController))
    m_controller->release();
  if (IUpdateHandler* handler = updateHandler()) {
    handler->notifyDependents(static_cast<FObject*>(this), kDestroyed);
    void* manager = nullptr;
    if (handler->queryInterface(IUpdateManager::iid, &manager) == resultOk && manager) {
      static_cast<IUpdateManager*>(manager)->cancelDeferred(static_cast<FObject*>(this));
      static_cast<IUpdateManager*>(manager)->release();
    }
  }
}

// With notices off the message is dropped, not stored, so turning them on again does not replay
// it. Otherwise it goes out at once or into the deferred queue.
void Value::changed(std::int32_t message)
{
  if (m_flags & kNoticesOff)
    return;
  if (m_flags & kImmediateNotices)
    CmObject::changed(message);
  else
    deferChange(message);
}

// Takes over the caller's reference when owned is true; it adds none. An owned controller that is
// being replaced is released, but passing the same one again leaves it alive. A null controller is
// never marked as owned.
void Value::setController(CmObject* controller, std::int32_t tag, bool owned)
{
  if (m_controller && (m_flags & kOwnsController) && m_controller != controller)
    m_controller->release();
  m_controller = controller;
  m_tag = tag;
  setBits(kOwnsController, owned && controller);
}

// Any nonzero number means on, so setValue(5) makes getValue return 1. Setting the same state
// again sends no notice.
void Value::setValue(std::int32_t value)
{
  const bool on = value != 0;
  if (on == ((m_flags & kOn) != 0))
    return;
  setBits(kOn, on);
  changed(kValueChanged);
}

std::int32_t Value::constrain(std::int32_t value) const
{
  // The differences are taken in 64 bits because they may not fit in 32 when the range is wide.
  const std::int64_t minimum = getMin();
  const std::int64_t maximum = getMax();
  const std::int64_t n = value;
  // An empty range skips this branch, where it would divide by zero, and goes to the plain limits
  // below.
  if (isWrapping() && minimum < maximum) {
    if (n >= minimum && n <= maximum)
      return value;
    const std::int64_t h = (n - minimum) % (maximum - minimum);
    return static_cast<std::int32_t>(h < 0 ? h + maximum + 1 : h + minimum - 1);
  }
  return static_cast<std::int32_t>(n < minimum ? minimum : (n > maximum ? maximum : n));
}

// In a range of 10 to 20, the value 15 gives 5 / 10 = 0.5. An empty range gives 0 instead of a
// division by zero.
float Value::getNormalized() const
{
  const std::int32_t range = getMax() - getMin();
  return range == 0 ? 0.0f : static_cast<float>(getValue() - getMin()) / static_cast<float>(range);
}

// The cast truncates, so an on/off value turns on at 1.0 and is still off at 0.99. IntValue rounds
// instead.
void Value::setNormalized(double normalized)
{
  setValue(getMin() + static_cast<std::int32_t>((getMax() - getMin()) * normalized));
}

// The controller is called even if the value did not change; only the notice to dependents depends
// on a change.
void Value::setValue(std::int32_t value, bool perform)
{
  setValue(value);
  if (perform)
    this->perform();
}

void Value::setNormalizedAndPerform(double normalized, bool perform)
{
  setNormalized(normalized);
  if (perform)
    this->perform();
}

void Value::setEnabled(bool enabled)
{
  if (enabled == isEnabled())
    return;
  setBits(kEnabled, enabled);
  changed(kValueChanged);
}

void Value::decrement()
{
  if (getValue() != getMin())
    setValueAndPerform(getValue() - 1);
}

void Value::increment()
{
  if (getValue() != getMax())
    setValueAndPerform(getValue() + 1);
}

void Value::takeValueOf(const Value* other)
{
  if (other)
    setValueAndPerform(other->getValue());
}

// The bracket flag is read once, so that beginEdit and endEdit stay paired even if a callback
// changes it in between.
void Value::toggle()
{
  const bool brackets = hasEditBrackets();
  if (brackets)
    beginEdit();
  setValueAndPerform(getValue() == 0 ? 1 : 0);
  if (brackets)
    endEdit(true);
}

void Value::setValueAndPerform(std::int32_t value)
{
  setValue(value);
  perform();
}

// Does not look at the notice flags, so enableNotices(false) silences dependents but not the
// controller.
void Value::perform()
{
  if (m_controller)
    m_controller->objectChanged(this, kValueChanged);
}

// Needs a controller; beginEdit and endEdit check for one before they call. The smart pointer
// adopts the new message's first reference and releases it on return.
void Value::sendEditMessage(const char* id)
{
  IPtr<FMessage> message = IPtr<FMessage>::adopt(new FMessage(id));
  message->setObject("Value", this, 0);
  m_controller->handleMessage(message.get());
}

// A controller that handles edits gets a message. If it is a plug target, that is all; another
// controller is also called through perform when edit brackets are on.
void Value::beginEdit()
{
  setEditing(true);
  if ((m_flags & kControllerHandlesEdits) && m_controller) {
    sendEditMessage("BeginEdit");
    if (m_controller->isKindOf("UPlugTarget"))
      return;
  }
  if (hasEditBrackets())
    perform();
}

void Value::endEdit(bool)
{
  setEditing(false);
  if ((m_flags & kControllerHandlesEdits) && m_controller) {
    sendEditMessage("EndEdit");
    if (m_controller->isKindOf("UPlugTarget"))
      return;
  }
  if (!hasEditBrackets())
    return;
  // The controller may drop its reference to this value while it handles the call, so one is held
  // until perform returns.
  IPtr<Value> keep(this);
  perform();
}

void Value::edit(bool begin)
{
  if (begin)
    beginEdit();
  else
    endEdit(true);
}

void Value::setUserFlagE(bool on)
{
  if (on == getUserFlagE())
    return;
  setBits(kUserFlagE, on);
  changed(kUserFlagEChanged);
}

// The state is a single bit, not a count: a second begin sends no further notice, and one end
// finishes the edit.
void Value::setEditing(bool editing)
{
  if (editing == isEditing())
    return;
  setBits(kEditing, editing);
  changed(kEditingChanged);
}

// Asks the representation first; true when it supplied the text.
static bool representationText(const Value& value, IStringRepresentation* representation, String& text)
{
  if (!representation)
    return false;
  IPtr<StringObject> result = IPtr<StringObject>::adopt(new StringObject);
  // The interface takes a non-const value, hence the cast. On failure text stays untouched and the
  // caller writes its own.
  if (representation->toString(const_cast<Value*>(&value), result.get()) != resultOk)
    return false;
  text.assign(*result);
  return true;
}

void Value::toString(String& text) const
{
  if (representationText(*this, m_representation.get(), text))
    return;
  text.assign(getValue() == 1 ? s_on.GetTranslated() : s_off.GetTranslated());
}

// The buffer must hold at least 128 units even for a short text, because getText also writes a
// terminator into the last unit, here index 127.
void Value::toStringFixed(char16_t* buffer) const
{
  std::int32_t size = 128;
  getText(buffer, &size);
}

// Sets the value for a moment, formats it and puts the old one back, with notices off so that
// dependents do not see the detour. The trial value is constrained as usual: without wrapping, 20
// in a range of 0 to 10 gives the text for 10.
void Value::textForValue(std::int32_t value, String& text)
{
  const bool noticesWereOn = !(m_flags & kNoticesOff);
  enableNotices(false);
  const std::int32_t saved = getValue();
  setValue(value);
  toString(text);
  setValue(saved);
  if (noticesWereOn)
    enableNotices(true);
}

void Value::textForNormalized(double normalized, String& text)
{
  const bool noticesWereOn = !(m_flags & kNoticesOff);
  enableNotices(false);
  const float saved = getNormalized();
  setNormalized(normalized);
  toString(text);
  setNormalized(saved);
  if (noticesWereOn)
    enableNotices(true);
}

void Value::toStringLimited(String& text, std::int32_t count) const
{
  toString(text);
  // Widened before measuring, so that count means 16-bit units. A negative count means no limit.
  text.makeWide(0);
  if (count >= 0 && text.length() > count)
    text.remove(count, text.length() - count);
}

void Value::fromString(const char16_t* text)
{
  if (!text)
    return;
  if (m_representation && m_representation->fromString(this, text) == resultOk)
    return;
  // Only an exact match with the translated "On" turns the value on; other text, such as "1",
  // turns it off.
  setValueAndPerform(std::u16string_view(text) == s_on.GetTranslated() ? 1 : 0);
}

void Value::getText(char16_t* buffer, std::int32_t* size) const
{
  String text;
  toString(text);
  text.makeWide(0);
  const std::u16string_view units(text.text16() ? text.text16() : u"");
  if (!buffer) {
    if (size)
      *size = static_cast<std::int32_t>(units.size()) + 1;
    return;
  }
  // Without a size the whole text is copied, so the caller must have sized the buffer first, for
  // instance by a call without a buffer.
  if (!size) {
    units.copy(buffer, units.size());
    buffer[units.size()] = 0;
    return;
  }
  if (*size <= 0)
    return;
  // One unit is kept for the terminator: "Off" with a size of 3 becomes "Of".
  const std::size_t count = std::min<std::size_t>(units.size(), static_cast<std::size_t>(*size - 1));
  units.copy(buffer, count);
  buffer[count] = 0;
  buffer[*size - 1] = 0;
}

void Value::setText(const char16_t* text, bool perform)
{
  if (!text)
    return;
  if (perform) {
    fromString(text);
    return;
  }
  // Parsing ends in perform, which does nothing without a controller, so the controller is taken
  // out meanwhile. Its reference count is not touched, and dependents still get their notice.
  CmObject* controller = m_controller;
  m_controller = nullptr;
  fromString(text);
  m_controller = controller;
}

// Returns false and changes nothing when the class has no default. The default goes through
// setValue, so it is constrained to the current range.
bool Value::resetToDefault()
{
  std::int32_t value = 0;
  if (!getDefault(value))
    return false;
  const bool brackets = hasEditBrackets();
  if (brackets)
    beginEdit();
  setValueAndPerform(value);
  if (brackets)
    endEdit(true);
  return true;
}

bool Value::getDefaultFloat(float& value) const
{
  std::int32_t number = 0;
  if (!getDefault(number))
    return false;
  value = static_cast<float>(number);
  return true;
}

// The new target's first reference passes to setController. The edit handler is queried just to
// learn whether it exists, so its reference is released at once. A null plug releases an owned
// target and clears the edit flag.
void Value::setPlugTarget(IPlugObject* plug, std::int32_t tag)
{
  UPlugTarget* target = nullptr;
  bool handlesEdits = false;
  if (plug) {
    target = new UPlugTarget(plug);
    void* answer = nullptr;
    if (plug->queryInterface(IPlugEditHandler::iid, &answer) == resultOk && answer) {
      handlesEdits = true;
      static_cast<IPlugEditHandler*>(answer)->release();
    }
  }
  setController(target, tag, true);
  setControllerHandlesEdits(handlesEdits);
}

// Announced even though the number stays the same, since its text may now differ.
void Value::setStringRepresentation(IStringRepresentation* representation)
{
  m_representation = representation;
  changed(kValueChanged);
}

bool Value::getFlag(std::int32_t type) const
{
  switch (type) {
  case 1:
    return hasEditBrackets();
  case 2:
    return m_flags & kUserFlagA;
  case 16:
    return isWrapping();
  case 32:
    return getUserFlagE();
  default:
    return false;
  }
}

void Value::setFlag(std::int32_t type, bool on)
{
  switch (type) {
  case 1:
    setEditBrackets(on);
    break;
  case 2:
    setBits(kUserFlagA, on);
    break;
  case 16:
    setWrapping(on);
    break;
  default:
    break;
  }
}

bool Value::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeInt32(getValue()) && archive.getError() == 0;
}

// The archive holds the value alone, so the range must be set before reading or the number is
// limited to the current one. The controller is not called.
bool Value::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  std::int32_t value = 0;
  if (!stream || !stream->readInt32(value))
    return false;
  setValue(value);
  return true;
}

bool Value::storeAttributes(FAttributes& attributes)
{
  return attributes.setInt("Value", getValue()) && attributes.setInt("Min", getMin()) &&
         attributes.setInt("Max", getMax());
}

// The range goes in before the value. With a current range of 0 to 1 and stored numbers 0, 100 and
// 50, restoring the value first would cut 50 down to 1. Missing entries leave the current
// settings.
bool Value::restoreAttributes(FAttributes& attributes)
{
  std::int32_t number = 0;
  if (attributes.getInt32("Min", number))
    setMin(number);
  if (attributes.getInt32("Max", number))
    setMax(number);
  if (attributes.getInt32("Value", number))
    setValue(number);
  return true;
}

// Compares after constraining, so setting 200 on a value already at its maximum of 100 is no
// change and sends no notice.
void IntValue::setValue(std::int32_t value)
{
  const std::int32_t constrained = constrain(value);
  if (constrained == m_value)
    return;
  m_value = constrained;
  changed(kValueChanged);
}

// Raises the maximum if needed so that the range is not inverted: a minimum of 5 on a range of 0
// to 1 with value 0 moves both maximum and value to 5. One notice goes out, either from setValue
// or from here.
void IntValue::setMin(std::int32_t minimum)
{
  if (minimum == m_min)
    return;
  m_min = minimum;
  if (m_max < minimum)
    m_max = minimum;
  if (m_value < minimum)
    setValue(minimum);
  else
    changed(kValueChanged);
}

// A new limit is announced even if the value stays, because the normalized position moves: 5 in 0
// to 10 is 0.5, and in 0 to 20 it is 0.25.
void IntValue::setMax(std::int32_t maximum)
{
  if (maximum == m_max)
    return;
  m_max = maximum;
  if (m_value > maximum)
    setValue(maximum);
  else
    changed(kValueChanged);
}

// Adding 0.5 rounds to the nearest step: in a range of 0 to 10, 0.27 becomes 3.2 and then 3, where
// the base class would give 2.
void IntValue::setNormalized(double normalized)
{
  setValue(getMin() + static_cast<std::int32_t>((getMax() - getMin()) * normalized + 0.5));
}

void IntValue::toString(String& text) const
{
  if (representationText(*this, m_representation.get(), text))
    return;
  text.assign(std::to_string(getValue()).c_str());
}

void IntValue::fromString(const char16_t* text)
{
  if (!text)
    return;
  if (m_representation && m_representation->fromString(this, text) == resultOk)
    return;
  if (!*text)
    return;
  std::u16string copy(text);
  // The operator is the last character, so a leading minus stays part of the number. With a
  // current value of 10 and a scanned number of 4, + gives 14, - gives 6, * gives 40 and / gives
  // 2, since 2.5 is truncated.
  const char16_t operation = copy.back();
  const std::size_t comma = copy.rfind(u',');
  // A decimal comma is turned into a point for the scan; only the last comma is replaced.
  if (comma != std::u16string::npos)
    copy[comma] = u'.';
  double x = 0;
  String(copy.c_str()).scanFloat(x, 0, true);
  const std::int32_t value = getValue();
  std::int32_t result;
  switch (operation) {
  case u'*':
    result = static_cast<std::int32_t>(value * x);
    break;
  case u'+':
    result = static_cast<std::int32_t>(x + value);
    break;
  case u'-':
    result = value - static_cast<std::int32_t>(x);
    break;
  case u'/':
    result = x == 0 ? value : static_cast<std::int32_t>(value / x);
    break;
  default:
    result = static_cast<std::int32_t>(x);
    break;
  }
  setValueAndPerform(result);
}

} // namespace Binding
