/*
 * Words the outcome of a FreeDB look-up or submission for the user and lets them choose among
 * several matches. ReportResult takes its text from ResultText but decides the kind of box itself,
 * so a new result value may need attention in both places.
 */
#include "gui/cd/freedb/TFreeDbUiCallback.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/cd/freedb/PickupList.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("FreeDb", text);
}

} // namespace

QString TFreeDbUiCallback::ResultText(Cddb::EResult result)
{
  switch (result) {
  case Cddb::EResult::kNoReply:
    return Tr("A problem with your internet connection occurred\nThe track info could not be updated.");
  case Cddb::EResult::kNoMatch:
    return Tr(
        "No data was found on FreeDB.\nIf you add the data manually, you can submit it to FreeDB via the "
        "\"Submit to FreeDB\" option.");
  case Cddb::EResult::kInexactMatches:
    return Tr("There are several inexact matches.");
  case Cddb::EResult::kCorruptEntry:
    return Tr("The data found on FreeDB is corrupt.\nIf you correct the data manually, you can submit it to "
              "FreeDB via the \"Submit to FreeDB\" option.");
  case Cddb::EResult::kSubmitted:
    return Tr(
        "The data was accepted by FreeDB.\nIf you do not receive an error message via E-Mail from FreeDB, "
        "the data was submitted successfully.");
  case Cddb::EResult::kNotSubmitted:
    return Tr("The data was not accepted by FreeDB.\nMake sure that you filled out all fields correctly.");
  // A result without a case above gets this general wording, so the box is not left empty.
  default:
    return Tr("An error occurred.");
  }
}

void TFreeDbUiCallback::ReportResult(Cddb::EResult result)
{
  // An accepted submission is the one outcome told as information. Several inexact matches are an
  // exclamation too, although the look-up goes on to the list after that box.
  if (result == Cddb::EResult::kSubmitted)
    InfoMessage(ResultText(result));
  else
    ExclamMessage(ResultText(result));
}

int TFreeDbUiCallback::ChooseMatch(const QStringList& matches)
{
  return PickupList(m_panel, Tr("Possible albums"), matches, 0, QString());
}
