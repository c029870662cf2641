#include "standin_sdk.h"

#include <cstdio>

namespace kelvix::testing {

std::vector<std::string> bindQuietly(std::unique_ptr<ChromaBinding>& binding,
                                     std::unique_ptr<delivery::SdkSession>& session) {
    session.reset();
    ::testing::internal::CaptureStdout();
    binding = std::make_unique<ChromaBinding>(FakeLibrary::loader());
    session = std::make_unique<delivery::SdkSession>(*binding);
    return linesOf(::testing::internal::GetCapturedStdout());
}

void StandinSdkTest::SetUp() {
    standin::reset();
    FakeLibrary::procedures = standinProcedures();
    FakeLibrary::present = true;
    FakeLibrary::missing.clear();
    FakeLibrary::lookedUp.clear();
    rebind();
}

void StandinSdkTest::TearDown() { standin::reset(); }

void StandinSdkTest::initialise() {
    consoleOf([&] { ASSERT_EQ(session->razerInit(), 0); });
}

const std::vector<std::uint32_t>& StandinSdkTest::lastFrame() const {
    // Searches from the newest call back, skipping those without cells, such as a SetEffect that
    // followed the create.
    for (auto call = standin::calls().rbegin(); call != standin::calls().rend(); ++call)
        if (!call->cells.empty()) return call->cells;
    // Static, so that the returned reference stays valid when no frame was sent.
    static const std::vector<std::uint32_t> none;
    return none;
}

std::vector<std::string> StandinSdkTest::sdkCalls() const {
    std::vector<std::string> described;
    for (const standin::Call& call : standin::calls()) described.push_back(call.describe());
    return described;
}

std::string hexColour(Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
    return text;
}

}  // namespace kelvix::testing
