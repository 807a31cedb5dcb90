/*
 * Turns the status block that a kit call filled into one readable text for callers and the log.
 * Report reads the fields and can zero them afterwards, so one object serves a row of kit calls
 * while its text survives until the next Report or Clear.
 */
#include "engine/cd/device/TCdCommandResult.h"

#include "foundation/core/TextConstants.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>

#include <cstring>

// Upper-casing touches the digits only, so the prefix keeps its small x: 0x1d4e becomes
// 0x00001D4E.
QString CdHexText(uint32_t value)
{
  return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

void TCdCommandResult::Clear()
{
  severity = 0;
  errorCode = 0;
  scsiError = 0;
  message[0] = 0;
  reportText.clear();
}

bool TCdCommandResult::Report(const char* commandName, bool clear, QString* out)
{
  reportText.clear();
  if (out)
    out->clear();
  // Severity alone decides: with 0, any codes or message left in the block are ignored and the
  // text stays empty.
  const bool ok = severity == uint32_t(EDevoSeverity::kOk);
  if (ok) {
    if (LogCd().isInfoEnabled())
      qCInfo(LogCd).noquote() << "command:" << commandName << "OK";
  } else {
    QString sentence;
    switch (EDevoSeverity(severity)) {
    case EDevoSeverity::kFailure:
      sentence = QCoreApplication::translate("Cd", "The command has failed.");
      break;
    case EDevoSeverity::kWarning:
      sentence = QCoreApplication::translate(
          "Cd", "The command completed successfully, however, a serious error may have occurred.");
      break;
    case EDevoSeverity::kInformation:
      sentence = QCoreApplication::translate(
          "Cd", "The command completed successfully and additional information is provided.");
      break;
    default:
      sentence = g_question;
      break;
    }
    reportText = sentence + QStringLiteral(" (") + QString::fromLatin1(commandName) + QLatin1Char(')');
    if (errorCode)
      reportText +=
          QLatin1Char('\n') + QCoreApplication::translate("Cd", "Error code: %1").arg(CdHexText(errorCode));
    // Only the low 32 bits are shown: 0xabcdef0012345678 appears as 0x12345678.
    if (scsiError)
      reportText += QLatin1Char('\n') + QCoreApplication::translate("Cd", "SCSI error: %1")
                                            .arg(CdHexText(uint32_t(scsiError & 0xffffffffu)));
    // The length is bounded by the array, so a message that fills it without a terminating zero is
    // not read past its end.
    const QString text = QString::fromUtf8(message, int(strnlen(message, sizeof message)));
    if (!text.isEmpty())
      reportText += QLatin1Char('\n') + text;
    if (out)
      *out = reportText;
    if (LogCd().isInfoEnabled())
      qCInfo(LogCd).noquote() << reportText;
  }
  if (clear) {
    severity = 0;
    errorCode = 0;
    scsiError = 0;
    message[0] = 0;
  }
  return ok;
}
