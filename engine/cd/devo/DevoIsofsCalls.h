/*
 * Keeps one list of libisofs function names and turns it into a table of function pointers, so
 * that code reaches the library through Isofs() and not by naming its functions directly. The list
 * is a macro that takes another macro X and applies it to each name, which lets the same names
 * serve whatever has to be done once per function. The libisofs header supplies the types, and the
 * table supplies the addresses once they are bound. A call through the table before
 * LoadDiscLibraries has answered true would go through a null pointer.
 */
#pragma once
// The functions of libisofs that the disc kit calls, bound when
// LoadDiscLibraries first runs.
#include "engine/cd/devo/DevoDiscLibraries.h"

// libisofs's own form of the data source record, the one its header
// declares; libburn's header keeps the same record in its namespace.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

// Each function of libisofs the disc kit calls.
#define SONMIRA_ISOFS_FUNCTIONS(X)                                                                           \
  X(iso_error_to_msg)                                                                                        \
  X(iso_file_get_size)                                                                                       \
  X(iso_file_get_stream)                                                                                     \
  X(iso_image_add_new_dir)                                                                                   \
  X(iso_image_add_new_file)                                                                                  \
  X(iso_image_add_new_special)                                                                               \
  X(iso_image_create_burn_source)                                                                            \
  X(iso_image_get_root)                                                                                      \
  X(iso_image_import)                                                                                        \
  X(iso_image_new)                                                                                           \
  X(iso_image_unref)                                                                                         \
  X(iso_init)                                                                                                \
  X(iso_node_get_type)                                                                                       \
  X(iso_node_set_atime)                                                                                      \
  X(iso_node_set_ctime)                                                                                      \
  X(iso_node_set_gid)                                                                                        \
  X(iso_node_set_mtime)                                                                                      \
  X(iso_node_set_permissions)                                                                                \
  X(iso_node_set_uid)                                                                                        \
  X(iso_read_image_features_destroy)                                                                         \
  X(iso_read_opts_free)                                                                                      \
  X(iso_read_opts_new)                                                                                       \
  X(iso_read_opts_set_start_block)                                                                           \
  X(iso_set_local_charset)                                                                                   \
  X(iso_set_msgs_severities)                                                                                 \
  X(iso_stream_close)                                                                                        \
  X(iso_stream_open)                                                                                         \
  X(iso_stream_read)                                                                                         \
  X(iso_stream_unref)                                                                                        \
  X(iso_tree_add_new_dir)                                                                                    \
  X(iso_tree_path_to_node)                                                                                   \
  X(iso_write_opts_free)                                                                                     \
  X(iso_write_opts_new)                                                                                      \
  X(iso_write_opts_set_allow_deep_paths)                                                                     \
  X(iso_write_opts_set_iso_level)                                                                            \
  X(iso_write_opts_set_joliet)                                                                               \
  X(iso_write_opts_set_joliet_long_names)                                                                    \
  X(iso_write_opts_set_joliet_longer_paths)                                                                  \
  X(iso_write_opts_set_ms_block)                                                                             \
  X(iso_write_opts_set_rockridge)

// One pointer member per name in the list, in the list's order, and each member has the same name
// as its function. A call therefore reads like a plain libisofs call with the table in front, as
// in Isofs().iso_init(). To use a further function, add its name to the list; the member then
// follows by itself, with the right type.
struct TIsofsCalls
{
// Gives a name the exact pointer type that the libisofs header declares, so a wrong argument is
// caught when compiling. For iso_init the line becomes: decltype(&::iso_init) iso_init = nullptr.
// The leading :: is needed because the member hides the function of the same name inside the
// struct. The operand of decltype is not evaluated, so taking the address here asks nothing of the
// linker. A name that the header does not declare fails to compile.
#define SONMIRA_ISOFS_POINTER(name) decltype(&::name) name = nullptr;
  // The expansion needs no separators, as the pointer macro ends each member with its own
  // semicolon. The helper macro is dropped right after, while the list itself stays defined for
  // other uses.
  SONMIRA_ISOFS_FUNCTIONS(SONMIRA_ISOFS_POINTER)
#undef SONMIRA_ISOFS_POINTER
};

// The functions, once LoadDiscLibraries answered true.
const TIsofsCalls& Isofs();
