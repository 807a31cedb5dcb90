// The store of user variables and snippets: its stored form, the older form
// it still reads, and the edit rules of the user-variable table.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/variables/TVariablesAndSnippets.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TTextVariable User(const QString& code, const QString& name, const QString& value)
{
  TTextVariable variable;
  variable.code = code;
  variable.name = name;
  variable.value = value;
  variable.kind = ETextVariableKind::kUser;
  return variable;
}

QByteArray Written(const TVariablesAndSnippets& store)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "TextVariableSet");
  store.WriteState(out);
  return out.GetAsByteArray();
}

TVariablesAndSnippets ReadBack(const QByteArray& bytes, TVariablesAndSnippets store = {})
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  store.RestoreState(in);
  return store;
}

} // namespace

TEST(VariablesStore, UserVariablesAndSnippetsComeBackAndAutomaticEntriesAreNotStored)
{
  TVariablesAndSnippets store;
  store.userVariables.SetVariables({User("%Artist%", "Artist", "The Band"), User("%Year%", "Year", "1999")});
  store.snippets.setStringList({"Recorded live", "Remastered"});
  const QByteArray bytes = Written(store);

  const TVariablesAndSnippets back = ReadBack(bytes);
  EXPECT_EQ(back.userVariables.Variables(), store.userVariables.Variables());
  EXPECT_EQ(back.snippets.stringList(), store.snippets.stringList());
  EXPECT_EQ(back.autoVariables.Variables().size(), 99);

  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  ASSERT_TRUE(in.MoveDown("sta"));
  EXPECT_TRUE(in.ExistKey("Var"));
  EXPECT_TRUE(in.ExistKey("sni"));

  // No user variable: no "Var" at all; reading it back empties the list.
  TVariablesAndSnippets none;
  none.snippets.setStringList({"x"});
  TTaggedInputStream noneIn(TTaggedStream::kBinaryMode, Written(none));
  ASSERT_TRUE(noneIn.MoveDown("sta"));
  EXPECT_FALSE(noneIn.ExistKey("Var"));
  EXPECT_TRUE(ReadBack(Written(none), store).userVariables.Variables().isEmpty());
}

TEST(VariablesStore, TheOlderFormIsReadOnceAndWrittenInTheNewOne)
{
  TTaggedOutputStream old(TTaggedStream::kBinaryMode, "TextVariableSet");
  old.MoveDown("sta");
  old.MoveDown("var");
  old.SetValue(1, "cnt");
  User("%Old%", "Old", "kept").WriteState(old, "itm", 0);
  old.ExitXmlSection();
  old.ExitXmlSection();

  // Read into a store that already holds the same list: no doubles.
  TVariablesAndSnippets store = ReadBack(old.GetAsByteArray());
  store = ReadBack(old.GetAsByteArray(), store);
  ASSERT_EQ(store.userVariables.Variables().size(), 1);
  EXPECT_EQ(store.userVariables.Variables().at(0).value, "kept");

  TTaggedInputStream again(TTaggedStream::kBinaryMode, Written(store));
  ASSERT_TRUE(again.MoveDown("sta"));
  EXPECT_TRUE(again.ExistKey("Var"));
  EXPECT_FALSE(again.ExistKey("var"));
}

TEST(VariablesStore, MissingSectionLeavesNothingButTheAutomaticEntries)
{
  TVariablesAndSnippets store;
  store.userVariables.SetVariables({User("%A%", "A", "a")});
  store.snippets.setStringList({"s"});
  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, "TextVariableSet");
  store = ReadBack(empty.GetAsByteArray(), store);
  EXPECT_TRUE(store.userVariables.Variables().isEmpty());
  EXPECT_TRUE(store.snippets.stringList().isEmpty());
  EXPECT_EQ(store.autoVariables.Variables().size(), 99);
}

TEST(VariablesStore, EditRulesOfTheUserTable)
{
  struct TCase
  {
    const char* what;
    TTextVariable before;
    int column;
    const char* typed;
    TTextVariable after;
    bool codeAnnounced;
  };
  const TCase cases[] = {
      {"code trimmed and enclosed", User("", "", ""), 1, "  %%Art ist% ", User("%Art ist%", "", ""), false},
      {"code of % signs only", User("%A%", "", ""), 1, "%%%", User("", "", ""), false},
      {"name derives a code", User("", "", ""), 0, "My Var", User("%MyVar%", "My Var", ""), true},
      {"name keeps a code", User("%Kept%", "", ""), 0, "Other", User("%Kept%", "Other", ""), false},
      {"value loses its own code", User("%A%", "A", ""), 2, "x%A%y%A%", User("%A%", "A", "xy"), false},
      {"value keeps other codes", User("%A%", "A", ""), 2, "%B% @Date1@", User("%A%", "A", "%B% @Date1@"),
       false},
  };
  for (const TCase& c : cases) {
    TUserVariablesModel model;
    model.SetVariables({c.before});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(model.index(0, c.column), QString::fromUtf8(c.typed), Qt::EditRole)) << c.what;
    EXPECT_EQ(model.Variables().at(0), c.after) << c.what;
    bool codeAnnounced = false;
    for (const QList<QVariant>& signal : changed)
      codeAnnounced |= signal.at(0).toModelIndex().column() == 1 && c.column != 1;
    EXPECT_EQ(codeAnnounced, c.codeAnnounced) << c.what;
  }

  TUserVariablesModel model;
  model.SetVariables({User("%A%", "A", "a")});
  EXPECT_FALSE(model.setData(model.index(0, 2), "b", Qt::DisplayRole));
  EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), "A");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "%A%");
  model.InsertEmptyVariable();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_TRUE(model.Variables().at(0).code.isEmpty());
  EXPECT_EQ(model.Variables().at(0).kind, ETextVariableKind::kUser);
  model.RemoveVariable(5);
  model.RemoveVariable(-1);
  EXPECT_EQ(model.rowCount(), 2);
  model.RemoveVariable(0);
  EXPECT_EQ(model.Variables().at(0).code, "%A%");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Code");
}

TEST(VariablesStore, EntriesAreOrderedByKindCategoryIconNameCodeValue)
{
  TTextVariable a = User("%b%", "apple", "1");
  TTextVariable b = User("%a%", "Apple", "2");
  EXPECT_GT(CompareTextVariables(a, b), 0); // same name without case: the code decides
  b.code = "%b%";
  EXPECT_LT(CompareTextVariables(a, b), 0); // then the value
  TTextVariable automatic = a;
  automatic.kind = ETextVariableKind::kAutomatic;
  EXPECT_LT(CompareTextVariables(User("%z%", "zz", ""), automatic), 0);
  TTextVariable icon = a;
  icon.iconType = 3;
  TTextVariable named = User("%a%", "Aardvark", "");
  named.iconType = 4;
  EXPECT_LT(CompareTextVariables(icon, named), 0);
}
