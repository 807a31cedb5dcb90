// The "Style" page of the audio files preferences dialog: the theme of the
// audio-file styles, the reset from a factory theme, and the colours, line
// options, names and conditions of the fifteen styles, edited live on the
// process's style list.
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/themes/ThemeCombo.h"
#include "gui/wavepreferences/TColorPicker.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/widgets/TFreqEditControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Uses the same translation context as the element captions, so that those can be translated here
// too.
QString Text(const char* text)
{
  return QCoreApplication::translate("TWavePreferencesDialog", text);
}

// What outlives the dialog until the program ends.
int g_lastStyleIndex = 0;
// The packed place of the row selected last, or -1 as long as no single row has been selected.
int g_lastElementData = -1;

// An index, not a count: styles 0 to 14 are offered, and any further entries in the list stay out
// of the combo.
constexpr int kLastEditableStyle = 14;

// Announces changed colours and line options. Changes to the conditions have their own signal,
// sent by EmitCondition.
void EmitStyle()
{
  emit TAppSignals::Instance().SignalUpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
}

void EmitCondition()
{
  emit TAppSignals::Instance().SignalUpdatedWaveStyleCondition();
}

// Leaves out the alpha, so that a nearly transparent cursor colour can still be recognised in the
// tree. An invalid colour gives an empty icon.
QIcon ColorIcon(const QColor& colour)
{
  QPixmap pixmap(16, 16);
  pixmap.fill(colour.isValid() ? QColor(colour.red(), colour.green(), colour.blue())
                               : QColor(Qt::transparent));
  return QIcon(pixmap);
}

// Marks a stretch of code that fills controls, during which the edit handlers must not write back
// to the style. It is a counter and not a flag because fills nest: _UpdateStyleControls calls
// _UpdateElementControls, and when the inner one ends the count falls from 2 to 1, so the outer
// fill stays protected. The destructor also covers early returns.
class TFilling
{
public:
  // The pre-increment yields the counter itself, so the reference binds to it and not to a copy.
  explicit TFilling(int& counter) : m_counter(++counter) {}
  ~TFilling() { --m_counter; }

private:
  int& m_counter;
};

} // namespace

TWavePreferencesDialog::~TWavePreferencesDialog()
{
  // With no current entry the index is -1, which is remembered as the first style.
  g_lastStyleIndex = std::max(0, StyleIndex());
}

int TWavePreferencesDialog::StyleIndex() const
{
  return m_waveStyleComboBox->currentIndex();
}

// The result points into the style list and is null when no entry matches. It must not be kept
// across a call that replaces the list, so each handler fetches it anew.
TWaveStyle* TWavePreferencesDialog::SelectedStyle()
{
  const int index = StyleIndex();
  std::vector<TWaveStyle>& list = WaveStyleList();
  return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

bool TWavePreferencesDialog::SelectedPlace(TElementPlace* place) const
{
  // Returns true for a group row as well, with kElementNone as the element, so callers that need a
  // real element must test for that. With no row or several rows selected, the place is left
  // untouched.
  const QList<QTreeWidgetItem*> items = m_elementTree->selectedItems();
  if (items.size() != 1)
    return false;
  *place = ElementPlaceFromItemData(items[0]->data(0, Qt::UserRole).toInt());
  return true;
}

// Refreshes the icons of the whole tree, since one edit may have reached the other channel and the
// other view. Sending the signal is left to the caller.
void TWavePreferencesDialog::StyleEdited()
{
  m_stylesChanged = true;
  UpdateElementIcons();
}

// The order matters: the combo and the tree are filled before their signals are connected, the
// remaining controls are filled under a TFilling, and only then is the current style shown.
void TWavePreferencesDialog::SetupStylePage()
{
  // The copy that Cancel goes back to, taken before any control can edit the live list.
  m_stylesAtOpening = WaveStyleList();
  SetupThemeControls();
  const std::vector<TWaveStyle>& list = WaveStyleList();
  for (int i = 0; i <= kLastEditableStyle && size_t(i) < list.size(); ++i)
    m_waveStyleComboBox->addItem(list[size_t(i)].name, i);
  // Done before the connection below, because the handler would otherwise run while the tree is
  // still empty. An index remembered from a longer list is cut to the last entry.
  m_waveStyleComboBox->setCurrentIndex(std::min(g_lastStyleIndex, m_waveStyleComboBox->count() - 1));
  connect(m_waveStyleComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TWavePreferencesDialog::_UpdateStyleControls);

  BuildElementTree();
  connect(m_elementTree, &QTreeWidget::itemSelectionChanged, this,
          &TWavePreferencesDialog::_UpdateElementControls);
  connect(m_elementTree, &QTreeWidget::itemDoubleClicked, this,
          &TWavePreferencesDialog::_UpdateElementControlsEx);
  connect(m_colorTriangle, &TColorPicker::colorChanged, this, &TWavePreferencesDialog::_UpdatedElementColor);
  // One slot serves all option controls, since it reads them all together whichever one changed.
  for (QCheckBox* box : {m_hide, m_dottedLine, m_transparent})
    connect(box, &QCheckBox::stateChanged, this, &TWavePreferencesDialog::_UpdatedElementOption);
  connect(m_sizeElement, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TWavePreferencesDialog::_UpdatedElementOption);
  for (QCheckBox* box :
       {m_condFileExt, m_condSampleRate, m_condName, m_condBitResolution, m_condNumChannels, m_condMidSide})
    connect(box, &QCheckBox::stateChanged, this, &TWavePreferencesDialog::_UpdatedCondition);
  for (QLineEdit* edit : {m_fileExt, m_name})
    connect(edit, &QLineEdit::textChanged, this, &TWavePreferencesDialog::_UpdatedCondition);
  for (TFreqEditControl* edit : {m_sampleRateLow, m_sampleRateHigh})
    connect(edit, &TFreqEditControl::SignalValueChanged, this, &TWavePreferencesDialog::_UpdatedCondition);
  for (QComboBox* combo : {m_bitResolutionLow, m_bitResolutionHigh})
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TWavePreferencesDialog::_UpdatedCondition);
  connect(m_numChannels, qOverload<int>(&QSpinBox::valueChanged), this,
          &TWavePreferencesDialog::_UpdatedCondition);
  connect(m_transparency, &TDecimalNumberEditControl::SignalValueChanged, this,
          &TWavePreferencesDialog::_UpdatedElementTransparency);
  connect(m_copy, &QPushButton::clicked, this, &TWavePreferencesDialog::_Copy);
  connect(m_paste, &QPushButton::clicked, this, &TWavePreferencesDialog::_Paste);

  {
    // The connections above are already live. Adding the first entry to a bit resolution combo
    // changes its index, and without this guard _UpdatedCondition would write half-filled controls
    // into the selected style.
    TFilling filling(m_filling);
    for (TFreqEditControl* edit : {m_sampleRateLow, m_sampleRateHigh})
      edit->SetMinMax(TWaveStyleCondition::kLowestRate, TWaveStyleCondition::kHighestRate);
    // Float formats have negative numbers, which keeps 32 bit float (-32) apart from a count of
    // integer bits.
    for (QComboBox* combo : {m_bitResolutionLow, m_bitResolutionHigh})
      for (auto [caption, bits] :
           {std::pair{"8 bit", 8}, std::pair{"16 bit", 16}, std::pair{"20 bit", 20}, std::pair{"24 bit", 24},
            std::pair{"32 bit float", -32}, std::pair{"64 bit float", -64}})
        combo->addItem(Text(caption), bits);
    // Each condition's edits show while its box is on.
    const std::vector<std::pair<QCheckBox*, std::vector<QWidget*>>> bindings{
        {m_condFileExt, {m_fileExt}},
        {m_condSampleRate, {m_sampleRateLow, m_sampleRateHigh}},
        {m_condName, {m_name}},
        {m_condBitResolution, {m_bitResolutionLow, m_bitResolutionHigh}},
        {m_condNumChannels, {m_numChannels}}};
    for (const auto& [box, edits] : bindings)
      for (QWidget* edit : edits) {
        // The signal comes only when a box changes, so the line after this sets the starting
        // state.
        connect(box, &QCheckBox::toggled, edit, &QWidget::setVisible);
        edit->setVisible(box->isChecked());
      }
  }
  // Called by hand, because the style was chosen before the combo's signal was connected.
  _UpdateStyleControls(StyleIndex());
  // Selecting the row triggers _UpdateElementControls, so this has to follow the connections and
  // the filling of the size and condition controls.
  if (g_lastElementData >= 0) {
    for (QTreeWidgetItemIterator it(m_elementTree); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toInt() == g_lastElementData)
        m_elementTree->setCurrentItem(*it);
  }
  // Nothing done while building the page counts as an edit by the user.
  m_stylesChanged = false;
}

void TWavePreferencesDialog::SetupThemeControls()
{
  // The reset button is given a callback with the chosen factory theme and its caption; it
  // overwrites the styles but does not switch the theme.
  FillThemeCombo(m_theme, m_resetTheme,
                 [this](int theme, const QString& caption) { ResetFromFactoryTheme(theme, caption); });
  {
    // Showing the theme already in use must not act like choosing it, which would save and reload
    // the style list.
    const QSignalBlocker blocker(m_theme);
    m_theme->setCurrentIndex(m_theme->findData(CurrentWaveTheme()));
  }
  connect(m_theme, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TWavePreferencesDialog::SwitchTheme);
  EnableEditingForTheme();
}

// Styles can be edited only under the custom theme, or under any theme when g_developerUi is set.
// The theme combo is not among the widgets disabled here, so another theme can still be chosen.
void TWavePreferencesDialog::EnableEditingForTheme()
{
  const bool editable = g_developerUi || CurrentWaveTheme() == kThemeCustom;
  for (QWidget* widget :
       {static_cast<QWidget*>(m_waveStyleComboBox), static_cast<QWidget*>(m_resetTheme), m_colorControls})
    widget->setEnabled(editable);
}

// Makes 66 rows: each view has its own row, two channel rows with ten elements each, and ten
// elements of the whole view. The six group rows get no item data, which is how the rest of the
// page tells them from elements.
void TWavePreferencesDialog::BuildElementTree()
{
  for (int view = 0; view < 2; ++view) {
    auto* top = new QTreeWidgetItem(m_elementTree, {view == 0 ? Text("Main view") : Text("Overview")});
    for (int channel = 0; channel < 2; ++channel) {
      auto* lane = new QTreeWidgetItem(top, {channel == 0 ? Text("Left Channel") : Text("Right Channel")});
      for (const TElementEntry& entry : ChannelElements()) {
        auto* item = new QTreeWidgetItem(lane, {Text(entry.caption)});
        item->setData(0, Qt::UserRole, ElementItemData({view, channel, entry.element}));
      }
    }
    for (const TElementEntry& entry : ViewElements()) {
      auto* item = new QTreeWidgetItem(top, {Text(entry.caption)});
      // Elements of the whole view are filed under channel 0, so each has a single packed value
      // per view.
      item->setData(0, Qt::UserRole, ElementItemData({view, 0, entry.element}));
    }
  }
  m_elementTree->expandAll();
}

void TWavePreferencesDialog::UpdateElementIcons()
{
  const TWaveStyle* style = SelectedStyle();
  if (!style)
    return;
  for (QTreeWidgetItemIterator it(m_elementTree); *it; ++it) {
    const TElementPlace place = ElementPlaceFromItemData((*it)->data(0, Qt::UserRole).toInt());
    // Skips the view and channel rows, whose missing data unpacks to kElementNone.
    if (place.element != kElementNone)
      (*it)->setIcon(0, ColorIcon(ElementColor(style->schemes[place.view], place.channel, place.element)));
  }
}

// Fills the page for a newly chosen style and then passes on to the element controls. It is also
// called directly after the list has been replaced, when the index stays the same and the combo
// sends no signal.
void TWavePreferencesDialog::_UpdateStyleControls(int index)
{
  if (index < 0)
    return;
  TFilling filling(m_filling);
  // The first style has no conditions and its name cannot be edited; _UpdatedCondition and
  // _UpdatedStyleName test for the same index.
  const bool conditional = index >= 1;
  m_waveStyleComboBox->setEditable(conditional);
  if (conditional) {
    // The default completer would fill in the names of other styles while a new name is being
    // typed.
    m_waveStyleComboBox->setCompleter(nullptr);
    // The line edit survives a change from one conditional style to another, so a plain connect
    // would add a further call each time. After a visit to the first style a new line edit exists
    // and needs its own connection. textEdited reports typing only, not the text set by choosing
    // an entry.
    connect(m_waveStyleComboBox->lineEdit(), &QLineEdit::textEdited, this,
            &TWavePreferencesDialog::_UpdatedStyleName, Qt::UniqueConnection);
  }
  m_conditionBox->setEnabled(conditional);
  if (conditional) {
    // Conditions are read from and written to scheme 0 alone, although a style has one scheme per
    // view.
    const TWaveStyleCondition& c = WaveStyleList()[size_t(index)].schemes[0].condition;
    m_condMidSide->setChecked(c.midSide);
    m_condFileExt->setChecked(c.testExtensions);
    m_condName->setChecked(c.testKeyWords);
    m_condSampleRate->setChecked(c.testRate);
    m_condBitResolution->setChecked(c.testBits);
    m_condNumChannels->setChecked(c.testChannels);
    m_fileExt->setText(c.extensionText);
    m_name->setText(c.keyWordText);
    m_sampleRateLow->SetInitValue(c.lowestRate);
    m_sampleRateHigh->SetInitValue(c.highestRate);
    m_bitResolutionLow->setCurrentIndex(m_bitResolutionLow->findData(int(c.lowestBits)));
    m_bitResolutionHigh->setCurrentIndex(m_bitResolutionHigh->findData(int(c.highestBits)));
    m_numChannels->setValue(c.channels);
  }
  // Both are refreshed even though the selected row is the same, because its colours now come from
  // another style.
  UpdateElementIcons();
  _UpdateElementControls();
}

void TWavePreferencesDialog::_UpdateElementControls()
{
  // setChecked below sends stateChanged, and the guard keeps _UpdatedElementOption from storing a
  // mix of the old and the new element's options.
  TFilling filling(m_filling);
  TElementPlace place;
  const bool one = SelectedPlace(&place);
  // Everything is hidden first, so an element has to show only the controls it has.
  for (QWidget* option : {static_cast<QWidget*>(m_hide), static_cast<QWidget*>(m_dottedLine),
                          static_cast<QWidget*>(m_transparent), static_cast<QWidget*>(m_sizeElement),
                          static_cast<QWidget*>(m_transparency), static_cast<QWidget*>(m_transparencyLabel)})
    option->hide();
  if (!one) {
    for (QWidget* colour : {static_cast<QWidget*>(m_colorTriangle), static_cast<QWidget*>(m_red),
                            static_cast<QWidget*>(m_green), static_cast<QWidget*>(m_blue)})
      colour->setEnabled(false);
    m_copy->setEnabled(false);
    m_paste->setEnabled(false);
    return;
  }
  // Noted on each selection, so the row can be selected again the next time the dialog opens.
  g_lastElementData = ElementItemData(place);
  const TWaveStyle* style = SelectedStyle();
  if (place.element != kElementNone && style) {
    const TWaveColorScheme& scheme = style->schemes[place.view];
    const TElementControls controls = ElementControls(place.element);
    const TElementOptions options = ElementOptions(scheme, place.channel, place.element);
    m_hide->setVisible(controls.hide);
    // Set even when the box is hidden, because _UpdatedElementOption reads all the boxes.
    m_hide->setChecked(options.hide);
    m_dottedLine->setVisible(controls.dotted);
    m_dottedLine->setChecked(options.dotted);
    m_transparent->setVisible(controls.transparent);
    m_transparent->setChecked(options.transparent);
    if (!controls.sizes.empty()) {
      // Clearing and refilling changes the index several times, none of which is a choice by the
      // user.
      const QSignalBlocker blocker(m_sizeElement);
      m_sizeElement->clear();
      for (const auto& [caption, value] : controls.sizes)
        m_sizeElement->addItem(caption, value);
      // Looks up the stored value, not a position: font size 4 selects the third entry. A value
      // without an entry leaves the combo with nothing selected.
      m_sizeElement->setCurrentIndex(m_sizeElement->findData(options.size));
      m_sizeElement->show();
    }
    const QColor colour = ElementColor(scheme, place.channel, place.element);
    if (controls.transparency) {
      // A colour with alpha 200 is shown as transparency 55.
      m_transparency->SetInitValue(255 - colour.alpha());
      m_transparency->show();
      m_transparencyLabel->show();
    }
    {
      // Showing a colour must not be reported as picking one. The number fields are therefore set
      // separately further down.
      const QSignalBlocker blocker(m_colorTriangle);
      m_colorTriangle->setColor(colour);
    }
    const bool valid = colour.isValid();
    for (QWidget* edit : {static_cast<QWidget*>(m_colorTriangle), static_cast<QWidget*>(m_red),
                          static_cast<QWidget*>(m_green), static_cast<QWidget*>(m_blue)})
      edit->setEnabled(valid);
    m_red->SetInitValue(colour.red());
    m_green->SetInitValue(colour.green());
    m_blue->SetInitValue(colour.blue());
  }
  m_copy->setEnabled(true);
  // A copied colour outlasts changes of element and style, so it can be pasted elsewhere.
  m_paste->setEnabled(m_copiedColor.isValid());
}

// Stores a picked colour at every place that FanOut names. The number fields are updated before
// the m_filling test, so they follow the picker even while the page is being filled.
void TWavePreferencesDialog::_UpdatedElementColor(QColor color)
{
  TElementPlace place;
  if (!SelectedPlace(&place))
    return;
  {
    TFilling filling(m_filling);
    m_red->SetInitValue(color.red());
    m_green->SetInitValue(color.green());
    m_blue->SetInitValue(color.blue());
  }
  TWaveStyle* style = SelectedStyle();
  if (m_filling > 0 || !style || place.element == kElementNone)
    return;
  bool changed = false;
  // The |= evaluates its right side each time, so every target is written even after the first has
  // changed.
  for (const TElementPlace& target :
       FanOut(place, m_changeBothChannels->isChecked(), m_changeBothViews->isChecked(), true))
    changed |= SetElementColor(style->schemes[target.view], target.channel, target.element, color);
  // One signal covers all targets, and none is sent if each already held the colour.
  if (changed) {
    StyleEdited();
    EmitStyle();
  }
}

void TWavePreferencesDialog::_UpdatedElementTransparency(double value)
{
  TElementPlace place;
  TWaveStyle* style = SelectedStyle();
  if (m_filling > 0 || !SelectedPlace(&place) || !style)
    return;
  // Only the other view matters here, as the elements with a transparency have no second channel.
  // For any other element, group rows included, the setter returns false and nothing is sent.
  bool changed = SetElementTransparency(style->schemes[place.view], place.element, int(value));
  if (m_changeBothViews->isChecked())
    changed |= SetElementTransparency(style->schemes[1 - place.view], place.element, int(value));
  if (changed) {
    StyleEdited();
    EmitStyle();
  }
}

void TWavePreferencesDialog::_UpdatedElementOption()
{
  TElementPlace place;
  TWaveStyle* style = SelectedStyle();
  if (m_filling > 0 || !SelectedPlace(&place) || !style)
    return;
  // Collects all four options, also from hidden controls; SetElementOptions takes only those the
  // element has. A size left in the combo by an earlier element is ignored in this way.
  TElementOptions options;
  options.dotted = m_dottedLine->isChecked();
  options.hide = m_hide->isChecked();
  options.transparent = m_transparent->isChecked();
  options.size = m_sizeElement->currentData().toInt();
  bool changed = false;
  // The last argument is false because these are options and not colours, so the rule that keeps
  // background colours on their channel does not apply.
  for (const TElementPlace& target :
       FanOut(place, m_changeBothChannels->isChecked(), m_changeBothViews->isChecked(), false))
    changed |= SetElementOptions(style->schemes[target.view], target.channel, target.element, options);
  if (changed) {
    StyleEdited();
    EmitStyle();
  }
}

// Rewrites the whole condition from the controls, whichever of them changed. That is correct only
// while all of them show the selected style, so every fill has to hold a TFilling.
void TWavePreferencesDialog::_UpdatedCondition()
{
  TWaveStyle* style = SelectedStyle();
  if (m_filling > 0 || StyleIndex() < 1 || !style)
    return;
  TWaveStyleCondition& c = style->schemes[0].condition;
  c.midSide = m_condMidSide->isChecked();
  c.testExtensions = m_condFileExt->isChecked();
  c.testKeyWords = m_condName->isChecked();
  c.testRate = m_condSampleRate->isChecked();
  c.testBits = m_condBitResolution->isChecked();
  c.testChannels = m_condNumChannels->isChecked();
  c.extensionText = m_fileExt->text();
  c.keyWordText = m_name->text();
  // Has to come after both texts have been stored, or it would work from the old ones.
  c.UpdateWordLists();
  c.lowestRate = m_sampleRateLow->GetSafeValueInt();
  c.highestRate = m_sampleRateHigh->GetSafeValueInt();
  c.lowestBits = m_bitResolutionLow->currentData().toInt();
  c.highestBits = m_bitResolutionHigh->currentData().toInt();
  c.channels = m_numChannels->value();
  // Sets the flag directly and not through StyleEdited, since conditions have no effect on the
  // tree's icons.
  m_stylesChanged = true;
  EmitCondition();
}

void TWavePreferencesDialog::_UpdatedStyleName(QString s)
{
  TWaveStyle* style = SelectedStyle();
  if (StyleIndex() < 1 || !style || style->name == s)
    return;
  style->name = s;
  // The combo keeps its own copy of the name; without this the old one would reappear in the list.
  // Setting the text does not send textEdited, so the handler is not entered again.
  m_waveStyleComboBox->setItemText(StyleIndex(), s);
  m_stylesChanged = true;
}

void TWavePreferencesDialog::_Copy()
{
  m_copiedColor = m_colorTriangle->color();
  m_paste->setEnabled(m_copiedColor.isValid());
}

void TWavePreferencesDialog::_Paste()
{
  // Does not write to the style itself. The picker's colorChanged leads to _UpdatedElementColor,
  // so a pasted colour follows the same channel, view and transparency rules as a picked one.
  if (m_copiedColor.isValid())
    m_colorTriangle->setColor(m_copiedColor);
}

void TWavePreferencesDialog::SwitchTheme(int index)
{
  // The custom list being left is kept.
  ShowIfFailed(SaveWaveStyles());
  // Without a current entry the theme comes from ThemeExt.
  const int theme = index >= 0 ? m_theme->itemData(index).toInt() : ThemeExt();
  // Set only after the save above, which concerns the list of the theme being left, and before the
  // new list is loaded.
  SetCurrentWaveTheme(theme);
  ShowIfFailed(ApplyWaveStylePreset(theme));
  // Cancel puts back the list of the theme now shown, so that the list and
  // the current theme always agree.
  m_stylesAtOpening = WaveStyleList();
  m_stylesChanged = false;
  // The list has been replaced while the style index stayed the same, so the controls must be
  // refilled by hand.
  _UpdateStyleControls(StyleIndex());
  // A new list can differ in both colours and conditions, so both signals are needed.
  EmitStyle();
  EmitCondition();
  EnableEditingForTheme();
}

// Overwrites the styles of the current theme with those of a factory theme while the current theme
// stays selected. Declining the question leaves everything as it was.
void TWavePreferencesDialog::ResetFromFactoryTheme(int theme, const QString& caption)
{
  if (!OkCancel(
          Text("The current theme is going to be overwritten with the colors of \"%1\".\nPlease confirm.")
              .arg(caption)))
    return;
  ShowIfFailed(ApplyWaveStylePreset(theme));
  _UpdateStyleControls(StyleIndex());
  EmitStyle();
  EmitCondition();
  // Saved at once, and the copy for Cancel is renewed below, so a confirmed reset is not undone by
  // cancelling the dialog.
  ShowIfFailed(SaveWaveStyles());
  m_stylesAtOpening = WaveStyleList();
  m_stylesChanged = false;
}
