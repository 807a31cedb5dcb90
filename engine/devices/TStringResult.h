#pragma once

#include "engine/audioio/QuiloUnknown.h"
#include "foundation/base/IStringResult.h"

#include <QByteArray>

// Receives the text the bundle hands back when it loads a device.
class TStringResult final : public Vantorell::Quilo::TUncounted<IStringResult>
{
public:
  void setText(const char* text) override;
  const QByteArray& Text() const { return m_text; }

private:
  QByteArray m_text;
};
