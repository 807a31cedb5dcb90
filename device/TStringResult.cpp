/*
 * Stores the given text, taking null as empty, and logs it.
 */
#include "device/TStringResult.h"

#include "app/AppLogging.h"

void TStringResult::setText(const char* text)
{
  m_text = text ? text : "";
  qCInfo(LogAudioStreaming, "TStringResult %s", m_text.constData());
}
