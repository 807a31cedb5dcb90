#include "engine/plugins/scan/TPluginSecureChecker.h"

#include "engine/plugins/scan/CheckerAnswers.h"
#include "engine/plugins/scan/InternalPluginModules.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TException.h"
#include "foundation/core/TResult.h"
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

TPluginCheckerProcess::TPluginCheckerProcess() = default;

TPluginCheckerProcess::~TPluginCheckerProcess()
{
  Quit();
}

void TPluginCheckerProcess::Quit()
{
  if (!m_process)
    return;
  // A checker of the last file sends the quit and ends the program.
  TPluginSecureChecker last;
  last.SetFiles(m_logFolder, m_plugin);
  last.m_process = m_process.get();
  last.m_ownProcess = std::move(m_process);
  last.m_outOfProcess = true;
}

void TPluginSecureChecker::SetFiles(const TFileName& logFolder, const TFileName& plugin)
{
  m_answerBody = AnswerBodyFile(logFolder, plugin);
  m_answerReady = AnswerReadyFile(logFolder, plugin);
  m_requestBody = RequestBodyFile(logFolder, plugin);
  m_requestReady = RequestReadyFile(logFolder, plugin);
}

void TPluginSecureChecker::Start(const TSetup& setup)
{
  m_ownProcess = std::make_unique<QProcess>();
  m_process = m_ownProcess.get();
  qCInfo(LogPluginScanning()).noquote() << "Will run:" << setup.program.qString();
  const QStringList arguments = {QDir::toNativeSeparators(setup.logFolder.qString()), setup.plugin.qString(),
                                 setup.debug ? QStringLiteral("-debug") : QStringLiteral("-normal")};
  m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process->start(setup.program.qString(), arguments, QIODevice::ReadWrite);
  if (!m_process->waitForStarted(kStartTimeoutMs) && m_process->state() != QProcess::Running) {
    qCInfo(LogPluginScanning()) << "Can't run!!!";
    m_ownProcess.reset();
    m_process = nullptr;
    throw TException();
  }
  if (setup.shared)
    ++setup.shared->m_starts;
}

bool TPluginSecureChecker::HandOver(const TSetup& setup)
{
  TPluginCheckerProcess& shared = *setup.shared;
  if (!shared.m_process || shared.m_process->state() != QProcess::Running)
    return false;
  // The running program still answers for the previous file: the request
  // naming the next one goes through that file's names.
  m_ownProcess = std::move(shared.m_process);
  m_process = m_ownProcess.get();
  SetFiles(shared.m_logFolder, shared.m_plugin);
  if (!ResultOf(QString(), [&] {
        SendCommand(QByteArray("NextPlugin") + '\0' + setup.plugin.qString().toUtf8(), false);
      })) {
    m_process->kill();
    m_process->waitForFinished(kEndTimeoutMs);
    DeleteProtocolFiles();
    m_ownProcess.reset();
    m_process = nullptr;
    return false;
  }
  DeleteProtocolFiles();
  SetFiles(setup.logFolder, setup.plugin);
  return CheckerAnswers::DecodeInteger(m_answer) != 0;
}

TPluginSecureChecker::TPluginSecureChecker(const TSetup& setup)
    : m_internalName(setup.internalName), m_outOfProcess(setup.outOfProcess && setup.internalName.isEmpty())
{
  if (!m_outOfProcess) {
    // An internal plug-in is questioned through the module that carries
    // the same plug-in in the system-library folder.
    m_questions = std::make_unique<TPluginQuestions>(ResolveQbxModulePath(setup.plugin.qString()));
    return;
  }
  QDir().mkpath(setup.logFolder.qString());
  SetFiles(setup.logFolder, setup.plugin);
  DeleteProtocolFiles();
  m_shared = setup.shared;
  if (!m_shared || !HandOver(setup))
    Start(setup);
  if (m_shared) {
    m_shared->m_logFolder = setup.logFolder;
    m_shared->m_plugin = setup.plugin;
  }
}

TPluginSecureChecker::~TPluginSecureChecker()
{
  if (!m_outOfProcess) {
    m_questions.reset();
    return;
  }
  // A program that answered to the end is handed back for the next file.
  if (m_shared && m_process && !m_killRequest.load() && m_process->state() == QProcess::Running &&
      !m_process->waitForFinished(0)) {
    DeleteProtocolFiles();
    m_shared->m_process = std::move(m_ownProcess);
    return;
  }
  // Ending the program is best effort; the files go in any case.
  const TStatus ended = ResultOf(QString(), [this] {
    if (m_process && m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(0)) {
      if (m_killRequest.load()) {
        m_process->kill();
        m_process->waitForFinished(kEndTimeoutMs);
      } else {
        SendCommand("quit", true);
        // Only that the checker answered matters here; the process is waited for below.
        (void)CheckerAnswers::DecodeInteger(m_answer);
        if (!m_process->waitForFinished(kEndTimeoutMs)) {
          m_process->kill();
          m_process->waitForFinished(kEndTimeoutMs);
        }
      }
    }
  });
  if (!ended && m_process && m_process->state() != QProcess::NotRunning) {
    m_process->kill();
    m_process->waitForFinished(kEndTimeoutMs);
  }
  m_ownProcess.reset();
  m_process = nullptr;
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
  QByteArray body(command);
  body.append('\0');
  SendCommand(body, quitting);
}

void TPluginSecureChecker::SendCommand(const QByteArray& body, bool quitting)
{
  m_answer.clear();
  if (g_diagExtreme)
    qCInfo(LogPluginScanning()) << "Command sent" << body.left(body.indexOf('\0'));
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
