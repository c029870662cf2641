#include "uncounted_standin.h"

#include <cstring>

#include "counting_allocator.h"
#include "procedures.h"

namespace kelvix::testing {
namespace {

StandinEffectId standinId(const EffectId& id) {
    StandinEffectId same;
    static_assert(sizeof same == sizeof id);
    std::memcpy(&same, &id, sizeof same);
    return same;
}

SdkResult KELVIX_CDECL init() {
    UncountedAllocations notKelvix;
    return Init();
}

SdkResult KELVIX_CDECL unInit() {
    UncountedAllocations notKelvix;
    return UnInit();
}

template <auto procedure>
SdkResult KELVIX_CDECL create(std::int32_t type, void* cells, EffectId* id) {
    UncountedAllocations notKelvix;
    StandinEffectId filled = standinId(*id);
    const SdkResult result = procedure(type, cells, &filled);
    std::memcpy(id, &filled, sizeof filled);
    return result;
}

template <auto procedure>
SdkResult KELVIX_CDECL handBack(EffectId id) {
    UncountedAllocations notKelvix;
    return procedure(standinId(id));
}

}  // namespace

SdkProcedures uncountedStandinProcedures() {
    return {procedureAddress(&init),
            procedureAddress(&unInit),
            procedureAddress(&create<&CreateMouseEffect>),
            procedureAddress(&create<&CreateKeyboardEffect>),
            procedureAddress(&create<&CreateMousepadEffect>),
            procedureAddress(&create<&CreateHeadsetEffect>),
            procedureAddress(&handBack<&SetEffect>),
            procedureAddress(&handBack<&DeleteEffect>)};
}

}  // namespace kelvix::testing
