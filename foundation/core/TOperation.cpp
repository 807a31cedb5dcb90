/*
 * Keeps a process-wide list of operation templates, searched by class name, and gives operations
 * their default behaviour. A template enters the list when constructed and leaves it when
 * destroyed, both under the lock that Find takes too. An operation draws its descriptions from its
 * template, redoes by executing again and declines to merge.
 */
#include "foundation/core/TOperation.h"

#include <QCoreApplication>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex& TemplatesLock()
{
  static std::mutex lock;
  return lock;
}

std::vector<const TOperation::TTemplate*>& Templates()
{
  // Built on first use, so static templates in other files can register whatever the
  // initialisation order; being complete before their constructors end, it also outlives them.
  static std::vector<const TOperation::TTemplate*> templates;
  return templates;
}

} // namespace

// The name and text pointers are kept, not copied, so their characters must outlive the template.
// Null becomes "", which keeps strcmp in Find valid.
TOperation::TTemplate::TTemplate(const char* className, int flags, const char* userText, const char* extra)
    : m_className(className ? className : ""), m_flags(flags), m_userText(userText ? userText : ""),
      m_extra(extra)
{
  std::lock_guard<std::mutex> lock(TemplatesLock());
  Templates().push_back(this);
}

TOperation::TTemplate::~TTemplate()
{
  std::lock_guard<std::mutex> lock(TemplatesLock());
  std::vector<const TTemplate*>& templates = Templates();
  std::erase(templates, this);
}

QString TOperation::TTemplate::GetUserText() const
{
  return QCoreApplication::translate("TOperation", m_userText);
}

const TOperation::TTemplate* TOperation::TTemplate::Find(const char* className)
{
  if (!className)
    return nullptr;
  std::lock_guard<std::mutex> lock(TemplatesLock());
  for (const TTemplate* operationTemplate : Templates())
    if (std::strcmp(operationTemplate->m_className, className) == 0)
      return operationTemplate; // the first registration of a name counts
  return nullptr;
}

TOperation::TOperation(const TTemplate& operationTemplate, TChiefOperator* chief, qint64 key,
                       qint64 secondKey)
    : m_chief(chief), m_template(operationTemplate), m_key(key), m_secondKey(secondKey)
{
}

TOperation::~TOperation() = default;

QString TOperation::GetShortDescription() const
{
  return m_template.GetUserText();
}

QString TOperation::GetDetailedDescription() const
{
  return GetShortDescription();
}

void TOperation::Redo(int notify)
{
  Execute(notify);
}

bool TOperation::MergeWithPreviousOperation(TOperation*)
{
  return false;
}
