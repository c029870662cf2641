/*
 * Expands Kelvix's own export list into a table of names and argument names, built once on the
 * first call; a lookup walks it in order and returns a pointer into it.
 */
#include "export_table.h"

#include "exports/export_table.h"

namespace play {

const std::vector<ExportSignature>& exportTable() {
    // Kelvix's own list of its exports, in its order.
#define KELVIX_PLAY_SIGNATURE(name, count, arguments) {#name, {KELVIX_EXPORT_ARGUMENT_NAMES(count, arguments)}},
    static const std::vector<ExportSignature> table = {KELVIX_EXPORT_TABLE(KELVIX_PLAY_SIGNATURE)};
#undef KELVIX_PLAY_SIGNATURE
    return table;
}

const ExportSignature* findExport(std::string_view name) {
    for (const ExportSignature& signature : exportTable())
        if (signature.name == name) return &signature;
    return nullptr;
}

}  // namespace play
