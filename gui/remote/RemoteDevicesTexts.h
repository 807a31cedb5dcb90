#pragma once

#include "framework/appkit/TTranslator.h"

#include <QCoreApplication>

// The texts of the devices page: its own and its form's, with
// "$APP_NAME$" and the key names filled in.
namespace RemoteDevicesTexts {

inline QString Tr(const char* text)
{
  return TTranslator::ReplaceTokenVariables(QCoreApplication::translate("TRemoteControlDevicesDialog", text));
}
inline QString FormTr(const char* text)
{
  return TTranslator::ReplaceTokenVariables(QCoreApplication::translate("RemoteControlDevices", text));
}

} // namespace RemoteDevicesTexts
