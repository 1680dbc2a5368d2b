#pragma once

// The kind of the tests of a file, declared above them:
//
//     LYRNEX_TEST_KIND(integration);
//
// holds for every test below it in the file, up to the next declaration. The
// kind is the test's ctest label beside its folder's:
//   unit         the code alone, with fakes where hardware would be
//   integration  the board emulator, a pseudo-terminal or a started program
//   gui          real windows (offscreen)
//   optional     an integration test that needs a program which may be absent
//                (it skips without it); labelled integration and optional
// A misspelt kind does not compile; a test with no kind above it stops its
// test program, and with it the build, whose test discovery runs it. Every
// test program sees this header (tests/CMakeLists.txt includes it).

enum class TestKind { unit, integration, gui, optional };

bool declareTestKind(const char* file, int line, TestKind kind);

#define LYRNEX_TEST_KIND_JOIN2(a, b) a##b
#define LYRNEX_TEST_KIND_JOIN(a, b) LYRNEX_TEST_KIND_JOIN2(a, b)
#define LYRNEX_TEST_KIND(kind)                                                           \
    [[maybe_unused]] static const bool LYRNEX_TEST_KIND_JOIN(lyrnexTestKind, __LINE__) = \
        declareTestKind(__FILE__, __LINE__, TestKind::kind)

// Turns a filter "@<kind>" into the names of the tests of that kind (test
// discovery lists each kind so). False, with a message for each, when a test
// has no kind declared above it.
bool applyTestKindFilter();
