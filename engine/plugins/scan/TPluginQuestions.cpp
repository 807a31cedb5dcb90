/*
 * Loads one plug-in module and answers the scan's questions about it, either through the methods
 * or through Answer, which turns a command text into a call and the result into bytes. A module
 * with a factory is questioned through its class list; any other needs InitQbxEffect first, which
 * creates the effect that the later questions are dispatched to. Calls into plug-in code run
 * inside Answered, so one that throws yields a fixed default instead. ClosePlugin or the
 * destructor ends the effect, after which the effect questions fall back to their defaults.
 */
#include "engine/plugins/scan/TPluginQuestions.h"

#include "engine/plugins/scan/TQbxScanModule.h"
#include "foundation/base/FUID.h"
#include "foundation/base/plugins/QbxInterfaces.h"
#include "foundation/core/GuardedCall.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Plug-ins write texts into buffers of the host; a wide one, zero-filled,
// of which only the first part is read, so that a plug-in that writes too
// much or no terminator does not run past it.
constexpr int kTextBufferSize = 4096;
// Counted in bytes: of a 300-byte text, the first 255 are kept.
constexpr int kTextReadLimit = 255;

QString TextOf(const std::vector<char>& buffer)
{
  const int length = static_cast<int>(strnlen(buffer.data(), kTextReadLimit));
  return QString::fromUtf8(buffer.data(), length);
}

// Codes without a case give an empty text. That includes 10, which IsShell takes as the sign of a
// shell.
QString CategoryText(QbxIntPtr code)
{
  switch (code) {
  case 1:
    return QStringLiteral("Fx");
  case 2:
    return QStringLiteral("Instrument");
  case 3:
    return QStringLiteral("Analyzer");
  case 4:
    return QStringLiteral("Mastering");
  case 5:
    return QStringLiteral("Spatial");
  case 6:
    return QStringLiteral("Delay");
  case 7:
    return QStringLiteral("Surround");
  case 8:
    return QStringLiteral("Restoration");
  case 11:
    return QStringLiteral("Generator");
  default:
    return QString();
  }
}

// The one boundary of the questions: a plug-in that throws has no answer,
// and the scan goes on with the next question or file.
template <class Call> bool Answered(Call&& call)
{
  return GuardedCall("a plug-in questioned by the scan", std::forward<Call>(call)).IsOk();
}

QByteArray Flag(bool yes)
{
  return yes ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

TPluginQuestions::TPluginQuestions(const QString& path) : m_module(TQbxScanModule::Load(path)) {}

TPluginQuestions::~TPluginQuestions()
{
  // An effect that was never asked to close is closed now, before its
  // module goes: it frees itself on close.
  if (m_effect) {
    // One that fails to close is let go all the same.
    (void)Answered([this] { Dispatch(QbxOpcode::kClose, 0, 0, nullptr, 0); });
    m_effect = nullptr;
  }
}

// Process-wide because HostCallback is static and a plug-in can call it while its entry function
// still runs, before there is an effect to tie it to. Non-zero makes the host answer yes to
// "shellCategory".
std::atomic<int>& TPluginQuestions::ShellCategorySwitch()
{
  static std::atomic<int> s_switch{0};
  return s_switch;
}

// The id HostCallback gives a plug-in that asks for the current one. It has to be set before the
// call in which the plug-in asks.
std::atomic<int>& TPluginQuestions::CurrentSubPluginId()
{
  static std::atomic<int> s_id{0};
  return s_id;
}

// The host's side of the conversation while a plug-in is questioned. It ignores the effect
// pointer, which need not be usable during creation, and answers 0 to every request it does not
// know.
QbxIntPtr TPluginQuestions::HostCallback(AEffect*, std::int32_t request, std::int32_t, QbxIntPtr,
                                         void* pointer, float)
{
  switch (request) {
  case QbxHostRequest::kVersion:
    return 2400;
  case QbxHostRequest::kCurrentId:
    return CurrentSubPluginId().load();
  case QbxHostRequest::kCanDo: {
    const char* text = static_cast<const char*>(pointer);
    if (!text)
      return 0;
    if (std::strcmp(text, "sizeWindow") == 0)
      return 1;
    if (std::strcmp(text, "shellCategory") == 0)
      return ShellCategorySwitch().load() ? 1 : 0;
    return 0;
  }
  default:
    return 0;
  }
}

// Without an effect the answer is 0 and the buffer stays untouched, so callers that do not test
// m_effect themselves get an empty text or a zero.
QbxIntPtr TPluginQuestions::Dispatch(std::int32_t opcode, std::int32_t index, QbxIntPtr value, void* pointer,
                                     float option)
{
  if (!m_effect || !m_effect->dispatch)
    return 0;
  return m_effect->dispatch(m_effect, opcode, index, value, pointer, option);
}

QString TPluginQuestions::DispatchText(std::int32_t opcode)
{
  std::vector<char> buffer(kTextBufferSize, 0);
  // When the plug-in throws, whatever it had already written is dropped rather than returned as
  // half a text.
  if (!Answered([&] { Dispatch(opcode, 0, 0, buffer.data(), 0); }))
    return QString();
  return TextOf(buffer);
}

bool TPluginQuestions::IsReallyPlugin() const
{
  return m_module != nullptr;
}

// Can be called again: an effect that exists is kept, while the walk of GetNextSubPlugin through a
// factory's classes starts over. A factory module needs no effect, so it succeeds at once and
// m_effect stays null.
bool TPluginQuestions::InitQbxEffect()
{
  m_subPluginCounter = 0;
  if (!m_module)
    return false;
  if (m_module->Factory())
    return true;
  if (!m_effect) {
    if (!Answered([this] { m_effect = m_module->Qbx2Main()(&TPluginQuestions::HostCallback); }))
      m_effect = nullptr;
    // A descriptor without the standard's mark is not an effect.
    if (m_effect && m_effect->magic != kQbxEffectMagic)
      m_effect = nullptr;
  }
  return m_effect != nullptr;
}

QString TPluginQuestions::VendorName()
{
  if (m_module && m_module->Factory()) {
    Qbx::FactoryInfo info{};
    bool known = false;
    if (!Answered([&] { known = m_module->Factory()->getFactoryInfo(&info) == resultOk; }) || !known)
      return QString();
    // The vendor field may be filled to its last byte without a terminator, so the length is
    // bounded by the array.
    return QString::fromUtf8(info.vendor, static_cast<int>(strnlen(info.vendor, sizeof info.vendor)));
  }
  return DispatchText(QbxOpcode::kGetVendorText);
}

QString TPluginQuestions::Category()
{
  // Factory modules end here too, as they have no m_effect; their categories come with each class
  // from GetNextSubPlugin.
  if (!m_effect)
    return QString();
  QbxIntPtr code = 0;
  if (!Answered([&] { code = Dispatch(QbxOpcode::kGetCategory, 0, 0, nullptr, 0); }))
    return QString();
  return CategoryText(code);
}

int TPluginQuestions::GetQbxVersion()
{
  if (m_module && m_module->Factory())
    return 3000;
  QbxIntPtr version = 0;
  if (!Answered([&] { version = Dispatch(QbxOpcode::kGetStandardVersion, 0, 0, nullptr, 0); }))
    return 0;
  return static_cast<int>(version);
}

// A factory module always counts as a shell, even with a single class, because its plug-ins are
// found by walking the classes.
bool TPluginQuestions::IsShell()
{
  if (m_module && m_module->Factory())
    return true;
  bool shell = false;
  if (!Answered([&] { shell = m_effect && Dispatch(QbxOpcode::kGetCategory, 0, 0, nullptr, 0) == 10; }))
    return false;
  return shell;
}

// Returns one plug-in per call until found stays false. A factory is walked from its first class
// each time, with m_subPluginCounter telling how many audio classes are already dealt with. An
// old-style shell keeps its own position and is simply asked for the next one.
TSubPluginAnswer TPluginQuestions::GetNextSubPlugin()
{
  TSubPluginAnswer answer;
  if (m_module && m_module->Factory()) {
    Qbx::IPluginFactory* factory = m_module->Factory();
    const bool walked = Answered([&] {
      Qbx::IPluginFactory2* factory2 = nullptr;
      if (factory->queryInterface(Qbx::IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)) != resultOk)
        factory2 = nullptr;
      const std::int32_t count = factory->countClasses();
      int audioIndex = 0;
      for (std::int32_t i = 0; i < count; ++i) {
        Qbx::ClassInfo info{};
        if (factory->getClassInfo(i, &info) != resultOk)
          continue;
        if (strncmp(info.category, "Audio Module Class", sizeof info.category) != 0)
          continue;
        // Counts audio classes only, not all classes. Take audio "Fx", a non-audio class, audio
        // "Instrument", audio "Fx": the first call returns class 0 and sets the counter to 1. The
        // second skips class 0, passes over the instrument as audio index 1, and returns class 3
        // as audio index 2, leaving the counter at 3. The third finds nothing.
        const int thisIndex = audioIndex++;
        if (thisIndex < m_subPluginCounter)
          continue;
        // Advanced before the class is judged, so one that is passed over is not looked at again
        // by the next call.
        m_subPluginCounter = thisIndex + 1;
        char id[64] = {};
        FUID(info.classId).toRegistryString(id);
        answer.id = QByteArray(id);
        answer.name = QString::fromUtf8(info.name, static_cast<int>(strnlen(info.name, sizeof info.name)));
        Qbx::ClassInfo2 info2{};
        // With no second interface, or no details for this class, the subcategories are unknown:
        // the class is accepted with an empty category.
        if (!factory2 || factory2->getClassInfo2(i, &info2) != resultOk) {
          answer.found = true;
          break;
        }
        const QString sub = QString::fromUtf8(
            info2.subCategories, static_cast<int>(strnlen(info2.subCategories, sizeof info2.subCategories)));
        if (sub.contains(QLatin1String("Fx"))) {
          answer.category = sub;
          answer.found = true;
          break;
        }
        // Not an effect: passed over, and the walk goes on with the next class.
        answer = TSubPluginAnswer();
      }
      // The successful query handed over a reference. The loop leaves by break, not by return, so
      // that this release is reached.
      if (factory2)
        factory2->release();
    });
    return walked ? answer : TSubPluginAnswer();
  }
  if (!m_effect)
    return answer;
  std::vector<char> buffer(kTextBufferSize, 0);
  QbxIntPtr id = 0;
  if (!Answered([&] { id = Dispatch(QbxOpcode::kGetNextShellPlugin, 0, 0, buffer.data(), 0); }))
    return answer;
  // Id 0 marks the end of the shell's members, and also any effect that does not answer the
  // request.
  if (id == 0)
    return answer;
  answer.found = true;
  // Cut to 32 bits and written as signed decimal, the same form GetPluginId uses.
  answer.id = QByteArray::number(static_cast<std::int32_t>(id));
  answer.name = TextOf(buffer);
  return answer;
}

bool TPluginQuestions::HasEditor()
{
  if (m_module && m_module->Factory())
    return true;
  return m_effect && (m_effect->flags & 0x1) != 0;
}

bool TPluginQuestions::IsInstrument()
{
  // A factory module always answers no here; GetNextSubPlugin filters its classes by subcategory
  // instead.
  if (m_module && m_module->Factory())
    return false;
  return m_effect && (m_effect->flags & QbxEffectFlag::kInstrument) != 0;
}

// Needs InitQbxEffect before it, except for factory modules, which have nothing to open. On
// failure the effect is kept, so the destructor still closes it. Counts of 0 and of exactly
// kMaxChannels pass.
bool TPluginQuestions::OpenPlugin()
{
  if (m_module && m_module->Factory())
    return true;
  if (!m_effect)
    return false;
  // An effect that declares channel counts no chain can give it would be
  // refused by every slot: it is not opened.
  if (m_effect->inputCount < 0 || m_effect->outputCount < 0 || m_effect->inputCount > kMaxChannels ||
      m_effect->outputCount > kMaxChannels)
    return false;
  // Sample rate and block size go first, so the effect knows both when it is opened. One guard
  // covers all three: a throw in an early call leaves the later ones unsent.
  if (!Answered([this] {
        Dispatch(QbxOpcode::kSetSampleRate, 0, 0, nullptr, 44100.0f);
        Dispatch(QbxOpcode::kSetBlockSize, 0, 2048, nullptr, 0);
        Dispatch(QbxOpcode::kOpen, 0, 0, nullptr, 0);
      }))
    return false;
  m_opened = true;
  return true;
}

bool TPluginQuestions::CanRealTime()
{
  if (m_module && m_module->Factory())
    return true;
  if (!m_effect)
    return true;
  static char noRealTime[] = "noRealTime";
  bool realTime = true;
  // The question is a negative one, so only an answer of 1 or more rules real-time out; 0 (no
  // answer) and negative values leave it allowed.
  if (!Answered([&] { realTime = Dispatch(QbxOpcode::kSupportsFeature, 0, 0, noRealTime, 0) < 1; }))
    return true;
  return realTime;
}

QByteArray TPluginQuestions::GetPluginId()
{
  if (m_module && m_module->Factory()) {
    const QString& path = m_module->Path();
    // "/plugins/Echo.qbx3" gives "Echo.qbx3". Without a slash lastIndexOf is -1, so mid starts at
    // 0 and keeps the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLatin1();
  }
  if (!m_effect)
    return QByteArray();
  return QByteArray::number(m_effect->pluginId);
}

bool TPluginQuestions::ClosePlugin()
{
  if (m_module && m_module->Factory())
    return false;
  if (!m_effect)
    return false;
  if (!Answered([this] { Dispatch(QbxOpcode::kClose, 0, 0, nullptr, 0); })) {
    // The pointer is dropped after a throw as well, or the destructor would send a second close to
    // an effect that may already have freed itself.
    m_effect = nullptr;
    return false;
  }
  // The effect frees itself on close.
  m_effect = nullptr;
  m_opened = false;
  return true;
}

// Yes/no results travel as "1" or "0", texts as UTF-8 and numbers as decimal. An unknown command
// gets "__error__", which keeps it apart from an empty text, a valid answer.
QByteArray TPluginQuestions::Answer(const QByteArray& command)
{
  if (command == "IsReallyPlugin")
    return Flag(IsReallyPlugin());
  if (command == "InitQbxEffect")
    return Flag(InitQbxEffect());
  if (command == "VendorName")
    return VendorName().toUtf8();
  if (command == "Category")
    return Category().toUtf8();
  if (command == "GetQbxVersion")
    return QByteArray::number(GetQbxVersion());
  if (command == "IsShell")
    return Flag(IsShell());
  if (command == "GetNextSubPlugin") {
    // Four lines: found, name, id, category. A shell member "Echo" with id 1234 gives "1", "Echo",
    // "1234" and an empty last line.
    const TSubPluginAnswer sub = GetNextSubPlugin();
    // Empty fields are written as they are; the id of a member is never
    // empty, so no empty line comes before the last field that matters.
    return Flag(sub.found) + '\n' + sub.name.toUtf8() + '\n' + sub.id + '\n' + sub.category.toUtf8();
  }
  if (command == "HasEditor")
    return Flag(HasEditor());
  if (command == "IsInstrument")
    return Flag(IsInstrument());
  if (command == "OpenPlugin")
    return Flag(OpenPlugin());
  if (command == "CanRealTime")
    return Flag(CanRealTime());
  if (command == "GetPluginId")
    return GetPluginId();
  if (command == "ClosePlugin")
    return Flag(ClosePlugin());
  // Only acknowledged here; the effect and the module stay as they are until this object is
  // destroyed.
  if (command == "quit")
    return QByteArrayLiteral("1");
  return QByteArrayLiteral("__error__");
}
