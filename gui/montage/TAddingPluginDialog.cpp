#include "gui/montage/TAddingPluginDialog.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/montage/TDspUnitModel.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TAddingPluginDialog::TAddingPluginDialog(QWidget* parent, TDspUnitModel& model, const TDspUnit& chain)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_model(model)
{
  setObjectName(QStringLiteral("AddingPluginDialog"));
  setWindowTitle(tr("Adding a Plug-in"));
  auto* grid = new QGridLayout(this);
  m_text = new QLabel(chain.GetKind() == TDspUnit::kTrackChain
                          ? tr("This track has no plug-in. Do you want to add one?")
                          : tr("This clip has no plug-in. Do you want to add one?"),
                      this);
  m_text->setObjectName(QStringLiteral("m_text"));
  grid->addWidget(m_text, 0, 0);
  grid->addItem(new QSpacerItem(20, 10), 1, 0);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(m_buttonBox, 2, 0);
  m_menuButton = m_buttonBox->button(QDialogButtonBox::Open);
  m_menuButton->setIcon(Icon(QStringLiteral("plugin 16")));
  m_menuButton->setText(tr("Plug-in Menu"));
  // The menu opens on the press; the box's accept on release must not close
  // the dialog first.
  disconnect(m_buttonBox, &QDialogButtonBox::accepted, this, nullptr);
  connect(m_menuButton, &QPushButton::pressed, this, &TAddingPluginDialog::_PluginMenu);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setFixedSize(sizeHint().expandedTo(QSize(316, 76)));
}

void TAddingPluginDialog::_PluginMenu()
{
  m_menuButton->setDown(false);
  const QPoint corner = m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height() - 1));
  if (m_model.PluginMenu(-1, corner, true))
    accept();
}

bool EditActiveClipPlugins(TDspUnitModel& model, QWidget* dialogParent)
{
  TMontage& montage = model.Montage();
  TClip* clip = montage.GetFocusedClip();
  if (!clip)
    return false;
  if (g_windowManager)
    g_windowManager->RevealToolPanel("MontageEffectsWindow", 0);
  model.SetDspUnit(TDspUnitLocation(clip), false);
  if (!clip->Slots().HasOccupiedPluginSlot()) {
    TAddingPluginDialog dialog(dialogParent, model, *clip);
    RunModalDialog(dialog);
  }
  return true;
}
