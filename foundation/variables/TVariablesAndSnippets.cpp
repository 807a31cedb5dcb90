/*
 * Holds the process-wide store of variables and snippets and ties it to its settings file. A
 * static setting object carries the two callbacks that read and write the store, and both the
 * saving and the file name go through that object. The store and its lock are statics inside
 * functions, so each is built at its first use, even when another static object's start-up code
 * asks for it.
 */
#include "foundation/variables/TVariablesAndSnippets.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QCoreApplication>

namespace {

// A missing section or count adds nothing. A missing item is skipped without ending the loop: a
// count of 3 with items 0 and 2 gives two entries.
void ReadList(TTaggedInputStream& stream, const char* section, QList<TTextVariable>& into)
{
  if (!stream.MoveDown(section))
    return;
  const int count = stream.GetValue(0, "cnt");
  for (int i = 0; i < count; ++i) {
    TTextVariable variable;
    if (variable.RestoreState(stream, "itm", i))
      into.append(variable);
  }
  stream.ExitXmlSection();
}

const TAutoSetting kVariablesAndSnippetsSetting(
    "VariablesAndSnippets2",
    [](TTaggedInputStream& stream) {
      const std::lock_guard lock(GlobalVariablesAndSnippetsLock());
      GlobalVariablesAndSnippets().RestoreState(stream);
    },
    [](TTaggedOutputStream& stream) { GlobalVariablesAndSnippets().WriteState(stream); }, "TextVariableSet",
    "Preferences/VariablesAndSnippets.dat", QT_TRANSLATE_NOOP("TextVariables", "Variables and Text Snippets"),
    17);

} // namespace

// The members are Qt models, which cannot be copied as objects, so they are built empty and the
// assignment then carries the lists over.
TVariablesAndSnippets::TVariablesAndSnippets(const TVariablesAndSnippets& other)
{
  *this = other;
}

// The models stay and just their contents change, so a view attached to one keeps its model and
// sees a reset.
TVariablesAndSnippets& TVariablesAndSnippets::operator=(const TVariablesAndSnippets& other)
{
  if (this != &other) {
    userVariables.SetVariables(other.userVariables.Variables());
    autoVariables.SetVariables(other.autoVariables.Variables());
    snippets.setStringList(other.snippets.stringList());
  }
  return *this;
}

void TVariablesAndSnippets::WriteState(TTaggedOutputStream& stream) const
{
  stream.MoveDown("sta");
  const QList<TTextVariable>& variables = userVariables.Variables();
  if (!variables.isEmpty()) {
    stream.MoveDown("Var");
    stream.SetValue(int(variables.size()), "cnt");
    for (int i = 0; i < variables.size(); ++i)
      variables.at(i).WriteState(stream, "itm", i);
    stream.ExitXmlSection();
  }
  stream.SetValue(snippets.stringList(), "sni");
  stream.ExitXmlSection();
}

void TVariablesAndSnippets::RestoreState(TTaggedInputStream& stream)
{
  QList<TTextVariable> variables;
  QStringList texts;
  if (stream.MoveDown("sta")) {
    // A list read again replaces the one held: reading twice never
    // doubles the variables.
    ReadList(stream, "var", variables);
    // The newer section is read when the older one gave no entries, so the two lists are not
    // merged.
    if (variables.isEmpty())
      ReadList(stream, "Var", variables);
    texts = stream.GetValue(QStringList(), "sni");
    stream.ExitXmlSection();
  }
  userVariables.SetVariables(variables);
  snippets.setStringList(texts);
}

TVariablesAndSnippets& GlobalVariablesAndSnippets()
{
  static TVariablesAndSnippets store;
  return store;
}

std::mutex& GlobalVariablesAndSnippetsLock()
{
  static std::mutex lock;
  return lock;
}

TStatus SaveVariablesAndSnippets()
{
  if (kVariablesAndSnippetsSetting.Save(true))
    return {};
  TError error;
  error.text = QCoreApplication::translate("TextVariables",
                                           "The variables and text snippets could not be written to \"%1\".")
                   .arg(VariablesAndSnippetsFileName());
  return error;
}

QString VariablesAndSnippetsFileName()
{
  return kVariablesAndSnippetsSetting.GetFileName();
}
