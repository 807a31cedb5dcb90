/*
 * Builds the dialog that lists the mismatched files, and registers it as the settings editor for
 * resampling requests. When such a request is to be edited, the registered function runs the
 * dialog modally over the request's documents and rate. Closing the dialog passes through done(),
 * which stores the result and the check box, and Recreate() combines the two. Only an accepted
 * dialog writes to the request.
 */
#include "gui/montage/TFileListToResampleDialog.h"

#include "foundation/core/NumberTexts.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "model/document/TWave.h"
#include "model/montage/ResampledCopies.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("FileListToResample", text);
}

// Both cells of a row carry the document's id as text under the user role, so a row can be matched
// to its document without relying on its title. The table owns the item once it is set.
QTableWidgetItem* Item(const QString& text, const TWave& document)
{
  auto* item = new QTableWidgetItem(text);
  item->setData(Qt::UserRole, document.GetId().toString());
  return item;
}

} // namespace

TFileListToResampleDialog::TFileListToResampleDialog(QWidget* parent, const QList<TWave*>& documents,
                                                     qint32 montageRate)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("FileListToResample"));
  setWindowTitle(Tr("Mismatched Sample Rates"));
  setSizeGripEnabled(true);
  resize(467, 454);
  auto* grid = new QGridLayout(this);
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("m_message"));
  m_message->setWordWrap(true);
  // The text for a single file is looked up in another translation context than the rest of the
  // dialog, so passing it through Tr would miss its translations. An empty list gets the plural
  // text.
  m_message->setText(
      documents.size() == 1
          ? QCoreApplication::translate("AudioMontage",
                                        "The following file has a different sample rate that the one used in "
                                        "the audio montage.\nDo you want to create and use a resampled copy?")
          : Tr("The following files have a different sample rate than the audio montage.\nDo you "
               "want to create and use resampled copies?"));
  grid->addWidget(m_message, 0, 0, 1, 2);
  auto* rateLabel = new QLabel(Tr("Sample rate of the audio montage:"), this);
  rateLabel->setObjectName(QStringLiteral("m_message_2"));
  grid->addWidget(rateLabel, 1, 0);
  m_montageSampleRate = new QLabel(this);
  m_montageSampleRate->setObjectName(QStringLiteral("m_montageSampleRate"));
  m_montageSampleRate->setText(QStringLiteral("<b>%1</b>").arg(QStringFromSampleRate(montageRate)));
  grid->addWidget(m_montageSampleRate, 1, 1);
  m_list = new QTableWidget(int(documents.size()), 2, this);
  m_list->setObjectName(QStringLiteral("m_list"));
  m_list->setHorizontalHeaderLabels({Tr("Sample Rate"), Tr("Name")});
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setWordWrap(false);
  m_list->horizontalHeader()->setStretchLastSection(true);
  m_list->verticalHeader()->hide();
  m_list->setWhatsThis(Tr("Files that do not have the correct sample rate."));
  // Every pointer in the list is dereferenced, so it must hold no null. The table was created with
  // one row per document, so each row index is valid.
  for (int row = 0; row < documents.size(); ++row) {
    const TWave& document = *documents[row];
    m_list->setItem(row, 0, Item(QStringFromSampleRate(document.GetSampleRate()), document));
    m_list->setItem(
        row, 1,
        Item(document.GetTitle(TDocument::kTitleWithExtension | TDocument::kTitleDecorated), document));
  }
  // Measured only now, because the width comes from the cells just filled in. The name column
  // takes the remaining width as the stretched last section.
  m_list->resizeColumnToContents(0);
  grid->addWidget(m_list, 2, 0, 1, 2);
  m_recreate = new QCheckBox(Tr("Recreate Resampled Files"), this);
  m_recreate->setObjectName(QStringLiteral("m_recreate"));
  m_recreate->setWhatsThis(Tr(
      "If this option is activated and a resampled file already exists, it is recreated. Else, the already "
      "existing version is reused.\n\nGenerally, you want to activate this option if the original file has "
      "been modified and you want to regenerate its resampled version."));
  grid->addWidget(m_recreate, 3, 0, 1, 2);
  grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 2);
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(m_buttonBox, 5, 0, 1, 2);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
}

// OK, Cancel and the title bar's close button all end here. The state is taken before the base
// class finishes the dialog. With the box ticked and Cancel pressed, m_recreateChecked is true but
// m_accepted is false, so Recreate() returns false.
void TFileListToResampleDialog::done(int result)
{
  m_accepted = result == QDialog::Accepted;
  m_recreateChecked = m_recreate->isChecked();
  TDialog::done(result);
}

void InstallResampleFilesAnswer()
{
  InteractionAnswer().SetSettingsEditor<TResampleFilesRequest>([](TResampleFilesRequest& request) {
    TFileListToResampleDialog dialog(QApplication::activeWindow(), request.documents, request.montageRate);
    // On a cancel the request keeps the recreate value it came with, and false tells the caller
    // that nothing was confirmed.
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return false;
    request.recreate = dialog.Recreate();
    return true;
  });
}

void RemoveResampleFilesAnswer()
{
  // The request type alone identifies the editor, so nothing has to be kept from the installation.
  InteractionAnswer().RemoveSettingsEditor<TResampleFilesRequest>();
}
