/*
 * Checks the static design tables of the program's three windows against rules the forms code
 * relies on. Each table row must sit at its control's place in the window's name list, and each
 * control must hang from an earlier frame or menu and fit inside it. Sibling controls must not
 * overlap except for listed pairs, and the tab order may name only focusable controls, each once.
 * Each event route must name a control that raises that event. windows() pairs each design with
 * its name list, so most tests loop over the same three entries; the route check is a template
 * because routes come from each window class's static Routes().
 */
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using forms::ControlKind;
using forms::FormDesign;

// Binds a window's design table by reference to the span of its declared control names, so the two
// can be compared row by row.
struct Window {
    const FormDesign& design;
    std::span<const std::string_view> names; // the window's list of controls
};

// Built fresh on each call in the order main window, About box, exit window; failure messages name
// the design, not this position.
std::vector<Window> windows() {
    return {{forms::frmMain::Design(), forms::frmMain::ControlNames},
            {forms::frmAbout::Design(), forms::frmAbout::ControlNames},
            {forms::frmNagScreen2::Design(), forms::frmNagScreen2::ControlNames}};
}

// Menus, their entries and separators have no place in the form's client area, so the place and
// overlap checks skip them, and they must hang from a Menu row rather than a Frame.
bool isMenu(ControlKind kind) {
    return kind == ControlKind::Menu || kind == ControlKind::MenuEntry ||
           kind == ControlKind::MenuSeparator;
}

// The handlers address controls by their place in the window's list of controls; each row of
// the design table must stand at the place of the control it describes.
TEST(FormDesign, ControlsStandInTheOrderOfTheWindowsDefinition) {
    for (const auto& [design, names] : windows()) {
        // The sizes are asserted first so the test stops before the loop below could index past
        // the shorter list.
        ASSERT_EQ(design.controls.size(), names.size()) << design.name;
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(design.controls[i].name, names[i]) << design.name << " row " << i;
        }
    }
}

// Because every parent index must be strictly below the child's own index, walking parents from
// any control always ends at TheWindow without a cycle.
TEST(FormDesign, EveryControlLiesInAnEarlierFrameOrMenuAndInsideIt) {
    for (const auto& [design, names] : windows()) {
        for (std::size_t i = 0; i < design.controls.size(); ++i) {
            const auto& control = design.controls[i];
            const std::string name(control.name);
            // Top-level controls other than menus must lie wholly within the window's width and
            // height, with no negative corner.
            if (control.parent == forms::TheWindow) {
                if (!isMenu(control.kind)) {
                    EXPECT_GE(control.place.left, 0) << name;
                    EXPECT_GE(control.place.top, 0) << name;
                    EXPECT_LE(control.place.left + control.place.width, design.width) << name;
                    EXPECT_LE(control.place.top + control.place.height, design.height) << name;
                }
                continue;
            }
            ASSERT_GE(control.parent, 0) << name;
            // A parent at or after the child would break the strict ordering that keeps parent
            // walks finite.
            ASSERT_LT(static_cast<std::size_t>(control.parent), i) << name;
            const auto& holder = design.controls[static_cast<std::size_t>(control.parent)];
            if (isMenu(control.kind)) {
                EXPECT_EQ(holder.kind, ControlKind::Menu) << name;
                continue;
            }
            EXPECT_EQ(holder.kind, ControlKind::Frame) << name;
            // The refer-a-friend form's message box lies wholly below its frame, out of sight.
            if (control.name == "txtMessage") {
                EXPECT_GE(control.place.top, holder.place.height);
                continue;
            }
            // A child's place is measured from its frame's own corner, so its right and bottom
            // edges are compared with the frame's width and height, not with the frame's place in
            // the window.
            EXPECT_LE(control.place.left + control.place.width, holder.place.width) << name;
            EXPECT_LE(control.place.top + control.place.height, holder.place.height) << name;
        }
    }
}

// Controls that lie in the same frame or window never cover each other, except those meant to
// share one place: the main window's three steps, of which the one in front covers the others,
// and its two branding offers, of which one shows at a time. (The refer-a-friend form's hidden
// message box lies below its frame and so covers nothing.)
TEST(FormDesign, SiblingControlsDoNotOverlapUnlessTheyShareOnePlace) {
    // Unordered pairs, stored as two-element sets so it doesn't matter which control the loops
    // meet first; three pairs cover every pairing of the three steps.
    const std::set<std::set<std::string>> sharing{
        {"fraStep(0)", "fraStep(1)"},
        {"fraStep(0)", "fraStep(2)"},
        {"fraStep(1)", "fraStep(2)"},
        {"lblCobrand", "lblFullBrand"},
    };
    // Edges that only touch don't count as overlap: a at left 0, width 100 and b at left 100 fail
    // the test 100 < 100.
    auto overlap = [](const forms::Twips& a, const forms::Twips& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    // Records which allowed pairs were actually met, so the final check fails if an allowed pair
    // no longer shares a parent or has left the designs.
    std::set<std::set<std::string>> shared;
    for (const auto& [design, names] : windows()) {
        for (std::size_t i = 0; i < design.controls.size(); ++i) {
            const auto& one = design.controls[i];
            if (isMenu(one.kind)) {
                continue;
            }
            for (std::size_t j = i + 1; j < design.controls.size(); ++j) {
                const auto& other = design.controls[j];
                // Only controls with the same parent are compared, so controls in different frames
                // may cover each other on screen without failing.
                if (isMenu(other.kind) || other.parent != one.parent) {
                    continue;
                }
                const std::set<std::string> pair{std::string(one.name), std::string(other.name)};
                if (sharing.contains(pair)) {
                    shared.insert(pair);
                    // An allowed pair must match in all four coordinates, not merely overlap.
                    EXPECT_EQ(
                        std::tie(one.place.left, one.place.top, one.place.width, one.place.height),
                        std::tie(other.place.left, other.place.top, other.place.width,
                                 other.place.height))
                        << one.name << " and " << other.name << " share one place";
                    continue;
                }
                EXPECT_FALSE(overlap(one.place, other.place))
                    << design.name << ": " << one.name << " overlaps " << other.name;
            }
        }
    }
    EXPECT_EQ(shared, sharing);
}

// Each entry must be in range, unique and of a focusable kind; a picture counts only when it is
// marked as taking focus. The check doesn't require every focusable control to appear.
TEST(FormDesign, TabOrderHoldsEachFocusableControlOnce) {
    for (const auto& [design, names] : windows()) {
        std::set<forms::ControlId> seen;
        for (const forms::ControlId id : design.tabOrder) {
            ASSERT_GE(id, 0);
            ASSERT_LT(static_cast<std::size_t>(id), design.controls.size());
            const auto& control = design.controls[static_cast<std::size_t>(id)];
            EXPECT_TRUE(seen.insert(id).second) << control.name;
            const bool focusable =
                control.kind == ControlKind::Button || control.kind == ControlKind::PushToggle ||
                control.kind == ControlKind::TextBox || control.kind == ControlKind::MemoBox ||
                control.kind == ControlKind::DropDown ||
                (control.kind == ControlKind::Picture && control.takesFocus);
            EXPECT_TRUE(focusable) << control.name;
        }
    }
}

// Every route names a control of its window that raises that event, and each event of a control
// has one handler at most.
template <class Window> void expectRoutesFitTheirControls() {
    // The template parameter must provide static Design() and Routes(); it shadows the Window
    // struct above within this function.
    const FormDesign& design = Window::Design();
    std::set<std::pair<forms::ControlId, forms::Event>> seen;
    for (const auto& route : Window::Routes()) {
        ASSERT_GE(route.control, 0) << design.name;
        ASSERT_LT(static_cast<std::size_t>(route.control), design.controls.size()) << design.name;
        const auto& control = design.controls[static_cast<std::size_t>(route.control)];
        EXPECT_TRUE(seen.insert({route.control, route.event}).second) << control.name;
        const ControlKind kind = control.kind;
        // Clicks may come only from buttons, push toggles, link labels and menu entries, and need
        // a plain handler.
        if (route.event == forms::Event::Click) {
            EXPECT_TRUE(kind == ControlKind::Button || kind == ControlKind::PushToggle ||
                        kind == ControlKind::LinkLabel || kind == ControlKind::MenuEntry)
                << control.name;
            EXPECT_NE(route.handler, nullptr) << control.name;
        } else {
            EXPECT_TRUE(kind == ControlKind::TextBox || kind == ControlKind::MemoBox)
                << control.name;
            // Any other event must come from a text or memo box; a KeyPress route is checked for a
            // key handler, any other event for a plain handler, and the chosen pointer must not be
            // null.
            EXPECT_NE(route.event == forms::Event::KeyPress ? route.keyHandler == nullptr
                                                            : route.handler == nullptr,
                      true)
                << control.name;
        }
    }
}

TEST(FormRoutes, EachRouteNamesAControlThatRaisesItsEvent) {
    expectRoutesFitTheirControls<forms::frmMain>();
    expectRoutesFitTheirControls<forms::frmAbout>();
    expectRoutesFitTheirControls<forms::frmNagScreen2>();
}

TEST(FormDesign, CaptionsShowAmpersandsAsTheUserSeesThem) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    // A doubled ampersand shows as one, and a single one is dropped as a mark. In "&&&Now", the
    // first pair gives "&" and the third marks N and vanishes, leaving "&Now"; a trailing lone
    // ampersand simply disappears.
    for (const auto [caption, shown] :
         {Case{"E&xit", "Exit"}, Case{"name &&  link", "name &  link"}, Case{"&&&Now", "&Now"},
          Case{"trailing &", "trailing "}, Case{"", ""}}) {
        EXPECT_EQ(forms::plainCaption(caption), shown) << caption;
    }
}

} // namespace
