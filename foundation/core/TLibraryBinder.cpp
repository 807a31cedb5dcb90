/*
 * Loads a list of libraries and fills the loader's function pointers from them, all or nothing.
 * Bind loads every library before it resolves the first symbol, and its failures go through
 * UnloadLocked, which undoes the work done so far. Bind, IsBound, Resolve and Unload take the
 * mutex; UnloadLocked expects it held, since the mutex is not recursive.
 */
#include "foundation/core/TLibraryBinder.h"

#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/TFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QRegularExpression>

bool IsAcceptableLibraryName(const QString& fileName)
{
  if (fileName.isEmpty())
    return false;
  if (QDir::isAbsolutePath(fileName))
    return true;
  // "libmp3lame.so.0" passes; "libmp3lame.so" fails for want of a version number, and a name with
  // a slash fails because the character set has none.
  static const QRegularExpression soname(QStringLiteral("^lib[A-Za-z0-9_+.-]+\\.so(\\.[0-9]+)+$"));
  return soname.match(fileName).hasMatch();
}

QString ApplicationModulePath(const QString& moduleName)
{
  return TFileName::CreateApplicationRelative(SystemLibraryRelPath(OsLibraryFileName(moduleName))).qString();
}

QString TLibraryBinding::ErrorText() const
{
  if (bound)
    return QString();
  // The two-argument arg fills both places at once, so a "%2" within the library's name is left
  // alone.
  if (LibraryMissing())
    return QCoreApplication::translate("TLibraryBinder", "The library %1 did not load: %2")
        .arg(library, cause);
  return QCoreApplication::translate("TLibraryBinder", "The library %1 has no symbol %2")
      .arg(library, QString::fromLatin1(missingSymbol));
}

TLibraryBinder::TLibraryBinder(QStringList libraryNames) : m_names(std::move(libraryNames)) {}

TLibraryBinder::TLibraryBinder(QStringList libraryNames,
                               const std::function<void(TLibraryBinder&)>& listSymbols)
    : m_names(std::move(libraryNames))
{
  // All members are constructed by now, so AddSymbol can already be called.
  listSymbols(*this);
}

TLibraryBinder::~TLibraryBinder()
{
  Unload();
}

TLibraryBinding TLibraryBinder::Bind()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  TLibraryBinding result;
  if (m_bound) {
    result.bound = true;
    return result;
  }
  for (const QString& name : m_names) {
    if (!IsAcceptableLibraryName(name)) {
      result.library = name;
      result.cause = QStringLiteral("only absolute paths and versioned sonames are loaded");
      UnloadLocked();
      return result;
    }
    auto library = std::make_unique<QLibrary>(name);
    if (!library->load()) {
      result.library = name;
      result.cause = library->errorString();
      UnloadLocked();
      return result;
    }
    m_libraries.push_back(std::move(library));
  }
  for (const TSymbol& symbol : m_symbols) {
    // An index outside the loaded libraries counts as a missing symbol, reported with the number
    // in place of a name.
    QLibrary* library = symbol.library >= 0 && size_t(symbol.library) < m_libraries.size()
                            ? m_libraries[size_t(symbol.library)].get()
                            : nullptr;
    const QFunctionPointer address = library ? library->resolve(symbol.name) : nullptr;
    if (!address) {
      result.library = library ? m_names[symbol.library] : QString::number(symbol.library);
      result.missingSymbol = symbol.name;
      // Symbols earlier in the list already have their addresses; this sets them back to null.
      UnloadLocked();
      return result;
    }
    symbol.assign(address);
  }
  m_bound = result.bound = true;
  return result;
}

bool TLibraryBinder::IsBound() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bound;
}

QFunctionPointer TLibraryBinder::Resolve(const char* name, int library) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_bound || library < 0 || size_t(library) >= m_libraries.size())
    return nullptr;
  return m_libraries[size_t(library)]->resolve(name);
}

void TLibraryBinder::Unload()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  UnloadLocked();
}

void TLibraryBinder::UnloadLocked()
{
  // Skipped after a failed Bind, as m_bound is still false. The procedure runs with the mutex
  // held, so it must not call back into Bind, IsBound, Resolve or Unload.
  if (m_bound && m_beforeUnload)
    m_beforeUnload();
  m_bound = false;
  for (const TSymbol& symbol : m_symbols)
    symbol.assign(nullptr);
  while (!m_libraries.empty()) {
    m_libraries.back()->unload();
    m_libraries.pop_back();
  }
}
