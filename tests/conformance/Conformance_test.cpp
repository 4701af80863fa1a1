// Runs every row of the conformance table against the face this test program links
// (makeFaceDriver): each row on fresh windows and fresh fakes of the platform.
#include "tests/conformance/ConformanceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace conformance {

namespace {

// What the rows have seen so far: each step checks only what came after.
struct Seen {
    // Counts of message boxes, pages and end requests already checked by earlier steps of the row.
    std::size_t messages = 0;
    std::size_t pages = 0;
    int ends = 0;
};

// Returns the items from index `first` on, clamped so that a `first` past the end gives an empty
// vector; with 3 items and first 2 it returns only the third.
template <typename T> std::vector<T> since(const std::vector<T>& all, std::size_t first) {
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
}

// Sorting both sides lets the windows on screen be compared without regard to the order the face
// reports them in.
std::vector<Window> sorted(std::vector<Window> windows) {
    std::sort(windows.begin(), windows.end());
    return windows;
}

void act(FaceDriver& face, const Action& action) {
    switch (action.kind) {
    case Action::Kind::Open:
        return face.open(action.window);
    case Action::Kind::Look:
        return;
    case Action::Kind::Click:
        return face.click(Ref(action.window, action.control));
    case Action::Kind::Type:
        return face.type(action.text);
    case Action::Kind::Press:
        return face.press(action.key);
    case Action::Kind::Alt:
        return face.pressAlt(action.letter);
    case Action::Kind::Choose:
        return face.choose(Ref(action.window, action.control), action.index);
    case Action::Kind::CloseBox:
        return face.closeBox(action.window);
    }
}

// Checks the new messages, pages and ends against the step, then moves `seen` up to the current
// totals so the next step sees only what it brought itself.
void check(FaceDriver& face, const Expect& expect, Seen& seen) {
    const std::vector<Message> messages = face.messages();
    EXPECT_EQ(since(messages, seen.messages), expect.messages) << "the message boxes shown";
    seen.messages = messages.size();
    const std::vector<std::string>& pages = face.pages();
    EXPECT_EQ(since(pages, seen.pages), expect.pages) << "the pages opened";
    seen.pages = pages.size();
    // Ends are a running count, so the step's share is the difference, e.g. 3 now and 2 seen gives
    // 1.
    EXPECT_EQ(face.ends() - seen.ends, expect.ends) << "the requests to end the program";
    seen.ends = face.ends();

    if (expect.focus) {
        EXPECT_EQ(face.focus(), expect.focus) << "the control with the focus";
    }
    for (const TextIs& shown : expect.texts) {
        EXPECT_EQ(face.text(shown.control), shown.text) << "the text of " << shown.control;
    }
    if (expect.step) {
        EXPECT_EQ(face.stepInFront(), expect.step) << "the main window's step in front";
    }
    if (expect.showing) {
        EXPECT_EQ(sorted(face.showing()), sorted(*expect.showing)) << "the windows on screen";
    }
}

// `seen` is shared with the steps run inside a modal window, so the outer step's check covers only
// what came after the last inner step.
void run(FaceDriver& face, const std::vector<Step>& steps, Seen& seen) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        std::ostringstream what;
        what << "step " << i + 1 << ": " << step.action;
        SCOPED_TRACE(what.str());
        bool opened = false;
        if (!step.whileOpen.empty()) {
            // The inner steps run from the callback while the modal window is open, before `act`
            // returns.
            face.whenModalOpens([&] {
                opened = true;
                SCOPED_TRACE("in the modal window it opened");
                run(face, step.whileOpen, seen);
            });
        }
        act(face, step.action);
        if (!step.whileOpen.empty()) {
            // The callback is cleared so a modal window opened by a later step does not run these
            // inner steps again.
            face.whenModalOpens(nullptr);
            EXPECT_TRUE(opened) << "no modal window opened";
        }
        check(face, step.expect, seen);
    }
}

class Conformance : public testing::TestWithParam<const Row*> {};

TEST_P(Conformance, Row) {
    // Each row gets its own face and zero counts, so no row sees another's windows or messages.
    const std::unique_ptr<FaceDriver> face = makeFaceDriver();
    Seen seen;
    run(*face, GetParam()->steps, seen);
}

std::vector<const Row*> rows() {
    std::vector<const Row*> all;
    for (const Row& row : conformanceTable()) {
        all.push_back(&row);
    }
    return all;
}

// The row's name becomes the test's name, which is why it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Conformance, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<const Row*>& info) {
                             return info.param->name;
                         });

} // namespace
} // namespace conformance
