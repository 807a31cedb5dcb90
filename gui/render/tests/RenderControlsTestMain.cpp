#include "foundation/testkit/TTestEnvironment.h"

#include <QLibrary>

namespace {

// See the render engine's tests: keeps libvorbisenc mapped for the leak check.
QLibrary* const g_vorbisenc = [] {
  auto* library = new QLibrary(QStringLiteral("vorbisenc"), 2);
  library->load();
  return library;
}();

} // namespace

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}
