#pragma once
// The one store of the user variables, the automatic-variable entries and
// the text snippets. Every context copies its lists; the variables dialog
// edits a copy and writes it back when accepted. The user variables and the
// snippets live in "Preferences/VariablesAndSnippets.dat" (the setting
// "VariablesAndSnippets2"); the automatic entries are never stored.
#include "foundation/core/TResult.h"
#include "foundation/variables/TUserVariablesModel.h"

#include <QStringListModel>

#include <mutex>

class TTaggedInputStream;
class TTaggedOutputStream;

class TVariablesAndSnippets
{
public:
  TVariablesAndSnippets() = default;
  TVariablesAndSnippets(const TVariablesAndSnippets& other);
  TVariablesAndSnippets& operator=(const TVariablesAndSnippets& other);

  TUserVariablesModel userVariables;
  TAutoVariablesModel autoVariables;
  QStringListModel snippets;

  // The section "sta": the user variables under "Var" (only when there are
  // some), then the snippets under "sni".
  void WriteState(TTaggedOutputStream& stream) const;
  // A missing "sta" leaves no user variables and no snippets. The older
  // form (a "var" list) is read too, and written back in the new one.
  void RestoreState(TTaggedInputStream& stream);
};

// The process-wide store, changed on the main thread under the lock below;
// a context made on another thread copies its lists under the same lock.
TVariablesAndSnippets& GlobalVariablesAndSnippets();
std::mutex& GlobalVariablesAndSnippetsLock();

// Writes the store's settings file now; a file that cannot be written is
// refused with the user's text naming it.
[[nodiscard]] TStatus SaveVariablesAndSnippets();
QString VariablesAndSnippetsFileName();
