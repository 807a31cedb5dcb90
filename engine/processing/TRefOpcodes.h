#pragma once

#include "model/audio/TPluginRef.h"

#include <QtGlobal>

class TOpcodes;

// The view of a parameter set that is passed around: the identity the set
// belongs to and a pointer back to the set that contains this record (null
// for a record that stands alone, such as a background queue's starter).
class TRefOpcodes
{
public:
  TRefOpcodes() = default;

  TPluginRef ref;
  TOpcodes* opcodes = nullptr;
  qint32 count2 = 0;
  qint32 extra = 0;
};
