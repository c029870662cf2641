/*
 * Answers the SDK's procedures from fixed arrays and counters, with no heap allocation in the
 * procedures themselves. The create procedures copy each frame into its device's record, setEffect
 * counts, and the accessors read both back. This state is shared by all devices and has no lock.
 */
#include "quiet_sdk.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kelvix::testing::quiet_sdk {
namespace {

struct DeviceRecord {
    std::array<Colour, keyboardDevice.cells()> cells{};
    std::size_t count = 0;  // 0 until a frame came
};

std::array<DeviceRecord, devices.size()> records;
std::size_t shown = 0;
std::uint32_t lastSerial = 0;

SdkResult KELVIX_CDECL init() { return answers.init; }
SdkResult KELVIX_CDECL unInit() { return answers.unInit; }

template <Device device>
SdkResult KELVIX_CDECL create(std::int32_t, void* cells, EffectId* id) {
    DeviceRecord& record = records[static_cast<std::size_t>(device)];
    record.count = descriptionOf(device).cells();
    std::memcpy(record.cells.data(), cells, record.count * sizeof(Colour));
    // The frame is already recorded here, so lastFrame also shows one whose create was refused;
    // its identifier is left untouched.
    if (answers.create != 0) return answers.create;
    // Incremented before use, so the first identifier after a reset carries 1.
    ++lastSerial;
    std::memset(id->bytes, 0, sizeof id->bytes);
    std::memcpy(id->bytes, &lastSerial, sizeof lastSerial);
    return 0;
}

SdkResult KELVIX_CDECL setEffect(EffectId) {
    ++shown;
    return 0;
}
SdkResult KELVIX_CDECL deleteEffect(EffectId) { return 0; }

}  // namespace

SdkProcedures procedures() {
    using enum Device;
    // Follows the order of sdkProcedureNames, with mouse before keyboard, unlike the Device enum.
    return {procedureAddress(&init),           procedureAddress(&unInit),         procedureAddress(&create<mouse>), procedureAddress(&create<keyboard>),
            procedureAddress(&create<mousepad>), procedureAddress(&create<headset>), procedureAddress(&setEffect),    procedureAddress(&deleteEffect)};
}

void reset() {
    answers = Answers{};
    records = {};
    shown = 0;
    lastSerial = 0;
}

std::size_t effectsShown() { return shown; }

std::vector<Colour> lastFrame(Device device) {
    const DeviceRecord& record = records[static_cast<std::size_t>(device)];
    return {record.cells.begin(), record.cells.begin() + static_cast<std::ptrdiff_t>(record.count)};
}

}  // namespace kelvix::testing::quiet_sdk
