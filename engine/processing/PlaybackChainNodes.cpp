/*
 * Gives the four playback queue nodes their identities and registers each with the audio engine
 * together with a factory for its class. The engine can then create a node from its reference
 * alone, without knowing the node type.
 */
#include "engine/processing/PlaybackChainNodes.h"

#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlaybackInputPlugin.h"
#include "engine/processing/TPlaybackOutputPlugin.h"
#include "engine/processing/TPostReaderPlugin.h"
#include "engine/processing/TPrePlaybackPlugin.h"

namespace {

template <class TNode> TPluginFactories FactoriesOf()
{
  TPluginFactories factories;
  // The node is allocated here but only the address of its handle is returned, and nothing here
  // deletes it. The lambda captures nothing, and the opcodes argument is ignored.
  factories.createElement = [](CBQueueDispatcher callback, void* userData, TRefOpcodes*) {
    return &(new TNode(callback, userData))->Handle();
  };
  return factories;
}

} // namespace

const TPluginRef& PlaybackInputRef()
{
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // the program's statics are destroyed.
  static const TPluginRef ref =
      TPluginRef::Create(QStringLiteral("File Real-time Reader"), kPluginTypeQueueNode);
  return ref;
}

const TPluginRef& PostReaderRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("PostReaderPlugin"), kPluginTypeQueueNode);
  return ref;
}

const TPluginRef& PrePlaybackRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("PrePlaybackPlugin"), kPluginTypeQueueNode);
  return ref;
}

const TPluginRef& PlaybackOutputRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("Playback Output"), kPluginTypeQueueNode);
  return ref;
}

void RegisterPlaybackChainNodes(TAudioEngine& engine)
{
  // Each reference must be paired with its own node class, since the factory alone decides which
  // object is created for that identity.
  engine.AddInternalPlugIn(PlaybackInputRef(), QString(), QString(), FactoriesOf<TPlaybackInputPlugin>());
  engine.AddInternalPlugIn(PostReaderRef(), QString(), QString(), FactoriesOf<TPostReaderPlugin>());
  engine.AddInternalPlugIn(PrePlaybackRef(), QString(), QString(), FactoriesOf<TPrePlaybackPlugin>());
  engine.AddInternalPlugIn(PlaybackOutputRef(), QString(), QString(), FactoriesOf<TPlaybackOutputPlugin>());
}
