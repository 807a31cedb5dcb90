/*
 * Holds the identities of the built-in processors and answers questions about a plug-in's shown
 * name, help page and membership in a fixed set of class ids. Each table row gets one reference,
 * made on first use and kept in the same order as the table. Lookups by name and the registration
 * that closes a scan both go through these references and so agree on the identities. Help pages
 * and known ids are matched by a reference's key, not by its name.
 */
#include "engine/plugins/scan/PluginIdentities.h"

#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"

#include <QCoreApplication>
#include <QSet>

#include <mutex>

namespace {

// The texts the application shows for plug-ins of the standard and for a
// plug-in whose maker is not known.

QString MasterSectionGroup()
{
  // Translated at each call, so the text follows the language in force when the built-ins are
  // registered.
  return QCoreApplication::translate("Audio", "Master Section built-in");
}

// The class ids of the plug-ins the application documents.
const QSet<QByteArray>& KnownPluginSet()
{
  // Built on the first call and then shared. The lookup compares bytes, so a key has to be in
  // upper case and in braces to be found.
  static const QSet<QByteArray> s_known = {
      "{D9D8DFA1-774A-5A35-ACC4-A49141414F02}", "{F3F9035B-DAF7-5F04-836F-F73180E90B59}",
      "{3EA27033-166C-5A79-B0FC-D0EBC7671A7A}", "{6D9DD8BE-491E-58E1-B461-F1FF3A4953D2}",
      "{09081255-BC8A-59E4-B188-A978575D4C2F}", "{E73440F4-092F-5D71-B3E0-96803D818E13}",
      "{0A72D912-DAFF-5AF0-9E1F-D43C9E0451C9}", "{C0024688-2B59-5BFA-B68D-7EC9F303A794}",
      "{3D82BDF9-6E76-5B8E-ADFF-C407D66C7F28}", "{FFED1B25-9FA8-5824-8100-3756A7DFEC15}",
      "{C49A2AE2-E76F-55DA-A248-5D2C3DD0D69A}", "{C0A3385D-E798-5798-8588-38C2496C1A78}",
      "{C308933D-2561-5328-8F29-2EB036E9A39A}", "{19F4C2BD-CCF7-5927-97C3-628E2D915C65}",
      "{7B41EEC0-FD9D-5866-855E-9C980C664A96}", "{E98044E7-8553-5F42-94FE-C3A369D9CB46}",
      "{0546A916-B01B-5E19-BBD1-C74AB52CB3CC}", "{39679FBC-89A4-538D-9215-99DA43D269FB}",
      "{337625DA-1C74-520B-B9F4-679E2DFECAA4}", "{F538487E-4AE3-5753-8E63-1578625580F5}",
      "{24FC8E79-529F-5E2E-977A-A4F07B5C26F5}", "{0421605F-924D-50C7-9909-39FB84BB9EF6}",
      "{A544327E-6146-558C-A50E-095372747A93}", "{10EABA75-1278-5E64-9ED8-59D1A943EDAE}",
      "{61CC18D7-5879-5FEB-B511-F6898CC4B72A}", "{2247085B-C201-5EA7-993E-1D6F8BD9C353}",
      "{12459020-12A4-5953-B1F7-F14CA2ADF0AB}", "{17D1A50E-E153-57B5-BA94-E2A8FB0B7007}",
      "{ED22481F-E5E0-5E73-95FD-C08CF02FDC0A}", "{3D8387F5-1E37-56A2-A107-BC8D7CE100B2}",
      "{717A4841-17BF-5806-B7C1-62EAA54FB43F}", "{6E9C55E8-9C62-5226-A4E6-C68E2735FE65}",
      "{F7FCB494-A7B6-58ED-BB14-5296FB123EAC}", "{98C0050E-0D9A-54C3-BFD6-29C15985F537}",
      "{047891BB-AF39-5A17-AE5F-C3905CF86F51}", "{222EC53E-716A-5E39-B622-7C279CA51123}",
      "{27D7707A-9871-5C6F-82AF-92AF2E154DA3}", "{FCB0A682-6C20-5C39-B6C0-48F70D125588}",
      "{F061B85E-7154-5F1B-BF5E-52F7D0B5D09F}"};
  return s_known;
}

} // namespace

QString GetPluginDisplayName(const TPluginRegistry& registry, const TPluginRef& ref)
{
  const int type = ref.GetType();
  // References of other types skip the registry and show their bare name.
  if (type == kPluginTypeQbx3 || type == kPluginTypeQbx2) {
    TPluginInfo entry;
    // Lookup has to come first in the condition, since entry is filled by it. With vendor "Acme"
    // and name "Comp" the result is "Acme: Comp"; a plug-in that is not registered, has no prefix
    // flag or has no vendor stays "Comp".
    if (registry.Lookup(ref.GetKey(), entry) && entry.ShowVendorPrefix && !entry.Vendor.isEmpty())
      return entry.Vendor + QStringLiteral(": ") + ref.GetName();
  }
  return ref.GetName();
}

bool IsKnownPluginClassId(const TPluginRef& ref)
{
  return KnownPluginSet().contains(ref.GetKey());
}

QByteArray GetPluginHelpId(const TPluginRef& ref)
{
  static const char* const kHelpedBuiltIns[] = {
      "Vivu Dedozi", "Dither & NoiseShaping", "Resampler", "StereoExpander",
      "Leveler",     "Channel Extractor",     "Silence"};
  static const char* const kHelpedIds[] = {
      "{B1472B8D-63BE-4600-9E2A-F0AFFDCE4347}", "{FFC5D817-3C3A-4C2D-B69B-1F5C7137BF34}",
      "{FC1E97F8-8785-40B1-B476-7D732CC8CA85}", "{F4BA65B4-AEC6-4C23-8510-19475CDC8EB1}"};
  const QByteArray& key = ref.GetKey();
  // Leaves before the comparisons, so that a reference without a key cannot match another empty
  // key. An empty result tells the caller that there is no page.
  if (key.isEmpty())
    return QByteArray();
  bool helped = IsKnownPluginClassId(ref);
  // Compares keys instead of names, so another plug-in that happens to be called "Resampler" gets
  // no page unless its key is the same. Once helped is true, the remaining references are not
  // looked up.
  for (const char* name : kHelpedBuiltIns)
    helped = helped || key == BuiltInPluginRef(QString::fromUtf8(name)).GetKey();
  for (const char* id : kHelpedIds)
    helped = helped || key == id;
  if (!helped)
    return QByteArray();
  // The key belongs to the reference, so the characters are replaced in a copy: "a/b c" becomes
  // "a-b-c".
  QByteArray id = key;
  for (char& c : id) {
    if (c == '/' || c == '\\' || c == ' ')
      c = '-';
  }
  return id;
}

const std::vector<TBuiltInPlugin>& BuiltInPluginTable()
{
  // BuiltInPluginRef pairs rows and references by index, so both must keep one order. A null
  // category stands only in rows that the scan does not register; a row it does register has a
  // text there, which may be empty. The columns follow the fields of TBuiltInPlugin.
  static const std::vector<TBuiltInPlugin> s_table = {
      {"Master Section Volume", 3, false, "", true, true, nullptr},
      {"Dither & NoiseShaping", 3, true, "Mastering", true, true, nullptr},
      {"File Real-time Reader", 2, true, "", false, false, nullptr},
      {"Playback Output", 2, true, "", false, false, nullptr},
      {"File Reader", 2, true, "", false, false, nullptr},
      {"File Writer", 2, true, "", false, false, nullptr},
      {"PostReaderPlugin", 64, true, "", false, false, nullptr},
      {"PrePlaybackPlugin", 64, true, "", false, false, nullptr},
      {"Resampler", 1, true, "Mastering", true, false, nullptr},
      {"MonMetaNormOutput", 2, true, "", false, false, nullptr},
      {"CdrRingBuffer", 2, true, "", false, false, nullptr},
      {"XFadePlugin", 64, true, "", false, false, nullptr},
      {"StereoExpander", 1, true, "Spatial", true, false, nullptr},
      {"Leveler", 1, true, "Mastering", true, false, nullptr},
      {"Channel Extractor", 1, true, "Tools", true, false, nullptr},
      {"Silence", 1, true, "Special", true, false, nullptr},
      {"Vivu Dedozi", 1, true, "Mastering", true, false, nullptr},
      {"Nil Output", 2, false, nullptr, false, false, nullptr},
      {"EQ-1", 1, false, nullptr, false, false, nullptr},
      {"Remove plug-in slot", 5, false, nullptr, false, false, "{C27B8C22-A943-4DE0-BEFF-F3FFB2BA68F1}"},
  };
  return s_table;
}

TPluginRef BuiltInPluginRef(const QString& name)
{
  // Made once, in table order, and kept for the whole run: copies share them.
  static const std::vector<TPluginRef> s_refs = [] {
    std::vector<TPluginRef> refs;
    // A row without an id of its own passes an empty one, so its identity rests on name and type.
    for (const TBuiltInPlugin& row : BuiltInPluginTable())
      refs.push_back(TPluginRef::Create(QString::fromUtf8(row.name), row.type,
                                        row.uniqueId ? QByteArray(row.uniqueId) : QByteArray()));
    return refs;
  }();
  const std::vector<TBuiltInPlugin>& table = BuiltInPluginTable();
  // The references were made row by row from this table, so index i means the same built-in in
  // both. The name must match exactly, case included.
  for (size_t i = 0; i < table.size(); ++i) {
    if (name == QLatin1String(table[i].name))
      return s_refs[i];
  }
  // No row has this name. Callers get an empty reference rather than an error, so a misspelt name
  // shows only by its empty identity.
  return TPluginRef();
}

void RegisterBuiltInPlugins(TAudioEngine& engine)
{
  // The creators come from the processors' own registrations: a processor
  // that has not registered itself (the playback chain does not yet take the
  // resampler that "RegisterResampler" offers) is listed without them.
  for (const TBuiltInPlugin& row : BuiltInPluginTable()) {
    // Passes over the rows that other code registers or that are needed just as identities, such
    // as "Nil Output".
    if (!row.registeredByScan)
      continue;
    const TPluginRef ref = BuiltInPluginRef(QString::fromUtf8(row.name));
    // A processor that registered itself already keeps its creators.
    TPluginFactories factories;
    // A processor not registered yet leaves the factories empty, which the test below looks at.
    (void)engine.GetRegistry().GetCallbacks(ref, factories);
    // A row without editor and parameters keeps only the creator of its element: "Leveler" loses
    // the other two here, "Dither & NoiseShaping" keeps all it offers. Without an element creator
    // there is nothing to cut back, and the factories go on as they are.
    if (factories.createElement && !row.hasEditorAndParameters) {
      factories.createUi = nullptr;
      factories.createOpcodes = nullptr;
    }
    // The registry gives an empty category the group of the type.
    engine.AddInternalPlugIn(ref, QStringLiteral("Vantorell"), QString::fromUtf8(row.category), factories,
                             row.masterSectionGroup ? MasterSectionGroup() : QString());
  }
}
