/*
 * Pairs a title field with a list of the .dat files already in the target folder and turns the
 * title into a file path. Init has to run first, since it sets the folder that GetFileName puts
 * before the title. Picking from the list fills the field, so the name is read from one place.
 */
#include "gui/appkit/TSavePresetBox.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TSavePresetBox::TSavePresetBox(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_title = new QLineEdit(this);
  m_title->setObjectName(QStringLiteral("m_title"));
  m_existing = new QListWidget(this);
  m_existing->setObjectName(QStringLiteral("m_existing"));
  layout->addWidget(m_title);
  layout->addWidget(m_existing, 1);
  connect(m_existing, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { m_title->setText(item->text()); });
  connect(m_existing, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // Set before the signal, so that a listener reading Title() gets the picked name.
    m_title->setText(item->text());
    emit SignalPickedExistingName();
  });
}

void TSavePresetBox::Init(const QString& root, const QString& folder, const QString& proposedTitle,
                          int context, QAbstractButton* shortcutBox, const QByteArray& shortcutCommand)
{
  Q_UNUSED(context)
  m_root = root;
  // GetFileName joins by plain concatenation, so "a/b" becomes "a/b/" here.
  m_folder = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
  m_shortcutCommand = shortcutCommand;
  m_shortcutBox = shortcutBox;
  if (m_shortcutBox) {
    m_shortcutBox->setEnabled(!shortcutCommand.isEmpty());
    // A box that is disabled for want of a command must not stay checked.
    if (shortcutCommand.isEmpty())
      m_shortcutBox->setChecked(false);
  }
  m_title->setText(proposedTitle);
  m_existing->clear();
  const QFileInfoList files =
      QDir(m_folder).entryInfoList({"*.dat"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  // completeBaseName() drops the last suffix only: Soft.v2.dat is listed as Soft.v2.
  for (const QFileInfo& file : files)
    m_existing->addItem(file.completeBaseName());
}

QString TSavePresetBox::Title() const
{
  return m_title->text().trimmed();
}

void TSavePresetBox::SetTitle(const QString& title)
{
  m_title->setText(title);
}

// Separators are refused so that the title names a file directly in the folder: "Soft 1.2" passes,
// "a/b" and ".x" do not.
bool TSavePresetBox::IsValidFileTitle(const QString& title)
{
  if (title.trimmed().isEmpty() || title.startsWith('.') || title.size() > 200)
    return false;
  for (QChar c : title) {
    if (c == '/' || c == '\\' || c.unicode() < 0x20)
      return false;
  }
  return true;
}

QString TSavePresetBox::GetFileName() const
{
  return IsValidTitle() ? m_folder + Title() + QStringLiteral(".dat") : QString();
}
