/*
 * Shows one effect chain of the focused montage at a time and turns clicks, keys and commands into
 * calls on that montage's effect-chain model. A change of focused document goes through Detach and
 * Attach, which move the table, the strip and the signal connections together from one montage to
 * the next. Signals from the model and the montage then refresh the host name, the strip and the
 * table's enabled state. Methods fetch the model afresh through Model(), which is null without a
 * montage. The plug-in menu opens from timers, after the event that asked for it has been handled.
 */
#include "gui/montage/TMontageDspUnitControl.h"

#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TTableView.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TLevelPanWidget.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TailDelegate.h"
#include "gui/plugins/TMontagePluginMenus.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

namespace {

// The QPointer turns null by itself when the window is destroyed, so Instance() needs no clearing
// in the destructor.
QPointer<TMontageDspUnitControl>& TheWindow()
{
  static QPointer<TMontageDspUnitControl> window;
  return window;
}

TContent EffectsContent()
{
  const TContent content = FindTabPanelContent("MontageEffectsWindow");
  return content.IsEmpty() ? TContent("AudioMontage", "MontageEffectsWindow") : content;
}

// The window's own codes, and those after which the strip shows the place's
// gain and pan again.

bool IsPasteKey(const QKeyEvent* key)
{
  // The keypad flag is masked out before the comparison, which is otherwise exact: Ctrl+V matches,
  // while Ctrl+Shift+V leaves two modifiers and does not.
  return key->key() == Qt::Key_V && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

void GetEnvelopeGainRange(const TMontage* montage, double& minDb, double& maxDb)
{
  // The montage is only tested for null and does not influence the range otherwise; null yields
  // the defaults of TTrackGainRange.
  const TTrackGainRange range = montage ? MontageFaderRange() : TTrackGainRange();
  minDb = range.minDb;
  maxDb = range.maxDb;
}

TTrackGainRange EnvelopeGainRangeOf(const TMontage* montage)
{
  TTrackGainRange range;
  GetEnvelopeGainRange(montage, range.minDb, range.maxDb);
  return range;
}

TDspUnitModel* ActiveDspUnitModel()
{
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  return montage ? &DspUnitModelOf(*montage) : nullptr;
}

// Static, and working on the signaler's active montage instead of m_montage, so it does its job
// even when no effects window exists.
void TMontageDspUnitControl::SelectSlot(int, int row)
{
  if (TDspUnitModel* model = ActiveDspUnitModel())
    model->SelectRow(row, false);
}

TMontageDspUnitControl* TMontageDspUnitControl::Instance()
{
  return TheWindow().data();
}

TMontageDspUnitControl::TMontageDspUnitControl(QWidget* parent) : TToolPanel(EffectsContent(), parent)
{
  TheWindow() = this;
  setObjectName(QStringLiteral("MontageEffectsWindow"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  m_hostName = new QLabel(this);
  m_hostName->setObjectName(QStringLiteral("HostName"));
  m_hostName->setTextFormat(Qt::RichText);
  m_hostName->setToolTip(tr("Clip or Track Name"));
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("EffectsBox"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_levelPan = new TLevelPanWidget(this);
  m_table = new TTableView(this);
  m_table->setObjectName(QStringLiteral("EffectsTable"));
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSortIndicatorShown(false);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_table->horizontalHeader()->setHighlightSections(false);
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->setSortingEnabled(false);
  m_table->setWordWrap(false);
  m_table->setTabKeyNavigation(true);
  m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
  m_table->setDragEnabled(true);
  m_table->setDragDropMode(QAbstractItemView::DragDrop);
  m_table->setDefaultDropAction(Qt::MoveAction);
  m_table->viewport()->setAcceptDrops(true);
  // The level and pan keep their own width; the slots take the rest.
  row->addWidget(m_levelPan, 0);
  row->addWidget(m_table, 1);
  // The bars get a function, not a pointer, so each time they ask they receive the montage shown
  // at that moment, or null.
  m_bars = new TMontageToolBars(this, "MenuBarMontageAudioQueue", [this] { return m_montage.data(); });
  m_bars->Arrange(*grid, box, false);
  m_bars->CommandBar()->addSeparator();
  m_bars->CommandBar()->addWidget(m_hostName);

  m_tailDelegate = new TTailDelegate(0, m_table);
  m_table->setItemDelegateForColumn(TDspUnitModel::kTailColumn, m_tailDelegate);
  // Both filters lead to eventFilter, which tells the table's keys from the label's mouse presses
  // by the watched object.
  m_table->installEventFilter(this);
  m_hostName->installEventFilter(this);
  connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this,
          &TMontageDspUnitControl::_SelectOpenPlugin);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedPluginOrganization, this,
          &TMontageDspUnitControl::_UpdatedPluginOrganization);
  connect(m_table, &QAbstractItemView::doubleClicked, this, &TMontageDspUnitControl::_ItemDoubleClicked);
  connect(m_table, &TTableView::SignalSelectedClick, this, &TMontageDspUnitControl::_SelectedClick);
  connect(m_table, &QAbstractItemView::pressed, this, &TMontageDspUnitControl::_ButtonPressed);
  // A null registry skips the state query in ShowChainCommand, so the strip's buttons act at once.
  connect(m_levelPan, &TLevelPanWidget::SignalShowClip, this, [this] { _ActMonFxClip(nullptr); });
  connect(m_levelPan, &TLevelPanWidget::SignalShowTrack, this, [this] { _ActMonFxTrack(nullptr); });
  connect(m_levelPan, &TLevelPanWidget::SignalShowOutput, this, [this] { _ActMonFxMasterTrack(nullptr); });
  // No montage is attached yet: this clears the host name and leaves the table enabled.
  _ActiveDocChanged();
}

TMontageDspUnitControl::~TMontageDspUnitControl() = default;

QSize TMontageDspUnitControl::sizeHint() const
{
  return QSize(500, 200);
}

QSize TMontageDspUnitControl::minimumSizeHint() const
{
  // expandedTo takes the larger value in each direction: a base minimum of 450 by 100 becomes 450
  // by 200.
  return TToolPanel::minimumSizeHint().expandedTo(QSize(400, 200));
}

QString TMontageDspUnitControl::Title() const
{
  return tr("<color1>EFFECTS</color1>");
}

QIcon TMontageDspUnitControl::TabIcon() const
{
  return Icon(QStringLiteral("tab_effects 12"));
}

void TMontageDspUnitControl::SetDefaultFocus()
{
  m_table->setFocus(Qt::OtherFocusReason);
}

TMontage* TMontageDspUnitControl::Montage() const
{
  return m_montage.data();
}

TDspUnitModel* TMontageDspUnitControl::Model() const
{
  return m_montage ? &DspUnitModelOf(*m_montage) : nullptr;
}

void TMontageDspUnitControl::_OnNewFocusedDocument(TDocument*, TDocument* current)
{
  // Any other kind of document casts to null. Going from one such document to another compares
  // null with null and returns early.
  auto* montage = qobject_cast<TMontage*>(current);
  if (montage == m_montage)
    return;
  // Detach has to run while m_montage still names the old montage, because it finds the senders to
  // disconnect through it.
  Detach();
  if (montage)
    Attach(montage);
  _ActiveDocChanged();
  // Told last, so that a bar asking the window for its montage already gets the new one.
  m_bars->FollowMontage(montage);
}

void TMontageDspUnitControl::Detach()
{
  if (!m_montage)
    return;
  // With null for signal and slot, each call ends all connections from that sender to this window.
  // A further signal from one of these four senders therefore needs no line here, but a new sender
  // connected to the window in Attach does.
  disconnect(m_montage, nullptr, this, nullptr);
  disconnect(&m_montage->Changes(), nullptr, this, nullptr);
  disconnect(&MontageViewBusOf(*m_montage), nullptr, this, nullptr);
  disconnect(Model(), nullptr, this, nullptr);
  m_table->setModel(nullptr);
  m_levelPan->SetModel(nullptr);
  // Cleared last, since Model() and the calls above still go through it.
  m_montage = nullptr;
}

void TMontageDspUnitControl::Attach(TMontage* montage)
{
  // Set before anything else, because Model() derives the effect-chain model from it.
  m_montage = montage;
  TDspUnitModel* model = Model();
  m_table->setModel(model);
  // Must follow setModel, which gives the table a new selection model of its own. Replacing that
  // one makes the table and the effect-chain model share a single selection.
  m_table->setSelectionModel(model->SelectionModel());
  m_tailDelegate->SetSampleRate(montage->GetSampleRate());
  m_levelPan->SetModel(model);
  // Connected ahead of the SetDspUnit call below, so that a reset or chain change it causes
  // already refreshes the window.
  connect(model, &QAbstractItemModel::modelReset, this, &TMontageDspUnitControl::_ActiveDocChanged);
  connect(model, &TDspUnitModel::SignalChainChanged, this, &TMontageDspUnitControl::_ActiveDocChanged);
  connect(montage, &TMontage::SignalAllPluginsBypassed, this,
          &TMontageDspUnitControl::_CheckMontagePluginBypassStatus);
  connect(&montage->Changes(), &TMontageChanges::SignalChanged, this,
          &TMontageDspUnitControl::FollowMontageChange);
  connect(&MontageViewBusOf(*montage), &TMontageViewBus::SignalEffectsWindowChain, this,
          &TMontageDspUnitControl::_ActiveDocChanged);
  // The place shown last in this montage, or none yet.
  model->SetDspUnit(model->ShownLocation(), true);
  // A montage's plug-ins run from the first time its effects are shown;
  // then the window shows the kind of chain it showed last.
  connect(
      montage, &TMontage::SignalPluginsAreInstantiated, model,
      [model](bool) { model->SetDspUnit(model->ShownLocation(), false); }, Qt::QueuedConnection);
  // The application's slot is looked up by name, and without it the request is skipped. The call
  // is queued and carries the montage's id as 16 bytes, not a pointer, so it holds no reference to
  // a montage that closes before it runs.
  if (!montage->GetFlags().pluginsInstantiated && qApp &&
      qApp->metaObject()->indexOfSlot("_InstantiateMontageEffects(QByteArray)") >= 0)
    QMetaObject::invokeMethod(qApp, "_InstantiateMontageEffects", Qt::QueuedConnection,
                              Q_ARG(QByteArray, montage->GetId().toRfc4122()));
}

void TMontageDspUnitControl::UpdateHostName()
{
  TDspUnitModel* model = Model();
  TDspUnit* chain = model ? model->ShownChain() : nullptr;
  if (!chain) {
    m_hostName->clear();
    return;
  }
  // One colour for each kind of chain, indexed by the kind's number. qBound keeps the index in the
  // table: a kind of 3 would use index 2.
  static const char* const kColours[] = {"#c08020", "#3070c0", "#a03030"};
  // The label interprets rich text, so the name is escaped first: "A<B" has to arrive as "A&lt;B"
  // or the rest would be read as markup.
  const QString name = chain->GetDisplayName(0).toHtmlEscaped();
  m_hostName->setText(QStringLiteral("&nbsp;<b><font color=\"%1\">%2</font></b>&nbsp;")
                          .arg(QLatin1String(kColours[qBound(0, int(chain->GetKind()), 2)]), name));
  // The hand cursor appears where a press renames something; _RenameHost does nothing for the
  // output chain.
  m_hostName->setCursor(chain->GetKind() == TDspUnit::kOutputChain ? Qt::ArrowCursor
                                                                   : Qt::PointingHandCursor);
}

// The full refresh, used when the chain on show may be a different one. Its three steps also cope
// with there being no chain at all.
void TMontageDspUnitControl::_ActiveDocChanged()
{
  UpdateHostName();
  m_levelPan->UpdateFromChain();
  _CheckMontagePluginBypassStatus();
}

void TMontageDspUnitControl::_CheckMontagePluginBypassStatus()
{
  TDspUnitModel* model = Model();
  TDspUnit* chain = model ? model->ShownChain() : nullptr;
  // Without a chain the table stays enabled; it is disabled while the chain shown is bypassed as a
  // whole.
  m_table->setEnabled(!chain || !chain->IsBypassAll());
}

void TMontageDspUnitControl::ShowChainOfKind(int kind, bool setFocus)
{
  TDspUnitModel* model = Model();
  if (!model)
    return;
  // Stays null when the montage has no focused clip, and the location is then built from null. A
  // kind that is neither clip nor track selects the output.
  TDspUnit* chain = nullptr;
  if (kind == TDspUnit::kClipChain)
    chain = m_montage->GetFocusedClip();
  else if (kind == TDspUnit::kTrackChain)
    chain = m_montage->GetTrack(m_montage->GetFocusedTrack());
  else
    chain = &m_montage->OutputTrack();
  model->SetDspUnit(TDspUnitLocation(chain), false);
  // Refreshes directly, whether or not SetDspUnit emitted a signal of its own.
  _ActiveDocChanged();
  if (setFocus)
    m_table->setFocus(Qt::OtherFocusReason);
}

void TMontageDspUnitControl::_ActMonFxClip(const TActionRegistry* registry)
{
  ShowChainCommand(registry, TDspUnit::kClipChain);
}

void TMontageDspUnitControl::_ActMonFxTrack(const TActionRegistry* registry)
{
  ShowChainCommand(registry, TDspUnit::kTrackChain);
}

void TMontageDspUnitControl::_ActMonFxMasterTrack(const TActionRegistry* registry)
{
  ShowChainCommand(registry, TDspUnit::kOutputChain);
}

// Without a registry and without a montage the call passes both tests and ends harmlessly in
// ShowChainOfKind, which returns on a null model.
void TMontageDspUnitControl::ShowChainCommand(const TActionRegistry* registry, int kind)
{
  const TDspUnitModel* model = Model();
  if (registry && !registry->IsExecuteContext(model != nullptr, model && model->ShownLocation().kind == kind))
    return;
  if (model && model->ShownLocation().kind == kind) {
    // A chain of that kind stays (one the plug-in map or a chain window
    // chose); only its button shows it again.
    m_levelPan->UpdateFromChain();
    return;
  }
  ShowChainOfKind(kind, false);
  // The kind on show has changed, so the state reported above is out of date for the command that
  // was on as well as for this one.
  m_bars->UpdateCommands();
}

// Unlike _ActMonFxClip, this looks up the focused clip again even when a clip chain is already on
// show, so it can move from one clip's chain to another's.
void TMontageDspUnitControl::_ShowClipFx(bool setFocus)
{
  ShowChainOfKind(TDspUnit::kClipChain, setFocus);
}

void TMontageDspUnitControl::_ShowTrackFx()
{
  ShowChainOfKind(TDspUnit::kTrackChain, true);
}

void TMontageDspUnitControl::_ShowMasterTrackFx()
{
  ShowChainOfKind(TDspUnit::kOutputChain, true);
}

void TMontageDspUnitControl::_ShowAddClipFx()
{
  // The focused clip's chain has to be on show first, because EnsureFreeSlot works on the model's
  // chain. The menu then opens in a later pass of the event loop and works out its row for itself.
  _ShowClipFx(true);
  if (TDspUnitModel* model = Model(); model && model->EnsureFreeSlot(true, -1))
    QTimer::singleShot(0, this, &TMontageDspUnitControl::_PluginMenu2);
}

void TMontageDspUnitControl::_ShowAddTrackFx()
{
  _ShowTrackFx();
  if (TDspUnitModel* model = Model(); model && model->EnsureFreeSlot(true, -1))
    QTimer::singleShot(0, this, &TMontageDspUnitControl::_PluginMenu2);
}

void TMontageDspUnitControl::_ButtonPressed(const QModelIndex& index)
{
  TDspUnitModel* model = Model();
  TDspUnit* chain = model ? model->ShownChain() : nullptr;
  // The table can be pressed where no slot stands behind the row, so the row is checked against
  // the chain's slot count before At() is called.
  if (!chain || index.column() >= TDspUnitModel::kLatencyColumn || index.row() >= chain->Slots().Count())
    return;
  // An empty slot has no plug-in to drag or open, so its menu comes without the hold delay.
  if (!chain->Slots().At(index.row())->IsOccupied()) {
    QTimer::singleShot(0, this, &TMontageDspUnitControl::_PluginMenu2);
    return;
  }
  // Press and hold opens the menu; a drag or a click that does something
  // else meanwhile does not.
  m_menuSuppressed = false;
  // Kept for _MaybePluginMenu, which compares it with the cursor's position once the drag time has
  // passed.
  m_pressPosition = QCursor::pos();
  QTimer::singleShot(QApplication::startDragTime(), this, &TMontageDspUnitControl::_MaybePluginMenu);
}

// Runs when the hold time is over and opens the menu if the left button is still down, no click
// handler has set m_menuSuppressed, and the cursor has stayed put. The distance is the sum of both
// directions: from (100, 50) to (101, 51) is 2 and opens it, to (102, 51) is 3 and does not.
void TMontageDspUnitControl::_MaybePluginMenu()
{
  // A drag has moved the cursor further than the two pixels allowed here.
  if (m_menuSuppressed || (QCursor::pos() - m_pressPosition).manhattanLength() > 2 ||
      !(QApplication::mouseButtons() & Qt::LeftButton))
    return;
  QTimer::singleShot(0, this, &TMontageDspUnitControl::_PluginMenu2);
}

void TMontageDspUnitControl::_PluginMenu2()
{
  TDspUnitModel* model = Model();
  if (!model)
    return;
  // The cursor is read when the timer fires, not when the press happened, so the menu belongs to
  // the cell under the cursor now.
  const QPoint global = QCursor::pos();
  const QModelIndex index = m_table->indexAt(m_table->viewport()->mapFromGlobal(global));
  // _ButtonPressed accepts presses in further columns, but over a row the menu opens for the name
  // column alone.
  if (index.isValid() && index.column() != TDspUnitModel::kNameColumn)
    return;
  // A menu opened by the keyboard or a command works on the current row.
  int row = index.isValid() ? index.row() : -1;
  // With row 3 current, a cursor outside the table's viewport gives row 3, while one over the
  // empty area below the rows keeps -1.
  if (!index.isValid() && model->GetCurrentRow() >= 0 &&
      !m_table->viewport()->rect().contains(m_table->viewport()->mapFromGlobal(global)))
    row = model->GetCurrentRow();
  model->PluginMenu(row, global, false);
}

void TMontageDspUnitControl::_ItemDoubleClicked(const QModelIndex& index)
{
  if (index.column() > TDspUnitModel::kPresetColumn)
    return;
  // The press that began this double click may have started the hold timer; the flag keeps it from
  // opening a menu over the editor.
  m_menuSuppressed = true;
  // A slot whose editor does not open stays as its row shows.
  if (TDspUnitModel* model = Model())
    (void)model->OpenSlotEditor(index.row(), true);
}

void TMontageDspUnitControl::_SelectedClick(const QModelIndex& index)
{
  if (index.column() > TDspUnitModel::kPresetColumn || !Model())
    return;
  // The menu is requested below, so a hold timer still pending from the press must not ask for a
  // second one.
  m_menuSuppressed = true;
  QTimer::singleShot(0, this, &TMontageDspUnitControl::_PluginMenu2);
}

void TMontageDspUnitControl::_AfterRestoreLayout()
{
  // Plug-ins that fail to start are reported by the montage; the window
  // shows its chain again once they run.
  if (m_montage)
    (void)m_montage->_InstantiateEffects(true);
}

bool TMontageDspUnitControl::event(QEvent* event)
{
  // Accepting the override makes Qt deliver Ctrl+V as an ordinary key press instead of triggering
  // a shortcut that uses the same keys. The KeyPress branch below then does the pasting.
  if (event->type() == QEvent::ShortcutOverride && IsPasteKey(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress && IsPasteKey(static_cast<QKeyEvent*>(event))) {
    if (TDspUnitModel* model = Model())
      model->Paste(false);
    // Accepted even without a model, so the key does not travel on to the parent widget.
    event->accept();
    return true;
  }
  return TToolPanel::event(event);
}

bool TMontageDspUnitControl::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_hostName && event->type() == QEvent::MouseButtonPress) {
    // After the press: the rename asks in a dialog of its own.
    QTimer::singleShot(0, this, &TMontageDspUnitControl::_RenameHost);
    // False lets the label handle the press as usual; the rename waits for the timer.
    return false;
  }
  TDspUnitModel* model = Model();
  if (watched != m_table || event->type() != QEvent::KeyPress || !model)
    return TToolPanel::eventFilter(watched, event);
  // The table's copy, cut and delete keys edit the selected slots.
  auto* key = static_cast<QKeyEvent*>(event);
  // Cut is requested through setData with a role of its own, which needs an index; copy and delete
  // have methods and do not use it.
  const QModelIndex first = model->index(0, TDspUnitModel::kNameColumn);
  if (key->matches(QKeySequence::Copy))
    model->CopySelected();
  else if (key->matches(QKeySequence::Cut))
    model->setData(first, true, TTableModel::kCutRole);
  else if (key->matches(QKeySequence::Delete) || key->key() == Qt::Key_Backspace)
    model->RemovePlugin(-1);
  else
    return TToolPanel::eventFilter(watched, event);
  // True keeps the key from the table, whose own copy handling would put the current cell's text
  // on the clipboard.
  return true;
}

void TMontageDspUnitControl::FollowMontageChange(EMontageChange change)
{
  // Each change gets the smallest refresh that covers it, and those not listed are ignored. A new
  // kind of change that affects the name, the strip or the bypass state has to be added here.
  switch (change) {
  case EMontageChange::kClipsRemoved:
  case EMontageChange::kActiveClip:
    // The chain on show may have belonged to a removed clip, or the active clip is another one
    // now, so everything is refreshed.
    _ActiveDocChanged();
    break;
  case EMontageChange::kClipRenamed:
  case EMontageChange::kTrackRenamed:
    UpdateHostName();
    break;
  case EMontageChange::kSlotChanged:
    _CheckMontagePluginBypassStatus();
    break;
  // The level and pan strip shows the gains and pans of the chain's owner.
  case EMontageChange::kClipGain:
  case EMontageChange::kClipGainsAdjusted:
  case EMontageChange::kClipPan:
  case EMontageChange::kTrackGain:
  case EMontageChange::kTrackPan:
  case EMontageChange::kTrackPanMode:
  case EMontageChange::kMasterGain:
  case EMontageChange::kMasterGainPosition:
  case EMontageChange::kClipPanMode:
    m_levelPan->UpdateFromChain();
    break;
  default:
    break;
  }
}

void TMontageDspUnitControl::_ActCustomizeMontageFxMenu(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  m_bars->LetUserCustomizeMenuCommands(QCoreApplication::translate("Menu", "Command Bar Buttons"));
}

void TMontageDspUnitControl::_RenameHost()
{
  TDspUnitModel* model = Model();
  TDspUnit* chain = model ? model->ShownChain() : nullptr;
  // A chain implies a montage, so m_montage can be used here. The cast gives null when the
  // attached view is missing or of another type, and the rename is then dropped.
  auto* view = chain ? qobject_cast<TMontageView*>(m_montage->GetAttachedView()) : nullptr;
  TTrackArea* area = view ? view->GetTrackArea() : nullptr;
  if (!area)
    return;
  // The kind decides which static_cast is valid, so it must be tested before the chain is treated
  // as a clip or a track. An output chain matches neither branch.
  if (chain->GetKind() == TDspUnit::kClipChain)
    area->RenameClip(static_cast<TClip&>(*chain));
  else if (chain->GetKind() == TDspUnit::kTrackChain)
    area->RenameTrack(static_cast<TAudioTrack*>(chain)->GetIndex());
}

void TMontageDspUnitControl::_SelectOpenPlugin(int row)
{
  TDspUnitModel* model = Model();
  // Valid rows run from 0 to rowCount() - 1: with 10 rows, 9 passes and 10 is refused.
  if (!model || row < 0 || row >= model->rowCount())
    return;
  model->SelectRow(row, true);
  // A slot whose editor does not open stays as its row shows.
  (void)model->OpenSlotEditor(row, true);
}

void TMontageDspUnitControl::_UpdatedPluginOrganization()
{
  MontagePluginMenus().MarkDirty();
}
