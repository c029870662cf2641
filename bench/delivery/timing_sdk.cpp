// The SDK the delivery benchmark runs against: each create, SetEffect and DeleteEffect takes
// KELVIX_BENCH_CALL_MS milliseconds (0 answers at once), and every create notes when it came and
// which frame it was handed (the number the benchmark's colour spells), for the benchmark to read.
// Built as RzChromaSDK.dll (RzChromaSDK64.dll) beside the benchmark.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sdk/procedures.h"

namespace {

constexpr std::uint32_t devices = 4;
constexpr std::uint32_t mostCreates = 1u << 16;  // per device: more than a benchmark's run makes

struct Create {
    std::int64_t ticks;    // QueryPerformanceCounter when the create came
    std::uint32_t number;  // the frame's number
};

struct DeviceCreates {
    Create creates[mostCreates];
    std::atomic<std::uint32_t> count{0};
};

DeviceCreates record[devices];

DWORD callMilliseconds() {
    static const DWORD milliseconds = [] {
        const char* text = std::getenv("KELVIX_BENCH_CALL_MS");
        return text == nullptr ? DWORD{0} : static_cast<DWORD>(std::strtoul(text, nullptr, 10));
    }();
    return milliseconds;
}

// A busy wait below a millisecond would not be a service; Sleep is what a call into another process costs.
void takeTime() {
    if (const DWORD milliseconds = callMilliseconds(); milliseconds != 0) Sleep(milliseconds);
}

std::int32_t create(std::uint32_t device, const void* cells, kelvix::EffectId* id) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::uint32_t colour = 0;
    std::memcpy(&colour, cells, sizeof colour);
    DeviceCreates& creates = record[device];
    const std::uint32_t index = creates.count.load();
    if (index < mostCreates) {
        creates.creates[index] = {now.QuadPart, (colour & 0xFFu) | (colour >> 8 & 0xFFu) << 8};
        creates.count.store(index + 1);
    }
    std::memset(id->bytes, 0, sizeof id->bytes);
    takeTime();
    return 0;
}

}  // namespace

extern "C" {

std::int32_t KELVIX_CALL Init() { return 0; }
std::int32_t KELVIX_CALL UnInit() { return 0; }
std::int32_t KELVIX_CALL CreateKeyboardEffect(std::int32_t, void* cells, kelvix::EffectId* id) { return create(0, cells, id); }
std::int32_t KELVIX_CALL CreateMouseEffect(std::int32_t, void* cells, kelvix::EffectId* id) { return create(1, cells, id); }
std::int32_t KELVIX_CALL CreateMousepadEffect(std::int32_t, void* cells, kelvix::EffectId* id) { return create(2, cells, id); }
std::int32_t KELVIX_CALL CreateHeadsetEffect(std::int32_t, void* cells, kelvix::EffectId* id) { return create(3, cells, id); }
std::int32_t KELVIX_CALL SetEffect(kelvix::EffectId) {
    takeTime();
    return 0;
}
std::int32_t KELVIX_CALL DeleteEffect(kelvix::EffectId) {
    takeTime();
    return 0;
}

// How many creates DEVICE got; the INDEXth one's time (QueryPerformanceCounter) and frame number.
std::uint32_t KELVIX_CALL BenchCreates(std::uint32_t device) { return device < devices ? record[device].count.load() : 0; }
std::int64_t KELVIX_CALL BenchCreateTicks(std::uint32_t device, std::uint32_t index) {
    return record[device].creates[index].ticks;
}
std::uint32_t KELVIX_CALL BenchCreateNumber(std::uint32_t device, std::uint32_t index) {
    return record[device].creates[index].number;
}

}  // extern "C"
