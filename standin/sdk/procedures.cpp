#include "procedures.h"

#include <cstring>
#include <mutex>

#include "created_effects.h"
#include "effect_types.h"
#include "misbehaviour.h"
#include "preview.h"
#include "recorder.h"
#include "sdk_watch.h"

namespace {

// Kelvix may drive each device from a thread of its own, so frames of several devices can arrive
// at once: one lock around each procedure keeps the record, the effects made and the preview whole.
std::mutex& callLock() {
    static std::mutex lock;
    return lock;
}

// Recording::nothing: the procedures answer success at once, before the lock, keeping nothing.
bool answersOnly() { return standin::recording() == standin::Recording::nothing; }

std::int32_t answeredAtOnce(kelvix::EffectId* id) {
    *id = kelvix::EffectId{};  // filled in, as the vendor's SDK does: Kelvix never hands back unwritten bytes
    return 0;
}

// Recording::lastFrames: each device's last frame and the effects shown are kept, nothing else.
bool keepsLastFramesOnly() { return standin::recording() == standin::Recording::lastFrames; }

// An identifier is a serial number in its first four bytes and a fixed pattern in the other
// twelve, so that one that was damaged on its way back is caught.
constexpr unsigned char idPattern = 0xA5;

kelvix::EffectId makeId(std::uint32_t serial) {
    kelvix::EffectId id;
    std::memset(id.bytes, idPattern, sizeof id.bytes);
    std::memcpy(id.bytes, &serial, sizeof serial);
    return id;
}

std::uint32_t serialOf(const kelvix::EffectId& id) {
    for (std::size_t i = 4; i < sizeof id.bytes; ++i)
        if (id.bytes[i] != idPattern) return 0;
    std::uint32_t serial = 0;
    std::memcpy(&serial, id.bytes, sizeof serial);
    return serial;
}

// What a create answers: the service's own failure while it is down, else the answer asked for.
std::int32_t createAnswer(std::int32_t service) { return service != 0 ? service : standin::answers().create; }

std::int32_t createKeepingLastFrame(const standin::VirtualDevice& device, std::int32_t type, const void* data,
                                    kelvix::EffectId* id, std::int32_t service) {
    standin::keepFrame(device, standin::effectDataOf(device, type), data);
    const std::int32_t result = createAnswer(service);
    if (result == 0) *id = makeId(standin::newEffectSerial());
    return result;
}

// DATA is read by TYPE as the vendor's service reads it (standin/sdk/effect_types.h): what is
// recorded and remembered for SetEffect is what the device shows, never more than TYPE says DATA holds.
[[gnu::noinline]] std::int32_t create(const char* procedure, const standin::VirtualDevice& device, std::int32_t type,
                                     const void* data, kelvix::EffectId* id) {
    // Slow or hung as asked, outside the lock: the other devices' calls go on meanwhile.
    const std::int32_t service = standin::beforeCreate();
    const std::lock_guard<std::mutex> lock(callLock());
    if (keepsLastFramesOnly()) return createKeepingLastFrame(device, type, data, id, service);
    standin::watchCreate(device, type);
    standin::Call call;
    call.procedure = procedure;
    call.effectType = type;
    call.cells = standin::shownFrame(device, standin::effectDataOf(device, type), data);
    call.result = createAnswer(service);
    if (call.result == 0) {
        call.id = standin::newEffectSerial();
        *id = makeId(call.id);
        standin::rememberEffect(call.id, device, call.cells);
    }
    const std::int32_t result = call.result;
    standin::record(std::move(call));
    return result;
}

std::int32_t handBack(const char* procedure, const kelvix::EffectId& id) {
    if (keepsLastFramesOnly()) return 0;
    standin::Call call;
    call.procedure = procedure;
    call.id = serialOf(id);
    standin::record(std::move(call));
    return 0;
}

[[gnu::noinline]] std::int32_t init() {
    const std::int32_t service = standin::beforeInit();
    const std::int32_t answer = service != 0 ? service : standin::answers().init;
    const std::lock_guard<std::mutex> lock(callLock());
    if (keepsLastFramesOnly()) return answer;
    standin::Call call;
    call.procedure = "Init";
    call.result = answer;
    standin::record(call);
    standin::watchInit(call.result == 0);
    if (call.result == 0) standin::previewInit();
    return call.result;
}

[[gnu::noinline]] std::int32_t unInit() {
    standin::beforeUnInit();
    const std::lock_guard<std::mutex> lock(callLock());
    if (keepsLastFramesOnly()) return standin::answers().unInit;
    standin::Call call;
    call.procedure = "UnInit";
    call.result = standin::answers().unInit;
    standin::previewUnInit();
    standin::record(call);
    standin::watchUnInit();
    return call.result;
}

[[gnu::noinline]] std::int32_t setEffect(kelvix::EffectId id) {
    standin::beforeSetOrDelete();
    const std::lock_guard<std::mutex> lock(callLock());
    if (keepsLastFramesOnly()) {
        standin::countShown();
        return 0;
    }
    const std::int32_t result = handBack("SetEffect", id);
    if (const standin::CreatedEffect* effect = standin::findEffect(serialOf(id)); effect != nullptr) {
        standin::watchFrame(*effect->device);
        // An effect whose type carries no colours is one of the service's own: it shows nothing new.
        if (!effect->cells.empty()) standin::showFrame(*effect->device, effect->cells);
    }
    return result;
}

[[gnu::noinline]] std::int32_t deleteEffect(kelvix::EffectId id) {
    standin::beforeSetOrDelete();
    const std::lock_guard<std::mutex> lock(callLock());
    const std::int32_t result = handBack("DeleteEffect", id);
    if (keepsLastFramesOnly()) return result;
    standin::forgetEffect(serialOf(id));
    return result;
}

}  // namespace

// Each procedure is its mode's check and then, out of line, the work: in Recording::nothing a
// call costs that check alone.
extern "C" {

std::int32_t KELVIX_CALL Init() { return answersOnly() ? 0 : init(); }
std::int32_t KELVIX_CALL UnInit() { return answersOnly() ? 0 : unInit(); }

std::int32_t KELVIX_CALL CreateKeyboardEffect(std::int32_t type, void* cells, kelvix::EffectId* id) {
    return answersOnly() ? answeredAtOnce(id) : create("CreateKeyboardEffect", standin::keyboardDevice, type, cells, id);
}
std::int32_t KELVIX_CALL CreateMouseEffect(std::int32_t type, void* cells, kelvix::EffectId* id) {
    return answersOnly() ? answeredAtOnce(id) : create("CreateMouseEffect", standin::mouseDevice, type, cells, id);
}
std::int32_t KELVIX_CALL CreateMousepadEffect(std::int32_t type, void* cells, kelvix::EffectId* id) {
    return answersOnly() ? answeredAtOnce(id) : create("CreateMousepadEffect", standin::mousepadDevice, type, cells, id);
}
std::int32_t KELVIX_CALL CreateHeadsetEffect(std::int32_t type, void* cells, kelvix::EffectId* id) {
    return answersOnly() ? answeredAtOnce(id) : create("CreateHeadsetEffect", standin::headsetDevice, type, cells, id);
}

std::int32_t KELVIX_CALL SetEffect(kelvix::EffectId id) { return answersOnly() ? 0 : setEffect(id); }
std::int32_t KELVIX_CALL DeleteEffect(kelvix::EffectId id) { return answersOnly() ? 0 : deleteEffect(id); }

}  // extern "C"
