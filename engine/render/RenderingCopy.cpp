/*
 * Ties the lifetime of a temporary document to a shared pointer whose deleter brings the deletion
 * to the main thread, whichever thread lets go last.
 */
#include "engine/render/RenderingCopy.h"

#include "foundation/core/IsMainThread.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "model/audio/TAudioObject.h"

namespace {

// Deletes a copy that a reader on another thread let go of last.
class TMessDeleteRenderingCopy : public TAbstractMainThreadVitalMessage
{
public:
  explicit TMessDeleteRenderingCopy(TAudioObject* copy) : m_copy(copy) {}
  void Execute() override { delete m_copy; }

private:
  TAudioObject* m_copy;
};

void DeleteOnMainThread(TAudioObject* copy)
{
  // On the main thread the copy goes at once; elsewhere the message takes over the raw pointer.
  if (IsMainThread())
    delete copy;
  else
    TMainThreadVitalMessageManager::PostOrExecute(new TMessDeleteRenderingCopy(copy));
}

} // namespace

std::shared_ptr<TAudioObject> AdoptRenderingCopy(std::unique_ptr<TAudioObject> copy)
{
  if (!copy)
    return nullptr;
  // The flag is set before the first holder exists.
  copy->SetStateFlag(TAudioObject::kStateRenderingCopy, true);
  return std::shared_ptr<TAudioObject>(copy.release(), &DeleteOnMainThread);
}
