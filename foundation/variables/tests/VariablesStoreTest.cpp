// The store of user variables and snippets: its stored form, the older form
// it still reads, and the edit rules of the user-variable table.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/variables/TVariablesAndSnippets.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Both this output and the hand-built older form use the root name "TextVariableSet", so
// ReadBack() takes either.
QByteArray Written(const TVariablesAndSnippets& store)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "TextVariableSet");
  store.WriteState(out);
  return out.GetAsByteArray();
}

// The store comes in by value: a test can pass a filled one to see what reading replaces, and its
// own copy stays as it was. Left out, reading starts from a default store.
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
  store.userVariables.SetVariables(
      {UserVariable("%Artist%", "Artist", "The Band"), UserVariable("%Year%", "Year", "1999")});
  store.snippets.setStringList({"Recorded live", "Remastered"});
  const QByteArray bytes = Written(store);

  const TVariablesAndSnippets back = ReadBack(bytes);
  EXPECT_EQ(back.userVariables.Variables(), store.userVariables.Variables());
  EXPECT_EQ(back.snippets.stringList(), store.snippets.stringList());
  // The 99 entries come with the store and not from the bytes: the test of the missing section
  // finds the same number after reading a stream without content.
  EXPECT_EQ(back.autoVariables.Variables().size(), 99);

  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  // Must succeed before the keys are looked up, since ExistKey() is asked inside the "sta"
  // section.
  ASSERT_TRUE(in.MoveDown("sta"));
  EXPECT_TRUE(in.ExistKey("Var"));
  EXPECT_TRUE(in.ExistKey("sni"));

  // No user variable: no "Var" at all; reading it back empties the list.
  TVariablesAndSnippets none;
  none.snippets.setStringList({"x"});
  TTaggedInputStream noneIn(TTaggedStream::kBinaryMode, Written(none));
  ASSERT_TRUE(noneIn.MoveDown("sta"));
  EXPECT_FALSE(noneIn.ExistKey("Var"));
  // The target is a copy of the store with two variables, so an empty result shows that reading
  // clears the list and doesn't merely add to it.
  EXPECT_TRUE(ReadBack(Written(none), store).userVariables.Variables().isEmpty());
}

TEST(VariablesStore, TheOlderFormIsReadOnceAndWrittenInTheNewOne)
{
  TTaggedOutputStream old(TTaggedStream::kBinaryMode, "TextVariableSet");
  old.MoveDown("sta");
  // The older form is built by hand: a lower-case "var" section inside "sta" with a count and
  // indexed items. The two ExitXmlSection() calls below close "var" and then "sta".
  old.MoveDown("var");
  old.SetValue(1, "cnt");
  UserVariable("%Old%", "Old", "kept").WriteState(old, "itm", 0);
  old.ExitXmlSection();
  old.ExitXmlSection();

  // Read into a store that already holds the same list: no doubles.
  TVariablesAndSnippets store = ReadBack(old.GetAsByteArray());
  // The second pass starts with %Old% already in the list; a size of 1 shows that the same
  // variable is not appended again.
  store = ReadBack(old.GetAsByteArray(), store);
  ASSERT_EQ(store.userVariables.Variables().size(), 1);
  EXPECT_EQ(store.userVariables.Variables().at(0).value, "kept");

  TTaggedInputStream again(TTaggedStream::kBinaryMode, Written(store));
  ASSERT_TRUE(again.MoveDown("sta"));
  EXPECT_TRUE(again.ExistKey("Var"));
  // The two keys differ only in case, so this also needs a lookup that tells "Var" from "var".
  EXPECT_FALSE(again.ExistKey("var"));
}

TEST(VariablesStore, MissingSectionLeavesNothingButTheAutomaticEntries)
{
  TVariablesAndSnippets store;
  store.userVariables.SetVariables({UserVariable("%A%", "A", "a")});
  store.snippets.setStringList({"s"});
  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, "TextVariableSet");
  // The stream never enters "sta". The store handed over holds a variable and a snippet, so both
  // lists must be emptied even though there is nothing to read.
  store = ReadBack(empty.GetAsByteArray(), store);
  EXPECT_TRUE(store.userVariables.Variables().isEmpty());
  EXPECT_TRUE(store.snippets.stringList().isEmpty());
  EXPECT_EQ(store.autoVariables.Variables().size(), 99);
}

TEST(VariablesStore, EditRulesOfTheUserTable)
{
  // One edit in a table of one row: the text typed into the column (0 name, 1 code, 2 value) turns
  // before into after. codeAnnounced tells whether the code cell must be reported as changed
  // although another column was edited.
  struct TCase
  {
    const char* what;
    TTextVariable before;
    int column;
    const char* typed;
    TTextVariable after;
    bool codeAnnounced;
  };
  // UserVariable() takes code, name, value. A typed code keeps its inner space ("%Art ist%"),
  // while a code derived from a name drops it ("My Var" gives "%MyVar%"). Both occurrences of the
  // own code go from "x%A%y%A%", which leaves "xy".
  const TCase cases[] = {
      {"code trimmed and enclosed", UserVariable("", "", ""), 1, "  %%Art ist% ",
       UserVariable("%Art ist%", "", ""), false},
      {"code of % signs only", UserVariable("%A%", "", ""), 1, "%%%", UserVariable("", "", ""), false},
      {"name derives a code", UserVariable("", "", ""), 0, "My Var", UserVariable("%MyVar%", "My Var", ""),
       true},
      {"name keeps a code", UserVariable("%Kept%", "", ""), 0, "Other", UserVariable("%Kept%", "Other", ""),
       false},
      {"value loses its own code", UserVariable("%A%", "A", ""), 2, "x%A%y%A%",
       UserVariable("%A%", "A", "xy"), false},
      {"value keeps other codes", UserVariable("%A%", "A", ""), 2, "%B% @Date1@",
       UserVariable("%A%", "A", "%B% @Date1@"), false},
  };
  for (const TCase& c : cases) {
    TUserVariablesModel model;
    model.SetVariables({c.before});
    // Attached after SetVariables(), so that only the signals of the edit itself are recorded.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The edit counts as accepted even where the typed text leaves nothing, as "%%%" does for the
    // code.
    EXPECT_TRUE(model.setData(model.index(0, c.column), QString::fromUtf8(c.typed), Qt::EditRole)) << c.what;
    EXPECT_EQ(model.Variables().at(0), c.after) << c.what;
    bool codeAnnounced = false;
    // The first signal argument is the top-left index of the change. A change in column 1 counts
    // only if the edit was made elsewhere, because editing the code reports its own cell anyway.
    for (const QList<QVariant>& signal : changed)
      codeAnnounced |= signal.at(0).toModelIndex().column() == 1 && c.column != 1;
    EXPECT_EQ(codeAnnounced, c.codeAnnounced) << c.what;
  }

  TUserVariablesModel model;
  model.SetVariables({UserVariable("%A%", "A", "a")});
  // An edit under a role other than EditRole is refused, and the value stays "a".
  EXPECT_FALSE(model.setData(model.index(0, 2), "b", Qt::DisplayRole));
  EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), "A");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "%A%");
  // The empty variable goes in at row 0, ahead of %A%, which the check of the first row below
  // relies on.
  model.InsertEmptyVariable();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_TRUE(model.Variables().at(0).code.isEmpty());
  EXPECT_EQ(model.Variables().at(0).kind, ETextVariableKind::kUser);
  // With two rows only 0 and 1 are valid; a row past the end or below zero must change nothing.
  model.RemoveVariable(5);
  model.RemoveVariable(-1);
  EXPECT_EQ(model.rowCount(), 2);
  // Takes out the empty variable again, so %A% moves back up to row 0.
  model.RemoveVariable(0);
  EXPECT_EQ(model.Variables().at(0).code, "%A%");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Code");
}

TEST(VariablesStore, EntriesAreOrderedByKindCategoryIconNameCodeValue)
{
  TTextVariable a = UserVariable("%b%", "apple", "1");
  TTextVariable b = UserVariable("%a%", "Apple", "2");
  EXPECT_GT(CompareTextVariables(a, b), 0); // same name without case: the code decides
  b.code = "%b%";
  EXPECT_LT(CompareTextVariables(a, b), 0); // then the value
  TTextVariable automatic = a;
  automatic.kind = ETextVariableKind::kAutomatic;
  // The name "zz" sorts after "apple", yet the user variable comes first: the kind is compared
  // before the name, and user precedes automatic.
  EXPECT_LT(CompareTextVariables(UserVariable("%z%", "zz", ""), automatic), 0);
  TTextVariable icon = a;
  icon.iconType = 3;
  TTextVariable named = UserVariable("%a%", "Aardvark", "");
  named.iconType = 4;
  // Icon type 3 beats 4 although "Aardvark" sorts before "apple", so the icon type is compared
  // before the name.
  EXPECT_LT(CompareTextVariables(icon, named), 0);
}
