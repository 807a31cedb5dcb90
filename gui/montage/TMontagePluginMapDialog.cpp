/*
 * Shows a montage's plug-ins as a tree in a modal dialog and turns the double-clicked place into a
 * choice of chain, slot, and clip or track. The double-click slot stores the chosen element and
 * accepts the dialog; ShowPluginMap then reads it while the dialog, parent of the tree model,
 * still exists. A choice also changes the montage's active clip or focused track.
 */
#include "gui/montage/TMontagePluginMapDialog.h"

#include "model/montage/TMontage.h"
#include "model/montage/TMontagePluginTreeModel.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeView>

void Ui::MontagePluginMap::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("MontagePluginMap"));
  dialog->resize(425, 500);
  dialog->setSizeGripEnabled(true);
  dialog->setWindowTitle(QCoreApplication::translate("MontagePluginMap", "Plug-in Map"));
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  m_tree = new QTreeView(dialog);
  m_tree->setObjectName(QStringLiteral("m_tree"));
  m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tree->setUniformRowHeights(true);
  m_tree->setHeaderHidden(true);
  m_tree->header()->setDefaultSectionSize(0);
  gridLayout->addWidget(m_tree, 0, 0);
  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setOrientation(Qt::Horizontal);
  m_buttonBox->setStandardButtons(QDialogButtonBox::Close);
  gridLayout->addWidget(m_buttonBox, 1, 0);
  // The Close button has the reject role, so it ends the dialog without a choice.
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

TMontagePluginMapDialog::TMontagePluginMapDialog(QWidget* parent, TMontage& montage)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_model(new TMontagePluginTreeModel(this))
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  m_tree->setModel(m_model);
  connect(m_tree, &QTreeView::doubleClicked, this, &TMontagePluginMapDialog::_DoubleClicked);
  m_model->Fill(montage);
}

TMontagePluginMapDialog::~TMontagePluginMapDialog() = default;

void TMontagePluginMapDialog::_DoubleClicked(const QModelIndex& index)
{
  // A plug-in row only opens or closes its places; a place is the choice.
  m_chosen = dynamic_cast<const TPluginUser*>(TMontagePluginTreeModel::ElementOf(index));
  // The cast gives null for a row that is no place, so the dialog stays open.
  if (m_chosen)
    accept();
}

TPluginMapChoice ShowPluginMap(QWidget* parent, TMontage& montage)
{
  TMontagePluginMapDialog dialog(parent, montage);
  TPluginMapChoice choice;
  // Without an accepted place the choice keeps its defaults and the montage's focus is not
  // touched.
  if (dialog.exec() != QDialog::Accepted || !dialog.GetChosenUser())
    return choice;
  const TPluginUser& user = *dialog.GetChosenUser();
  choice.chain = &user.GetChain();
  choice.slotIndex = user.GetSlotIndex();
  choice.clip = dynamic_cast<TClip*>(choice.chain);
  if (choice.clip) {
    montage.SetActiveClip(choice.clip, true);
    return choice;
  }
  auto* track = dynamic_cast<TAudioTrack*>(choice.chain);
  // An output track, or a chain that is no audio track, gives -1 and leaves the focused track
  // alone; an ordinary track of index 3 gives 3 and takes the focus.
  choice.trackIndex = track && !track->IsOutput() ? track->GetIndex() : -1;
  if (choice.trackIndex >= 0)
    montage.SetFocusedTrack(choice.trackIndex);
  return choice;
}
