// The stand-in reads each create's data by its effect type, as the vendor's service does: what the
// device then shows, what the recorder keeps of the call, and what the stand-in says of it. Every
// create's data sits at the end of an allocation of exactly its length, so that AddressSanitizer
// catches a read past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device_layout.h"
#include "preview.h"
#include "sdk/effect_types.h"
#include "sdk/procedures.h"
#include "sdk/recorder.h"
#include "sdk/sdk_watch.h"
#include "standin_sdk.h"

namespace standin {
namespace {

using kelvix::testing::hexColour;
using Colours = std::vector<std::uint32_t>;

// COUNT colours, each its own and none black, the first FIRST + 1.
Colours distinct(std::size_t count, std::uint32_t first) {
    Colours colours(count);
    for (std::size_t i = 0; i < count; ++i) colours[i] = first + static_cast<std::uint32_t>(i) + 1u;
    return colours;
}

// DATA copied to the end of an allocation of exactly its size.
std::unique_ptr<std::uint32_t[]> alone(const Colours& data) {
    auto copy = std::make_unique<std::uint32_t[]>(data.size());
    std::copy(data.begin(), data.end(), copy.get());
    return copy;
}

std::int32_t create(const VirtualDevice& device, std::int32_t type, const Colours& data, kelvix::EffectId& id) {
    using Create = std::int32_t(KELVIX_CALL*)(std::int32_t, void*, kelvix::EffectId*);
    const std::array<Create, virtualDevices.size()> creates = {&CreateKeyboardEffect, &CreateMouseEffect,
                                                               &CreateMousepadEffect, &CreateHeadsetEffect};
    const std::unique_ptr<std::uint32_t[]> copy = alone(data);
    return creates[device.index](type, copy.get(), &id);
}

// Creates and shows DATA of TYPE on DEVICE; the frame the device shows after it.
Colours show(const VirtualDevice& device, std::int32_t type, const Colours& data) {
    kelvix::EffectId id{};
    EXPECT_EQ(create(device, type, data, id), 0);
    EXPECT_EQ(SetEffect(id), 0);
    EXPECT_EQ(DeleteEffect(id), 0);
    return board().cells[device.index];
}

// The mouse's LED ids that name a light, at the light's cell and by the layout's name of it.
struct Light {
    std::size_t id;
    std::size_t row;
    std::size_t column;
    const char* name;
};
const Light mouseLights[] = {
    {1, 2, 3, "scroll wheel"},
    {2, 7, 3, "logo"},
    {3, 4, 3, "backlight"},
    {4, 1, 0, "left side strip, light 1"},   {5, 2, 0, "left side strip, light 2"},
    {6, 3, 0, "left side strip, light 3"},   {7, 4, 0, "left side strip, light 4"},
    {8, 5, 0, "left side strip, light 5"},   {9, 6, 0, "left side strip, light 6"},
    {10, 7, 0, "left side strip, light 7"},  {11, 1, 6, "right side strip, light 1"},
    {12, 2, 6, "right side strip, light 2"}, {13, 3, 6, "right side strip, light 3"},
    {14, 4, 6, "right side strip, light 4"}, {15, 5, 6, "right side strip, light 5"},
    {16, 6, 6, "right side strip, light 6"}, {17, 7, 6, "right side strip, light 7"},
};

// The 9 x 7 frame the mouse shows for a list of 30 lights: each light's colour at its cell, the
// rest dark.
Colours mouseFrameOf(const Colours& lights) {
    Colours frame(mouseDevice.cells(), 0u);
    for (const Light& light : mouseLights) frame[light.row * mouseDevice.columns + light.column] = lights[light.id];
    return frame;
}

class StandinEffectTypes : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        ASSERT_EQ(Init(), 0);
    }
    void TearDown() override {
        UnInit();
        reset();
    }
};

TEST_F(StandinEffectTypes, EachTypeShowsWhatTheServiceReadsOfItsData) {
    const Colours lights = distinct(30, 0x00300000u);
    const Colours one = {0x00ABCDEFu};  // what one of the service's own effects might take: one colour
    const struct Case {
        const char* what;
        const VirtualDevice& device;
        std::int32_t type;
        Colours data;
        Colours shown;  // empty: nothing new
    } cases[] = {
        {"the keyboard's grid, 2", keyboardDevice, 2, distinct(132, 0x00100000u), distinct(132, 0x00100000u)},
        {"the mouse's virtual grid, 8", mouseDevice, 8, distinct(63, 0x00200000u), distinct(63, 0x00200000u)},
        {"the mousepad's grid, 2", mousepadDevice, 2, distinct(15, 0x00400000u), distinct(15, 0x00400000u)},
        {"the headset's grid, 4", headsetDevice, 4, distinct(5, 0x00500000u), distinct(5, 0x00500000u)},
        {"the mouse's list of 30 lights by LED id, 3", mouseDevice, 3, lights, mouseFrameOf(lights)},
        {"the keyboard's static effect, 1", keyboardDevice, 1, one, {}},
        {"the keyboard with the mouse's grid type, 8", keyboardDevice, 8, one, {}},
        {"the mouse with the keyboard's grid type, 2", mouseDevice, 2, one, {}},
        {"the mouse's none, 0", mouseDevice, 0, one, {}},
        {"the mouse with a type it does not know, 9", mouseDevice, 9, one, {}},
        {"the mouse with a negative type, -1", mouseDevice, -1, one, {}},
        {"the mousepad with the headset's grid type, 4", mousepadDevice, 4, one, {}},
        {"the headset with the keyboard's grid type, 2", headsetDevice, 2, one, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What the device showed before: a grid of its own type, which nothing new replaces.
        const Colours before = distinct(c.device.cells(), 0x00700000u);
        const std::int32_t gridType = gridEffectTypes[c.device.index];
        ASSERT_EQ(show(c.device, gridType, before), before);
        const Colours expected = c.shown.empty() ? before : c.shown;

        const Colours shown = show(c.device, c.type, c.data);
        EXPECT_EQ(shown, expected);
        const Call& created = calls()[calls().size() - 3];
        EXPECT_EQ(created.effectType, c.type);
        EXPECT_EQ(created.cells, c.shown) << "the recorder keeps what the device showed";
        if (c.shown.empty()) {
            const std::string noColours = std::to_string(c.type) + ", no colours) = 0";
            EXPECT_NE(created.describe().find(noColours), std::string::npos) << created.describe();
        }

        // Keeping only the last frames, the same reading.
        setRecording(Recording::lastFrames);
        kelvix::EffectId id{};
        ASSERT_EQ(create(c.device, gridType, before, id), 0);
        ASSERT_EQ(create(c.device, c.type, c.data, id), 0);
        EXPECT_EQ(lastFrame(c.device), expected);
        setRecording(Recording::everyCall);
    }
}

TEST_F(StandinEffectTypes, EachLedIdOfTheMouseLightsItsLightAndTheIdsPast17Nothing) {
    for (std::size_t id = 0; id < 30; ++id) {
        SCOPED_TRACE("LED id " + std::to_string(id));
        Colours list(30, 0u);
        list[id] = 0x0000FF00u;
        const Colours shown = show(mouseDevice, 3, list);
        const Light* light = nullptr;
        for (const Light& named : mouseLights)
            if (named.id == id) light = &named;
        for (std::size_t cell = 0; cell < shown.size(); ++cell) {
            const std::size_t row = cell / mouseDevice.columns;
            const std::size_t column = cell % mouseDevice.columns;
            const bool lit = light != nullptr && light->row == row && light->column == column;
            EXPECT_EQ(hexColour(shown[cell]), hexColour(lit ? 0x0000FF00u : 0u))
                << "mouse cell (" << row << ", " << column << ")";
        }
        if (light != nullptr) {
            const layout::CellPlace* place = layout::findCell(mouseDevice, light->row, light->column);
            ASSERT_NE(place, nullptr);
            EXPECT_STREQ(place->name, light->name);
        }
    }
}

TEST_F(StandinEffectTypes, AListOf30IsReadAs30InEveryRecording) {
    // The list at the very end of its allocation: a 31st colour read is a heap overflow.
    const Colours lights = distinct(30, 0x00600000u);
    for (const Recording mode : {Recording::everyCall, Recording::logsAndViews, Recording::lastFrames}) {
        setRecording(mode);
        const std::unique_ptr<std::uint32_t[]> list = alone(lights);
        kelvix::EffectId id{};
        ASSERT_EQ(CreateMouseEffect(3, list.get(), &id), 0);
        ASSERT_EQ(SetEffect(id), 0);
        EXPECT_EQ(mode == Recording::lastFrames ? lastFrame(mouseDevice) : board().cells[mouseDevice.index],
                  mouseFrameOf(lights));
        DeleteEffect(id);
    }
}

TEST_F(StandinEffectTypes, SaysATypeThatIsNoGridOnceOnStandardErrorAndInTheStatusLine) {
    // A type no other test sends, so that the process's one watch has not said it yet.
    const Colours one = {0x00000001u};
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) show(headsetDevice, 77, one);
    std::string said = ::testing::internal::GetCapturedStderr();
    std::erase(said, '\r');  // a Windows program's text mode
    EXPECT_EQ(said, "Kelvix SDK stand-in: effect type 77 on the headset is not a grid of colours; the real SDK would "
                    "show its own effect\n");
    const std::string reports = sdkReportsSoFar();
    EXPECT_NE(reports.find("effect type 77 on the headset, not a grid"), std::string::npos) << reports;
}

}  // namespace
}  // namespace standin
