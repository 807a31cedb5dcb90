/*
 * Edits the global podcast options in a modal dialog. The constructor builds the widgets and then
 * fills them from the shared object behind PodcastOptions(); Commit copies them back into that
 * object when OK is pressed, and Cancel skips it. A caller can therefore read the new values as
 * soon as RunPodcastOptionsDialog returns true.
 */
#include "gui/podcast/TPodcastOptionsDialog.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "model/podcast/PodcastDates.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These texts have a translation context of their own, apart from the "Podcast" one of the
// editor's form.
QString Tr(const char* text)
{
  return QCoreApplication::translate("PodcastOptions", text);
}

} // namespace

TPodcastOptionsDialog::TPodcastOptionsDialog(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("PodcastOptions"));
  setWindowTitle(Tr("Global Podcast Options"));
  setSizeGripEnabled(true);
  resize(381, 290);
  auto* grid = new QGridLayout(this);

  m_pictureResizeMode = new QGroupBox(Tr("Automatic Picture Resizing (Not for iTunes)"), this);
  m_pictureResizeMode->setWhatsThis(
      Tr("Defines what to do if specified pictures exceed the maximum size allowed by "
         "the RSS standard. If pictures need resizing, the original images on your "
         "hard disk will not be modified."));
  auto* pictures = new QFormLayout(m_pictureResizeMode);
  pictures->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pictures->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* explanation = new QLabel(
      Tr("If the size of the picture exceeds the allowed size, reduce it as follows"), m_pictureResizeMode);
  explanation->setWordWrap(true);
  pictures->addRow(explanation);
  m_pict144 = new QRadioButton(Tr("144 x 400 (Maximum Authorized Size)"), m_pictureResizeMode);
  m_pict88 = new QRadioButton(Tr("88 x 31 (Standard)"), m_pictureResizeMode);
  m_pictErr = new QRadioButton(Tr("Do Not Resize, Display an Error Message"), m_pictureResizeMode);
  m_resizing = new QButtonGroup(this);
  m_resizing->addButton(m_pict144, 0);
  m_resizing->addButton(m_pict88, 1);
  m_resizing->addButton(m_pictErr, -1);
  for (QRadioButton* button : {m_pict144, m_pict88, m_pictErr})
    pictures->addRow(button);
  grid->addWidget(m_pictureResizeMode, 0, 0, 1, 2);

  m_custTimeOffset = new QGroupBox(Tr("Time Offset with GMT (Greenwich Mean Time)"), this);
  // An unchecked group box disables what it contains, so the offset can be edited only while the
  // custom offset is switched on.
  m_custTimeOffset->setCheckable(true);
  m_custTimeOffset->setChecked(false);
  // The application's name is put in after the translation, so every translated text has to keep
  // the %1.
  m_custTimeOffset->setWhatsThis(
      Tr("The displayed dates and times are \"local\". If your system is properly set, %1 will automatically "
         "adjust the time offset in relation to GMT. However, if you want to have time and date relative to "
         "a "
         "different time zone, adjust the value here.")
          .arg(QCoreApplication::applicationName()));
  auto* offset = new QVBoxLayout(m_custTimeOffset);
  m_timeOffset = new TDecimalNumberEditControl(m_custTimeOffset);
  // These limits are the same as those Commit applies; a change to one needs the other changed
  // too.
  m_timeOffset->setProperty("min", -23);
  m_timeOffset->setProperty("max", 23);
  m_timeOffset->setProperty("suffix", QStringLiteral("h"));
  offset->addWidget(m_timeOffset, 0, Qt::AlignLeft);
  grid->addWidget(m_custTimeOffset, 1, 0, 1, 2);

  m_htmlEditor = new QLineEdit(this);
  m_htmlEditor->setWhatsThis(
      Tr("Sets the path to the external HTML editor, which is launched when you click the "
         "\"Pen\" button in the \"Import HTML file\" section."));
  auto* editorLabel = new QLabel(Tr("HTML Editor"), this);
  editorLabel->setBuddy(m_htmlEditor);
  editorLabel->setWhatsThis(m_htmlEditor->whatsThis());
  grid->addWidget(editorLabel, 2, 0);
  grid->addWidget(m_htmlEditor, 2, 1);

  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  grid->addWidget(m_buttonBox, 3, 0, 1, 2);
  // Commit comes before accept, so the options are already written when the modal call returns to
  // its caller.
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, [this] {
    Commit();
    accept();
  });
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Filling comes after all widgets exist, and nothing is written back until Commit, so closing
  // the dialog in another way loses only what was entered in it.
  const TPodcastOptions& options = PodcastOptions();
  m_custTimeOffset->setChecked(options.customGmt);
  m_timeOffset->SetInitValueInt(options.gmt);
  QAbstractButton* resizing = m_resizing->button(options.resizing);
  (resizing ? resizing : m_pict88)->setChecked(true);
  m_htmlEditor->setText(options.htmlEditor);
  // Each call links one widget to the next, so the calls have to follow the order on the screen
  // from top to bottom.
  setTabOrder(m_pict144, m_pict88);
  setTabOrder(m_pict88, m_pictErr);
  setTabOrder(m_pictErr, m_custTimeOffset);
  setTabOrder(m_custTimeOffset, m_timeOffset);
  setTabOrder(m_timeOffset, m_htmlEditor);
  setTabOrder(m_htmlEditor, m_buttonBox);
  // Taken only now, because the size hint depends on the finished contents. It replaces the height
  // given to resize above and leaves only the width adjustable.
  setFixedHeight(sizeHint().height());
  m_buttonBox->button(QDialogButtonBox::Ok)->setFocus();
}

void TPodcastOptionsDialog::Commit()
{
  // This is a reference to the shared options, so each assignment below takes effect at once for
  // all who read them.
  TPodcastOptions& options = PodcastOptions();
  options.customGmt = m_custTimeOffset->isChecked();
  // The offset is kept within a day either way: 30 becomes 23 and -40 becomes -23. It is stored
  // even when the custom offset is off, so the number is there again when the option is switched
  // on later.
  options.gmt = qBound(-23, m_timeOffset->GetSafeValueInt(), 23);
  options.resizing = m_resizing->checkedId();
  options.htmlEditor = m_htmlEditor->text();
}

bool RunPodcastOptionsDialog(QWidget* parent, bool focusHtmlEditor)
{
  TPodcastOptionsDialog dialog(parent);
  // The constructor gives the focus to the OK button, so this has to come after it to win.
  if (focusHtmlEditor)
    dialog.m_htmlEditor->setFocus();
  return RunModalDialog(dialog) == QDialog::Accepted;
}
