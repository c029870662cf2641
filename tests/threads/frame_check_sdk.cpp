// An SDK that checks what each device is handed, for programs that drive Kelvix from several
// threads: each device has a record of its own, written only by the calls for that device. Each
// record has a lock of its own, so that a game's thread can read it while Kelvix's sending thread
// writes it (frames sent in the background).
// Built as RzChromaSDK.dll (RzChromaSDK64.dll) beside the test programs, where Kelvix looks first.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <mutex>

#include "frame_check_sdk.h"
#include "sdk/procedures.h"

namespace {

// The effect identifier: the device's serial number of the effect in its first four bytes, the
// device in the fifth, a fixed pattern in the rest, so that one handed to the wrong device or
// damaged on its way back is caught.
constexpr unsigned char idPattern = 0x5A;

struct DeviceRecord {
    std::array<std::uint32_t, checkedFrameCells> made{};   // the cells of the last effect made
    std::array<std::uint32_t, checkedFrameCells> shown{};  // the cells of the last effect shown
    std::size_t madeCells = 0;
    std::uint32_t lastSerial = 0;
    std::uint32_t shownCount = 0;
    std::mutex lock;
};

std::array<DeviceRecord, checkedDevices> records;
// Identifiers that were not the one just made for their device: read by any thread, so atomic.
std::atomic<std::uint32_t> misusedIds{0};
// Frames shown whose cells were not all of one colour, for tests whose every frame is one colour.
std::atomic<std::uint32_t> mixedFrames{0};

// Once armed, the next keyboard create does not return until released: a call stuck inside the
// SDK, as a hung service makes it. Creates while it is stuck go through. It waits at most a minute,
// so that a test that fails cannot hang for good.
std::atomic<bool> keyboardArmed{false};
std::atomic<bool> keyboardReleased{false};
std::atomic<std::uint32_t> keyboardCreatesHeld{0};

void waitIfHeld() {
    if (!keyboardArmed.exchange(false)) return;
    ++keyboardCreatesHeld;
    for (int waited = 0; !keyboardReleased.load() && waited < 60000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::int32_t create(std::uint32_t device, std::size_t cells, const void* frame, kelvix::EffectId* id) {
    if (device == 0) waitIfHeld();
    DeviceRecord& record = records[device];
    const std::lock_guard<std::mutex> held(record.lock);
    std::memcpy(record.made.data(), frame, cells * sizeof(std::uint32_t));
    record.madeCells = cells;
    ++record.lastSerial;
    std::memset(id->bytes, idPattern, sizeof id->bytes);
    std::memcpy(id->bytes, &record.lastSerial, sizeof record.lastSerial);
    id->bytes[4] = static_cast<unsigned char>(device);
    return 0;
}

// The device's record when ID is the effect just made for it, or null. The record's lock is held.
DeviceRecord* recordOf(const kelvix::EffectId& id, std::unique_lock<std::mutex>& held) {
    for (std::size_t i = 5; i < sizeof id.bytes; ++i)
        if (id.bytes[i] != idPattern) return nullptr;
    const std::uint32_t device = id.bytes[4];
    if (device >= checkedDevices) return nullptr;
    std::uint32_t serial = 0;
    std::memcpy(&serial, id.bytes, sizeof serial);
    DeviceRecord& record = records[device];
    held = std::unique_lock<std::mutex>(record.lock);
    return serial == record.lastSerial ? &record : nullptr;
}

}  // namespace

extern "C" {

std::int32_t KELVIX_CALL Init() { return 0; }
std::int32_t KELVIX_CALL UnInit() { return 0; }

std::int32_t KELVIX_CALL CreateKeyboardEffect(std::int32_t, void* cells, kelvix::EffectId* id) {
    return create(0, 132, cells, id);
}
std::int32_t KELVIX_CALL CreateMouseEffect(std::int32_t, void* cells, kelvix::EffectId* id) {
    return create(1, 63, cells, id);
}
std::int32_t KELVIX_CALL CreateMousepadEffect(std::int32_t, void* cells, kelvix::EffectId* id) {
    return create(2, 15, cells, id);
}
std::int32_t KELVIX_CALL CreateHeadsetEffect(std::int32_t, void* cells, kelvix::EffectId* id) {
    return create(3, 5, cells, id);
}

std::int32_t KELVIX_CALL SetEffect(kelvix::EffectId id) {
    std::unique_lock<std::mutex> held;
    DeviceRecord* record = recordOf(id, held);
    if (record == nullptr) {
        ++misusedIds;
        return 0;
    }
    record->shown = record->made;
    for (std::size_t cell = 1; cell < record->madeCells; ++cell) {
        if (record->shown[cell] != record->shown[0]) {
            ++mixedFrames;
            break;
        }
    }
    ++record->shownCount;
    return 0;
}

std::int32_t KELVIX_CALL DeleteEffect(kelvix::EffectId id) {
    std::unique_lock<std::mutex> held;
    if (recordOf(id, held) == nullptr) ++misusedIds;
    return 0;
}

std::uint32_t KELVIX_CALL CheckedFrameShown(std::uint32_t device, std::uint32_t* cells) {
    if (device >= checkedDevices) return 0;
    DeviceRecord& record = records[device];
    const std::lock_guard<std::mutex> held(record.lock);
    std::memcpy(cells, record.shown.data(), sizeof record.shown);
    return record.shownCount;
}

std::uint32_t KELVIX_CALL CheckedMisusedIds() { return misusedIds.load(); }

std::uint32_t KELVIX_CALL CheckedMixedFrames() { return mixedFrames.load(); }

std::uint32_t KELVIX_CALL CheckedHoldKeyboard(std::uint32_t hold) {
    if (hold == 1) {
        keyboardReleased.store(false);
        keyboardArmed.store(true);
    } else if (hold == 0) {
        keyboardReleased.store(true);
    }
    return keyboardCreatesHeld.load();
}

}  // extern "C"
