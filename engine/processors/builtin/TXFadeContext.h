#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

class TMultiChannelFifo;

// What the offline input of an in-place rendering keeps of the unprocessed
// source for the crossfades at the bounds of the range.
class IXFadeSource
{
public:
  virtual ~IXFadeSource() = default;
  // Frames of each crossfade; 0 when the job wants none (then the element
  // takes the default fade time).
  virtual int GetFadeLength() const = 0;
  // The first fade-length frames of the range (linear use).
  virtual const TMultiChannelFifo& GetHead() const = 0;
  // The last frames read (ring use).
  virtual const TMultiChannelFifo& GetTail() const = 0;
};

// The context an in-place rendering gives its crossfade element in place of
// parameter values: which bounds are crossfaded, the editor's default fade
// shape and time (read by the job on the main thread) and the source of the
// unprocessed audio. A set without parameters, so that it travels through
// the element factories like any initial values.
class TXFadeContext : public TBuiltInOpcodes<TXFadeContext>
{
public:
  TXFadeContext() : TBuiltInOpcodes(0) {}

  bool IsDefaultSelected(int) const override { return false; }
  QString GetParameterName(int) const override { return {}; }
  const char* GetParameterTag(int) const override { return nullptr; }
  void GetParameterInfo(int, TParameterInfo&) const override {}

  bool crossfadeAtStart = true;
  bool crossfadeAtEnd = true;
  qint32 fadeShape = 0;                 // "DefFadeShape", an EFadeShape
  qint32 defaultFadeTimeMs = 10;        // "DefFadeTimeAsMs"
  const IXFadeSource* source = nullptr; // not owned; outlives the queue's pass
};
