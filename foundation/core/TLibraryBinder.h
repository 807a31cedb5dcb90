#pragma once
// Binds the entry points of shared libraries that the program loads when it
// first needs them (its codec modules and the libraries they wrap): loads
// the libraries by their names, resolves the symbols its loader lists into
// the loader's function pointers, and says which library or symbol is
// missing when that fails. Unloading clears every bound pointer before the
// libraries go; a binder unloads at the latest when it is destroyed.
// Binding and unloading may be asked from any thread; they are serialised.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QLibrary;

// Native code is loaded only from an absolute path, or by a versioned soname
// ("libmp3lame.so.0") that the dynamic loader looks up in the system's
// library folders; relative paths are refused, so nothing is ever loaded
// from the current directory.
bool IsAcceptableLibraryName(const QString& fileName);
// The path of one of the program's own modules ("Mp2", "vada", ...) in the
// application's system-library folder.
QString ApplicationModulePath(const QString& moduleName);

// What binding came to: bound, or the library that did not load (with the
// dynamic loader's reason), or the library and the first listed symbol it
// does not export.
struct [[nodiscard]] TLibraryBinding
{
  bool bound = false;
  QString library;          // the library that failed, as named
  QByteArray missingSymbol; // empty when the library itself did not load
  QString cause;            // the dynamic loader's words, or why the name was refused

  explicit operator bool() const { return bound; }
  bool LibraryMissing() const { return !bound && missingSymbol.isEmpty(); }
  // Names the library and the symbol or the cause; empty when bound.
  QString ErrorText() const;
};

class TLibraryBinder
{
public:
  // The libraries in the order they are loaded (and unloaded in reverse).
  explicit TLibraryBinder(QStringList libraryNames);
  // The same, with the symbols that listSymbols adds (by AddSymbol).
  TLibraryBinder(QStringList libraryNames, const std::function<void(TLibraryBinder&)>& listSymbols);
  ~TLibraryBinder();
  TLibraryBinder(const TLibraryBinder&) = delete;
  TLibraryBinder& operator=(const TLibraryBinder&) = delete;

  // Lists a symbol that the library at the index exports; while bound its
  // address is in pointer, otherwise pointer is null. The pointer must
  // outlive the binder.
  template <typename F> void AddSymbol(const char* name, F& pointer, int library = 0)
  {
    m_symbols.push_back(
        {library, name, [&pointer](QFunctionPointer address) { pointer = reinterpret_cast<F>(address); }});
  }
  // Runs while the libraries are still loaded, before they are unloaded
  // (a library that wants to be told it is going).
  void SetBeforeUnload(std::function<void()> beforeUnload) { m_beforeUnload = std::move(beforeUnload); }

  // Loads the libraries and resolves every listed symbol; a no-op when
  // bound. A failure leaves nothing loaded and every pointer null, and the
  // next call tries again.
  TLibraryBinding Bind();
  bool IsBound() const;
  // A symbol that is not listed, of a bound library; null when missing.
  QFunctionPointer Resolve(const char* name, int library = 0) const;
  // Clears the pointers and unloads the libraries; a no-op when nothing is
  // loaded.
  void Unload();

private:
  struct TSymbol
  {
    int library;
    const char* name;
    std::function<void(QFunctionPointer)> assign;
  };
  void UnloadLocked();

  const QStringList m_names;
  std::vector<TSymbol> m_symbols;
  std::function<void()> m_beforeUnload;
  std::vector<std::unique_ptr<QLibrary>> m_libraries; // loaded, in load order
  bool m_bound = false;
  mutable std::mutex m_mutex;
};
