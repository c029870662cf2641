// A ChromaBinding bound to the stand-in SDK linked into the test, with the SDK's presence and
// each procedure's presence chosen by the test, and the console captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "binding/chroma_binding.h"
#include "delivery/sdk_session.h"
#include "effects/colour.h"
#include "fake_library.h"
#include "sdk/recorder.h"

namespace kelvix::testing {

// Builds a binding against the stand-in, and its session, and returns the lines it wrote while loading.
std::vector<std::string> bindQuietly(std::unique_ptr<ChromaBinding>& binding,
                                     std::unique_ptr<delivery::SdkSession>& session);

// A test with a freshly reset stand-in and a binding that is bound (and initialised when asked).
class StandinSdkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs ACTION and returns the console lines it wrote.
    template <class Action>
    std::vector<std::string> consoleOf(Action action) {
        ::testing::internal::CaptureStdout();
        action();
        return linesOf(::testing::internal::GetCapturedStdout());
    }

    void initialise();
    // The cells handed to the last create procedure.
    const std::vector<std::uint32_t>& lastFrame() const;
    std::vector<std::string> sdkCalls() const;

    // The session first: it goes before the binding it sends through.
    std::unique_ptr<delivery::SdkSession> session;
    std::unique_ptr<ChromaBinding> binding;
    std::vector<std::string> rebind() { return bindQuietly(binding, session); }
};

// Formats a colour as the failure messages show it.
std::string hexColour(Colour colour);

}  // namespace kelvix::testing
