#include "engine/processing/AudioFilePlayableKind.h"

#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TPlaybackRequest.h"
#include "engine/processing/TWavePlaybackAgent.h"
#include "model/document/TWave.h"

#include <memory>

namespace {

class TAudioFilePlayableKind final : public IPlayableDocumentKind
{
public:
  bool IsKindOf(const TAudioObject& document) const override { return qobject_cast<const TWave*>(&document); }
  TStatus PrepareToPlay(TAudioObject&, const TPlayStart&) override { return {}; }
  void MakeAgent(TAudioObject&, TPlaybackRequest& request) const override
  {
    request.agent = std::make_unique<TWavePlaybackAgent>();
  }
};

} // namespace

IPlayableDocumentKind& AudioFilePlayableKind()
{
  static TAudioFilePlayableKind kind;
  return kind;
}
