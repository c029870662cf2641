/*
 * Answers the SDK's calls without hardware: each procedure turns its arguments into a Call, hands
 * it to the recorder and returns a result. The four create procedures share one helper and differ
 * in device name and grid size. A successful create remembers the frame under a new serial, and
 * the identifier built from that serial is how SetEffect and DeleteEffect refer to it later.
 */
#include "procedures.h"

#include <cstring>

#include "recorder.h"
#include "terminal_view.h"

namespace {

// An identifier is a serial number in its first four bytes and a fixed pattern in the other
// twelve, so that one that was damaged on its way back is caught.
constexpr unsigned char idPattern = 0xA5;

// The pattern fills all sixteen bytes first, then the serial overwrites the first four; the other
// order would wipe the serial out.
StandinEffectId makeId(std::uint32_t serial) {
    StandinEffectId id;
    std::memset(id.bytes, idPattern, sizeof id.bytes);
    std::memcpy(id.bytes, &serial, sizeof serial);
    return id;
}

// Gives 0 when a pattern byte differs; serials start at 1, so 0 never names an effect.
std::uint32_t serialOf(const StandinEffectId& id) {
    for (std::size_t i = 4; i < sizeof id.bytes; ++i)
        if (id.bytes[i] != idPattern) return 0;
    std::uint32_t serial = 0;
    std::memcpy(&serial, id.bytes, sizeof serial);
    return serial;
}

std::int32_t create(const char* procedure, const char* device, std::size_t rows, std::size_t columns,
                    std::int32_t type, void* cells, StandinEffectId* id) {
    standin::Call call;
    call.procedure = procedure;
    call.effectType = type;
    call.cells.resize(rows * columns);
    // CELLS must hold rows * columns colours of four bytes whatever TYPE is: 6 * 22 = 132 colours,
    // 528 bytes, for the keyboard.
    std::memcpy(call.cells.data(), cells, call.cells.size() * sizeof(std::uint32_t));
    call.result = standin::answers().create;
    // On a failing answer no serial is used up and the caller's identifier is left as it was, but
    // the call is still recorded.
    if (call.result == 0) {
        call.id = standin::newEffectSerial();
        *id = makeId(call.id);
        standin::rememberEffect(call.id, device, rows, columns, call.cells);
    }
    standin::record(std::move(call));
    // CALL has been moved away by now, so the result comes from the answers.
    return standin::answers().create;
}

// Answers 0 even for a damaged identifier, which shows only as id 0 in the record.
std::int32_t handBack(const char* procedure, const StandinEffectId& id) {
    standin::Call call;
    call.procedure = procedure;
    call.id = serialOf(id);
    standin::record(std::move(call));
    return 0;
}

}  // namespace

extern "C" {

std::int32_t STANDIN_CDECL Init() {
    standin::Call call;
    call.procedure = "Init";
    call.result = standin::answers().init;
    standin::record(call);
    return call.result;
}

std::int32_t STANDIN_CDECL UnInit() {
    standin::Call call;
    call.procedure = "UnInit";
    call.result = standin::answers().unInit;
    standin::record(call);
    return call.result;
}

std::int32_t STANDIN_CDECL CreateKeyboardEffect(std::int32_t type, void* cells, StandinEffectId* id) {
    return create("CreateKeyboardEffect", "keyboard", 6, 22, type, cells, id);
}
std::int32_t STANDIN_CDECL CreateMouseEffect(std::int32_t type, void* cells, StandinEffectId* id) {
    return create("CreateMouseEffect", "mouse", 9, 7, type, cells, id);
}
std::int32_t STANDIN_CDECL CreateMousepadEffect(std::int32_t type, void* cells, StandinEffectId* id) {
    return create("CreateMousepadEffect", "mousepad", 1, 15, type, cells, id);
}
std::int32_t STANDIN_CDECL CreateHeadsetEffect(std::int32_t type, void* cells, StandinEffectId* id) {
    return create("CreateHeadsetEffect", "headset", 1, 5, type, cells, id);
}

#ifndef STANDIN_WITHOUT_SET_EFFECT
std::int32_t STANDIN_CDECL SetEffect(StandinEffectId id) { return handBack("SetEffect", id); }
#endif

// Recorded first, forgotten second, so the effect is still remembered while its deletion is being
// recorded.
std::int32_t STANDIN_CDECL DeleteEffect(StandinEffectId id) {
    const std::int32_t result = handBack("DeleteEffect", id);
    standin::forgetEffect(serialOf(id));
    return result;
}

}  // extern "C"
