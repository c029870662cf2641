#include "scene_exports.h"

#include <cstddef>
#include <utility>

#include "export_table.h"
#include "kelvix.h"

namespace play {
namespace {

template <class Pointer, std::size_t... index>
double callAs(ExportAddress address, const double* arguments, std::index_sequence<index...>) {
    // The address came from the DLL under the export's own name: it has the type the header gives it.
    return reinterpret_cast<Pointer>(address)(arguments[index]...);
}

}  // namespace

const std::vector<SceneExport>& sceneExports() {
    // Kelvix's own list of its exports, in its order.
#define KELVIX_PLAY_SIGNATURE(name, count, arguments)                                                      \
    {#name, {KELVIX_EXPORT_ARGUMENT_NAMES(count, arguments)}, [](ExportAddress address, const double* a) { \
         return callAs<KELVIX_PFN_##name>(address, a, std::make_index_sequence<count>{});                  \
     }},
    static const std::vector<SceneExport> table = {KELVIX_EXPORT_TABLE(KELVIX_PLAY_SIGNATURE)};
#undef KELVIX_PLAY_SIGNATURE
    return table;
}

const SceneExport* findSceneExport(std::string_view name) {
    for (const SceneExport& signature : sceneExports())
        if (signature.name == name) return &signature;
    return nullptr;
}

}  // namespace play
