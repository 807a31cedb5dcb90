/*
 * Builds a small fixed-size dialog with one decimal number field above centred OK and Cancel
 * buttons, which end it through QDialog's accept and reject. The caller reaches the number through
 * Field().
 */
#include "gui/pluginwindow/TPluginParameterValue.h"

#include "gui/appkit/TDecimalNumberEditControl.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>

TPluginParameterValue::TPluginParameterValue(QWidget* parent)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("PluginParameterValue"));
  resize(178, 69);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  m_value = new TDecimalNumberEditControl(this);
  m_value->setObjectName(QStringLiteral("m_value"));
  grid->addWidget(m_value, 0, 0);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setCenterButtons(true);
  grid->addWidget(m_buttonBox, 1, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setWindowTitle(QCoreApplication::translate("PluginParameterValue", "Value"));
  // The field explains itself; no automatic help text for it.
  setProperty("NoAutoWhatsThis", true);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // Measured last, when the layout holds all its widgets. Each side is the larger of hint and
  // minimum: a hint of 160 by 80 gives 178 by 80.
  setFixedSize(sizeHint().expandedTo(QSize(178, 69)));
  SetForcedOpenPosition(4);
}
