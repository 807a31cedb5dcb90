/*
 * Hands out the identities of three master section processors and enters the built-in processors
 * into a registry, one call for each. An identity is built on first use and kept until the program
 * ends, so the references stay valid.
 */
#include "engine/master/MasterSectionBuiltIns.h"

#include "engine/processors/builtin/DitherOpcodes.h"
#include "engine/processors/builtin/LimiterRegistration.h"
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processors/builtin/PseudoStereoRegistration.h"
#include "engine/processors/builtin/ResamplerRegistration.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "model/audio/TPluginRef.h"

#include <QString>

const TPluginRef& MasterVolumeRef()
{
  static const TPluginRef ref =
      TPluginRef::Create(QStringLiteral("Master Section Volume"), kPluginTypeMasterBuiltIn);
  return ref;
}

const TPluginRef& MasterDitherRef()
{
  // Taken from a temporary opcode object, so the identity is defined in one place, the processor
  // itself.
  static const TPluginRef ref = DitherOpcodes().GetRef().ref;
  return ref;
}

const TPluginRef& MasterResamplerRef()
{
  static const TPluginRef ref = TResamplerOpcodes().GetRef().ref;
  return ref;
}

void RegisterMasterSectionBuiltIns(TPluginRegistry& registry)
{
  RegisterResampler(registry);
  RegisterDither(registry);
  RegisterLeveler(registry);
  RegisterChannelExtractor(registry);
  RegisterSilence(registry);
  RegisterLimiter(registry);
  RegisterPseudoStereo(registry);
}
