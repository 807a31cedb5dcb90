#pragma once

#include <QString>

#include <exception>

// What setting up a queue's chain throws: an error code and the name of the
// plug-in it concerns.
class TAudioEngineError : public std::exception
{
public:
  TAudioEngineError(int code, const QString& pluginName) : m_code(code), m_name(pluginName) {}
  const char* what() const noexcept override { return "audio engine error"; }
  int GetCode() const { return m_code; }
  const QString& GetPluginName() const { return m_name; }

private:
  int m_code;
  QString m_name;
};
