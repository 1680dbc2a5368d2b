/*
 * Builds a one-stream OLE2 compound file in memory. libgsf is initialised once per process. A
 * memory sink takes an MS-OLE outfile whose root carries the workbook class. One child stream is
 * written and closed, then the outfile is closed, which lays out the container in the sink. The
 * sink's bytes are copied out. Every GObject is released by Unref when the function returns, on
 * success or failure.
 */
#include "platform/ole2_container.h"

// libgsf brings in GLib, whose headers must not meet Qt's keyword macros:
// this file stays free of Qt.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace {

// The class of Excel workbooks, {00020820-0000-0000-C000-000000000046}, as
// the root entry stores it.
constexpr guint8 kExcelClass[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Holds one GObject reference and drops it at scope exit. Declaring child after ole after sink
// makes them release in that reverse order.
template <typename T>
struct Unref {
    T* p;
    ~Unref() {
        if (p) g_object_unref(p);
    }
};

}  // namespace

std::optional<std::string> ole2Container(std::string_view streamName, std::string_view stream) {
    static std::once_flag init;
    // call_once makes the initialisation happen a single time even when several threads build
    // containers at once.
    std::call_once(init, [] { gsf_init(); });

    Unref<GsfOutput> sink{gsf_output_memory_new()};
    if (!sink.p) return std::nullopt;
    Unref<GsfOutfile> ole{gsf_outfile_msole_new(sink.p)};
    if (!ole.p) return std::nullopt;
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.p), kExcelClass);
    const std::string name(streamName);
    // FALSE makes the child a stream, not a storage.
    Unref<GsfOutput> child{gsf_outfile_new_child(ole.p, name.c_str(), FALSE)};
    if (!child.p) return std::nullopt;
    bool ok =
        gsf_output_write(child.p, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
    // Both closes always run, even after a failed write, so each object is finished before the
    // result is judged.
    ok = gsf_output_close(child.p) && ok;
    ok = gsf_output_close(GSF_OUTPUT(ole.p)) && ok;
    if (!ok) return std::nullopt;
    const gsf_off_t size = gsf_output_size(sink.p);
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
    if (!bytes || size <= 0) return std::nullopt;
    // Copied while the sink still owns the buffer, since the sink is unreffed when the function
    // returns.
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    if (!gsf_output_is_closed(sink.p)) gsf_output_close(sink.p);
    return out;
}
