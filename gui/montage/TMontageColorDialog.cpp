/*
 * Edits montage colours in place: the selected tree row is resolved to a pointer into the shared
 * set that MontageColorSet() returns, and the controls write through that pointer. A selection
 * runs _NewSelectedItem, which finds the colour, opens a change with BeginColorChange and loads
 * the controls; an edit then runs ApplyColor, which writes the colour, pushes the change and
 * redraws the swatches. Scheme names and conditions take a shorter path that opens and pushes its
 * own change. m_reloading is above zero while controls are being loaded, and the edit handlers
 * return early then. Whatever replaces the set's contents must be followed by clearing m_edited
 * and calling _NewSelectedItem.
 */
#include "gui/montage/TMontageColorDialog.h"

#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/montage/MontageColorParts.h"
#include "gui/montage/MontageColorUpdates.h"
#include "gui/montage/TMontageTreeColors.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/themes/ThemeCombo.h"
#include "gui/viewbase/TMontageViewOptions.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// Looks text up in the dialog's own translation context; names of montage parts go through PartTr
// and the "Montage" context instead.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TMontageColorDialog", text);
}

QString PartTr(const char* text)
{
  return QCoreApplication::translate("Montage", text);
}

// The one dialog while it is open.
QPointer<TMontageColorDialog>& OpenDialog()
{
  // A QPointer turns null by itself when the dialog is destroyed, so the destructor has nothing to
  // unregister and a later refresh finds no dialog.
  static QPointer<TMontageColorDialog> dialog;
  return dialog;
}

} // namespace

void RefreshMontageColorDialog()
{
  if (TMontageColorDialog* dialog = OpenDialog().data())
    dialog->ForgetEditedColors();
}

void TMontageColorDialog::ForgetEditedColors()
{
  // The colours edited lived in the set that is gone.
  m_edited = m_counterpartColor = nullptr;
  m_counterpart = nullptr;
  // With m_edited already null, a colour found here counts as new even at the same address, so a
  // fresh change is opened.
  _NewSelectedItem();
  RefreshSwatches();
}

QUndoStack& TMontageColorDialog::UndoStack()
{
  return MontageColorUndoStack();
}

// The order matters: BuildForm creates the tree that BuildTree fills, and itemChanged is connected
// only after the filling, so building rows does not reach _NewCellText.
TMontageColorDialog::TMontageColorDialog(QWidget* parent, bool embedded) : TDialog(parent)
{
  OpenDialog() = this;
  // A theme loaded while the dialog is open replaces the set it edits.
  connect(&TAppSignals::Instance(), &TAppSignals::SignalMontageColorSetReplaced, this,
          &TMontageColorDialog::ForgetEditedColors);
  RestartColorChanges();
  BuildForm(embedded);
  BuildTree();
  // itemChanged fires for icons and check marks as well as for text, so _NewCellText has to sort
  // out the real renames.
  connect(m_tree, &QTreeWidget::itemChanged, this, &TMontageColorDialog::_NewCellText);
  connect(m_tree, &TMontageTreeColors::SignalSchemeCopied, this, &TMontageColorDialog::_NewSelectedItem);
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TMontageColorDialog::_NewSelectedItem);
  connect(m_undo, &QToolButton::clicked, this, &TMontageColorDialog::_Undo);
  connect(m_redo, &QToolButton::clicked, this, &TMontageColorDialog::_Redo);
  connect(m_copy, &QToolButton::clicked, this, &TMontageColorDialog::_Copy);
  connect(m_paste, &QToolButton::clicked, this, &TMontageColorDialog::_Paste);
  connect(m_hideElement, &QCheckBox::clicked, this, &TMontageColorDialog::_Hide);
  connect(m_colorTriangle, &QColorDialog::currentColorChanged, this,
          &TMontageColorDialog::_TriangleColorChange);
  for (QSpinBox* field : {m_red, m_green, m_blue})
    connect(field, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
      // The three fields make one colour together, so a field that changes during loading must not
      // apply a mix of new and old components.
      if (m_reloading == 0)
        _TriangleColorChange(QColor(m_red->value(), m_green->value(), m_blue->value()));
    });
  // The signals below report changes only, and the stack may already hold steps from an earlier
  // opening, so the starting state is read here.
  m_undo->setEnabled(UndoStack().canUndo());
  m_redo->setEnabled(UndoStack().canRedo());
  connect(&UndoStack(), &QUndoStack::canUndoChanged, m_undo, &QToolButton::setEnabled);
  connect(&UndoStack(), &QUndoStack::canRedoChanged, m_redo, &QToolButton::setEnabled);
  // Nothing is selected yet, so this call disables the colour controls and the condition box.
  _NewSelectedItem();
  SetupThemeControls();
}

TMontageColorDialog::~TMontageColorDialog() = default;

// Needs m_colorControls to exist, as it is the parent of the box. The value controls are filled
// and given their ranges before their signals are connected, so this setup does not call
// _UpdatedCondition.
void TMontageColorDialog::BuildConditionBox(QGridLayout* grid)
{
  m_conditionBox = new QGroupBox(Tr("This Style Is Used If These Conditions Apply"), m_colorControls);
  m_conditionBox->setObjectName(QStringLiteral("m_conditionBox"));
  m_conditionBox->setWhatsThis(
      Tr("If more than one option is activated, all of them must be verified for the "
         "style to be automatically applied."));
  auto* box = new QGridLayout(m_conditionBox);
  const auto check = [this, box](const char* name, const char* text, int row) {
    auto* c = new QCheckBox(Tr(text), m_conditionBox);
    c->setObjectName(QLatin1String(name));
    box->addWidget(c, row, 0);
    return c;
  };
  m_condFileExt = check("m_condFileExt", "File Extension Is Any Of...", 0);
  m_fileExt = new QLineEdit(m_conditionBox);
  m_fileExt->setWhatsThis(Tr("Separate extensions with a <b>;</b> character."));
  box->addWidget(m_fileExt, 0, 1, 1, 2);
  m_condName = check("m_condName", "Name Contains Any of These Keywords...", 1);
  m_name = new QLineEdit(m_conditionBox);
  m_name->setWhatsThis(Tr("Separate keywords with a <b>;</b> character."));
  box->addWidget(m_name, 1, 1, 1, 2);
  m_condSampleRate = check("m_condSampleRate", "Sample Rate Is in the Range...", 2);
  m_sampleRateLow = new QSpinBox(m_conditionBox);
  m_sampleRateHigh = new QSpinBox(m_conditionBox);
  for (QSpinBox* rate : {m_sampleRateLow, m_sampleRateHigh}) {
    // A stored rate outside these limits is clamped by setValue when LoadCondition shows it.
    rate->setRange(TWaveStyleCondition::kLowestRate, TWaveStyleCondition::kHighestRate);
    rate->setSuffix(QStringLiteral(" Hz"));
  }
  box->addWidget(m_sampleRateLow, 2, 1);
  box->addWidget(m_sampleRateHigh, 2, 2);
  m_condBitResolution = check("m_condBitResolution", "Bit Resolution Is in the Range...", 3);
  m_bitResolutionLow = new QComboBox(m_conditionBox);
  m_bitResolutionHigh = new QComboBox(m_conditionBox);
  for (QComboBox* bits : {m_bitResolutionLow, m_bitResolutionHigh}) {
    bits->setMinimumWidth(50);
    // The sign carries the format: 24 is listed as "24 bit" and -32 as "32 bit float". The signed
    // number is the item's data, which LoadCondition searches for and _UpdatedCondition stores.
    for (int value : {8, 16, 20, 24, -32, -64})
      bits->addItem(value > 0 ? Tr("%1 bit").arg(value) : Tr("%1 bit float").arg(-value), value);
  }
  box->addWidget(m_bitResolutionLow, 3, 1);
  box->addWidget(m_bitResolutionHigh, 3, 2);
  m_condNumChannels = check("m_condNumChannels", "Number of Channels Is...", 4);
  m_numChannels = new QSpinBox(m_conditionBox);
  m_numChannels->setRange(1, TWaveStyleCondition::kMostChannels);
  m_numChannels->setMinimumWidth(60);
  box->addWidget(m_numChannels, 4, 1);
  grid->addWidget(m_conditionBox, 5, 1, 1, 3);
  // Each test shows its values only while it is on.
  const QList<QPair<QCheckBox*, QList<QWidget*>>> values{
      {m_condFileExt, {m_fileExt}},
      {m_condName, {m_name}},
      {m_condSampleRate, {m_sampleRateLow, m_sampleRateHigh}},
      {m_condBitResolution, {m_bitResolutionLow, m_bitResolutionHigh}},
      {m_condNumChannels, {m_numChannels}}};
  for (const auto& [test, controls] : values) {
    for (QWidget* control : controls)
      control->setVisible(false);
    // The list is copied into the lambda because values is local to this method. LoadCondition's
    // setChecked also emits toggled, so visibility follows a loaded condition while
    // _UpdatedCondition returns early.
    connect(test, &QCheckBox::toggled, this, [this, controls = controls](bool on) {
      for (QWidget* control : controls)
        control->setVisible(on);
      _UpdatedCondition();
    });
  }
  for (QLineEdit* text : {m_fileExt, m_name})
    connect(text, &QLineEdit::textChanged, this, &TMontageColorDialog::_UpdatedCondition);
  for (QSpinBox* number : {m_sampleRateLow, m_sampleRateHigh, m_numChannels})
    connect(number, qOverload<int>(&QSpinBox::valueChanged), this, &TMontageColorDialog::_UpdatedCondition);
  for (QComboBox* bits : {m_bitResolutionLow, m_bitResolutionHigh})
    connect(bits, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TMontageColorDialog::_UpdatedCondition);
}

// Call with m_reloading above zero. The setters emit the signals that lead to _UpdatedCondition,
// which stores the whole box: without the guard, ticking the first test would write the previous
// scheme's texts into this condition before they were loaded.
void TMontageColorDialog::LoadCondition(int scheme)
{
  const TWaveStyleCondition& condition = MontageColorSet().schemes[size_t(scheme)].condition;
  m_condFileExt->setChecked(condition.testExtensions);
  m_condName->setChecked(condition.testKeyWords);
  m_condSampleRate->setChecked(condition.testRate);
  m_condBitResolution->setChecked(condition.testBits);
  m_condNumChannels->setChecked(condition.testChannels);
  m_fileExt->setText(condition.extensionText);
  m_name->setText(condition.keyWordText);
  m_sampleRateLow->setValue(condition.lowestRate);
  m_sampleRateHigh->setValue(condition.highestRate);
  // findData gives -1 for a depth that is not listed; max turns that into index 0, so the box
  // shows "8 bit" rather than nothing.
  m_bitResolutionLow->setCurrentIndex(std::max(0, m_bitResolutionLow->findData(condition.lowestBits)));
  m_bitResolutionHigh->setCurrentIndex(std::max(0, m_bitResolutionHigh->findData(condition.highestBits)));
  m_numChannels->setValue(condition.channels);
}

// Stores the whole box whichever control changed, so the controls must hold the selected scheme's
// values before an edit gets through.
void TMontageColorDialog::_UpdatedCondition()
{
  const std::optional<TMontageColorItem> item = ItemOf(m_selected);
  // A negative part marks the row of a scheme itself. Conditions belong to custom schemes, so part
  // rows and the built-in schemes are left alone.
  if (m_reloading > 0 || !item || item->part >= 0 || !IsCustomScheme(item->scheme))
    return;
  // A condition edit opens its own change, because _NewSelectedItem does so for part rows and not
  // for scheme rows.
  BeginColorChange();
  TWaveStyleCondition& condition = MontageColorSet().schemes[size_t(item->scheme)].condition;
  condition.testExtensions = m_condFileExt->isChecked();
  condition.testKeyWords = m_condName->isChecked();
  condition.testRate = m_condSampleRate->isChecked();
  condition.testBits = m_condBitResolution->isChecked();
  condition.testChannels = m_condNumChannels->isChecked();
  condition.extensionText = m_fileExt->text();
  condition.keyWordText = m_name->text();
  // Must follow both text assignments, as the lists come from the texts held in the condition.
  condition.UpdateWordLists();
  condition.lowestRate = m_sampleRateLow->value();
  condition.highestRate = m_sampleRateHigh->value();
  condition.lowestBits = m_bitResolutionLow->currentData().toInt();
  condition.highestBits = m_bitResolutionHigh->currentData().toInt();
  condition.channels = m_numChannels->value();
  PushColorChange();
}

// Takes over a custom scheme's name typed in the tree. Swatch updates arrive here too, since
// RefreshSwatches does not raise m_reloading; they are dropped because the text is unchanged.
void TMontageColorDialog::_NewCellText(QTreeWidgetItem* item, int)
{
  const std::optional<TMontageColorItem> descriptor = ItemOf(item);
  if (m_reloading > 0 || !descriptor || descriptor->part >= 0 || !IsCustomScheme(descriptor->scheme))
    return;
  // A reference into the set, so the assignment below renames the scheme itself. The shown name
  // can differ from the stored one, so the text is compared with both; otherwise toggling a check
  // box could store the display name.
  QString& name = MontageColorSet().schemes[size_t(descriptor->scheme)].name;
  // A check box toggled leaves the shown name as it was.
  if (name == item->text(0) || SchemeDisplayName(MontageColorSet(), descriptor->scheme) == item->text(0))
    return;
  // The change is opened while the old name is still in place and pushed once the new one is
  // stored.
  BeginColorChange();
  name = item->text(0);
  PushColorChange();
}

void TMontageColorDialog::BuildForm(bool embedded)
{
  setObjectName(QStringLiteral("MontageColors"));
  setWindowTitle(Tr("Audio Montage Colors"));
  resize(862, 524);
  auto* layout = new QVBoxLayout(this);
  auto* themeRow = new QHBoxLayout;
  m_theme = new QComboBox(this);
  m_theme->setObjectName(QStringLiteral("m_theme"));
  m_resetTheme = new QToolButton(this);
  m_resetTheme->setObjectName(QStringLiteral("m_resetTheme"));
  m_resetTheme->setText(Tr("Reset"));
  m_resetTheme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // A press opens the button's menu at once; the reset itself arrives through the callback given
  // to FillThemeCombo.
  m_resetTheme->setPopupMode(QToolButton::InstantPopup);
  themeRow->addWidget(m_theme);
  themeRow->addWidget(m_resetTheme);
  themeRow->addStretch();
  layout->addLayout(themeRow);

  // One parent for the tree, the colour controls and the condition box lets EnableForTheme switch
  // them together while the theme box stays usable.
  m_colorControls = new QWidget(this);
  m_colorControls->setObjectName(QStringLiteral("m_colorControls"));
  auto* grid = new QGridLayout(m_colorControls);
  m_tree = new TMontageTreeColors(m_colorControls);
  m_tree->setObjectName(QStringLiteral("m_tree"));
  m_tree->setHeaderLabel(Tr("Parts"));
  m_tree->setMinimumWidth(200);
  m_tree->setUniformRowHeights(true);
  m_tree->setWhatsThis(
      Tr("Shows Audio Montage parts that can be colorized. Place the cursor over highlighted "
         "items to display pop-up tips."));
  grid->addWidget(m_tree, 0, 0, 6, 1);
  const auto field = [this](const char* name, const char* label, const char* help, int row, QGridLayout* g) {
    auto* text = new QLabel(Tr(label), m_colorControls);
    auto* box = new QSpinBox(m_colorControls);
    box->setObjectName(QLatin1String(name));
    // A spin box starts at 0 by default, so this gives the 0 to 255 range of a colour component.
    box->setMaximum(255);
    box->setWhatsThis(Tr(help));
    g->addWidget(text, row, 1);
    g->addWidget(box, row, 2);
    return box;
  };
  m_red = field("m_red", "Red", "The red component of the RGB color.", 0, grid);
  m_green = field("m_green", "Green", "The green component of the RGB color.", 1, grid);
  m_blue = field("m_blue", "Blue", "The blue component of the RGB color.", 2, grid);
  // Qt's colour chooser, embedded, stands in for the colour triangle.
  m_colorTriangle = new QColorDialog(m_colorControls);
  m_colorTriangle->setObjectName(QStringLiteral("m_colorTriangle"));
  // QColorDialog is a window by default; the plain widget flag makes it sit in the grid as a
  // child.
  m_colorTriangle->setWindowFlags(Qt::Widget);
  // The chooser needs no buttons because currentColorChanged applies a colour at once, and a
  // native dialog could not be placed inside this layout.
  m_colorTriangle->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
  m_colorTriangle->setMinimumSize(200, 200);
  grid->addWidget(m_colorTriangle, 3, 1, 1, 3);
  const auto button = [this](const char* name, const char* text, const char* help) {
    auto* b = new QToolButton(m_colorControls);
    b->setObjectName(QLatin1String(name));
    b->setText(Tr(text));
    b->setWhatsThis(Tr(help));
    return b;
  };
  m_copy = button("m_copy", "Copy Color", "Copy the current color to the clipboard.");
  m_paste = button("m_paste", "Paste", "Paste the color from the clipboard.");
  m_undo = button("m_undo", "Undo", "Undo the last change.");
  m_redo = button("m_redo", "Redo", "");
  m_hideElement = new QCheckBox(Tr("Hide"), m_colorControls);
  m_hideElement->setObjectName(QStringLiteral("m_hideElement"));
  m_hideElement->setWhatsThis(Tr("If activated, the selected part is not displayed."));
  m_changeBothChannels = new QCheckBox(Tr("Change Both Channels If Applicable"), m_colorControls);
  m_changeBothChannels->setObjectName(QStringLiteral("m_changeBothChannels"));
  m_changeBothChannels->setWhatsThis(Tr("If activated, the color for left and right channels is changed."));
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{m_copy, m_paste, m_hideElement, m_changeBothChannels})
    buttons->addWidget(w);
  buttons->addStretch();
  buttons->addWidget(m_undo);
  buttons->addWidget(m_redo);
  grid->addLayout(buttons, 4, 1, 1, 3);
  BuildConditionBox(grid);
  layout->addWidget(m_colorControls, 1);

  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &TMontageColorDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &TMontageColorDialog::reject);
  layout->addWidget(m_buttonBox);
  // An embedded dialog has no OK or Cancel of its own; its host decides when it is accepted.
  m_buttonBox->setVisible(!embedded);
  setSizeGripEnabled(!embedded);
}

// The descriptor stored on the row is what selection, lookup and colour spreading work from; the
// row's text is for display.
QTreeWidgetItem* TMontageColorDialog::AddPart(QTreeWidgetItem* parent, int scheme, int part, int channel)
{
  TMontageColorItem descriptor;
  descriptor.scheme = scheme;
  descriptor.part = part;
  descriptor.channel = channel;
  // Parts up to kAxisHalf exist once per channel. Later parts belong to the whole scheme, and
  // style parts have scheme -1, so neither has a counterpart.
  descriptor.hasCounterpart = scheme >= 0 && part <= kAxisHalf;
  descriptor.canHide = part == kAxisZero || part == kAxisHalf || part == kChannelSeparator;
  auto* item = new QTreeWidgetItem(parent, {MontageColorPartName(part)});
  // Tree items can be dragged and dropped on by default; part rows give that up because copying
  // works on whole schemes.
  item->setFlags(item->flags() & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled));
  item->setData(0, Qt::UserRole, QVariant::fromValue(descriptor));
  return item;
}

void TMontageColorDialog::BuildTree()
{
  TMontageViewOptions& set = MontageColorSet();
  auto* clips = new QTreeWidgetItem(m_tree, {PartTr("Clip Colors")});
  // Fixes the display order: crossfade, default, muted, then custom schemes 1 to 20, which makes
  // 23 rows. The numbers are indexes into the set, not row positions.
  QList<int> schemes{kCrossfadeScheme, 0, kMutedScheme};
  for (int custom = 1; custom <= 20; ++custom)
    schemes << custom;
  const QString dragText = Tr("\n\nThis color scheme can be drag-and-dropped on another one to copy");
  for (int index : schemes) {
    const bool custom = index >= 1 && index <= 20;
    const QString name = SchemeDisplayName(set, index);
    auto* item = new QTreeWidgetItem(clips, {name});
    item->setFlags(item->flags() & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled));
    TMontageColorItem descriptor;
    // The part is left at its default; the other methods recognise a scheme row by a negative
    // part.
    descriptor.scheme = index;
    item->setData(0, Qt::UserRole, QVariant::fromValue(descriptor));
    if (index == kCrossfadeScheme) {
      item->setToolTip(0, Tr("Background colors for overlapping clip sections."));
    } else {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
                     (custom ? Qt::ItemIsEditable : Qt::NoItemFlags));
      // Without a check state set, the row would show no box even though its flags allow one.
      item->setCheckState(0, Qt::Unchecked);
      // The crossfade scheme is not in this list, so a colour is not spread to it from another
      // scheme.
      m_checkableSchemes << item;
      item->setToolTip(
          0, (index == 0              ? Tr("The default color scheme, used for clips for which you "
                                                        "haven't selected any specific color.")
              : index == kMutedScheme ? Tr("Color scheme used for all muted clips.")
                                      : Tr("Custom color scheme suitable for single clips. Click "
                                           "once to rename it.")) +
                 dragText +
                 (custom ? Tr("\n\n<b>This color scheme can be conditionally activated.</b>") : QString()));
    }
    // The loop bound is exclusive, hence the added one. Crossfade rows stop at kBackBottom, the
    // others at kAxisHalf.
    const int channelParts = index == kCrossfadeScheme ? kBackBottom + 1 : kAxisHalf + 1;
    for (int channel = 0; channel < 2; ++channel) {
      // Left and Right rows only group parts: they are given no descriptor, so selecting one
      // leaves nothing to edit.
      auto* side = new QTreeWidgetItem(item, {channel == 0 ? PartTr("Left") : PartTr("Right")});
      for (int part = 0; part < channelParts; ++part)
        AddPart(side, index, part, channel);
    }
    // Scheme-wide parts sit directly under the scheme and are stored as channel 0, which is also
    // PartItem's default.
    if (index != kCrossfadeScheme)
      for (int part = kChannelSeparator; part <= kActiveClipNameBackground; ++part)
        AddPart(item, index, part, 0);
  }
  auto* misc = new QTreeWidgetItem(m_tree, {PartTr("Miscellaneous")});
  // Scheme -1 marks style colours, which belong to no scheme.
  for (int part = kStyleBackTop; part < kPartCount; ++part)
    AddPart(misc, -1, part, 0);
  clips->setExpanded(true);
  misc->setExpanded(true);
  RefreshSwatches();
}

// Walks the tree and returns null when no row matches. Scheme -1 gives null too, as the
// Miscellaneous row has no descriptor.
QTreeWidgetItem* TMontageColorDialog::SchemeItem(int scheme) const
{
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
    const std::optional<TMontageColorItem> item = ItemOf(*it);
    if (item && item->scheme == scheme && item->part < 0)
      return *it;
  }
  return nullptr;
}

// The three values must match exactly: a scheme-wide part asked for with channel 1 gives null,
// because it is stored with channel 0.
QTreeWidgetItem* TMontageColorDialog::PartItem(int scheme, int part, int channel) const
{
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
    const std::optional<TMontageColorItem> item = ItemOf(*it);
    if (item && item->scheme == scheme && item->part == part && item->channel == channel)
      return *it;
  }
  return nullptr;
}

// Returns an invalid colour when no single part is selected.
QColor TMontageColorDialog::EditedColor() const
{
  return m_edited ? *m_edited : QColor();
}

// Brings the icons in line with the set. A row without a valid colour keeps the icon it has.
void TMontageColorDialog::RefreshSwatches()
{
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
    const std::optional<TMontageColorItem> item = ItemOf(*it);
    const QColor* color = item ? FindPartColor(MontageColorSet(), *item) : nullptr;
    if (color && color->isValid())
      (*it)->setIcon(0, Swatch(*color));
  }
}

// Rebuilds the editing state from the tree selection. It also serves as a reload after the set has
// changed, for which callers clear m_edited first.
void TMontageColorDialog::_NewSelectedItem()
{
  // Held to the end of the method. An early return in between would leave the counter raised, and
  // later edits would be ignored.
  ++m_reloading;
  QColor* previous = m_edited;
  m_selected = m_counterpart = nullptr;
  m_edited = m_counterpartColor = nullptr;
  const QList<QTreeWidgetItem*> selection = m_tree->selectedItems();
  std::optional<TMontageColorItem> descriptor;
  // With several rows selected nothing is edited, just as with none.
  if (selection.size() == 1) {
    m_selected = selection.first();
    descriptor = ItemOf(m_selected);
  }
  if (descriptor && descriptor->part >= 0) {
    // The pointer is borrowed from the set and is valid only while the set keeps that colour in
    // place.
    m_edited = FindPartColor(MontageColorSet(), *descriptor);
    // Reloading the colour already being edited opens no new change, so further edits still belong
    // to the same undo step.
    if (m_edited != previous)
      BeginColorChange();
    if (descriptor->hasCounterpart) {
      // Channels are 0 and 1, so 1 - channel gives the other side: Left (0) leads to Right (1) and
      // back.
      m_counterpart = PartItem(descriptor->scheme, descriptor->part, 1 - descriptor->channel);
      TMontageColorItem other = *descriptor;
      other.channel = 1 - descriptor->channel;
      m_counterpartColor = FindPartColor(MontageColorSet(), other);
    }
  }
  const bool customScheme = descriptor && descriptor->part < 0 && IsCustomScheme(descriptor->scheme);
  m_conditionBox->setEnabled(customScheme);
  if (customScheme)
    LoadCondition(descriptor->scheme);
  const bool editing = m_edited != nullptr;
  // m_edited is set only when there is a descriptor, so testing editing first makes the
  // dereference valid.
  m_changeBothChannels->setEnabled(editing && descriptor->hasCounterpart);
  m_hideElement->setEnabled(editing && descriptor->canHide);
  // Hidden is stored as alpha 0, not as a separate flag. The box is connected through clicked,
  // which setChecked does not emit, so this does not run _Hide.
  m_hideElement->setChecked(editing && m_edited->alpha() == 0);
  for (QWidget* w : std::initializer_list<QWidget*>{m_colorTriangle, m_red, m_green, m_blue, m_copy})
    w->setEnabled(editing);
  m_paste->setEnabled(editing && m_clipboard.isValid());
  if (editing)
    ShowColor(*m_edited);
  --m_reloading;
}

void TMontageColorDialog::ShowColor(const QColor& color)
{
  // A part hidden by _Hide holds transparent black. Showing that would set the fields to 0, so the
  // controls keep the last visible colour.
  if (!color.isValid() || color.alpha() == 0)
    return;
  // A counter and not a flag, because _NewSelectedItem calls this while already loading: it goes
  // from 1 to 2 and back to 1, and the outer guard still holds.
  ++m_reloading;
  // Unblocked, going from 10, 20, 30 to 40, 50, 60 would report 40, 20, 30 as soon as the red
  // field was set.
  for (QObject* control : std::initializer_list<QObject*>{m_colorTriangle, m_red, m_green, m_blue})
    control->blockSignals(true);
  m_colorTriangle->setCurrentColor(color);
  m_red->setValue(color.red());
  m_green->setValue(color.green());
  m_blue->setValue(color.blue());
  for (QObject* control : std::initializer_list<QObject*>{m_colorTriangle, m_red, m_green, m_blue})
    control->blockSignals(false);
  --m_reloading;
}

// Writes a colour to the selected part, then to its other channel and the checked schemes where
// that applies. The change was opened when the part was selected, so here it is only pushed.
void TMontageColorDialog::ApplyColor(const QColor& color)
{
  if (!m_edited)
    return;
  // The box can stay ticked while disabled, so the counterpart pointer must be tested as well.
  const bool both = m_changeBothChannels->isChecked() && m_counterpartColor;
  // Stops when nothing would change here, but goes on if the other channel still differs. An
  // unchanged colour is therefore not spread to schemes checked since.
  if (color == *m_edited && (!both || *m_counterpartColor == color))
    return;
  // m_edited being set implies that m_selected is a row with a descriptor.
  const TMontageColorItem descriptor = *ItemOf(m_selected);
  *m_edited = color;
  m_selected->setIcon(0, Swatch(color));
  if (both) {
    *m_counterpartColor = color;
    if (m_counterpart)
      m_counterpart->setIcon(0, Swatch(color));
  }
  // The same part of every other checked scheme.
  for (QTreeWidgetItem* scheme : m_checkableSchemes) {
    const int index = ItemOf(scheme)->scheme;
    // The edited scheme has been written already, and style colours have no matching part in a
    // scheme.
    if (scheme->checkState(0) != Qt::Checked || index == descriptor.scheme || descriptor.scheme < 0)
      continue;
    // The other channel is written only when both channels change. With Left of scheme 3 edited
    // and schemes 5 and 7 checked, that makes 2 + 4 = 6 colours with both channels, or 1 + 2 = 3
    // without.
    for (int channel : {descriptor.channel, 1 - descriptor.channel}) {
      if (channel != descriptor.channel && !(both && descriptor.hasCounterpart))
        continue;
      TMontageColorItem same = descriptor;
      same.scheme = index;
      same.channel = channel;
      if (QColor* target = FindPartColor(MontageColorSet(), same))
        *target = color;
    }
  }
  // Brings the chooser and the number fields into agreement, whichever of them the colour came
  // from; blocked signals keep this from looping back.
  ShowColor(color);
  // Pushed after the last write, so the other channel and the checked schemes are part of the same
  // change.
  PushColorChange();
  // The icons of the other checked schemes were not touched above.
  RefreshSwatches();
}

void TMontageColorDialog::_TriangleColorChange(const QColor& color)
{
  if (m_reloading == 0)
    ApplyColor(color);
}

// Toggles on the stored alpha, not on the state of the box. Both ways go through ApplyColor, so
// hiding also reaches the other channel and the checked schemes.
void TMontageColorDialog::_Hide()
{
  if (!m_edited)
    return;
  if (m_edited->alpha() != 0) {
    // One remembered colour serves the whole dialog; it is black until a part has been hidden.
    m_remembered = *m_edited;
    ApplyColor(Qt::transparent);
  } else {
    ApplyColor(m_remembered);
  }
  // A click has already flipped the box, so it is set again from the colour actually stored.
  m_hideElement->setChecked(m_edited->alpha() == 0);
}

// The colour is kept in a member of the dialog, not on the system clipboard, so it does not
// outlast the dialog.
void TMontageColorDialog::_Copy()
{
  if (!m_edited)
    return;
  m_clipboard = *m_edited;
  // _NewSelectedItem works this state out only when it runs, so the button is enabled here for the
  // part still selected.
  m_paste->setEnabled(true);
}

void TMontageColorDialog::_Paste()
{
  if (m_clipboard.isValid())
    ApplyColor(m_clipboard);
}

void TMontageColorDialog::_Undo()
{
  UndoStack().undo();
  UpdateAllMontageColors();
  // The undone colour usually sits at the same address. Without clearing the pointer,
  // _NewSelectedItem would see no difference and would not open a new change for the next edit.
  m_edited = nullptr;
  _NewSelectedItem();
  RefreshSwatches();
}

void TMontageColorDialog::_Redo()
{
  UndoStack().redo();
  UpdateAllMontageColors();
  // As in _Undo, forces a new change to be opened from the restored colours.
  m_edited = nullptr;
  _NewSelectedItem();
  RefreshSwatches();
}

void TMontageColorDialog::SetupThemeControls()
{
  FillThemeCombo(m_theme, m_resetTheme,
                 [this](int theme, const QString& caption) { OverwriteTheme(theme, caption); });
  {
    // Showing the current theme must not count as choosing it, since OnThemeSelected saves and
    // reloads; for the same reason its connection is made only after this block.
    const QSignalBlocker block(m_theme);
    m_theme->setCurrentIndex(m_theme->findData(CurrentMontageTheme()));
  }
  connect(m_theme, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TMontageColorDialog::OnThemeSelected);
  EnableForTheme();
}

// Only the custom theme can be edited or reset. The theme box lies outside m_colorControls, so the
// user can still switch back.
void TMontageColorDialog::EnableForTheme()
{
  const bool custom = CurrentMontageTheme() == kThemeCustom;
  m_resetTheme->setEnabled(custom);
  m_colorControls->setEnabled(custom);
}

void TMontageColorDialog::OnThemeSelected(int index)
{
  // Leaving a theme keeps what was edited in it.
  OkElseShown(SaveMontageStyles());
  // From here on the set takes the new theme's colours, so the save above has to stay first.
  const int theme = m_theme->itemData(index).toInt();
  SetCurrentMontageTheme(theme);
  // A theme whose style file does not read keeps the colours as they were.
  (void)ApplyMontageStylePreset(theme);
  RestartColorChanges();
  UpdateAllMontageColors();
  // The new theme's colour may be at the same address as the old one; clearing the pointer makes
  // the selection count as new.
  m_edited = nullptr;
  _NewSelectedItem();
  RefreshSwatches();
  EnableForTheme();
}

// Copies another theme's colours into the current one. The current theme does not change, so
// neither the theme box nor the enabled state needs an update.
void TMontageColorDialog::OverwriteTheme(int theme, const QString& caption)
{
  if (!OkCancel(Tr("The current theme is going to be overwritten with the colors of \"%1\".\nPlease confirm.")
                    .arg(caption),
                {}, false))
    return;
  // A theme whose style file does not read keeps the colours as they were.
  (void)ApplyMontageStylePreset(theme);
  UpdateAllMontageColors();
  RefreshSwatches();
  // Written at once, without waiting for accept.
  OkElseShown(SaveMontageStyles());
  RestartColorChanges();
  // The old steps describe colours from before the overwrite, so they are dropped and the
  // overwrite cannot be undone.
  UndoStack().clear();
  m_edited = nullptr;
  _NewSelectedItem();
}

void TMontageColorDialog::accept()
{
  // The styles are written only if there is a step to undo; the open montages are updated either
  // way.
  if (UndoStack().canUndo())
    OkElseShown(SaveMontageStyles());
  UpdateAllMontageColors();
  TDialog::accept();
}

// The embedded dialog has no OK button, so kAcceptOnClose is passed for closing to count as
// accepting, which is where accept saves the styles.
TDialogAdapter* NewMontageColorDialogAdapter(QWidget* parent)
{
  return new TDialogAdapter(parent, new TMontageColorDialog(nullptr, true), TDialogAdapter::kAcceptOnClose);
}
