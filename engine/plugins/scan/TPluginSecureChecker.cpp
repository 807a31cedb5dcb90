#include "engine/plugins/scan/TPluginSecureChecker.h"

#include "engine/plugins/scan/CheckerAnswers.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TException.h"
#include "framework/shell/AppLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kEndTimeoutMs = 5000;

TFileName ProtocolFile(const TFileName& logFolder, const TFileName& plugin, const char* suffix)
{
  QString folder = logFolder.qString();
  if (!folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  return TFileName(folder + plugin.GetTitleExQ() + QLatin1String(suffix));
}

bool WriteWhole(const TFileName& file, const QByteArray& bytes)
{
  QFile out(file.qString());
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  return out.write(bytes) == bytes.size();
}

} // namespace

TFileName TPluginSecureChecker::AnswerBodyFile(const TFileName& logFolder, const TFileName& plugin)
{
  return ProtocolFile(logFolder, plugin, ".ans_body");
}

TFileName TPluginSecureChecker::AnswerReadyFile(const TFileName& logFolder, const TFileName& plugin)
{
  return ProtocolFile(logFolder, plugin, ".ans_ready");
}

TFileName TPluginSecureChecker::RequestBodyFile(const TFileName& logFolder, const TFileName& plugin)
{
  return ProtocolFile(logFolder, plugin, ".req_body");
}

TFileName TPluginSecureChecker::RequestReadyFile(const TFileName& logFolder, const TFileName& plugin)
{
  return ProtocolFile(logFolder, plugin, ".req_ready");
}

TPluginSecureChecker::TPluginSecureChecker(const TSetup& setup)
    : m_internalName(setup.internalName), m_outOfProcess(setup.outOfProcess && setup.internalName.isEmpty())
{
  if (!m_outOfProcess) {
    // An internal plug-in has no module on disk; its name is all it has.
    m_questions =
        std::make_unique<TPluginQuestions>(m_internalName.isEmpty() ? setup.plugin.qString() : QString());
    return;
  }
  QDir().mkpath(setup.logFolder.qString());
  m_answerBody = AnswerBodyFile(setup.logFolder, setup.plugin);
  m_answerReady = AnswerReadyFile(setup.logFolder, setup.plugin);
  m_requestBody = RequestBodyFile(setup.logFolder, setup.plugin);
  m_requestReady = RequestReadyFile(setup.logFolder, setup.plugin);
  DeleteProtocolFiles();
  m_process = std::make_unique<QProcess>();
  qCInfo(LogPluginScanning()).noquote() << "Will run:" << setup.program.qString();
  const QStringList arguments = {QDir::toNativeSeparators(setup.logFolder.qString()), setup.plugin.qString(),
                                 setup.debug ? QStringLiteral("-debug") : QStringLiteral("-normal")};
  m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process->start(setup.program.qString(), arguments, QIODevice::ReadWrite);
  if (!m_process->waitForStarted(kStartTimeoutMs) && m_process->state() != QProcess::Running) {
    qCInfo(LogPluginScanning()) << "Can't run!!!";
    m_process.reset();
    throw TException();
  }
}

TPluginSecureChecker::~TPluginSecureChecker()
{
  if (!m_outOfProcess) {
    m_questions.reset();
    return;
  }
  try {
    if (m_process && m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(0)) {
      if (m_killRequest.load()) {
        m_process->kill();
        m_process->waitForFinished(kEndTimeoutMs);
      } else {
        SendCommand("quit", true);
        (void)CheckerAnswers::DecodeInteger(m_answer);
        if (!m_process->waitForFinished(kEndTimeoutMs)) {
          m_process->kill();
          m_process->waitForFinished(kEndTimeoutMs);
        }
      }
    }
  } catch (...) {
    // Ending the program is best effort; the files go in any case.
    if (m_process && m_process->state() != QProcess::NotRunning) {
      m_process->kill();
      m_process->waitForFinished(kEndTimeoutMs);
    }
  }
  m_process.reset();
  DeleteProtocolFiles();
}

void TPluginSecureChecker::DeleteProtocolFiles()
{
  for (const TFileName* file : {&m_answerBody, &m_answerReady, &m_requestBody, &m_requestReady}) {
    if (!file->IsEmpty())
      QFile::remove(file->qString());
  }
}

void TPluginSecureChecker::Fail(const char* line)
{
  qCInfo(LogPluginScanning()) << line;
  throw TException();
}

void TPluginSecureChecker::SendCommand(const char* command, bool quitting)
{
  m_answer.clear();
  if (g_diagExtreme)
    qCInfo(LogPluginScanning()) << "Command sent" << command;
  QByteArray body(command);
  body.append('\0');
  if (!WriteWhole(m_requestBody, body) || !WriteWhole(m_requestReady, QByteArrayLiteral(" ")))
    Fail("WaitAnswer >> Process write error");
  WaitAnswer(quitting);
}

void TPluginSecureChecker::WaitAnswer(bool quitting)
{
  if (g_diagExtreme)
    qCInfo(LogPluginScanning()).noquote() << "Start waiting for" << m_answerReady.qString();
  for (;;) {
    if (QFileInfo::exists(m_answerReady.qString())) {
      if (g_diagExtreme)
        qCInfo(LogPluginScanning()) << "Will read answer";
      ReadAnswer();
      return;
    }
    QThread::msleep(1);
    if (m_process->state() != QProcess::Running) {
      if (quitting)
        return;
      Fail("WaitAnswer >> end because not running");
    }
    if (m_process->waitForFinished(0)) {
      if (quitting)
        return;
      qCInfo(LogPluginScanning()) << "WaitAnswer >> ended unexpectedly" << m_process->state();
      throw TException();
    }
    if (m_process->error() == QProcess::WriteError)
      Fail("WaitAnswer >> Process write error");
    if (m_killRequest.load())
      Fail("WaitAnswer >> Kill plugin request");
  }
}

void TPluginSecureChecker::ReadAnswer()
{
  bool present = false;
  for (int i = 0; i < 100 && !(present = QFileInfo::exists(m_answerBody.qString())); ++i)
    QThread::msleep(10);
  if (!present)
    qCInfo(LogPluginScanning()) << "No Answer";
  QFile in(m_answerBody.qString());
  if (present && in.open(QIODevice::ReadOnly)) {
    // Lines joined by line feeds, none after the last.
    QByteArray bytes = in.readAll();
    bytes.replace("\r\n", "\n");
    while (bytes.endsWith('\n'))
      bytes.chop(1);
    m_answer = bytes;
  }
  in.close();
  QFile::remove(m_answerReady.qString());
  QFile::remove(m_answerBody.qString());
  if (m_answer == "__error__") {
    qCInfo(LogPluginScanning()) << "ReadAnswer >> __error__";
    throw TException();
  }
}

#define SONMIRA_ASK(command, inProcess)                                                                      \
  if (!m_outOfProcess)                                                                                       \
    return inProcess;                                                                                        \
  SendCommand(command, false);

bool TPluginSecureChecker::IsReallyPlugin()
{
  SONMIRA_ASK("IsReallyPlugin", m_questions->IsReallyPlugin())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

bool TPluginSecureChecker::InitQbxEffect()
{
  SONMIRA_ASK("InitQbxEffect", m_questions->InitQbxEffect())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

QString TPluginSecureChecker::VendorName()
{
  SONMIRA_ASK("VendorName", m_questions->VendorName())
  return CheckerAnswers::DecodeUtf8(m_answer);
}

QString TPluginSecureChecker::Category()
{
  SONMIRA_ASK("Category", m_questions->Category())
  return CheckerAnswers::DecodeUtf8(m_answer);
}

int TPluginSecureChecker::GetQbxVersion()
{
  SONMIRA_ASK("GetQbxVersion", m_questions->GetQbxVersion())
  return CheckerAnswers::DecodeInteger(m_answer);
}

bool TPluginSecureChecker::IsShell()
{
  SONMIRA_ASK("IsShell", m_questions->IsShell())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

bool TPluginSecureChecker::GetNextSubPlugin(QString& name, QByteArray& id, QString& category)
{
  TSubPluginAnswer sub;
  sub.name = name;
  sub.id = id;
  sub.category = category;
  if (m_outOfProcess) {
    SendCommand("GetNextSubPlugin", false);
    CheckerAnswers::DecodeSubPlugin(m_answer, sub);
  } else {
    sub = m_questions->GetNextSubPlugin();
  }
  name = sub.name;
  id = sub.id;
  category = sub.category;
  return sub.found;
}

bool TPluginSecureChecker::HasEditor()
{
  SONMIRA_ASK("HasEditor", m_questions->HasEditor())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

bool TPluginSecureChecker::IsInstrument()
{
  SONMIRA_ASK("IsInstrument", m_questions->IsInstrument())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

bool TPluginSecureChecker::OpenPlugin()
{
  SONMIRA_ASK("OpenPlugin", m_questions->OpenPlugin())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

bool TPluginSecureChecker::CanRealTime()
{
  SONMIRA_ASK("CanRealTime", m_questions->CanRealTime())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

QByteArray TPluginSecureChecker::GetPluginId()
{
  SONMIRA_ASK("GetPluginId", m_questions->GetPluginId())
  return CheckerAnswers::DecodeLatin1(m_answer);
}

bool TPluginSecureChecker::ClosePlugin()
{
  SONMIRA_ASK("ClosePlugin", m_questions->ClosePlugin())
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

#undef SONMIRA_ASK
