#include <gtest/gtest.h>

#include "binding/result_code.h"
#include "standin_sdk.h"

namespace kelvix::testing {
namespace {

using Lines = std::vector<std::string>;

class ChromaBindingTest : public StandinSdkTest {};

TEST_F(ChromaBindingTest, LoadingReportsEachState) {
    struct Case {
        const char* what;
        bool present;
        const char* missing;
        Lines lines;
        bool loaded;
        Lines lookedUp;
    };
    // The order is that of the lookups, which stop at the first procedure not found: without
    // SetEffect seven names are asked for and DeleteEffect is not, without Init just the one.
    const Lines all = {"Init", "UnInit", "CreateMouseEffect", "CreateKeyboardEffect", "CreateMousepadEffect",
                       "CreateHeadsetEffect", "SetEffect", "DeleteEffect"};
    const Case cases[] = {
        {"absent", false, "", {std::string("Could not load ") + sdkLibraryFileName}, false, {}},
        {"without SetEffect", true, "SetEffect", {"Dll loaded.", "Unable to load SetEffect"}, false,
         Lines(all.begin(), all.end() - 1)},
        {"without Init", true, "Init", {"Dll loaded.", "Unable to load Init"}, false, {"Init"}},
        {"complete", true, "", {"Dll loaded.", "Procedures loaded successfully"}, true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLibrary::present = c.present;
        FakeLibrary::missing = c.missing;
        FakeLibrary::lookedUp.clear();
        EXPECT_EQ(rebind(), c.lines);
        EXPECT_EQ(binding->loaded, c.loaded);
        EXPECT_FALSE(session->initialised());
        EXPECT_EQ(FakeLibrary::lookedUp, c.lookedUp);
        // The module stays held even when a procedure is missing and loaded is false; it is null
        // just when the library is absent.
        EXPECT_EQ(binding->module != nullptr, c.present);
    }
}

TEST_F(ChromaBindingTest, IncompleteKeepsTheProceduresFoundBeforeTheMissingOne) {
    FakeLibrary::missing = "SetEffect";
    rebind();
    // CreateHeadsetEffect is looked up right before SetEffect, so it is the last pointer filled
    // in; DeleteEffect comes after the gap and stays null.
    EXPECT_NE(binding->CreateHeadsetEffect, nullptr);
    EXPECT_EQ(binding->SetEffect, nullptr);
    EXPECT_EQ(binding->DeleteEffect, nullptr);
}

TEST_F(ChromaBindingTest, UnboundSdkIsNeverCalled) {
    // Init is looked up first and so is bound in both cases. The empty call record therefore shows
    // that a pointer being set is not enough: the session calls nothing unless the whole binding
    // loaded.
    for (const char* missing : {"SetEffect", "UnInit"}) {
        FakeLibrary::missing = missing;
        rebind();
        standin::reset();
        EXPECT_EQ(consoleOf([&] {
                      EXPECT_EQ(session->razerInit(), -2147467259);
                      EXPECT_EQ(session->razerFree(), 1);
                  }),
                  Lines{});
        EXPECT_TRUE(standin::calls().empty()) << missing;
    }
}

TEST_F(ChromaBindingTest, InitResultsAndLines) {
    struct Case {
        std::int32_t answer;
        Lines lines;
    };
    const Case cases[] = {
        {0, {"Chroma initialized sucessfully"}},
        {87, {"There was an error initializing the SDK:", "RZRESULT_INVALID_PARAMETER"}},
        {2, {"There was an error initializing the SDK:"}},
        {-2147467259, {"There was an error initializing the SDK:", "RZRESULT_FAILED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A failed Init does not undo an earlier success, so without a new session the first case
        // would leave initialised() true for the failures after it.
        rebind();
        standin::answers().init = c.answer;
        // No case answers 1, so a result left unassigned cannot pass for the SDK's answer.
        SdkResult result = 1;
        EXPECT_EQ(consoleOf([&] { result = session->razerInit(); }), c.lines);
        EXPECT_EQ(result, c.answer);
        EXPECT_EQ(session->initialised(), c.answer == 0);
    }
}

TEST_F(ChromaBindingTest, FailedInitAfterSuccessKeepsTheSdkInitialised) {
    initialise();
    standin::answers().init = 5;
    EXPECT_EQ(consoleOf([&] { EXPECT_EQ(session->razerInit(), 5); }),
              (Lines{"There was an error initializing the SDK:", "RZRESULT_ACCESS_DENIED"}));
    EXPECT_TRUE(session->initialised());
}

TEST_F(ChromaBindingTest, FreeCallsUnInitOnlyOnceInitialisedAndStaysInitialised) {
    EXPECT_EQ(consoleOf([&] { EXPECT_EQ(session->razerFree(), 1); }), Lines{});
    EXPECT_TRUE(standin::calls().empty());

    initialise();
    EXPECT_EQ(consoleOf([&] { EXPECT_EQ(session->razerFree(), 0); }), Lines{"Unloaded SDK"});
    standin::answers().unInit = 87;
    // UnInit's failure changes the printed line but not the result, which is 0 again. The session
    // still counts as initialised after the first free, which is why this second one reaches
    // UnInit at all.
    EXPECT_EQ(consoleOf([&] { EXPECT_EQ(session->razerFree(), 0); }), Lines{"Error unloading SDK"});
    EXPECT_TRUE(session->initialised());
    EXPECT_EQ(sdkCalls(), (Lines{"Init = 0", "UnInit = 0", "UnInit = 87"}));
}

TEST(PrintResultCode, NamesTheKnownCodesOnly) {
    // A null name means that nothing is printed, as for success (0) and for codes without a name
    // (2 and INT32_MIN).
    const std::pair<SdkResult, const char*> cases[] = {
        {5, "RZRESULT_ACCESS_DENIED"},     {50, "RZRESULT_NOT_SUPPORTED"},  {87, "RZRESULT_INVALID_PARAMETER"},
        {1168, "RZRESULT_NOT_FOUND"},      {5023, "RZRESULT_NOT_VALID_STATE"}, {-1, "RZRESULT_INVALID"},
        {-2147467259, "RZRESULT_FAILED"},  {0, nullptr},                     {2, nullptr},
        {INT32_MIN, nullptr},
    };
    for (const auto& [code, name] : cases) {
        ::testing::internal::CaptureStdout();
        printResultCode(code);
        EXPECT_EQ(linesOf(::testing::internal::GetCapturedStdout()), name ? Lines{name} : Lines{}) << code;
    }
}

}  // namespace
}  // namespace kelvix::testing
