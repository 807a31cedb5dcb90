/*
 * Plays the host for the device manager's tests and keeps evidence of what reached it. The
 * processor notes positions and first input samples while its block counter is below a limit, then
 * raises the counter. Messages made by the host classes carry an id and nothing else, and the log
 * copies those ids under a lock, so they outlive the messages.
 */
#include "engine/audioio/tests/QuiloTestHost.h"

#include <algorithm>

#include <sched.h>

namespace QuiloTest {

namespace {

// Setters report success and drop the value; numeric getters return resultFalse and leave the
// output untouched. Ids must not be null, as they go straight into std::string operations.
class TPlainMessage final : public TCounted<IMessage2>
{
public:
  bool idEquals(const char* id) override { return m_id == id; }
  const char* getId() override { return m_id.c_str(); }
  void setId(const char* id) override { m_id = id; }
  ResultCode setInt(const char*, std::int64_t) override { return resultOk; }
  ResultCode getInt(const char*, std::int64_t*) override { return resultFalse; }
  ResultCode setFloat(const char*, double) override { return resultOk; }
  ResultCode getFloat(const char*, double*) override { return resultFalse; }
  ResultCode setText8(const char*, const char*) override { return resultOk; }
  const char* getText8(const char*) override { return nullptr; }
  ResultCode setObject(const char*, FUnknown*) override { return resultOk; }
  FUnknown* getObject(const char*) override { return nullptr; }
  ResultCode setText16(const char*, const char16_t*) override { return resultOk; }
  const char16_t* getText16(const char*) override { return nullptr; }

private:
  std::string m_id;
};

} // namespace

ResultCode TRecordingProcessor::process(std::int64_t, std::int64_t position, IDeviceSet* devices)
{
  // A call without devices is not counted as a block.
  if (!devices)
    return resultFalse;
  // Read once, so all devices of a call share one block number. With a limit of 64, blocks 0 to 63
  // are recorded.
  const int block = blocks.load();
  for (std::int32_t d = 0; d < devices->countDevices(); ++d) {
    void* answer = nullptr;
    FUnknown* device = devices->getDevice(d);
    if (!device || device->queryInterface(IPortList::iid.data(), &answer) != resultOk)
      continue;
    auto* ports = static_cast<IPortList*>(answer);
    if (block < m_keep) {
      positions.push_back(position);
      std::vector<float> firsts;
      for (std::int32_t i = 0; i < ports->countPorts(kInputPorts); ++i)
        firsts.push_back(static_cast<float*>(ports->getPort(kInputPorts, i)->getBuffer())[0]);
      firstInputSamples.push_back(firsts);
    }
    // The block size of the device, from the port buffers' owner.
    for (std::int32_t i = 0; i < ports->countPorts(kOutputPorts); ++i) {
      float* samples = static_cast<float*>(ports->getPort(kOutputPorts, i)->getBuffer());
      samples[0] = OutputValue(block, i);
    }
    // Balances the reference the successful queryInterface handed out.
    ports->release();
  }
  // Stored before the counter rises, so a test that sees the new count also sees this block's
  // policy; 0 asks for the calling thread.
  policy.store(sched_getscheduler(0));
  blocks.fetch_add(1);
  return resultOk;
}

std::int32_t TMessageLog::onMessage(IMessage2* message)
{
  std::lock_guard guard(m_lock);
  m_ids.emplace_back(message->getId());
  return 1;
}

std::vector<std::string> TMessageLog::Ids()
{
  std::lock_guard guard(m_lock);
  return m_ids;
}

ResultCode TPlainHostClasses::createClassInstance(const TUID classId, FUnknown** result)
{
  *result = nullptr;
  if (SameId(classId, kMessage2Class)) {
    *result = static_cast<IMessage2*>(new TPlainMessage);
    return resultOk;
  }
  return resultFalse;
}

} // namespace QuiloTest
