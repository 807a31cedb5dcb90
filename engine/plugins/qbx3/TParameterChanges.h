#pragma once

#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <vector>

// The changes of one parameter within one block: points kept in ascending
// sample offset, one point per offset.
class TParamValueQueue final : public TQbxUnknown<Qbx::IParamValueQueue>
{
public:
  explicit TParamValueQueue(Qbx::ParamID id = kUnused);

  Qbx::ParamID getParameterId() override { return m_id; }
  std::int32_t getPointCount() override { return static_cast<std::int32_t>(m_points.size()); }
  ResultCode getPoint(std::int32_t index, std::int32_t& sampleOffset, Qbx::ParamValue& value) override;
  // A point at an offset already present replaces its value.
  ResultCode addPoint(std::int32_t sampleOffset, Qbx::ParamValue value, std::int32_t& index) override;

  void Reuse(Qbx::ParamID id);

  static constexpr Qbx::ParamID kUnused = static_cast<Qbx::ParamID>(-1);

private:
  ~TParamValueQueue() override = default;

  struct TPoint
  {
    Qbx::ParamValue value;
    std::int32_t sampleOffset;
  };
  Qbx::ParamID m_id;
  std::vector<TPoint> m_points;
};

// The parameter changes of one block: a pool of queues of which the first
// ones are in use. Emptying keeps the pool, so a block allocates nothing
// once the pool holds one queue per parameter.
class TParameterChanges final : public TQbxUnknown<Qbx::IParameterChanges>
{
public:
  TParameterChanges() = default;

  std::int32_t getParameterCount() override { return m_inUse; }
  Qbx::IParamValueQueue* getParameterData(std::int32_t index) override;
  // The queue of that id, reusing a pooled one (or growing the pool) for a
  // new id.
  Qbx::IParamValueQueue* addParameterData(const Qbx::ParamID& id, std::int32_t& index) override;

  // Grows or shrinks the pool to count queues; nothing for a negative count.
  void SetMaxParameters(std::int32_t count);
  void Clear() { m_inUse = 0; }

private:
  ~TParameterChanges() override;

  std::vector<TParamValueQueue*> m_pool;
  std::int32_t m_inUse = 0;
};
