#pragma once

// The FreeDB submission form: album title, artist, genre, year and the
// submitter's e-mail address typed twice. OK opens only when every field
// holds what the protocol accepts and the two addresses are equal. Main
// thread.

#include "engine/cd/freedb/CddbRecords.h"
#include "gui/appkit/TDialog.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFreeDbSubmitDialog : public TDialog
{
  Q_OBJECT
public:
  TFreeDbSubmitDialog(QWidget* parent, const Cddb::DiscInfo& disc);

  // The fields into the record; the genre names the category index when it
  // is one of the list, else the index stays.
  void CommitTo(Cddb::DiscInfo& disc) const;

  QLineEdit* Album() const { return m_album; }
  QLineEdit* Artist() const { return m_artist; }
  QComboBox* Genre() const { return m_genre; }
  QLineEdit* Year() const { return m_year; }
  QLineEdit* Email() const { return m_email; }
  QLineEdit* EmailConfirmation() const { return m_email2; }
  QLabel* YearCheck() const { return m_yearCheck; }
  QLabel* EmailConfirmationCheck() const { return m_emailCheck2; }
  QPushButton* OkButton() const;

private slots:
  void _EnableOkButton(const QString& text);
  void _SwitchIcon(const QString& text);

private:
  void SetTexts(const Cddb::DiscInfo& disc);

  QLineEdit* m_album;
  QLineEdit* m_artist;
  QComboBox* m_genre;
  QLineEdit* m_year;
  QLineEdit* m_email;
  QLineEdit* m_email2;
  QLabel* m_albumCheck;
  QLabel* m_artistCheck;
  QLabel* m_yearCheck;
  QLabel* m_emailCheck;
  QLabel* m_emailCheck2;
  QDialogButtonBox* m_buttonBox;
};
