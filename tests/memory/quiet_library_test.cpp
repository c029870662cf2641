#include "quiet_library_test.h"

#include "fake_library.h"
#include "kelvix.h"
#include "sdk/recorder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kelvix::testing {

void QuietLibraryTest::SetUp() { reload(true); }

void QuietLibraryTest::TearDown() {
    const ConsoleCapture loadLines;
    FakeLibrary::present = false;
    reloadLibrary();  // gives back what the test left listed
}

void QuietLibraryTest::reload(bool initialise) {
    FakeLibrary::present = true;
    FakeLibrary::missing.clear();
    FakeLibrary::procedures = standinProcedures();
    standin::reset();
    standin::setRecording(standin::Recording::lastFrames);
    // Declared outside the block so that the capture ends before the assertions, whose failure
    // messages then reach the real standard output.
    bool initialised = false;
    {
        const ConsoleCapture loadLines;  // Kelvix's status lines, not the test's
        reloadLibrary();
        // With initialise false, RAZER_INIT is not called and the result stays false, which the
        // last assertion expects.
        initialised = initialise && RAZER_INIT() == 0.0;
    }
    ASSERT_TRUE(library.binding.loaded);
    ASSERT_EQ(initialised, initialise);
}

std::vector<Colour> lastFrame(Device device) {
    // Kelvix's devices and the stand-in's come in the same order.
    return standin::lastFrame(standin::virtualDevices[static_cast<std::size_t>(device)]);
}

std::vector<const ExportUnderTest*> addExports() {
    std::vector<const ExportUnderTest*> adds;
    // The pointers outlive this call because the table is a function-local static.
    for (const ExportUnderTest& candidate : exportsUnderTest())
        if (candidate.kind == ExportKind::add) adds.push_back(&candidate);
    return adds;
}

double callTypical(const ExportUnderTest& target, double priority) {
    ExportArguments arguments = target.typical;
    // An ADD export takes its priority last: for {73, 100, 1} with arity 3, index 2 is replaced.
    arguments[target.arity - 1] = priority;
    return target.call(arguments);
}

void QuietLibraryTest::addTypicalEffects() {
    for (const ExportUnderTest* add : addExports()) {
        const double priority = add->typical[add->arity - 1];
        callTypical(*add, priority);
        callTypical(*add, priority + 1);
    }
}

namespace {

void callEach(ExportKind kind) {
    for (const ExportUnderTest& candidate : exportsUnderTest())
        if (candidate.kind == kind) candidate.call({});
}

}  // namespace

void QuietLibraryTest::displayAll() { callEach(ExportKind::display); }
void QuietLibraryTest::endAll() { callEach(ExportKind::end); }

bool QuietLibraryTest::recyclesEffects() {
    // Fetched before the watch starts, since building the vector allocates; the reference points
    // into the static table, not into that temporary vector.
    const ExportUnderTest& first = *addExports().front();
    callTypical(first, 0);
    endAll();
    // The first add and end ran unwatched, so only a second add that needs a new block counts.
    const AllocationWatch watch;
    callTypical(first, 0);
    const bool recycled = watch.counts().allocations == 0;
    endAll();
    return recycled;
}

bool leaksFound() {
#if defined(__SANITIZE_ADDRESS__)
    // The recoverable check reports leaks by its result and lets the process go on, so the calling
    // test can fail normally.
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

}  // namespace kelvix::testing
