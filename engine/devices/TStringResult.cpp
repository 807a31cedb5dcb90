/*
 * Copies the text it is handed, null becoming empty, and logs it.
 */
#include "engine/devices/TStringResult.h"

#include "framework/shell/AppLogging.h"

void TStringResult::setText(const char* text)
{
  m_text = text ? text : "";
  qCInfo(LogAudioStreaming, "TStringResult %s", m_text.constData());
}
