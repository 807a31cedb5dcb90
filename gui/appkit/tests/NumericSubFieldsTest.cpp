/*
 * Checks how numeric edit controls split a text into masked sub-fields, and how plain number
 * controls and the item delegate keep values within their range. A small control builds its
 * definition from masks or from one free pattern; SplitSubFields then matches a text against it
 * and fills in id, text and number for each field. The last tests use the ready-made controls,
 * with the wheel, form properties and a table model.
 */
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TNumericEditDelegate.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A control with the sub-fields it is given.
class TMaskedEdit : public TNumericEditControl
{
public:
  struct TField
  {
    const char* mask;
    int id;
    const char* legend;
  };
  explicit TMaskedEdit(std::vector<TField> fields, const char* freePattern = nullptr)
      : m_fields(std::move(fields)), m_free(freePattern)
  {
    // Called here, once both members are set. A virtual call from the base constructor would not
    // reach this class's BuildDefinition().
    Redefine();
  }
  int DefaultStep() const { return DefaultStepSubField(); }

protected:
  void BuildDefinition() override
  {
    // A free pattern takes the place of the masked fields; any given beside it are not added.
    if (m_free) {
      AddFreeSubField(7, QString::fromLatin1(m_free));
    } else {
      for (const TField& f : m_fields)
        AddSubField(QString::fromLatin1(f.mask), f.id, QString::fromLatin1(f.legend));
    }
    FinishDefinition();
  }

private:
  std::vector<TField> m_fields;
  const char* m_free;
};

QStringList Texts(const QVector<TNumericEditControl::TSubFieldValue>& values)
{
  QStringList texts;
  for (const auto& v : values)
    texts << v.text;
  return texts;
}

} // namespace

TEST(TNumericEditControl, MaskLanguage)
{
  // The cases show 9 as a digit that must be there and 0 as one that may be missing, # as an
  // optional sign, A as a needed letter and X as an optional character that is no digit. So
  // "000009" takes one to six digits: "5" fills the needed place although five optional ones stand
  // before it.
  const struct
  {
    const char* mask;
    const char* text;
    bool fits;
  } cases[] = {
      {"9", "7", true},
      {"9", "", false},
      {"99", "07", true},
      {"99", "7", false},
      {"0", "", true},
      {"00", "12", true},
      {"00", "123", false},
      {"000009", "5", true},
      {"000009", "123456", true},
      {"000009", "1234567", false},
      {"#", "-", true},
      {"#", "+", true},
      {"#", "", true},
      {"#", "5", false},
      {"#09", "-1", true},
      {"#09", "12", true},
      {"#09", "-", false},
      {"AX", "C", true},
      {"AX", "c#", true},
      {"AX", "#", false},
      {"AX", "C3", false},
      {"A", "", false},
      {"9", "a", false},
  };
  for (const auto& c : cases) {
    TMaskedEdit edit({{c.mask, 1, ""}});
    QVector<TNumericEditControl::TSubFieldValue> values;
    EXPECT_EQ(edit.SplitSubFields(QString::fromLatin1(c.text), &values), c.fits)
        << c.mask << " '" << c.text << "'";
  }
}

TEST(TNumericEditControl, SubFieldsWithLegends)
{
  TMaskedEdit edit({{"#", 0, " "}, {"00", 64, " h "}, {"00", 128, " mn"}, {"000", 4, " smp"}});
  QVector<TNumericEditControl::TSubFieldValue> values;
  // Blanks in legends match any run of blanks, or none.
  ASSERT_TRUE(edit.SplitSubFields("- 01 h 02 mn 003 smp", &values));
  EXPECT_EQ(Texts(values), (QStringList{"-", "01", "02", "003"}));
  // A sign field has a number too: -1 for a lone minus, and 0 when the sign is left out, as below.
  EXPECT_EQ(values[0].number, -1);
  EXPECT_EQ(values[1].id, 64);
  EXPECT_EQ(values[3].number, 3);
  ASSERT_TRUE(edit.SplitSubFields("1h2mn3smp", &values));
  // The texts stay as typed, without being filled up to the mask's width: "1" here, "01" above.
  EXPECT_EQ(Texts(values), (QStringList{"", "1", "2", "3"}));
  EXPECT_EQ(values[0].number, 0);
  ASSERT_TRUE(edit.SplitSubFields("1 h 2 mn 3", &values)); // the last unit may be left out
  EXPECT_EQ(values[3].number, 3);
  EXPECT_FALSE(edit.SplitSubFields("01 h 02 s 003 smp", &values));
  // A failed split empties the list, so no values from the call before are left in it.
  EXPECT_TRUE(values.isEmpty());

  edit.setText("+01 h 02 mn 003 smp");
  EXPECT_EQ(edit.SubFieldAt(0), 0);
  EXPECT_EQ(edit.SubFieldAt(2), 1);
  // Position 8 is just behind "02", where its legend begins, and still belongs to that field.
  EXPECT_EQ(edit.SubFieldAt(8), 2);
  EXPECT_EQ(edit.SubFieldAt(18), 3); // in the last legend: still the last field
  edit.setText("nothing like it");
  // A text that does not fit the definition has no field at any position asked for.
  EXPECT_EQ(edit.SubFieldAt(3), -1);
}

TEST(TNumericEditControl, FreeSubFieldTakesTheWholeText)
{
  TMaskedEdit edit({}, "^[+-]?[0-9]+$");
  QVector<TNumericEditControl::TSubFieldValue> values;
  // The pattern allows no blanks, so those around the number must be dropped before matching.
  // Blanks inside, as in "4 2", still make it fail.
  ASSERT_TRUE(edit.SplitSubFields(" -42 ", &values));
  EXPECT_EQ(values[0].id, 7);
  EXPECT_EQ(values[0].number, -42);
  EXPECT_FALSE(edit.SplitSubFields("4 2", &values));
}

TEST(TNumericEditControl, WheelAndSignedPlainNumbers)
{
  TDecimalNumberEditControl edit;
  edit.setProperty("min", -10);
  edit.setProperty("max", 10);
  edit.SetSigned(true);
  edit.SetInitValue(3);
  EXPECT_EQ(edit.text(), "+3");
  // One wheel notch is 120, so 240 is two steps up: 3 becomes 5, within the maximum of 10.
  QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&edit, &wheel);
  EXPECT_EQ(edit.GetSafeValue(), 5);
  EXPECT_TRUE(edit.SubFields().isEmpty());
}

TEST(TDecimalNumberEditControl, FormPropertiesKeepWhatTheySayNothingAbout)
{
  TDecimalNumberEditControl edit;
  EXPECT_EQ(edit.Minimum(), 0);
  EXPECT_EQ(edit.Maximum(), 2147483647.0);
  edit.SetSuffix("Hz");
  edit.SetDecimals(2);
  // Each property must change its own setting only; a form that sets just the minimum would
  // otherwise undo the two calls above.
  edit.setProperty("min", 5); // says nothing about the suffix or decimals
  EXPECT_EQ(edit.Suffix(), "Hz");
  EXPECT_EQ(edit.Decimals(), 2);
  EXPECT_EQ(edit.Minimum(), 5);
}

TEST(TNumericEditDelegate, EditsTheItemWithinItsRoles)
{
  QStandardItemModel model(1, 1);
  const QModelIndex index = model.index(0, 0);
  model.setData(index, 12.0, Qt::EditRole);
  model.setData(index, 10.0, TNumericEditDelegate::kEditorMinimumRole);
  model.setData(index, 20.0, TNumericEditDelegate::kEditorMaximumRole);
  QTableView view;
  view.setModel(&model);
  TNumericEditDelegate delegate(&view);
  // The editor is a child of the viewport but owned here. It is declared after the view and so
  // deleted first, which takes it off its parent and avoids a second deletion.
  std::unique_ptr<QWidget> widget(delegate.createEditor(view.viewport(), QStyleOptionViewItem(), index));
  auto* editor = qobject_cast<TNumericEditControl*>(widget.get());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Minimum(), 10);
  EXPECT_EQ(editor->Maximum(), 20);
  EXPECT_FALSE(editor->SubFieldsOnFocusOnly());
  // The range is already there after createEditor; the item's value is loaded by this call.
  delegate.setEditorData(editor, index);
  EXPECT_EQ(editor->GetSafeValue(), 12);
  // 99 lies above the item's maximum of 20. The delegate must write the limit to the model,
  // neither the typed number nor the old 12.
  editor->setText("99");
  delegate.setModelData(editor, &model, index);
  EXPECT_EQ(model.data(index, Qt::EditRole).toDouble(), 20); // clamped
}
