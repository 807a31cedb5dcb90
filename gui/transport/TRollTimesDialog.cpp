/*
 * Edits the six entries of RollTimeTable in three boxes, one for each length, with a pre-roll row
 * above a post-roll row. The constructor builds the controls before LoadData fills them from the
 * table, and CommitData writes them back. Both copy index by index, so m_controls has to keep the
 * table's order.
 */
#include "gui/transport/TRollTimesDialog.h"

#include "gui/transport/TransportSettings.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>

TRollTimesDialog::TRollTimesDialog(QWidget* parent)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  BuildForm();
  SetCommonButtonIcons();
  SetLabelsWhatsThis();
  // Takes the larger of the layout's hint and the size set in BuildForm for width and height
  // separately, so longer translated texts still fit.
  setFixedSize(sizeHint().expandedTo(size()));
  LoadData();
}

void TRollTimesDialog::BuildForm()
{
  setObjectName(QStringLiteral("RollTimes"));
  resize(522, 142);
  setWindowTitle(tr("Pre-Roll and Post-Roll Times"));
  auto* grid = new QGridLayout(this);
  // QT_TR_NOOP just marks the texts for translation; tr() looks them up in the loop.
  const char* const titles[3] = {QT_TR_NOOP("Short"), QT_TR_NOOP("Average"), QT_TR_NOOP("Long")};
  for (int length = 0; length < 3; ++length) {
    auto* box = new QGroupBox(tr(titles[length]), this);
    auto* boxGrid = new QGridLayout(box);
    for (int row = 0; row < 2; ++row) {
      auto* control = new TTimeEditControl(box);
      control->setObjectName(QStringLiteral("m_%1RollTime%2").arg(row ? "post" : "pre").arg(length));
      control->SetMinMilliseconds(kMinRollTimeMs);
      control->SetMaxMilliseconds(kMaxRollTimeMs);
      control->SetFormat(TTimeEditControl::k_clock_ms);
      control->SetTimeContext(TTimeEditControl::k_audioRange);
      auto* label = new QLabel(row ? tr("Post-Roll") : tr("Pre-Roll"), box);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      label->setBuddy(control);
      boxGrid->addWidget(label, row, 0);
      boxGrid->addWidget(control, row, 1);
      // The boxes run by length but the table runs by row: the long post-roll has row 1 and length
      // 2, so its index is 1 * 3 + 2 = 5.
      m_controls[row * 3 + length] = control;
    }
    grid->addWidget(box, 0, length);
  }
  grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 1);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(m_buttonBox, 2, 0, 1, 3);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TRollTimesDialog::LoadData()
{
  for (int i = 0; i < 6; ++i)
    m_controls[i]->SetMs(RollTimeTable[i]);
}

bool TRollTimesDialog::CommitData()
{
  // When the base class refuses, the table keeps its old times.
  if (!TDialog::CommitData())
    return false;
  for (int i = 0; i < 6; ++i)
    RollTimeTable[i] = int(m_controls[i]->GetMs());
  return true;
}
