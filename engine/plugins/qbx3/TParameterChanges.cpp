/*
 * Holds one block's parameter changes as queues of points: addParameterData finds or hands out the
 * queue of a parameter, and addPoint places a point in it by offset. The pool owns a reference to
 * each of its queues, and callers see only the first m_inUse of them.
 */
#include "engine/plugins/qbx3/TParameterChanges.h"

TParamValueQueue::TParamValueQueue(Qbx::ParamID id) : m_id(id)
{
  m_points.reserve(10);
}

ResultCode TParamValueQueue::getPoint(std::int32_t index, std::int32_t& sampleOffset, Qbx::ParamValue& value)
{
  if (index < 0 || index >= getPointCount())
    return resultFalse;
  sampleOffset = m_points[static_cast<std::size_t>(index)].sampleOffset;
  value = m_points[static_cast<std::size_t>(index)].value;
  return resultOk;
}

ResultCode TParamValueQueue::addPoint(std::int32_t sampleOffset, Qbx::ParamValue value, std::int32_t& index)
{
  std::size_t at = 0;
  // The search stops at the first larger offset, so the insert keeps the order: adding 20 to the
  // offsets 0, 10, 30 stops at index 2.
  for (; at < m_points.size(); ++at) {
    if (m_points[at].sampleOffset == sampleOffset) {
      m_points[at].value = value;
      index = static_cast<std::int32_t>(at);
      return resultOk;
    }
    if (m_points[at].sampleOffset > sampleOffset)
      break;
  }
  m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(at), TPoint{value, sampleOffset});
  index = static_cast<std::int32_t>(at);
  return resultOk;
}

void TParamValueQueue::Reuse(Qbx::ParamID id)
{
  m_id = id;
  m_points.clear();
}

TParameterChanges::~TParameterChanges()
{
  SetMaxParameters(0);
}

Qbx::IParamValueQueue* TParameterChanges::getParameterData(std::int32_t index)
{
  if (index < 0 || index >= m_inUse)
    return nullptr;
  return m_pool[static_cast<std::size_t>(index)];
}

Qbx::IParamValueQueue* TParameterChanges::addParameterData(const Qbx::ParamID& id, std::int32_t& index)
{
  for (std::int32_t i = 0; i < m_inUse; ++i) {
    if (m_pool[static_cast<std::size_t>(i)]->getParameterId() == id) {
      index = i;
      return m_pool[static_cast<std::size_t>(i)];
    }
  }
  TParamValueQueue* queue = nullptr;
  if (static_cast<std::size_t>(m_inUse) < m_pool.size()) {
    queue = m_pool[static_cast<std::size_t>(m_inUse)];
    // A queue kept from an earlier block still holds its old id and points until it is reset here.
    queue->Reuse(id);
  } else {
    queue = new TParamValueQueue(id);
    m_pool.push_back(queue);
  }
  index = m_inUse++;
  return queue;
}

void TParameterChanges::SetMaxParameters(std::int32_t count)
{
  if (count < 0)
    return;
  const auto wanted = static_cast<std::size_t>(count);
  while (m_pool.size() < wanted)
    m_pool.push_back(new TParamValueQueue);
  while (m_pool.size() > wanted) {
    m_pool.back()->release();
    m_pool.pop_back();
  }
  // Shrinking below the number in use drops those queues from the list too, so m_inUse does not
  // reach past the pool.
  if (m_inUse > count)
    m_inUse = count;
}
