/*
 * Answers questions about the bundle's classes by walking the factory's class list afresh at each
 * call, so nothing has to be refreshed when SetFactory changes the factory. The one state kept
 * between calls is the text behind the pointer getClassName returns.
 */
#include "engine/devices/TComponentFactory.h"

#include "framework/shell/AppLogging.h"

#include <cstring>

std::int32_t TComponentFactory::countClasses(const char* category)
{
  std::int32_t count = 0;
  // The test for a factory is part of the loop condition, so without one the count stays 0; a null
  // category also matches nothing.
  for (std::int32_t i = 0; m_factory && i < m_factory->countClasses(); ++i) {
    Qbx::ClassInfo info{};
    if (m_factory->getClassInfo(i, &info) == resultOk && category &&
        std::strcmp(info.category, category) == 0)
      ++count;
  }
  qCInfo(LogAudioStreaming, "TComponentFactory::countClasses for \"%s\" -> %d", category ? category : "",
         count);
  return count;
}

// The index goes to the factory unchanged, and the class found there must be of the category. The
// pointer is good until the next call, which overwrites or clears the text; a failure gives an
// empty text, not null.
const char* TComponentFactory::getClassName(const char* category, std::int32_t index)
{
  Qbx::ClassInfo info{};
  if (m_factory && category && m_factory->getClassInfo(index, &info) == resultOk &&
      std::strcmp(info.category, category) == 0) {
    // The length is bounded because a name may fill the whole field with no terminator.
    m_lastName = QByteArray(info.name, int(strnlen(info.name, sizeof info.name)));
    qCInfo(LogAudioStreaming, "TComponentFactory::getClassName for \"%s\" (%d) -> \"%s\"", category, index,
           m_lastName.constData());
    return m_lastName.constData();
  }
  qCInfo(LogAudioStreaming, "TComponentFactory::getClassName FAILED for \"%s\" (%d)",
         category ? category : "", index);
  m_lastName.clear();
  return m_lastName.constData();
}

FUnknown* TComponentFactory::createClassInstance(const char* category, const char* name)
{
  for (std::int32_t i = 0; m_factory && category && name && i < m_factory->countClasses(); ++i) {
    Qbx::ClassInfo info{};
    if (m_factory->getClassInfo(i, &info) != resultOk || std::strcmp(info.category, category) != 0 ||
        std::strncmp(info.name, name, sizeof info.name) != 0)
      continue;
    void* object = nullptr;
    // A class that cannot be created does not end the search; a later one with the same category
    // and name is still tried.
    if (m_factory->createInstance(info.classId, FUnknown::iid.data(), &object) == resultOk && object) {
      qCInfo(LogAudioStreaming, "TComponentFactory::createClassInstance for \"%s\" (\"%s\")", category, name);
      return static_cast<FUnknown*>(object);
    }
  }
  if (qstricmp(category, "KEDU3") != 0)
    qCInfo(LogAudioStreaming, "TComponentFactory::createClassInstance FAILED (%s / %s)",
           category ? category : "", name ? name : "");
  return nullptr;
}

QByteArray TComponentFactory::ClassNameOf(const TUID classId) const
{
  // The length 16 is written out because an array parameter is a pointer, whose sizeof would be
  // wrong. The name is returned as a copy, leaving getClassName's text alone.
  for (std::int32_t i = 0; m_factory && i < m_factory->countClasses(); ++i) {
    Qbx::ClassInfo info{};
    if (m_factory->getClassInfo(i, &info) == resultOk && std::memcmp(info.classId, classId, 16) == 0)
      return QByteArray(info.name, int(strnlen(info.name, sizeof info.name)));
  }
  return {};
}
