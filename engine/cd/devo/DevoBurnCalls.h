/*
 * Keeps a table of pointers to libburn's functions, so that the kit reaches the library through
 * pointers filled at run time and not through linked symbols. One macro lists the names, and
 * applying another macro to that list yields one piece of code per name, which is how the struct
 * below gets its fields. Calls are written Burn().burn_drive_release(...), with the same name and
 * arguments as in libburn's header. LoadDiscLibraries has to succeed before the first of them.
 */
#pragma once
// The functions of libburn that the disc kit calls, bound when
// LoadDiscLibraries first runs.
#include "engine/cd/devo/DevoDiscLibraries.h"

#include <libburn/libburn.h>

// Each function of libburn the disc kit calls.
#define SONMIRA_BURN_FUNCTIONS(X)                                                                            \
  X(burn_disc_add_session)                                                                                   \
  X(burn_disc_available_space)                                                                               \
  X(burn_disc_create)                                                                                        \
  X(burn_disc_erasable)                                                                                      \
  X(burn_disc_erase)                                                                                         \
  X(burn_disc_free)                                                                                          \
  X(burn_disc_get_profile)                                                                                   \
  X(burn_disc_get_sessions)                                                                                  \
  X(burn_disc_get_status)                                                                                    \
  X(burn_disc_track_lba_nwa)                                                                                 \
  X(burn_disc_write)                                                                                         \
  X(burn_drive_cancel)                                                                                       \
  X(burn_drive_free_speedlist)                                                                               \
  X(burn_drive_get_adr)                                                                                      \
  X(burn_drive_get_disc)                                                                                     \
  X(burn_drive_get_speedlist)                                                                                \
  X(burn_drive_get_status)                                                                                   \
  X(burn_drive_info_free)                                                                                    \
  X(burn_drive_release)                                                                                      \
  X(burn_drive_scan)                                                                                         \
  X(burn_drive_scan_and_grab)                                                                                \
  X(burn_drive_set_speed)                                                                                    \
  X(burn_drive_wrote_well)                                                                                   \
  X(burn_initialize)                                                                                         \
  X(burn_msgs_obtain)                                                                                        \
  X(burn_msgs_set_severities)                                                                                \
  X(burn_precheck_write)                                                                                     \
  X(burn_read_audio)                                                                                         \
  X(burn_read_data)                                                                                          \
  X(burn_session_add_track)                                                                                  \
  X(burn_session_create)                                                                                     \
  X(burn_session_free)                                                                                       \
  X(burn_session_get_tracks)                                                                                 \
  X(burn_source_free)                                                                                        \
  X(burn_track_create)                                                                                       \
  X(burn_track_define_data)                                                                                  \
  X(burn_track_free)                                                                                         \
  X(burn_track_get_entry)                                                                                    \
  X(burn_track_set_index)                                                                                    \
  X(burn_track_set_isrc_string)                                                                              \
  X(burn_track_set_source)                                                                                   \
  X(burn_write_opts_free)                                                                                    \
  X(burn_write_opts_new)                                                                                     \
  X(burn_write_opts_set_dvd_obs)                                                                             \
  X(burn_write_opts_set_has_mediacatalog)                                                                    \
  X(burn_write_opts_set_leadin_text)                                                                         \
  X(burn_write_opts_set_mediacatalog)                                                                        \
  X(burn_write_opts_set_simulate)                                                                            \
  X(burn_write_opts_set_stdio_fsync)                                                                         \
  X(burn_write_opts_set_underrun_proof)                                                                      \
  X(burn_write_opts_set_write_type)

// One pointer per listed function, under the function's own name. Each starts null, so a call made
// before the binding would go through a null pointer. The fields are not written by hand: a name
// added to the list above gets its field here by itself, and a name taken out makes the calls that
// still use it fail to compile. Burn() hands the table out as const, so its callers can call
// through it but cannot rebind an entry.
struct TBurnCalls
{
// Makes one field from one name: burn_source_free becomes "decltype(&burn::burn_source_free)
// burn_source_free = nullptr;". The type comes from libburn's own declaration, so arguments are
// checked as in a direct call, and a name the header does not declare stops the compilation.
// decltype does not evaluate its operand, so naming the function here asks nothing of the linker.
// The burn:: prefix is needed because the field bears the same name as the function.
#define SONMIRA_BURN_POINTER(name) decltype(&burn::name) name = nullptr;
  // Expands to the whole run of fields, in the order of the list. No semicolon follows because
  // each expansion brings its own. The helper macro is undefined right after, so it does not leak
  // into the files that include this one, while SONMIRA_BURN_FUNCTIONS stays defined and can be
  // applied to another macro wherever every name is needed again.
  SONMIRA_BURN_FUNCTIONS(SONMIRA_BURN_POINTER)
#undef SONMIRA_BURN_POINTER
};

// The functions, once LoadDiscLibraries answered true.
const TBurnCalls& Burn();
