// The delivery benchmark: a game of 60 frames a second (four devices each frame) for a few seconds,
// then one of 1,000 frames a second, through kelvix.dll against the timing SDK beside it, in the mode
// given. Prints, for the 60 Hz game: each display's time (median, 99th and 99.9th percentile,
// worst) and the frames late (a frame is late when its four displays took more than a frame);
// for the 1,000 Hz game: frames the SDK got per device per second (the mouse's); for both: how old the newest frame
// was when the SDK got it (the most, in ms). One line "result KEY VALUE" each, for the runner.
//   delivery_bench KELVIX_DLL MODE SECONDS
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kelvix.h"

namespace {

double frequency() {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
}

std::int64_t ticks() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

double milliseconds(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) * 1000.0 / frequency(); }

template <class Procedure>
Procedure find(HMODULE module, const char* name) {
    return reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

struct Device {
    KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT add;
    KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT display;
    KELVIX_PFN_KEYBOARD_EFFECT_END end;
};

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: delivery_bench KELVIX_DLL MODE SECONDS\n");
        return 2;
    }
    const double mode = std::atof(argv[2]);
    const double seconds = std::atof(argv[3]);
    HMODULE sdk = LoadLibraryA((std::string(KELVIX_SDK_LIBRARY)).c_str());
    HMODULE kelvix = LoadLibraryA(argv[1]);
    if (sdk == nullptr || kelvix == nullptr) {
        std::fprintf(stderr, "could not load the timing SDK or %s\n", argv[1]);
        return 1;
    }
    using Count = std::uint32_t(KELVIX_CALL*)(std::uint32_t);
    using Ticks = std::int64_t(KELVIX_CALL*)(std::uint32_t, std::uint32_t);
    using Number = std::uint32_t(KELVIX_CALL*)(std::uint32_t, std::uint32_t);
    const auto creates = find<Count>(sdk, "BenchCreates");
    const auto createTicks = find<Ticks>(sdk, "BenchCreateTicks");
    const auto createNumber = find<Number>(sdk, "BenchCreateNumber");
    const Device devices[4] = {
        {find<KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT>(kelvix, "KEYBOARD_ADD_STATIC_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT>(kelvix, "KEYBOARD_DISPLAY_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_EFFECT_END>(kelvix, "KEYBOARD_EFFECT_END")},
        {find<KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT>(kelvix, "MOUSE_ADD_STATIC_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT>(kelvix, "MOUSE_DISPLAY_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_EFFECT_END>(kelvix, "MOUSE_EFFECT_END")},
        {find<KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT>(kelvix, "MOUSEPAD_ADD_STATIC_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT>(kelvix, "MOUSEPAD_DISPLAY_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_EFFECT_END>(kelvix, "MOUSEPAD_EFFECT_END")},
        {find<KELVIX_PFN_KEYBOARD_ADD_STATIC_EFFECT>(kelvix, "HEADSET_ADD_STATIC_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_DISPLAY_EFFECT>(kelvix, "HEADSET_DISPLAY_EFFECT"),
         find<KELVIX_PFN_KEYBOARD_EFFECT_END>(kelvix, "HEADSET_EFFECT_END")},
    };
    const auto setDelivery = find<KELVIX_PFN_KELVIX_SET_DELIVERY>(kelvix, "KELVIX_SET_DELIVERY");
    const auto init = find<KELVIX_PFN_RAZER_INIT>(kelvix, "RAZER_INIT");
    const auto razerFree = find<KELVIX_PFN_RAZER_FREE>(kelvix, "RAZER_FREE");
    if (creates == nullptr || setDelivery == nullptr || init == nullptr || setDelivery(mode) != 0.0 || init() != 0.0) {
        std::fprintf(stderr, "the timing SDK or kelvix.dll lacks what the benchmark calls\n");
        return 1;
    }
    timeBeginPeriod(1);

    // When each frame number was displayed, for the age of what the SDK gets.
    std::vector<std::int64_t> displayedAt;
    displayedAt.push_back(0);
    std::vector<double> displayTimes;
    std::uint32_t late = 0;
    std::uint32_t number = 0;
    const auto frame = [&] {
        ++number;
        displayedAt.push_back(ticks());
        for (const Device& device : devices) {
            device.add(number % 256, number / 256 % 256, 0, 0);
            const std::int64_t before = ticks();
            device.display();
            displayTimes.push_back(milliseconds(before, ticks()));
            device.end();
        }
    };

    // The 60 Hz game: each frame starts on its time unless the one before ran late.
    const double period = 1000.0 / 60.0;
    const std::int64_t start = ticks();
    const auto frames60 = static_cast<std::uint32_t>(seconds * 60.0);
    for (std::uint32_t index = 0; index < frames60; ++index) {
        const double due = period * index;
        while (milliseconds(start, ticks()) < due) {
            const double left = due - milliseconds(start, ticks());
            if (left > 2.0) Sleep(1);
        }
        const std::int64_t began = ticks();
        frame();
        if (milliseconds(began, ticks()) > period) ++late;
    }
    std::uint32_t createdIn60[4];
    for (std::uint32_t device = 0; device < 4; ++device) createdIn60[device] = creates(device);

    // A game of 1,000 frames a second, for the pace the SDK sees: from the first create of this
    // part to the last, the mouse's frames a second.
    const std::uint32_t createdBefore = creates(1);
    const std::int64_t fastStart = ticks();
    // A game held up by its displays does fewer frames in the same time.
    for (std::uint32_t index = 0; milliseconds(fastStart, ticks()) < seconds * 1000.0; ++index) {
        while (milliseconds(fastStart, ticks()) < static_cast<double>(index)) {
        }
        frame();
    }
    const std::uint32_t createdAfter = creates(1);
    double perSecond = 0.0;
    if (createdAfter > createdBefore + 1) {
        const double span = milliseconds(createTicks(1, createdBefore), createTicks(1, createdAfter - 1)) / 1000.0;
        perSecond = static_cast<double>(createdAfter - createdBefore - 1) / span;
    }
    razerFree();
    timeEndPeriod(1);

    // The age of each frame the SDK got: from its display to its create.
    double oldest = 0.0;
    std::vector<double> ages;
    for (std::uint32_t device = 0; device < 4; ++device) {
        // Only the 60 Hz game's frames: the fast game's numbers go past what a colour spells.
        for (std::uint32_t index = 0; index < createdIn60[device]; ++index) {
            const std::uint32_t shown = createNumber(device, index);
            if (shown == 0 || shown >= displayedAt.size()) continue;
            const double age = milliseconds(displayedAt[shown], createTicks(device, index));
            ages.push_back(age);
            oldest = std::max(oldest, age);
        }
    }
    std::printf("result display_median_ms %.4f\n", percentile(displayTimes, 0.5));
    std::printf("result display_p99_ms %.4f\n", percentile(displayTimes, 0.99));
    std::printf("result display_p999_ms %.4f\n", percentile(displayTimes, 0.999));
    std::printf("result display_worst_ms %.4f\n", percentile(displayTimes, 1.0));
    std::printf("result late_frames %u\n", static_cast<unsigned>(late));
    std::printf("result frames_of_60 %u\n", static_cast<unsigned>(frames60));
    std::printf("result sdk_frames_per_second %.1f\n", perSecond);
    std::printf("result newest_age_median_ms %.3f\n", percentile(ages, 0.5));
    std::printf("result newest_age_worst_ms %.3f\n", oldest);
    return 0;
}
