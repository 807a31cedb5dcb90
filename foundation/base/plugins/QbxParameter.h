#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/TArray.h"
#include "foundation/base/THashTable.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <memory>

namespace Qbx {

// A parameter of an edit controller: its description, its current
// normalized value (0 to 1) and its display precision. Concrete parameters
// supply the conversions.
class Parameter : public FObject
{
public:
  Parameter() = default;
  explicit Parameter(const ParameterInfo& info) : m_info(info) {}

  // Clamps to 0..1; false when that is the current value. A change is
  // reported with message kValueChanged.
  virtual bool setNormalized(ParamValue value);
  virtual void toText(ParamValue normalized, String128 text) const = 0;
  virtual bool fromText(const TChar* text, ParamValue& normalized) const = 0;
  virtual ParamValue toPlain(ParamValue normalized) const = 0;
  virtual ParamValue toNormalized(ParamValue plain) const = 0;

  ParamValue normalized() const { return m_normalized; }
  const ParameterInfo& info() const { return m_info; }
  ParameterInfo& info() { return m_info; }
  std::int32_t precision() const { return m_precision; }
  void setPrecision(std::int32_t precision) { m_precision = precision; }

  static constexpr std::int32_t kValueChanged = 1;

  FOBJECT_CLASS_NAMED(FObject, "Parameter")

protected:
  ParameterInfo m_info{};
  ParamValue m_normalized = 0;
  std::int32_t m_precision = 4;
};

// The parameters of a controller in the order added, found by id through a
// dictionary. Of two parameters with one id, lookups find the first.
class ParameterContainer
{
public:
  ParameterContainer();
  ~ParameterContainer();
  ParameterContainer(const ParameterContainer&) = delete;
  ParameterContainer& operator=(const ParameterContainer&) = delete;

  // Takes over the caller's reference; answers the parameter, or null when
  // it could not be added.
  Parameter* addParameter(Parameter* parameter);
  Parameter* getParameter(ParamID id) const;
  Parameter* getParameterByIndex(std::int32_t index) const;
  std::int32_t count() const { return m_parameters ? m_parameters->count() : 0; }
  void removeAll();

private:
  static constexpr std::int32_t kBuckets = 10;

  std::unique_ptr<TArray<IPtr<Parameter>>> m_parameters;
  mutable THashDictionary<ParamID, std::int32_t> m_indexById{&HashUnsigned<ParamID>, kBuckets};
};

} // namespace Qbx
